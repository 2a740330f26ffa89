#pragma once

#include "printing/PapelTrabajo.h"
#include "printing/TablaReporte.h"
#include "slips/Volante.h"

#include <QVector>

class ClsSistema;
class clsLiquidacion;

// What a loaded settlement of either levy prints: its working paper and its declaration
// form (or, for a later payment, one bank slip per paying premises), each as the rows of
// TablaReporte and the values of the template's formulas.

// One row per premises: its levy, whether it pays and what it pays or leaves unpaid.
QVector<FilaReporte> FilasPapelLiquidacion(const clsLiquidacion& liq);
// "\vp_liq.rpt" or "\vp_liqE.rpt" with the settlement's totals.
PapelTrabajo PapelLiquidacion(const clsLiquidacion& liq);

// A form or slip with the rows it reads.
struct FormularioLiquidacion {
    Volante volante;
    QVector<FilaReporte> filas;
};

// Form type 0 or 1: one form for the whole settlement, with every premises' activities and
// totals. Form type 2: one slip per paying premises, its amounts and code that premises'
// share; the withholdings left are used up premises by premises in account order. A premises
// without activities gets no rows, and a premises whose amounts do not fit a bank slip gets
// no slip: each is told through the message object.
QVector<FormularioLiquidacion> FormulariosLiquidacion(ClsSistema& sistema,
                                                      const clsLiquidacion& liq);

// Fill TablaReporte and show the document in the preview window; the table is left empty.
// False when a document could not be printed (the message has been shown).
bool ImprimirPapelLiquidacion(ClsSistema& sistema, const clsLiquidacion& liq);
bool ImprimirFormulariosLiquidacion(ClsSistema& sistema, const clsLiquidacion& liq);
