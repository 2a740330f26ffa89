/*
 * Dialog that edits the enabled trades of one premises inside the editing copy it is given. The
 * trade code box, catalogue combo and search button are tied together by an EnlaceCatalogo built
 * from the rules' catalogue, and the enabling date follows them. Every field is placed and bound
 * before iniciar() runs.
 */
#include "taxpayer/screens/FrmEmpLocalRubro.h"

#include "base/contexto/ClsSistema.h"
#include "base/registros/screens/EnlaceCatalogo.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "taxpayer/ReglasLocalRubro.h"

#include <QGroupBox>
#include <QToolButton>

FrmEmpLocalRubro::FrmEmpLocalRubro(ClsSistema& sistema, const CopiaEdicion& copia, QWidget* padre)
    : FrmRegistros(sistema, std::make_unique<ReglasLocalRubro>(sistema, copia), padre),
      TxtCodRubro(new ucnXCurrency()),
      CboRubro(new ZERTCbo()),
      CmdBusqRubro(new QToolButton()),
      TxtFecha(new ucnFecha()) {
    setWindowTitle(QStringLiteral("Carga de rubros de habilitaciones"));
    marco()->setTitle(QStringLiteral("Datos de la habilitación seleccionada"));
    // The static_cast holds only because the initializer list gives the base a ReglasLocalRubro;
    // passing any other rules type there makes this cast undefined.
    const auto& reglas = static_cast<const ReglasLocalRubro&>(FrmRegistros::reglas());
    rubro_ = new EnlaceCatalogo(sistema, reglas.catalogo(), TxtCodRubro, CboRubro, CmdBusqRubro);

    // The catalogue link lays out its own rows first, so the date row comes after the trade
    // fields.
    rubro_->ubicar(campos());
    agregarCampo(QStringLiteral("Fecha de &Hablitación:"), TxtFecha);

    // The typed code shows the row's own, also when the period's catalogue lacks it.
    vincular(ReglasLocalRubro::kCampoCodigo, TxtCodRubro, {false, QStringLiteral("CodRubro")});
    vincular(QStringLiteral("CodRubro"), CboRubro);
    vincular(QStringLiteral("Fecha"), TxtFecha);
    iniciar();
}
