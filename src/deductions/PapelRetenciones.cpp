#include "deductions/PapelRetenciones.h"

#include "base/contexto/ClsSistema.h"

PapelTrabajo PapelRetenciones(const ClsSistema& sistema) {
    // The report engine binds the selection's values; it never reaches a statement's text.
    return {QStringLiteral("\\vp_ret.rpt"),
            QStringLiteral("Retenciones y Percepciones"),
            {},
            QStringLiteral("{DedRetenciones.CUIT} = '") + sistema.Cuit() +
                QStringLiteral("' and {DedRetenciones.CodDJ} = ") + QString::number(sistema.CodDJ)};
}
