/*
 * Sets up the signer screen as a FrmPersonas over ReglasFirmante. It passes the window, frame and
 * address titles, the CuitFir column, the signer owner kind and two flags, then sets its help
 * context.
 */
#include "taxpayer/screens/FrmEmpFirmante.h"

#include "controls/screens/Ayuda.h"
#include "taxpayer/Personas.h"
#include "taxpayer/ReglasFirmante.h"

FrmEmpFirmante::FrmEmpFirmante(ClsSistema& sistema, QWidget* padre)
    : FrmPersonas(sistema, std::make_unique<ReglasFirmante>(sistema),
                  {QStringLiteral("Carga de Datos del Firmante"),
                   QStringLiteral("Datos del Firmante Seleccionado"),
                   QStringLiteral("Carga del domicilio del Firmante"), QStringLiteral("CuitFir"),
                   Personas::kDueñoFirmante, false, true},
                  padre) {
    Ayuda::fijarContexto(this, kContextoAyuda);
}
