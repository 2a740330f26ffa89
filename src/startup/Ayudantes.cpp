/*
 * Small helpers for reading one value, rounding, month bounds and SQL filters. The filters are
 * scoped to the declaration period held in ClsSistema, and a CodDJ of 0 means no declaration.
 */
#include "Ayudantes.h"

#include "BaseDatos.h"
#include "ClsSistema.h"
#include "Convenciones.h"
#include "a_c_generic.h"

#include <cmath>

QVariant LeerValor(const BaseDatos& base, const Sentencia& sentencia) {
    return base.leerValor(sentencia);
}

// Rounding halves up: −2.5 with 0 decimals gives floor(−2.0) = −2, while 2.5 gives 3.
double Redondear(const QVariant& valor, int decimales) {
    const double factor = std::pow(10.0, decimales);
    return std::floor(DarGeneric(valor).Num_NVL() * factor + 0.5) / factor;
}

QDate PrimerDiaPeriodo(int mes, int anio) {
    return QDate(anio, mes == 0 ? 1 : mes, 1);
}

// Month 2 of a leap year gives day 29, from daysInMonth.
QDate UltimoDiaPeriodo(int mes, int anio) {
    const QDate primero(anio, mes == 0 ? 12 : mes, 1);
    return QDate(anio, primero.month(), primero.daysInMonth());
}

Sentencia FiltroVigencia(const ClsSistema& sistema) {
    if (sistema.CodDJ == 0) {
        return Sentencia(" 1 = 1 ");
    }
    // The period is year × 100 + month, so 2000 and 3 give 200003. The same value fills both
    // placeholders.
    const long periodo = sistema.AñoDJ * 100 + sistema.MesDJ;
    return Sentencia(" PeriodoDesde <= ? AND PeriodoHasta >= ? ",
                     {qlonglong(periodo), qlonglong(periodo)});
}

Sentencia FiltroAltaBaja(const ClsSistema& sistema) {
    if (sistema.CodDJ == 0) {
        return Sentencia();
    }
    const int mes = static_cast<int>(sistema.MesDJ);
    const int anio = static_cast<int>(sistema.AñoDJ);
    // A missing end date means, like a date on or before 01/01/1900, that the row is open.
    return Sentencia(
        " AND FechaAlta <= ? AND (FechaBaja >= ? OR FechaBaja <= '1900-01-01' OR FechaBaja IS "
        "NULL) ",
        {UltimoDiaPeriodo(mes, anio), PrimerDiaPeriodo(mes, anio)});
}

QString QuitarPrimero(const QString& texto) {
    return texto.mid(1);
}
