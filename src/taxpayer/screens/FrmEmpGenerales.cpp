/*
 * Shows a modal dialog for the taxpayer's general data. Construction builds the form and
 * configures both address controls with their EnlaceDomicilio links. It then fills the combos,
 * loads DatosGenerales from ReglasGenerales and creates the agreement editing copy. The
 * contributor-kind option and the insolvency marks enable or hide dependent controls. Aceptar
 * reads the controls, validates them with the agreement copy, and saves data, agreement and both
 * addresses in one Transaccion. Cancelar checks the partners, then discards the copy and cancels
 * both addresses. done reloads the system's cached declaration data however the dialog closes.
 */
#include "taxpayer/screens/FrmEmpGenerales.h"

#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/registros/CopiaEdicion.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/CajasNumero.h"
#include "controls/screens/GrupoOpciones.h"
#include "base/registros/screens/ValorControl.h"
#include "base/registros/screens/VentanaEdicion.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/a_c_graph.h"
#include "controls/screens/ucnFecha.h"
#include "taxpayer/ConfiguracionDomicilio.h"
#include "taxpayer/screens/EnlaceDomicilio.h"
#include "taxpayer/screens/FrmEmpGeneralCM.h"
#include "taxpayer/screens/FrmEmpSocios.h"
#include "taxpayer/screens/ucnDom.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kContextoAyuda = 21;

// Lays widgets left to right with a trailing stretch, so they keep their natural widths and hug
// the left edge.
QHBoxLayout* enLinea(std::initializer_list<QWidget*> controles) {
    auto* linea = new QHBoxLayout();
    for (QWidget* c : controles) {
        linea->addWidget(c);
    }
    linea->addStretch(1);
    return linea;
}

// The buddy makes the label's & mnemonic move focus to the control.
QLabel* etiqueta(const QString& texto, QWidget* control) {
    auto* l = new QLabel(texto);
    l->setBuddy(control);
    return l;
}

}  // namespace

// The radio buttons must exist before construir, which lists the first one in campos_. construir
// must precede the connections, since it creates Bot. txtNroCM's boxes 0 to 2 are read and written
// by mostrar and leer as prefix, number and verifier.
FrmEmpGenerales::FrmEmpGenerales(ClsSistema& sistema, const DatosKalp& kalp, QWidget* padre)
    : QDialog(padre),
      CboTipoOrg(new ZERTCbo()),
      CmdCM(new QPushButton(QStringLiteral("Datos Convenio"))),
      CboJuris(new ZERTCbo()),
      txtNroCM(new CajasNumero({3, 6, 1}, QStringLiteral("-"))),
      TxtFechaInscripcion(new ucnFecha()),
      TxtFechaBaja(new ucnFecha()),
      TxtNroTelefono(new QLineEdit()),
      TxtEMail(new QLineEdit()),
      chkOtrosLocalesOlvenia(
          new QCheckBox(QStringLiteral("&Otros Locales en la Prov de Olvenia fuera de Velmora"))),
      ChkContribConcursado(new QCheckBox(QStringLiteral("Contrib&uyente Concursado"))),
      LblFechaConcurso(new QLabel(QStringLiteral("Fecha de Concurso:"))),
      TxtFechaConcurso(new ucnFecha()),
      ChkMarcaFallido(new QCheckBox(QStringLiteral("Contribu&yente Fallido"))),
      LblFechaQuiebra(new QLabel(QStringLiteral("Fecha de Quiebra:"))),
      TxtFechaQuiebra(new ucnFecha()),
      DomFiscal(new ucnDom()),
      DomCasaCentral(new ucnDom()),
      CmdSocios(new QPushButton(QStringLiteral("&Socios"))),
      LblSocios(new QLabel()),
      sistema_(sistema),
      reglas_(sistema, kalp),
      tipoContrib_(new GrupoOpciones()) {
    // Each option carries its category as a tag. DarOpcionSeleccionada returns that tag, which
    // tipoContribuyente compares with kConvenio.
    optTipoContrib = {tipoContrib_->agregarOpcion(QStringLiteral("Contribuyente &Directo"),
                                                  ReglasGenerales::kDirecto),
                      tipoContrib_->agregarOpcion(QStringLiteral("Convenio &Multilateral"),
                                                  ReglasGenerales::kConvenio)};
    setWindowTitle(QStringLiteral("Datos Generales de la Empresa"));
    Ayuda::fijarContexto(this, kContextoAyuda);
    construir();

    DomFiscal->Configurar(ConfiguracionDomicilioVelmora(sistema, 0, ReglasGenerales::kDueñoFiscal,
                                                        0, QStringLiteral("1"), true));
    DomFiscal->DescFormulario = QStringLiteral("Carga del domicilio Fiscal en el Municipio");
    DomCasaCentral->Configurar(ConfiguracionDomicilioVelmora(
        sistema, 0, ReglasGenerales::kDueñoCasaCentral, 0, QStringLiteral("0"), true));
    DomCasaCentral->DescFormulario = QStringLiteral("Carga del domicilio Casa Central");
    enlaceFiscal_ = std::make_unique<EnlaceDomicilio>(*DomFiscal, QStringLiteral("DomFiscal"));
    enlaceCasaCentral_ =
        std::make_unique<EnlaceDomicilio>(*DomCasaCentral, QStringLiteral("DomCasaCentral"));
    for (ucnDom* dom : {DomFiscal, DomCasaCentral}) {
        dom->SoloUno = true;
    }

    CboTipoOrg->AgregarItem(QString::number(ReglasGenerales::kPersonaFisica),
                            QStringLiteral("Persona Física"));
    CboTipoOrg->AgregarItem(QString::number(ReglasGenerales::kPersonaJuridica),
                            QStringLiteral("Persona Jurídica"));
    // Shown but not editable here. leer still reads its code, and an empty selection becomes 0.
    CboTipoOrg->setEnabled(false);
    // Each length is taken from reglas_.largo for the matching column.
    TxtNroTelefono->setMaxLength(reglas_.largo(QStringLiteral("NroTelefono")));
    TxtEMail->setMaxLength(reglas_.largo(QStringLiteral("DirCorreoElectronico")));

    // Turns a member-function pointer into a slot that runs it under AccionProtegida. The inner
    // [&] capture is used only during that call.
    auto accion = [this](void (FrmEmpGenerales::*metodo)()) {
        return [this, metodo] { AccionProtegida(sistema_.Mensaje(), [&] { (this->*metodo)(); }); };
    };
    // These refresh the dependent controls directly, without AccionProtegida.
    connect(tipoContrib_, &GrupoOpciones::opcionElegida, this, [this] { tipoContribuyente(); });
    connect(ChkContribConcursado, &QCheckBox::toggled, this, &FrmEmpGenerales::marcasInsolvencia);
    connect(ChkMarcaFallido, &QCheckBox::toggled, this, &FrmEmpGenerales::marcasInsolvencia);
    connect(CmdCM, &QPushButton::clicked, this, accion(&FrmEmpGenerales::abrirConvenio));
    connect(CmdSocios, &QPushButton::clicked, this, accion(&FrmEmpGenerales::abrirSocios));
    connect(Bot, &ZERTBot::BotonAceptar, this, accion(&FrmEmpGenerales::aceptar));
    connect(Bot, &ZERTBot::BotonCancelar, this, &FrmEmpGenerales::reject);

    AccionProtegida(sistema_.Mensaje(), [this] {
        // Jurisdictions are listed by code, each shown as code, " - ", description.
        CboJuris->CargarRs(sistema_.Base(),
                           Sentencia(" SELECT Codigo, Codigo || ' - ' || descripcion AS "
                                     "Descripcion2 FROM Jurisdicciones ORDER BY Codigo "),
                           QStringLiteral("Codigo"), QStringLiteral("Descripcion2"));
        CboJuris->Establecerancho(this);
        for (const auto& enlace : {enlaceFiscal_.get(), enlaceCasaCentral_.get()}) {
            enlace->mostrar(0);
            enlace->editar(false);
        }
        // mostrar runs before convenio(), so if loading fails the copy is not made yet.
        // abrirConvenio and aceptar call convenio() again and create it then.
        mostrar(reglas_.cargar());
        convenio();
    });
    // The jurisdiction takes the prefix box's place.
    txtNroCM->caja(0)->setFixedWidth(CboJuris->sizeHint().width());
    a_c_graph::CentrarFormulario(this);
}

FrmEmpGenerales::~FrmEmpGenerales() = default;

void FrmEmpGenerales::construir() {
    auto* marco = new QGroupBox(this);
    auto* campos = new QFormLayout(marco);
    campos->addRow(QStringLiteral("Tipo de Organización:"), CboTipoOrg);
    campos->addRow(QString(), enLinea({tipoContrib_, CmdCM}));
    auto* numero = enLinea({CboJuris, txtNroCM});
    campos->addRow(etiqueta(QStringLiteral("Nro de Inscripción en IIBB:"), txtNroCM), numero);
    campos->addRow(etiqueta(QStringLiteral("&Fecha de Inscripción en IIBB:"), TxtFechaInscripcion),
                   TxtFechaInscripcion);
    campos->addRow(etiqueta(QStringLiteral("Fecha de &Baja en IIBB:"), TxtFechaBaja), TxtFechaBaja);
    campos->addRow(etiqueta(QStringLiteral("&Teléfono:"), TxtNroTelefono), TxtNroTelefono);
    campos->addRow(etiqueta(QStringLiteral("&E-mail:"), TxtEMail), TxtEMail);
    campos->addRow(QString(), chkOtrosLocalesOlvenia);
    LblFechaConcurso->setBuddy(TxtFechaConcurso);
    LblFechaQuiebra->setBuddy(TxtFechaQuiebra);
    campos->addRow(ChkContribConcursado, enLinea({LblFechaConcurso, TxtFechaConcurso}));
    campos->addRow(ChkMarcaFallido, enLinea({LblFechaQuiebra, TxtFechaQuiebra}));
    campos->addRow(etiqueta(QStringLiteral("Domici&lio Fiscal en el Municipio:"), DomFiscal),
                   DomFiscal);
    campos->addRow(etiqueta(QStringLiteral("Domicilio &Casa Central:"), DomCasaCentral),
                   DomCasaCentral);
    campos->addRow(CmdSocios,
                   enLinea({new QLabel(QStringLiteral("Cantidad de Socios:")), LblSocios}));

    Bot = armarVentanaEdicion(*this, marco);

    // Maps the field names that validation reports to controls. The option pair is reached through
    // its first button, and the number through each of its three boxes. A name not listed here
    // cannot receive focus from enfocar.
    campos_ = {{QStringLiteral("CboTipoOrg"), CboTipoOrg},
               {QStringLiteral("optTipoContrib"), optTipoContrib[0]},
               {QStringLiteral("CmdCM"), CmdCM},
               {QStringLiteral("CboJuris"), CboJuris},
               {QStringLiteral("txtNroCM(0)"), txtNroCM->caja(0)},
               {QStringLiteral("txtNroCM(1)"), txtNroCM->caja(1)},
               {QStringLiteral("txtNroCM(2)"), txtNroCM->caja(2)},
               {QStringLiteral("TxtFechaInscripcion"), TxtFechaInscripcion},
               {QStringLiteral("TxtFechaBaja"), TxtFechaBaja},
               {QStringLiteral("TxtFechaConcurso"), TxtFechaConcurso},
               {QStringLiteral("TxtFechaQuiebra"), TxtFechaQuiebra},
               {QStringLiteral("DomFiscal"), DomFiscal},
               {QStringLiteral("DomCasaCentral"), DomCasaCentral},
               {QStringLiteral("CmdSocios"), CmdSocios}};
}

CopiaEdicion& FrmEmpGenerales::convenio() {
    // Made once; later calls return the same copy for the dialog's lifetime.
    if (!convenio_) {
        // A copy left by an interrupted edit holds what the user entered then.
        convenio_ = std::make_unique<CopiaEdicion>(sistema_, QStringLiteral("EmpGeneralCM"),
                                                   Sentencia(), CopiaEdicion::Sobrante::Conservar);
    }
    return *convenio_;
}

void FrmEmpGenerales::mostrar(const DatosGenerales& d) {
    CboTipoOrg->SeleccionarPorCodigo(d.tipoOrganizacion != 0 ? QString::number(d.tipoOrganizacion)
                                                             : QString());
    tipoContrib_->SeleccionarOpcionPorTag(d.categoria);
    // Called directly so the visible controls match the loaded category, without depending on the
    // option signal.
    tipoContribuyente();
    CboJuris->SeleccionarPorCodigo(d.jurisdiccion);
    txtNroCM->setTexto(0, d.prefijo);
    txtNroCM->setTexto(1, d.numero);
    txtNroCM->setTexto(2, d.verificador);
    chkOtrosLocalesOlvenia->setChecked(d.otrosLocales);
    ValorControl::poner(TxtFechaInscripcion, d.fechaInscripcion);
    ValorControl::poner(TxtFechaBaja, d.fechaBaja);
    TxtNroTelefono->setText(d.telefono);
    TxtEMail->setText(d.correo);
    ChkContribConcursado->setChecked(d.concursado);
    ValorControl::poner(TxtFechaConcurso, d.fechaConcurso);
    ChkMarcaFallido->setChecked(d.fallido);
    ValorControl::poner(TxtFechaQuiebra, d.fechaQuiebra);
    CmdSocios->setEnabled(reglas_.llevaSocios());
    marcasInsolvencia();
    contarSocios();
}

DatosGenerales FrmEmpGenerales::leer() const {
    DatosGenerales d;
    d.categoria = tipoContrib_->DarOpcionSeleccionada();
    d.tipoOrganizacion = CboTipoOrg->GetCodigoSeleccionado().toLong();
    d.prefijo = txtNroCM->texto(0);
    d.jurisdiccion = CboJuris->GetCodigoSeleccionado();
    d.numero = txtNroCM->texto(1);
    d.verificador = txtNroCM->texto(2);
    d.otrosLocales = chkOtrosLocalesOlvenia->isChecked();
    d.fechaInscripcion = ValorControl::leerTecleado(TxtFechaInscripcion);
    d.fechaBaja = ValorControl::leerTecleado(TxtFechaBaja);
    d.telefono = TxtNroTelefono->text();
    d.correo = TxtEMail->text();
    d.concursado = ChkContribConcursado->isChecked();
    d.fechaConcurso = ValorControl::leerTecleado(TxtFechaConcurso);
    d.fallido = ChkMarcaFallido->isChecked();
    d.fechaQuiebra = ValorControl::leerTecleado(TxtFechaQuiebra);
    d.domicilioFiscal = DomFiscal->HayDomicilio();
    d.domicilioCasaCentral = DomCasaCentral->HayDomicilio();
    return d;
}

void FrmEmpGenerales::tipoContribuyente() {
    // For Convenio Multilateral, the agreement button and jurisdiction combo show and the prefix
    // box hides; for Directo it is the reverse. The other-premises mark is editable only for
    // Directo, and its check is not cleared when it is disabled.
    const bool multilateral = tipoContrib_->DarOpcionSeleccionada() == ReglasGenerales::kConvenio;
    for (QWidget* w : {static_cast<QWidget*>(CmdCM), static_cast<QWidget*>(CboJuris)}) {
        w->setEnabled(multilateral);
        w->setVisible(multilateral);
    }
    txtNroCM->caja(0)->setVisible(!multilateral);
    chkOtrosLocalesOlvenia->setEnabled(!multilateral);
}

// For example, unchecking Contribuyente Fallido disables Fecha de Quiebra and empties it, so leer
// then returns the cleared date.
void FrmEmpGenerales::marcasInsolvencia() {
    const std::pair<QCheckBox*, std::pair<QLabel*, ucnFecha*>> marcas[] = {
        {ChkContribConcursado, {LblFechaConcurso, TxtFechaConcurso}},
        {ChkMarcaFallido, {LblFechaQuiebra, TxtFechaQuiebra}}};
    for (const auto& [marca, fecha] : marcas) {
        const bool marcada = marca->isChecked();
        fecha.first->setEnabled(marcada);
        fecha.second->setEnabled(marcada);
        if (!marcada) {
            fecha.second->clear();
        }
    }
}

void FrmEmpGenerales::contarSocios() {
    LblSocios->setText(QString::number(reglas_.cantidadSocios()));
}

void FrmEmpGenerales::abrirConvenio() {
    // Ensures the editing copy exists before the agreement dialog opens.
    convenio();
    FrmEmpGeneralCM dialogo(sistema_, this);
    abrirModal(dialogo);
}

void FrmEmpGenerales::abrirSocios() {
    FrmEmpSocios socios(sistema_, this);
    abrirModal(socios);
    // The count is refreshed however the partners dialog closed.
    contarSocios();
}

void FrmEmpGenerales::enfocar(const QString& campo) {
    if (QWidget* c = control(campo); c != nullptr) {
        c->setFocus(Qt::OtherFocusReason);
    }
}

// A problem stops the save and focuses its field. A warning only informs: focus moves, the message
// shows, and saving goes on. The four saves share one transaction, confirmed only after all of
// them. cerrando_ makes any later reject close without running cancelar.
void FrmEmpGenerales::aceptar() {
    const DatosGenerales datos = leer();
    const ValidacionGenerales v = reglas_.validar(datos, convenio());
    if (!v.problema.valida()) {
        sistema_.Mensaje().Error(v.problema.mensaje);
        enfocar(v.problema.campo);
        return;
    }
    if (!v.aviso.valida()) {
        enfocar(v.aviso.campo);
        sistema_.Mensaje().Informacion(v.aviso.mensaje);
    }
    Transaccion transaccion(sistema_.Base());
    reglas_.guardar(datos, convenio());
    enlaceFiscal_->guardar(0, false);
    enlaceCasaCentral_->guardar(0, false);
    transaccion.confirmar();
    cerrando_ = true;
    accept();
}

// Refuses to close while faltanSocios returns a message. Otherwise it discards the agreement copy
// only if one was ever made, cancels both addresses in one transaction, and returns true.
bool FrmEmpGenerales::cancelar() {
    const QString socios = reglas_.faltanSocios();
    if (!socios.isEmpty()) {
        sistema_.Mensaje().Error(socios);
        return false;
    }
    Transaccion transaccion(sistema_.Base());
    if (convenio_) {
        convenio_->descartar();
    }
    enlaceFiscal_->cancelar();
    enlaceCasaCentral_->cancelar();
    transaccion.confirmar();
    return true;
}

void FrmEmpGenerales::done(int resultado) {
    // What the rest of the program caches of the general data follows what is stored now.
    AccionProtegida(sistema_.Mensaje(), [this] { sistema_.CargarDJDesdeCodDJ(); });
    QDialog::done(resultado);
}

// If cancelar does not complete, cerrar stays false and the dialog stays open. Once closing is
// allowed, cerrando_ keeps a repeated reject from cancelling twice.
void FrmEmpGenerales::reject() {
    bool cerrar = cerrando_;
    if (!cerrar) {
        AccionProtegida(sistema_.Mensaje(), [&] { cerrar = cancelar(); });
    }
    if (cerrar) {
        cerrando_ = true;
        QDialog::reject();
    }
}
