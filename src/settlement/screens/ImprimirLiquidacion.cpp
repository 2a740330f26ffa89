/*
 * Both report entry points load the whole settlement for pCodLiq under a wait cursor. They then
 * hand it to their own printing routine and return that routine's result.
 */
#include "settlement/screens/ImprimirLiquidacion.h"

#include "settlement/ImpresionLiquidacion.h"
#include "settlement/clsLiquidacion.h"

#include <QApplication>

namespace {

// Determining every premises again can take a while: the hourglass until the preview opens.
class Espera {
  public:
    Espera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Restoring in the destructor brings the cursor back even when loading throws.
    ~Espera() { QApplication::restoreOverrideCursor(); }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;
};

clsLiquidacion cargada(ClsSistema& sistema, const Gravamen& gravamen, long pCodLiq) {
    // The cursor is restored when cargada returns, so it shows only while the settlement loads.
    Espera espera;
    clsLiquidacion liq(sistema, gravamen);
    liq.CargarLiquidacionTotal(pCodLiq, false);
    return liq;
}

}  // namespace

bool RptGenerarPapelTrabajo(ClsSistema& sistema, const Gravamen& gravamen, long pCodLiq) {
    return ImprimirPapelLiquidacion(sistema, cargada(sistema, gravamen, pCodLiq));
}

bool RptGenerarImprimirDJ(ClsSistema& sistema, const Gravamen& gravamen, long pCodLiq) {
    return ImprimirFormulariosLiquidacion(sistema, cargada(sistema, gravamen, pCodLiq));
}
