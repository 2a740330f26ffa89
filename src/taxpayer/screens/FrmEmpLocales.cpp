/*
 * Record-list screen for the taxpayer's premises: each field is bound to a column of the rows
 * ReglasLocales handles, and two parts travel with the record. One is the address link, which also
 * writes a short description column; the other is the editing copy of enabled trades, whose count
 * shows in LblRubros. The trades button opens FrmEmpLocalRubro over that copy inside
 * AccionProtegida and recounts when it closes. Both the SeLA check and each mode change re-run
 * aplicarSeLA, so the zone combo follows the mark and whether the screen is editing. iniciar()
 * comes last, once every binding and part exists.
 */
#include "taxpayer/screens/FrmEmpLocales.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/CajasNumero.h"
#include "base/registros/screens/ParteCopia.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "taxpayer/ConfiguracionDomicilio.h"
#include "taxpayer/Domicilios.h"
#include "taxpayer/ReglasLocalRubro.h"
#include "taxpayer/ReglasLocales.h"
#include "taxpayer/screens/EnlaceDomicilio.h"
#include "taxpayer/screens/FrmEmpLocalRubro.h"
#include "taxpayer/screens/ucnDom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmEmpLocales::FrmEmpLocales(ClsSistema& sistema, QWidget* padre)
    : FrmRegistros(sistema, std::make_unique<ReglasLocales>(sistema), padre),
      TxtNroCuenta(new CajasNumero({7, 2}, QStringLiteral("/"))),
      chkCentraliza(new QCheckBox(QStringLiteral("&Centraliza Ingresos en esta cuenta"))),
      TxtCantEmpleados(new ucnXCurrency()),
      TxtFechaAlta(new ucnFecha()),
      TxtFechaBaja(new ucnFecha()),
      TxtNombreFantasia(new QLineEdit()),
      DomLocal(new ucnDom()),
      ChkMarcaSeLA(new QCheckBox(QStringLiteral("&Contribuyente SeLA"))),
      CboRadio(new ZERTCbo()),
      CmdHabilitaciones(new QPushButton(QStringLiteral("Datos Habilitaciones"))),
      LblRubros(new QLabel()),
      etiquetaRadio_(new QLabel(QStringLiteral("&Radio:"))) {
    setWindowTitle(QStringLiteral("Carga de Locales"));
    Ayuda::fijarContexto(this, kContextoAyuda);
    marco()->setTitle(QStringLiteral("Datos del Local seleccionado"));
    agregarCampo(QStringLiteral("&Nro de Cuenta Contributiva:"), TxtNroCuenta);
    campos()->addRow(QString(), chkCentraliza);
    // No decimals and nulls allowed, so the staff count can be left empty instead of being forced
    // to a number.
    TxtCantEmpleados->setDecimales(0);
    TxtCantEmpleados->setSoportaNulos(true);
    agregarCampo(QStringLiteral("Cantidad de &Personal:"), TxtCantEmpleados);
    agregarCampo(QStringLiteral("Fecha &Inicio de Actividades:"), TxtFechaAlta);
    agregarCampo(QStringLiteral("&Fecha Cese de Actividades:"), TxtFechaBaja);
    TxtNombreFantasia->setMaxLength(50);
    agregarCampo(QStringLiteral("Nombre de F&antasía:"), TxtNombreFantasia);
    agregarCampo(QStringLiteral("&Domicilio:"), DomLocal);

    auto* FrSELA = new QGroupBox(QStringLiteral("Datos de SeLA"));
    auto* sela = new QHBoxLayout(FrSELA);
    sela->addWidget(ChkMarcaSeLA);
    etiquetaRadio_->setBuddy(CboRadio);
    sela->addWidget(etiquetaRadio_);
    sela->addWidget(CboRadio);
    campos()->addRow(FrSELA);
    // Zones 1 to 5, each added with its number as the first argument and "Radio n" as the second;
    // e.g. radio 3 gives "3" and "Radio 3".
    for (int radio = 1; radio <= 5; ++radio) {
        CboRadio->AgregarItem(QString::number(radio), QStringLiteral("Radio %1").arg(radio));
    }

    auto* rubros = new QHBoxLayout();
    rubros->addWidget(CmdHabilitaciones);
    rubros->addWidget(new QLabel(QStringLiteral("Rubros Informados:")));
    rubros->addWidget(LblRubros);
    rubros->addStretch(1);
    campos()->addRow(rubros);

    // The address control is configured with the premises owner kind that ReglasLocales declares,
    // the same kind the address link below works with.
    DomLocal->Configurar(ConfiguracionDomicilioVelmora(sistema, 0, ReglasLocales::kDueñoLocal, 0,
                                                       QStringLiteral("0"), true));
    DomLocal->SoloUno = true;
    DomLocal->DescFormulario = QStringLiteral("Carga del domicilio del Local");

    vincular(QStringLiteral("NroCuenta"), TxtNroCuenta);
    vincular(QStringLiteral("MarcaCentra"), chkCentraliza);
    vincular(QStringLiteral("CantEmpleados"), TxtCantEmpleados);
    vincular(QStringLiteral("FechaAlta"), TxtFechaAlta);
    vincular(QStringLiteral("FechaBaja"), TxtFechaBaja);
    vincular(QStringLiteral("NombreFantasia"), TxtNombreFantasia);
    vincular(ReglasLocales::kCampoDomicilio, DomLocal);
    vincular(QStringLiteral("MarcaSELA"), ChkMarcaSeLA);
    vincular(QStringLiteral("Radio"), CboRadio);
    // The button is only named under the trades key, not bound to a column, since the trades
    // themselves are held by the ParteCopia created below under that same key.
    nombrarControl(ReglasLocales::kCampoHabilitaciones, CmdHabilitaciones);

    auto domicilio = std::make_unique<EnlaceDomicilio>(*DomLocal, ReglasLocales::kCampoDomicilio);
    // The premises keeps street, number and floor of its address as its description.
    domicilio->guardarResumen(
        QStringLiteral("Descripcion"),
        {Domicilios::kSlotCalle, Domicilios::kSlotNumero, Domicilios::kSlotPiso}, 30);
    agregarParte(std::move(domicilio));
    // The lambda captures this; the part reaches the premises' key columns for a given code
    // through the screen's record list, and LblRubros is where it shows the trades count.
    auto habilitaciones = std::make_unique<ParteCopia>(
        sistema,
        ParteCopia::Descripcion{QStringLiteral("EmpLocalHabilitacion"),
                                ReglasLocales::kCampoHabilitaciones,
                                ReglasLocalRubro::marcador,
                                [this](long codigo) { return registros().columnasClave(codigo); },
                                {}},
        LblRubros);
    // The raw pointer is taken before ownership moves to the screen, so habilitaciones() and
    // abrirHabilitaciones() can still reach the part.
    habilitaciones_ = habilitaciones.get();
    agregarParte(std::move(habilitaciones));

    connect(ChkMarcaSeLA, &QCheckBox::toggled, this, &FrmEmpLocales::aplicarSeLA);
    connect(this, &FrmRegistros::cambioModo, this, &FrmEmpLocales::aplicarSeLA);
    connect(CmdHabilitaciones, &QPushButton::clicked, this, [this] {
        AccionProtegida(FrmRegistros::sistema().Mensaje(), [this] { abrirHabilitaciones(); });
    });
    iniciar();
}

// The zone combo and its label are enabled only while SeLA is marked and the screen is editing.
// Unmarking also clears the zone shown by setting index -1, while leaving edit mode with SeLA
// marked keeps the zone.
void FrmEmpLocales::aplicarSeLA() {
    const bool sela = ChkMarcaSeLA->isChecked();
    CboRadio->setEnabled(sela && editando());
    etiquetaRadio_->setEnabled(sela && editando());
    if (!sela) {
        CboRadio->combo()->setCurrentIndex(-1);
    }
}

const CopiaEdicion* FrmEmpLocales::habilitaciones() const {
    return habilitaciones_->copia();
}

// Without an editing copy, which the header says exists only while editing, the button does
// nothing.
void FrmEmpLocales::abrirHabilitaciones() {
    const CopiaEdicion* copia = habilitaciones();
    if (copia == nullptr) {
        return;
    }
    // The dialog lives on the stack for the modal run and works on the copy directly; recontar is
    // called after every close, accepted or not.
    FrmEmpLocalRubro dialogo(FrmRegistros::sistema(), *copia, this);
    abrirModal(dialogo);
    habilitaciones_->recontar();
}
