/*
 * Builds the other-payments screen on FrmRegistros with ReglasOtrosPagos over the determination's
 * editing copy. Each control is bound to a column of the copy, and the kind combo lists only the
 * kinds the rules offer. Choosing a kind or showing a row runs aplicarVisibilidad, which hides the
 * rows that kind does not ask for and relabels the amount. The total label is read again from the
 * rules each time the detail is shown.
 */
#include "deductions/screens/FrmDedOtrosPagos.h"

#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "deductions/ReglasOtrosPagos.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// reglas_ casts the base's rules back to ReglasOtrosPagos; the cast holds because the rules handed
// to FrmRegistros here are a ReglasOtrosPagos.
FrmDedOtrosPagos::FrmDedOtrosPagos(ClsSistema& sistema, const CopiaEdicion& copia, QWidget* padre)
    : FrmRegistros(sistema, std::make_unique<ReglasOtrosPagos>(sistema, copia), padre),
      CboTipoPago(new ZERTCbo()),
      TxtFechaPago(new ucnFecha()),
      TxtPeriodo(new TextPF()),
      TxtNroComprobante(new QLineEdit()),
      TxtAno(new ucnXCurrency()),
      TxtImpuesto(new ucnXCurrency()),
      LblImporte(new QLabel()),
      LblTotal(new QLabel()),
      reglas_(static_cast<const ReglasOtrosPagos&>(reglas())),
      campos_(new QFormLayout(marco())) {
    setWindowTitle(QStringLiteral("Otros Pagos"));
    // Salir, shown only while browsing, is the only way out.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    marco()->setTitle(QStringLiteral("Datos del Pago"));
    auto fila = [this](const QString& etiqueta, QWidget* control) {
        auto* l = new QLabel(etiqueta);
        l->setBuddy(control);
        campos_->addRow(l, control);
    };
    fila(QStringLiteral("&Tipo de Pago:"), CboTipoPago);
    fila(QStringLiteral("&Fecha:"), TxtFechaPago);
    TxtPeriodo->setFormatoCampo(0);
    fila(QStringLiteral("&Período:"), TxtPeriodo);
    TxtNroComprobante->setMaxLength(20);
    fila(QStringLiteral("&Aprobado por Res. Nro:"), TxtNroComprobante);
    TxtAno->setDecimales(0);
    TxtAno->setSoportaNulos(true);
    fila(QStringLiteral("Año:"), TxtAno);
    TxtImpuesto->setSoportaNulos(true);
    // Negative amounts are accepted, and the field may be left empty.
    TxtImpuesto->setSoportaNegativos(true);
    LblImporte->setBuddy(TxtImpuesto);
    campos_->addRow(LblImporte, TxtImpuesto);

    auto* total = new QWidget();
    auto* capaTotal = new QHBoxLayout(total);
    capaTotal->setContentsMargins(0, 0, 0, 0);
    capaTotal->addStretch();
    capaTotal->addWidget(new QLabel(QStringLiteral("Total de Otros Pagos:")));
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTotal->setMinimumWidth(120);
    capaTotal->addWidget(LblTotal);
    agregarBajoMarco(total);

    // Only the kinds TiposOfrecidos lists go in, so a kind outside the declared period cannot be
    // chosen.
    for (const auto& [codigo, texto] : reglas_.TiposOfrecidos()) {
        CboTipoPago->AgregarItem(codigo, texto);
    }
    connect(CboTipoPago, &ZERTCbo::Click, this, &FrmDedOtrosPagos::aplicarVisibilidad);

    vincular(QStringLiteral("TipoPago"), CboTipoPago);
    vincular(QStringLiteral("FechaPago"), TxtFechaPago);
    vincular(QStringLiteral("Periodo"), TxtPeriodo);
    vincular(QStringLiteral("NroComprobante"), TxtNroComprobante);
    vincular(QStringLiteral("ano"), TxtAno, {true, QString()});
    vincular(QStringLiteral("Impuesto"), TxtImpuesto);
    iniciar();
}

void FrmDedOtrosPagos::detalleMostrado() {
    aplicarVisibilidad();
    // Read from the copy each time a row is shown, so the total follows rows added or removed
    // before the determination is accepted.
    LblTotal->setText(reglas_.Total().mostrar());
}

void FrmDedOtrosPagos::aplicarVisibilidad() {
    const CamposTipoPago c =
        ReglasOtrosPagos::Campos(CboTipoPago->GetCodigoSeleccionado().toLong());
    // setRowVisible hides label and control together; the two fields of a resolution share one
    // flag.
    campos_->setRowVisible(TxtFechaPago, c.fecha);
    campos_->setRowVisible(TxtPeriodo, c.periodo);
    campos_->setRowVisible(TxtNroComprobante, c.comprobanteYAño);
    campos_->setRowVisible(TxtAno, c.comprobanteYAño);
    LblImporte->setText(c.etiquetaImporte);
}
