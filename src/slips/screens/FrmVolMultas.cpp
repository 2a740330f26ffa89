/*
 * Builds a fine-slip screen on FrmRegistros, which takes ReglasMultas as its rules and provides
 * the frame, button bar and mode-change signal. This class adds the fields, ties each to a named
 * field with vincular, and keeps interest_ in step with the screen. Date edits recompute interest
 * through Multa. An amount edit rescales it with the kept day count and coefficient, and
 * detalleMostrado recomputes it whenever a record is shown. Printing and submission read the
 * values on screen together with the last interest_.
 */
#include "slips/screens/FrmVolMultas.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/CajasNumero.h"
#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "slips/ReglasMultas.h"
#include "slips/screens/CampoCalculado.h"
#include "submission/GeneradorMulta.h"
#include "submission/screens/GenerarPresentacion.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Each pair's number becomes the item's code text: (3, "x") adds code "3".
void llenar(ZERTCbo* combo, const QVector<QPair<long, QString>>& items) {
    for (const auto& [codigo, texto] : items) {
        combo->AgregarItem(QString::number(codigo), texto);
    }
}

}  // namespace

// The account box has two parts, read back as texto(0) and texto(1) in MultaEnPantalla.
FrmVolMultas::FrmVolMultas(ClsSistema& sistema, QWidget* padre)
    : FrmRegistros(sistema, std::make_unique<ReglasMultas>(sistema), padre),
      TxtNroCuenta(new CajasNumero({7, 2}, QStringLiteral("/"))),
      CboTipoImpuesto(new ZERTCbo()),
      CboTipoMulta(new ZERTCbo()),
      TxtPeriodo(new TextPF()),
      TxtReferencia(new QLineEdit()),
      TxtFechaVto(new ucnFecha()),
      TxtFechaPago(new ucnFecha()),
      TxtMonto(new ucnXCurrency()),
      LblTiempo(CampoCalculado()),
      LblTasa(CampoCalculado()),
      LblInteres(CampoCalculado()),
      LblAdeudado(CampoCalculado()) {
    setWindowTitle(QStringLiteral("Volantes de Multas"));
    Ayuda::fijarContexto(this, kContextoAyuda);
    marco()->setTitle(QStringLiteral("Datos de la Multa"));
    agregarCampo(QStringLiteral("&Nro de Cuenta Contributiva:"), TxtNroCuenta);
    llenar(CboTipoImpuesto, Multa::Tributos());
    agregarCampo(QStringLiteral("&Tributo:"), CboTipoImpuesto);
    llenar(CboTipoMulta, Multa::TiposMulta());
    agregarCampo(QStringLiteral("&Tipo de Multa:"), CboTipoMulta);
    TxtPeriodo->setFormatoCampo(0);
    agregarCampo(QStringLiteral("&Período:"), TxtPeriodo);
    // Up to nine characters, digits only; the validator also accepts an empty box.
    TxtReferencia->setMaxLength(9);
    TxtReferencia->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), TxtReferencia));
    agregarCampo(QStringLiteral("Cód. Referencia de Pago"), TxtReferencia);
    agregarCampo(QStringLiteral("Fecha de &Vencimiento:"), TxtFechaVto);
    agregarCampo(QStringLiteral("F&echa de Pago:"), TxtFechaPago);
    agregarCampo(QStringLiteral("Importe Multa:"), TxtMonto);
    agregarCampo(QStringLiteral("Tiempo transcurrido"), LblTiempo);
    agregarCampo(QStringLiteral("Tasa de Interés"), LblTasa);
    agregarCampo(QStringLiteral("Recargo por intereses"), LblInteres);
    agregarCampo(QStringLiteral("Monto Adeudado"), LblAdeudado);

    vincular(QStringLiteral("NroCuenta"), TxtNroCuenta);
    vincular(QStringLiteral("TipoImpuesto"), CboTipoImpuesto);
    vincular(QStringLiteral("TipoMulta"), CboTipoMulta);
    vincular(QStringLiteral("Periodo"), TxtPeriodo);
    vincular(QStringLiteral("Referencia"), TxtReferencia);
    vincular(QStringLiteral("FechaVencimiento"), TxtFechaVto);
    vincular(QStringLiteral("FechaPago"), TxtFechaPago);
    vincular(QStringLiteral("MontoIngresar"), TxtMonto);

    // When the payment date box is left, the MFI rule runs first, so the due date is copied before
    // the interest is worked out.
    connect(TxtFechaVto, &QLineEdit::editingFinished, this, &FrmVolMultas::calcularInteres);
    connect(TxtFechaPago, &QLineEdit::editingFinished, this, [this] {
        aplicarMFI();
        calcularInteres();
    });
    for (ucnFecha* fecha : {TxtFechaVto, TxtFechaPago}) {
        // Typing in either date recalculates only while editing. calcularInteres also needs both
        // dates present.
        connect(fecha, &ucnFecha::Change, this, [this] {
            if (editando()) {
                calcularInteres();
            }
        });
    }
    connect(TxtMonto, &ucnXCurrency::Change, this, &FrmVolMultas::cambioMonto);
    connect(CboTipoMulta, &ZERTCbo::Click, this, [this] {
        if (editando()) {
            aplicarMFI();
        }
    });
    // Each mode change reapplies the MFI rule, so the due-date box's enabled state follows the
    // mode.
    connect(this, &FrmRegistros::cambioModo, this, [this] {
        aplicarMFI();
        // The slip prints what the screen shows, also while the fine is being typed.
        barra()->HacerOperacion(ZERTBot::Mostrar, ZERTBot::ImprimirDecla, true);
    });

    agregarBoton(ZERTBot::ImprimirDecla, [this] { Imprimir(); });
    agregarBoton(ZERTBot::Generar, [this] { Generar(); });
    // iniciar runs last, after every field is added and bound and every signal connected.
    iniciar();
}

FrmVolMultas::~FrmVolMultas() {
    // The boxes lose the focus as the window goes: nothing is worked out by then.
    for (QObject* control :
         std::initializer_list<QObject*>{TxtFechaVto, TxtFechaPago, TxtMonto, CboTipoMulta}) {
        control->disconnect(this);
    }
}

// Dates are empty optionals when their box holds no date. Codes are parsed with toLong, so an
// empty code gives 0.
Multa FrmVolMultas::MultaEnPantalla() const {
    Multa m;
    m.Cuenta7 = TxtNroCuenta->texto(0);
    m.Cuenta2 = TxtNroCuenta->texto(1);
    m.TipoImpuesto = CboTipoImpuesto->GetCodigoSeleccionado().toLong();
    m.TipoMulta = CboTipoMulta->GetCodigoSeleccionado().toLong();
    m.Periodo = TxtPeriodo->Text();
    m.Referencia = TxtReferencia->text();
    m.FechaVencimiento = TxtFechaVto->Fecha();
    m.FechaPago = TxtFechaPago->Fecha();
    m.Monto = TxtMonto->Valor();
    return m;
}

// Uses the last computed interest_, not a fresh calculation.
DatosMulta FrmVolMultas::DatosEnPantalla() const {
    return MultaEnPantalla().Datos(sistema(), interes_);
}

// Unlike calcularInteres, this recomputes without checking that both dates are present.
void FrmVolMultas::detalleMostrado() {
    interes_ = MultaEnPantalla().CalcularInteres(sistema().Base());
    mostrarInteres();
}

void FrmVolMultas::aplicarMFI() {
    const Multa m = MultaEnPantalla();
    // The box is disabled using the fine read before the copy, whenever the rule applies or
    // outside edit mode.
    if (m.VencimientoEsPago()) {
        TxtFechaVto->setTexto(TxtFechaPago->Texto());
        calcularInteres();
    }
    TxtFechaVto->setEnabled(editando() && !m.VencimientoEsPago());
}

// With a date missing, the previous interest and labels stay as they were.
void FrmVolMultas::calcularInteres() {
    const Multa m = MultaEnPantalla();
    if (m.FechaVencimiento && m.FechaPago) {
        interes_ = m.CalcularInteres(sistema().Base());
        mostrarInteres();
    }
}

// Before any calculation an amount change does nothing. After one, the kept days and coefficient
// are applied to the new amount without re-reading the dates.
void FrmVolMultas::cambioMonto() {
    if (interes_.calculado) {
        interes_ = Multa::ConCoeficiente(TxtMonto->Valor(), interes_.Dias, interes_.Coeficiente);
        mostrarInteres();
    }
}

void FrmVolMultas::mostrarInteres() {
    LblTiempo->setText(interes_.TextoDias());
    LblTasa->setText(interes_.TextoTasa());
    // The interest and total stay blank until an interest has been calculated.
    LblInteres->setText(interes_.calculado ? interes_.Monto.mostrar() : QString());
    LblAdeudado->setText(interes_.calculado ? interes_.Total.mostrar() : QString());
}

void FrmVolMultas::Imprimir() {
    // The slip carries the screen's values and the last computed interest.
    ImprimirVolante(sistema(), MultaEnPantalla().VolanteMulta(sistema(), interes_));
}

void FrmVolMultas::Generar() {
    GeneradorMulta generador(sistema(), DatosEnPantalla());
    GenerarPresentacion(sistema(), generador, this);
}
