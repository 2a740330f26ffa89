/*
 * Builds the withholdings working paper from the context: its template, its rows and its formula
 * values.
 */
#include "deductions/PapelRetenciones.h"

#include "base/contexto/ClsSistema.h"

QString TextoPeriodoPapel(long anio, long mes, long secuencia) {
    return QStringLiteral("Periodo: %1-%2").arg(anio).arg(mes, 2, 10, QLatin1Char('0')) +
           (secuencia == 0 ? QStringLiteral(" - Original")
                           : QStringLiteral(" - Rectificativa %1").arg(secuencia));
}

PapelDeTrabajo PapelRetenciones(const ClsSistema& sistema) {
    // The rows are DedRetenciones filtered by SQLFiltro, and the DJ formula is the period text
    // from TextoPeriodoPapel.
    return {
        QStringLiteral("vp_ret.rpt"),
        QStringLiteral("Retenciones y Percepciones"),
        Sentencia("SELECT * FROM DedRetenciones WHERE ") + sistema.SQLFiltro(),
        {{QStringLiteral("CuitKalp"), sistema.Cuit()},
         {QStringLiteral("DJ"), TextoPeriodoPapel(sistema.AñoDJ, sistema.MesDJ, sistema.SecDJ)}}};
}
