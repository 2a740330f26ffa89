#pragma once

#include "Sentencia.h"

#include <QDate>
#include <QString>
#include <QVariant>

class BaseDatos;
class ClsSistema;

// Runs a query and gives the first column of its first row, or null when it has none.
QVariant LeerValor(const BaseDatos& base, const Sentencia& sentencia);

// Integer part (rounding down) of value × 10^decimals + 0.5, over 10^decimals, computed in
// double: halves round towards plus infinity, and a value stored slightly below a half
// rounds down.
double Redondear(const QVariant& valor, int decimales);

QDate PrimerDiaPeriodo(int mes, int anio);  // month 0: January
QDate UltimoDiaPeriodo(int mes, int anio);  // month 0: December

// Reference rows valid in the context's period; "1 = 1" outside any declaration.
Sentencia FiltroVigencia(const ClsSistema& sistema);
// " AND ..." for rows open during the context's period (start on or before its last day,
// end on or after its first day or no end); empty outside any declaration.
Sentencia FiltroAltaBaja(const ClsSistema& sistema);

// The text without its first character: a list key "A12" gives "12".
QString QuitarPrimero(const QString& texto);

template <typename T>
T Mayor(const T& a, const T& b) {
    return a > b ? a : b;
}
template <typename T>
T Menor(const T& a, const T& b) {
    return a < b ? a : b;
}
