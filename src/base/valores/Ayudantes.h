#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Integer part (rounding down) of value × 10^decimals + 0.5, over 10^decimals, computed in
// double: halves round towards plus infinity, and a value stored slightly below a half
// rounds down.
double Redondear(const QVariant& valor, int decimales);

QDate PrimerDiaPeriodo(int mes, int anio);  // month 0: January
QDate UltimoDiaPeriodo(int mes, int anio);  // month 0: December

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
