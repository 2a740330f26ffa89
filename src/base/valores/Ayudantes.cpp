/*
 * Small numeric and date helpers. The period functions treat month 0 as the edge of the whole
 * year, and UltimoDiaPeriodo uses the month's real length, so month 2 of a leap year ends on the
 * 29th.
 */
#include "base/valores/Ayudantes.h"

#include "base/valores/Convenciones.h"
#include "base/valores/a_c_generic.h"

#include <cmath>

double Redondear(const QVariant& valor, int decimales) {
    const double factor = std::pow(10.0, decimales);
    return std::floor(DarGeneric(valor).Num_NVL() * factor + 0.5) / factor;
}

QDate PrimerDiaPeriodo(int mes, int anio) {
    return QDate(anio, mes == 0 ? 1 : mes, 1);
}

QDate UltimoDiaPeriodo(int mes, int anio) {
    const QDate primero(anio, mes == 0 ? 12 : mes, 1);
    return QDate(anio, primero.month(), primero.daysInMonth());
}

QString QuitarPrimero(const QString& texto) {
    return texto.mid(1);
}
