/*
 * Builds the general-levy settlement form on top of FrmLiquidacion. The constructor gives the base
 * the levy and its texts, lays the detail rows into fraDet and wires the credit controls.
 * mostrarDetalle refreshes labels and fields from liq(), and modoDetalle switches editing on or
 * off. Each handler first checks aceptaEntradas, then passes the change to edicion(). The carried
 * credit has three parts: an amount, a period and a sequence. The checkbox decides whether the
 * amount is editable and whether the period and sequence are shown.
 */
#include "settlement/screens/frmDJLiquidacion.h"

#include "controls/screens/EtiquetaImporte.h"
#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnXCurrency.h"
#include "declarations/Gravamen.h"
#include "declarations/screens/SelectorSecuencia.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

frmDJLiquidacion::frmDJLiquidacion(ClsSistema& sistema, QWidget* padre)
    : FrmLiquidacion(sistema, Gravamen::VoRT(),
                     {QStringLiteral("Liquidación del Derecho"),
                      QStringLiteral("Saldo del derecho"), QStringLiteral("Derecho"), 2350,
                      QStringLiteral("Débitos"), QStringLiteral("Derecho Adeudado")},
                     kContextoAyuda, padre),
      lblDerecho(EtiquetaImporte(kAnchoImporte)),
      Lblretenciones(EtiquetaImporte(kAnchoImporte)),
      chkRetPerAnt(new QCheckBox(QStringLiteral("Retenc y Percep Periodos Anterior:"))),
      TxtPeriodo(new TextPF()),
      Secuencia(new SelectorSecuencia(QStringLiteral("&Nro:"))),
      txtRetPeriodoAnt(new ucnXCurrency()),
      lblFavorContribuyente(EtiquetaImporte(kAnchoImporte)),
      lblFavorRentas(EtiquetaImporte(kAnchoImporte)) {
    chkRetPerAnt->setObjectName(QStringLiteral("chkRetPerAnt"));
    txtRetPeriodoAnt->setObjectName(QStringLiteral("txtRetPeriodoAnt"));
    auto* capa = new QGridLayout(fraDet);
    agregarFila(capa, new QLabel(QStringLiteral("Derecho Determinado")), lblDerecho);
    agregarFila(capa, new QLabel(QStringLiteral("Total de Retenciones y Percepciones")),
                Lblretenciones);
    auto* credito = new QHBoxLayout();
    credito->addWidget(TxtPeriodo);
    credito->addWidget(Secuencia);
    credito->addWidget(new QLabel(QStringLiteral("(")));
    credito->addWidget(txtRetPeriodoAnt, 1);
    credito->addWidget(new QLabel(QStringLiteral(")")));
    // The credit row takes the next free grid row. The checkbox goes in column 0, and period,
    // sequence and the bracketed amount go in column 1, where only the amount stretches.
    const int fila = capa->rowCount();
    capa->addWidget(chkRetPerAnt, fila, 0);
    capa->addLayout(credito, fila, 1);
    agregarFila(capa, new QLabel(QStringLiteral("A favor del Contribuyente")),
                lblFavorContribuyente);
    agregarFila(capa, new QLabel(QStringLiteral("A favor de la Municipalidad de Velmora")),
                lblFavorRentas);

    connect(chkRetPerAnt, &QCheckBox::clicked, this, &frmDJLiquidacion::alMarcarCredito);
    connect(TxtPeriodo, &TextPF::Change, this, &frmDJLiquidacion::alCambiarPeriodo);
    // A sequence change can come from the combo's click or from leaving its text box; both reach
    // the same handler.
    connect(Secuencia->CboSecuencia, &ZERTCbo::Click, this, &frmDJLiquidacion::alCambiarSecuencia);
    connect(Secuencia->TxtSecuencia->caja(), &QLineEdit::editingFinished, this,
            &frmDJLiquidacion::alCambiarSecuencia);
    connect(txtRetPeriodoAnt, &ucnXCurrency::Change, this, &frmDJLiquidacion::alCambiarCredito);
    // Called last, once every control exists and is connected.
    iniciar();
}

frmDJLiquidacion::~frmDJLiquidacion() = default;

void frmDJLiquidacion::mostrarDetalle() {
    lblDerecho->setText(liq().ImpuestoDeterminado.mostrar());
    // The withholdings are shown in brackets.
    Lblretenciones->setText(QStringLiteral("(") + liq().Retenciones.mostrar() +
                            QStringLiteral(")"));
    lblFavorContribuyente->setText(liq().TotalFavorContribuyente().mostrar());
    lblFavorRentas->setText(liq().TotalFavorRentas().mostrar());
    // Fields holding the focus are not overwritten, so a refresh while the user types does not
    // replace the text being edited.
    if (!txtRetPeriodoAnt->caja()->hasFocus()) {
        txtRetPeriodoAnt->setValor(liq().RetPeriodoAnt);
    }
    if (!TxtPeriodo->isAncestorOf(focusWidget())) {
        // Written as a four-digit year followed by the month padded to two digits, so month 5 ends
        // in "05". This gives the six characters alCambiarPeriodo expects back.
        TxtPeriodo->setText(QString::number(liq().RetAño) +
                            QStringLiteral("%1").arg(liq().RetMes, 2, 10, QLatin1Char('0')));
    }
    if (!Secuencia->isAncestorOf(focusWidget())) {
        Secuencia->mostrar(liq().RetSecuencia);
    }
    mostrarControlesCredito();
}

void frmDJLiquidacion::modoDetalle(bool editar) {
    // The checkbox follows the data: it is ticked only when a credit above zero is carried.
    chkRetPerAnt->setChecked(liq().RetPeriodoAnt > Money());
    for (QWidget* w : {static_cast<QWidget*>(chkRetPerAnt), static_cast<QWidget*>(TxtPeriodo),
                       static_cast<QWidget*>(Secuencia)}) {
        w->setEnabled(editar);
    }
    // The amount is editable only in edit mode with the box ticked; alMarcarCredito keeps this in
    // step afterwards.
    txtRetPeriodoAnt->setEnabled(editar && chkRetPerAnt->isChecked());
}

void frmDJLiquidacion::mostrarControlesCredito() {
    const bool credito = chkRetPerAnt->isChecked();
    // The amount field itself stays visible; only the period and the sequence hide.
    TxtPeriodo->setVisible(credito);
    Secuencia->setVisible(credito);
}

void frmDJLiquidacion::alMarcarCredito() {
    if (!aceptaEntradas()) {
        return;
    }
    txtRetPeriodoAnt->setEnabled(chkRetPerAnt->isChecked());
    // Unticking also sets the carried credit to zero. Ticking only enables the amount and leaves
    // the credit unchanged until an amount is typed.
    if (!chkRetPerAnt->isChecked()) {
        proteger([this] { edicion().CambiarCredito(Money()); });
    }
    refrescar();
}

void frmDJLiquidacion::alCambiarPeriodo() {
    const QString texto = TxtPeriodo->Text();
    // Only a six-character entry is passed on, split into the first four characters as year and
    // the last two as month. Shorter text while typing is ignored, and a part that is not a number
    // reads as 0 through toLong.
    if (!aceptaEntradas() || texto.size() != 6) {
        return;
    }
    edicion().CambiarPeriodoCredito(texto.left(4).toLong(), texto.right(2).toLong());
}

void frmDJLiquidacion::alCambiarSecuencia() {
    if (!aceptaEntradas()) {
        return;
    }
    // An empty sequence is sent as 0.
    edicion().CambiarSecuenciaCredito(Secuencia->secuencia().value_or(0));
}

void frmDJLiquidacion::alCambiarCredito() {
    if (!aceptaEntradas()) {
        return;
    }
    // The redraw follows the change inside the same proteger call.
    proteger([this] {
        edicion().CambiarCredito(txtRetPeriodoAnt->Valor());
        refrescar();
    });
}
