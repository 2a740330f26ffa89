/*
 * Shows a modal dialog for the agreement data. The constructor builds the controls, binds each one
 * to a column, loads one row from ReglasConvenio into them and then applies the mark dependencies.
 * Bindings are kept twice: vinculos_ in order, for loading and saving, and controles_ by column
 * name, for focusing. Aceptar reads every bound control back into a Fila and has reglas_ validate
 * it. It then either reports and focuses the failing field, or saves and closes. Cancelar rejects
 * without saving.
 */
#include "taxpayer/screens/FrmEmpGeneralCM.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/registros/screens/ValorControl.h"
#include "base/registros/screens/VentanaEdicion.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/a_c_graph.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Both coefficient boxes get four decimals and accept nulls, so dependencias can empty them with
// Limpiar.
ucnXCurrency* coeficiente() {
    auto* c = new ucnXCurrency();
    c->setDecimales(4);
    c->setSoportaNulos(true);
    return c;
}

}  // namespace

FrmEmpGeneralCM::FrmEmpGeneralCM(ClsSistema& sistema, QWidget* padre)
    : QDialog(padre),
      ChkRegimenGral(new QCheckBox(QStringLiteral("Régimen &General"))),
      LblCoefOlvenia(new QLabel(QStringLiteral("Coef &Olvenia::"))),
      TxtCoefOlvenia(coeficiente()),
      ChkRegimenEsp(new QCheckBox(QStringLiteral("&Régimen Especial"))),
      chkOtrosLocalesOlvenia(
          new QCheckBox(QStringLiteral("&Otros Locales en la Prov de Olvenia fuera de Velmora"))),
      LblCoefVelmora(new QLabel(QStringLiteral("Coef &Intercomunal:"))),
      TxtCoefVelmora(coeficiente()),
      chkOtrosLocalesPais(
          new QCheckBox(QStringLiteral("&Otros Locales en el pais fuera de la Prov. de Olvenia."))),
      TxtFechaAltaCM(new ucnFecha()),
      TxtFechaBajaCM(new ucnFecha()),
      sistema_(sistema),
      reglas_(sistema) {
    setWindowTitle(QStringLiteral("Datos del Convenio"));
    // Creates eight article marks, Art.6 to Art.13, each with its own mnemonic. They must exist
    // before construir, which lays them out and binds them.
    for (const char* texto :
         {"Art.&6", "Art.&7", "Art.&8", "Art.&9", "Art.1&0", "Art.1&1", "Art.1&2", "Art.1&3"}) {
        ChkArt.append(new QCheckBox(QString::fromLatin1(texto)));
    }
    // Must precede the connections below, since armarVentanaEdicion creates Bot here.
    construir();

    // Only these three marks have dependants in dependencias; chkOtrosLocalesPais has none.
    for (QCheckBox* marca : {ChkRegimenGral, ChkRegimenEsp, chkOtrosLocalesOlvenia}) {
        connect(marca, &QCheckBox::toggled, this, &FrmEmpGeneralCM::dependencias);
    }
    connect(Bot, &ZERTBot::BotonAceptar, this,
            [this] { AccionProtegida(sistema_.Mensaje(), [this] { aceptar(); }); });
    connect(Bot, &ZERTBot::BotonCancelar, this, &FrmEmpGeneralCM::reject);

    AccionProtegida(sistema_.Mensaje(), [this] {
        // With no stored row an empty Fila is used, so each control receives whatever Fila::value
        // gives for a missing column.
        const Fila fila = reglas_.cargar().value_or(Fila());
        for (const auto& [columna, control] : vinculos_) {
            ValorControl::poner(control, fila.value(columna));
        }
    });
    // Runs after loading, so enabling matches the stored marks. A stored coefficient or article
    // under an unchecked mark is cleared here too.
    dependencias();
    a_c_graph::CentrarFormulario(this);
}

// A column bound twice is appended twice to vinculos_, but controles_ keeps only the last control.
void FrmEmpGeneralCM::vincular(const QString& columna, QWidget* control) {
    vinculos_.append({columna, control});
    controles_.insert(columna, control);
}

void FrmEmpGeneralCM::construir() {
    auto* general = new QHBoxLayout();
    LblCoefOlvenia->setBuddy(TxtCoefOlvenia);
    for (QWidget* w : {static_cast<QWidget*>(ChkRegimenGral), static_cast<QWidget*>(LblCoefOlvenia),
                       static_cast<QWidget*>(TxtCoefOlvenia)}) {
        general->addWidget(w);
    }
    auto* articulos = new QGridLayout();
    for (int i = 0; i < ChkArt.size(); ++i) {
        // Four per row: index 5 (Art.11) lands at row 1, column 1.
        articulos->addWidget(ChkArt.at(i), i / 4, i % 4);
    }
    auto* otros = new QHBoxLayout();
    LblCoefVelmora->setBuddy(TxtCoefVelmora);
    otros->addWidget(LblCoefVelmora);
    otros->addWidget(TxtCoefVelmora);
    otros->addStretch(1);

    auto* marco = new QGroupBox(this);
    auto* campos = new QFormLayout(marco);
    campos->addRow(general);
    campos->addRow(ChkRegimenEsp);
    campos->addRow(articulos);
    campos->addRow(chkOtrosLocalesOlvenia);
    campos->addRow(otros);
    campos->addRow(chkOtrosLocalesPais);
    auto* alta = new QLabel(QStringLiteral("&Fecha de Inscripción CM:"));
    alta->setBuddy(TxtFechaAltaCM);
    campos->addRow(alta, TxtFechaAltaCM);
    auto* baja = new QLabel(QStringLiteral("Fecha de &Baja CM:"));
    baja->setBuddy(TxtFechaBajaCM);
    campos->addRow(baja, TxtFechaBajaCM);

    Bot = armarVentanaEdicion(*this, marco);

    vincular(QStringLiteral("MarcaRegimenGral"), ChkRegimenGral);
    vincular(QStringLiteral("CoefOlvenia"), TxtCoefOlvenia);
    vincular(QStringLiteral("MarcaRegimenEsp"), ChkRegimenEsp);
    for (int i = 0; i < ChkArt.size(); ++i) {
        // The article columns are taken by position, so articulos() needs at least as many entries
        // as ChkArt, or at() fails.
        vincular(ReglasConvenio::articulos().at(i), ChkArt.at(i));
    }
    vincular(QStringLiteral("MarcaOtrosLocalesOlvenia"), chkOtrosLocalesOlvenia);
    vincular(QStringLiteral("CoefVelmora"), TxtCoefVelmora);
    vincular(QStringLiteral("MarcaOtrosLocalesPais"), chkOtrosLocalesPais);
    vincular(QStringLiteral("FechaAltaCM"), TxtFechaAltaCM);
    vincular(QStringLiteral("FechaBajaCM"), TxtFechaBajaCM);
}

void FrmEmpGeneralCM::dependencias() {
    const bool general = ChkRegimenGral->isChecked();
    LblCoefOlvenia->setEnabled(general);
    TxtCoefOlvenia->setEnabled(general);
    if (!general) {
        TxtCoefOlvenia->Limpiar();
    }
    const bool especial = ChkRegimenEsp->isChecked();
    for (QCheckBox* art : ChkArt) {
        art->setEnabled(especial);
        if (!especial) {
            art->setChecked(false);
        }
    }
    const bool otros = chkOtrosLocalesOlvenia->isChecked();
    LblCoefVelmora->setEnabled(otros);
    TxtCoefVelmora->setEnabled(otros);
    if (!otros) {
        TxtCoefVelmora->Limpiar();
    }
}

void FrmEmpGeneralCM::aceptar() {
    Fila fila;
    for (const auto& [columna, control] : vinculos_) {
        // Values are read as typed, so validation sees exactly what the user entered.
        fila.insert(columna, ValorControl::leerTecleado(control));
    }
    const Validacion v = reglas_.validar(fila);
    if (!v.valida()) {
        sistema_.Mensaje().Error(v.mensaje);
        // When no control is bound to the failing column, the error is shown without moving focus.
        if (QWidget* c = control(v.campo); c != nullptr) {
            c->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    reglas_.guardar(fila);
    // The dialog closes only after guardar returns.
    accept();
}
