/*
 * Builds SQL filter fragments that limit rows to the declaration period in the system context;
 * with CodDJ 0 neither one restricts anything.
 */
#include "base/contexto/Filtros.h"

#include "base/contexto/ClsSistema.h"
#include "base/valores/Ayudantes.h"

Sentencia FiltroVigencia(const ClsSistema& sistema) {
    if (sistema.CodDJ == 0) {
        return Sentencia(" 1 = 1 ");
    }
    // The period is encoded as year times 100 plus month, so year 2023 and month 7 give 202307,
    // which is compared with both PeriodoDesde and PeriodoHasta.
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
