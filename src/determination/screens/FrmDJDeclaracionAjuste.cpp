/*
 * A modal dialog for twelve monthly base differences, one currency box per month, with their
 * running total in lblAjuste. Each box's Change signal calls recalcular, which sums DifBase into
 * the label. Aceptar checks that total with ImporteFueraDeRango before setting modifico_ and
 * accepting, while Cancelar clears modifico_ and rejects. A caller sets the values with
 * setDifBase, runs the dialog, then reads ModificoValores and DifBase.
 */
#include "determination/screens/FrmDJDeclaracionAjuste.h"

#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/a_c_graph.h"
#include "controls/screens/ucnXCurrency.h"
#include "determination/Importes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

FrmDJDeclaracionAjuste::FrmDJDeclaracionAjuste(QWidget* padre)
    : QDialog(padre), lblAjuste(new QLabel()), Bot(new ZERTBot()) {
    setWindowTitle(QStringLiteral("Ajuste Base imponible por Cambio de Coeficiente"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    static const char* const kMeses[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                         "Mayo",       "Junio",   "Julio",     "Agosto",
                                         "Septiembre", "Octubre", "Nobiembre", "Diciembre"};
    auto* Frame1 = new QGroupBox(QStringLiteral("Detalle del Ajuste"));
    auto* campos = new QGridLayout(Frame1);
    // Each month goes to row mes % 6 and column pair (mes / 6) * 2: September, mes 8, lands on row
    // 2 with its label in column 2 and its box in column 3.
    for (int mes = 0; mes < 12; ++mes) {
        auto* caja = new ucnXCurrency();
        caja->setSoportaNulos(true);
        caja->setSoportaNegativos(true);
        auto* etiqueta =
            new QLabel(QStringLiteral("Dif. Base %1:").arg(QString::fromUtf8(kMeses[mes])));
        etiqueta->setBuddy(caja);
        // January to June on the left, July to December on the right.
        campos->addWidget(etiqueta, mes % 6, (mes / 6) * 2);
        campos->addWidget(caja, mes % 6, (mes / 6) * 2 + 1);
        TxtDifBase[mes] = caja;
        connect(caja, &ucnXCurrency::Change, this, &FrmDJDeclaracionAjuste::recalcular);
    }
    lblAjuste->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAjuste->setMinimumWidth(a_c_graph::Pixeles(1500));
    lblAjuste->setFrameShape(QFrame::Panel);
    lblAjuste->setFrameShadow(QFrame::Sunken);
    // The total sits on row 6, under the six month rows, in the right-hand column pair.
    campos->addWidget(new QLabel(QStringLiteral("Total del Ajuste:")), 6, 2, Qt::AlignRight);
    campos->addWidget(lblAjuste, 6, 3);

    auto* capa = new QHBoxLayout(this);
    capa->addWidget(Frame1, 1);
    capa->addWidget(Bot);
    Bot->setBotones({ZERTBot::Aceptar, ZERTBot::Cancelar});
    // The bar enters the editing state here and nothing in this dialog changes it.
    Bot->setEstado(ZERTBot::kEditando);
    connect(Bot, &ZERTBot::BotonAceptar, this, [this] {
        // The total is filed in a record as every amount is: beyond it, nothing is taken.
        const QString excedido = ImporteFueraDeRango({{"Total del Ajuste", total()}}, QString());
        // A non-empty text names the amount out of range; the dialog stays open and modifico_
        // keeps its value.
        if (!excedido.isEmpty()) {
            mensajesControles(this).Mostrar(clsMsgBox::Icono::Exclamacion,
                                            QStringLiteral("Atención:"), excedido);
            return;
        }
        // Set before accept, so a caller reading ModificoValores once the dialog returns sees it.
        modifico_ = true;
        accept();
    });
    connect(Bot, &ZERTBot::BotonCancelar, this, [this] {
        modifico_ = false;
        reject();
    });
    // The label shows the total of the empty boxes before any setDifBase call.
    recalcular();
}

void FrmDJDeclaracionAjuste::setDifBase(const std::array<Money, 12>& DifBase) {
    for (int mes = 0; mes < 12; ++mes) {
        // Goes through the same rounding call as DifBase, so values read back right after setting
        // pass the same step.
        TxtDifBase[mes]->setValor(DifBase[mes].redondeadoLejosDeCero(2));
    }
    // Called directly so the total follows the new values whether or not setValor raises Change.
    recalcular();
}

std::array<Money, 12> FrmDJDeclaracionAjuste::DifBase() const {
    std::array<Money, 12> difs{};
    for (int mes = 0; mes < 12; ++mes) {
        difs[mes] = TxtDifBase[mes]->Valor().redondeadoLejosDeCero(2);
    }
    return difs;
}

Money FrmDJDeclaracionAjuste::total() const {
    // Sums the rounded values from DifBase, so the label, the range check and the caller all use
    // the same figures.
    return Money::suma(DifBase());
}

void FrmDJDeclaracionAjuste::recalcular() {
    lblAjuste->setText(total().mostrar());
}
