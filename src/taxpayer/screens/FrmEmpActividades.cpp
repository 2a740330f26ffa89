/*
 * Lists and edits the activities of one premises at a time. CboLocal above the list picks the
 * premises, ReglasActividades keeps it as its current local, and a pick triggers a reload unless
 * impideSalir objects. An EnlaceCatalogo ties the typed code, the combo and the search button to
 * the activity catalogue. A ParteCopia over EmpActExenciones keeps the row's exemptions in an
 * editing copy, which CmdExenciones opens in FrmEmpActExenciones. The button shows only for a
 * treatment that conExenciones accepts. While a row is being edited, the premises selector is
 * locked.
 */
#include "taxpayer/screens/FrmEmpActividades.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "controls/screens/Ayuda.h"
#include "base/registros/screens/EnlaceCatalogo.h"
#include "base/registros/screens/ParteCopia.h"
#include "base/registros/screens/ValorControl.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "taxpayer/ReglasActividades.h"
#include "taxpayer/ReglasExenciones.h"
#include "taxpayer/screens/FrmEmpActExenciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

FrmEmpActividades::FrmEmpActividades(ClsSistema& sistema, QWidget* padre)
    : FrmRegistros(sistema, std::make_unique<ReglasActividades>(sistema), padre),
      CboLocal(new ZERTCbo()),
      TxtCodAct(new ucnXCurrency()),
      CboActividad(new ZERTCbo()),
      CmdBusqActividades(new QToolButton()),
      ChkActPrincipal(new QCheckBox(QStringLiteral("Actividad &Principal"))),
      TxtFechaInicio(new ucnFecha()),
      CboTratamiento(new ZERTCbo()),
      CmdExenciones(new QPushButton(QStringLiteral("Exenciones"))),
      etiquetaLocal_(new QLabel(QStringLiteral("&Local:"))) {
    setWindowTitle(QStringLiteral("Carga de Actividades"));
    Ayuda::fijarContexto(this, kContextoAyuda);
    // Links the code box, combo and search button to the catalogue that the rules provide; ubicar
    // later places them into the form rows.
    actividad_ = new EnlaceCatalogo(sistema, actividades().catalogo(), TxtCodAct, CboActividad,
                                    CmdBusqActividades);

    auto* selector = new QWidget();
    auto* capaSelector = new QHBoxLayout(selector);
    capaSelector->setContentsMargins(0, 0, 0, 0);
    etiquetaLocal_->setBuddy(CboLocal);
    capaSelector->addWidget(etiquetaLocal_);
    capaSelector->addWidget(CboLocal, 1);
    ponerEncimaDeLista(selector);

    marco()->setTitle(QStringLiteral("Datos de la Actividad"));
    actividad_->ubicar(campos());
    campos()->addRow(QString(), ChkActPrincipal);
    agregarCampo(QStringLiteral("Fecha de &Inicio:"), TxtFechaInicio);
    auto* tratamiento = new QHBoxLayout();
    tratamiento->addWidget(CboTratamiento, 1);
    tratamiento->addWidget(CmdExenciones);
    agregarCampo(QStringLiteral("&Tratamiento:"), tratamiento, CboTratamiento);
    // Adds one item for each value from NoExenta through DobleTratamiento inclusive, with the
    // number as its code. Every integer in between therefore gets an item.
    for (long t = Tratamientos::NoExenta; t <= Tratamientos::DobleTratamiento; ++t) {
        CboTratamiento->AgregarItem(QString::number(t), TextoTratamiento(t));
    }

    // The typed code shows the row's own, also when the period's catalogue lacks it.
    vincular(ReglasActividades::kCampoCodigo, TxtCodAct, {false, QStringLiteral("CodActividad")});
    vincular(QStringLiteral("CodActividad"), CboActividad);
    vincular(QStringLiteral("MarcaPrincipal"), ChkActPrincipal);
    vincular(QStringLiteral("FechaInicio"), TxtFechaInicio);
    vincular(QStringLiteral("Tratamiento"), CboTratamiento);
    nombrarControl(ReglasActividades::kCampoExenciones, CmdExenciones);
    // The lambdas read the current premises, row code and treatment each time they are called, not
    // at construction.
    auto exenciones = std::make_unique<ParteCopia>(
        sistema,
        ParteCopia::Descripcion{
            QStringLiteral("EmpActExenciones"), ReglasActividades::kCampoExenciones,
            [this] { return ReglasExenciones::marcador(actividades().local()); },
            [this](long codigo) { return registros().columnasClave(codigo); },
            [this] {
                return ReglasActividades::conExenciones(ValorControl::leer(CboTratamiento));
            }});
    // The raw pointer is taken before ownership moves into agregarParte, so abrirExenciones can
    // still reach the copy.
    exenciones_ = exenciones.get();
    agregarParte(std::move(exenciones));

    CboLocal->CargarRs(sistema.Base(), actividades().locales(), QStringLiteral("CodLocal"),
                       QStringLiteral("Descripcion2"));
    {
        // The first premises is shown without going through the change of premises.
        const QSignalBlocker quieto(CboLocal->combo());
        CboLocal->SeleccionarOrden(0);
    }
    // With no premises the selected code is empty, and toLong gives 0.
    actividades().setLocal(CboLocal->GetCodigoSeleccionado().toLong());
    // Without premises there is nothing an activity could belong to.
    barra()->HacerOperacion(ZERTBot::Habilitar, ZERTBot::Nuevo, CboLocal->cantidad() > 0);

    // A user pick of another premises goes through cambiarLocal under AccionProtegida with the
    // system's messages, as the exemptions button does below.
    connect(CboLocal, &ZERTCbo::Click, this, [this] {
        AccionProtegida(FrmRegistros::sistema().Mensaje(), [this] { cambiarLocal(); });
    });
    connect(CboTratamiento, &ZERTCbo::Click, this, [this] {
        CmdExenciones->setVisible(
            ReglasActividades::conExenciones(ValorControl::leer(CboTratamiento)));
    });
    connect(CmdExenciones, &QPushButton::clicked, this, [this] {
        AccionProtegida(FrmRegistros::sistema().Mensaje(), [this] { abrirExenciones(); });
    });
    connect(this, &FrmRegistros::cambioModo, this, &FrmEmpActividades::alCambiarModo);
    iniciar();
}

ReglasActividades& FrmEmpActividades::actividades() {
    return static_cast<ReglasActividades&>(reglas());
}

// If impideSalir returns a message, it is shown and the selector is set back to the current local.
// Signals are blocked so this handler is not re-entered, and focus moves to the toolbar. Otherwise
// the new code becomes current and recargar lists its rows.
void FrmEmpActividades::cambiarLocal() {
    const QString falta = actividades().impideSalir();
    if (!falta.isEmpty()) {
        FrmRegistros::sistema().Mensaje().Error(falta);
        const QSignalBlocker quieto(CboLocal->combo());
        CboLocal->SeleccionarPorCodigo(QString::number(actividades().local()));
        barra()->setFocus(Qt::OtherFocusReason);
        return;
    }
    actividades().setLocal(CboLocal->GetCodigoSeleccionado().toLong());
    recargar();
}

// Selector and label follow the mode, so the premises cannot change under an open edit. A new row
// keeps the activity editable.
void FrmEmpActividades::alCambiarModo(bool editando, bool nuevo) {
    CboLocal->setEnabled(!editando);
    etiquetaLocal_->setEnabled(!editando);
    // The activity of a stored row cannot change.
    if (editando && !nuevo) {
        actividad_->setHabilitado(false);
    }
}

void FrmEmpActividades::abrirExenciones() {
    // An activity must be chosen first. When the part has no copy, nothing opens and no message is
    // shown. The dialog lives on the stack only until abrirModal returns.
    if (CboActividad->GetCodigoSeleccionado().isEmpty()) {
        FrmRegistros::sistema().Mensaje().Error(
            QStringLiteral("Debe ingresar la actividad antes de poder ingresar esta opción"));
        return;
    }
    const CopiaEdicion* copia = exenciones_->copia();
    if (copia == nullptr) {
        return;
    }
    FrmEmpActExenciones dialogo(FrmRegistros::sistema(), *copia, this);
    abrirModal(dialogo);
}
