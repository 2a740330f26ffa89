/*
 * Checks a settlement's dates in a fixed order and returns at the first failure: both dates
 * readable, the payment date not before today, and, when a declaration month is set, the due date
 * inside the following month. A default result means every check passed.
 */
#include "settlement/ReglasLiquidacion.h"

#include "base/contexto/ClsSistema.h"
#include "base/valores/Reloj.h"

ValidacionFechas ValidarFechasLiquidacion(const ClsSistema& sistema, const QDate& vencimiento,
                                          const QDate& presentacion) {
    using Campo = ValidacionFechas::Campo;
    if (!vencimiento.isValid()) {
        return {QStringLiteral("Debe cargar correctamente la fecha de vencimiento."),
                Campo::Vencimiento};
    }
    if (!presentacion.isValid()) {
        return {QStringLiteral("Debe cargar correctamente la fecha de pago/presentación."),
                Campo::Presentacion};
    }
    if (presentacion < Reloj::hoy()) {
        return {QStringLiteral(
                    "La fecha de pago/presentación no puede ser anterior a la fecha actual."),
                Campo::Presentacion};
    }
    // A MesDJ of 0 skips the month check. For example, month 12 of year Y gives mesSiguiente 1
    // January of Y+1 and ultimo 31 January.
    if (sistema.MesDJ != 0) {
        const QDate mesSiguiente =
            QDate(static_cast<int>(sistema.AñoDJ), static_cast<int>(sistema.MesDJ), 1).addMonths(1);
        const QDate ultimo = mesSiguiente.addDays(mesSiguiente.daysInMonth() - 1);
        if (vencimiento < mesSiguiente || vencimiento > ultimo) {
            return {QStringLiteral("La fecha de vencimiento debe estar comprendida en el mes "
                                   "posterior a la declaración."),
                    Campo::Vencimiento};
        }
    }
    return {};
}
