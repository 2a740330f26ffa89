/*
 * Shared record-list screen for persons tied to a taxpayer. A Descripcion chooses the titles, the
 * CUIT column, the address owner kind and whether the maternal surname and Principal fields exist;
 * the constructor then builds, fills and binds the form in one pass. The capacity and
 * document-type combos are loaded from their tables through FiltroVigencia and ordered by code.
 * The address control is bound and also added as a part, and iniciar() must stay last.
 */
#include "taxpayer/screens/FrmPersonas.h"

#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnCuit.h"
#include "controls/screens/ucnXCurrency.h"
#include "taxpayer/ConfiguracionDomicilio.h"
#include "taxpayer/Personas.h"
#include "taxpayer/screens/EnlaceDomicilio.h"
#include "taxpayer/screens/ucnDom.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace {

// A line edit capped at largo characters; e.g. texto(35) for surnames.
QLineEdit* texto(int largo) {
    auto* caja = new QLineEdit();
    caja->setMaxLength(largo);
    return caja;
}

// The query is " SELECT * FROM <tabla> WHERE " followed by the period filter and " ORDER BY codigo
// ", so the filter must supply a complete condition. The table name goes in as plain text, and the
// combo reads the Codigo and Descripcion columns.
void llenarCombo(ZERTCbo* combo, const ClsSistema& sistema, const char* tabla) {
    combo->CargarRs(
        sistema.Base(),
        Sentencia(QStringLiteral(" SELECT * FROM %1 WHERE ").arg(QLatin1String(tabla))) +
            FiltroVigencia(sistema) + Sentencia(" ORDER BY codigo "),
        QStringLiteral("Codigo"), QStringLiteral("Descripcion"));
}

}  // namespace

FrmPersonas::FrmPersonas(ClsSistema& sistema, std::unique_ptr<ReglasRegistro> reglas,
                         const Descripcion& d, QWidget* padre)
    : FrmRegistros(sistema, std::move(reglas), padre),
      TxtApellido(texto(35)),
      TxtNombre(texto(40)),
      CboCaracterDe(new ZERTCbo()),
      CboTipoDocu(new ZERTCbo()),
      TxtNroDocumento(new ucnXCurrency()),
      TxtCuit(new ucnCuit()),
      Dom(new ucnDom()) {
    setWindowTitle(d.titulo);
    marco()->setTitle(d.tituloMarco);
    agregarCampo(QStringLiteral("&Apellido:"), TxtApellido);
    // Optional fields are created only when asked for, so TxtApellidoMat and ChkPrincipal stay
    // null otherwise; the binding steps below test them for null the same way.
    if (d.apellidoMaterno) {
        TxtApellidoMat = texto(35);
        agregarCampo(QStringLiteral("Apellido &Materno:"), TxtApellidoMat);
    }
    agregarCampo(QStringLiteral("&Nombre:"), TxtNombre);
    agregarCampo(QStringLiteral("&En carácter de:"), CboCaracterDe);
    agregarCampo(QStringLiteral("&Tipo de documento:"), CboTipoDocu);
    TxtNroDocumento->setDecimales(0);
    TxtNroDocumento->setSoportaNulos(true);
    agregarCampo(QStringLiteral("Nro de D&ocumento:"), TxtNroDocumento);
    TxtCuit->setConSeparadores(false);
    agregarCampo(QStringLiteral("&CUIT / CUIL:"), TxtCuit);
    if (d.principal) {
        ChkPrincipal = new QCheckBox(QStringLiteral("&Principal"));
        campos()->addRow(QString(), ChkPrincipal);
    }
    agregarCampo(QStringLiteral("&Domicilio:"), Dom);

    Dom->Configurar(
        ConfiguracionDomicilioVelmora(sistema, 0, d.tipoDueño, 0, QStringLiteral("0"), true));
    Dom->SoloUno = true;
    Dom->DescFormulario = d.tituloDialogoDomicilio;
    llenarCombo(CboCaracterDe, sistema, "FirCaracter");
    llenarCombo(CboTipoDocu, sistema, "FirTipoDocum");

    vincular(QStringLiteral("Apellido"), TxtApellido);
    if (TxtApellidoMat != nullptr) {
        vincular(QStringLiteral("ApellidoMat"), TxtApellidoMat);
    }
    vincular(QStringLiteral("Nombre"), TxtNombre);
    vincular(QStringLiteral("CaracterDe"), CboCaracterDe);
    vincular(QStringLiteral("TipoDocumento"), CboTipoDocu);
    vincular(QStringLiteral("NroDocumento"), TxtNroDocumento, {true, QString()});
    vincular(d.columnaCuit, TxtCuit);
    if (ChkPrincipal != nullptr) {
        vincular(QStringLiteral("MarcaPrincipal"), ChkPrincipal);
    }
    vincular(Personas::kCampoDomicilio, Dom);
    // The address link uses the same field key as the binding just above.
    agregarParte(std::make_unique<EnlaceDomicilio>(*Dom, Personas::kCampoDomicilio));
    iniciar();
}
