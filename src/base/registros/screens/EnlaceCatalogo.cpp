/*
 * Keeps a code field, a catalogue drop-down and a description label in step, and opens the
 * catalogue's search dialog. Typing a code selects its entry through Catalogo::codigoDeNumero.
 * Choosing an entry sets the label and writes the entry's code back, and escribiendo_ keeps that
 * write from selecting again. Each search stores its result in codigoBuscado_ and writes it to the
 * code field.
 */
#include "base/registros/screens/EnlaceCatalogo.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/registros/Catalogo.h"
#include "base/registros/screens/FrmBusqueda.h"
#include "base/valores/Money.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnXCurrency.h"

#include "controls/screens/ControlLimpiable.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// A label cleared through ControlLimpiable, so it is emptied along with the detail's other
// controls.
class Descripcion : public QLabel, public ControlLimpiable {
  public:
    // A long description wraps within two lines kept for it, so choosing an activity or a
    // trade never widens the window.
    Descripcion() {
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setMinimumHeight(2 * fontMetrics().lineSpacing());
    }
    void Limpiar() override { clear(); }
};

}  // namespace

// The link is the combo's child, so it lives as long as the combo; the label has no parent until
// ubicar places it on the form.
EnlaceCatalogo::EnlaceCatalogo(ClsSistema& sistema, const Catalogo& catalogo, ucnXCurrency* codigo,
                               ZERTCbo* combo, QAbstractButton* buscar)
    : QObject(combo),
      sistema_(sistema),
      catalogo_(catalogo),
      codigo_(codigo),
      combo_(combo),
      descripcion_(new Descripcion()),
      buscar_(buscar) {
    codigo_->setDecimales(0);
    codigo_->setSoportaNulos(true);
    buscar_->setText(QStringLiteral("..."));
    combo_->Limpiar();
    for (const Catalogo::Entrada& e : catalogo_.entradas()) {
        combo_->AgregarItem(e.codigo, e.descripcion);
    }
    connect(codigo_, &ucnXCurrency::Change, this, &EnlaceCatalogo::alEscribirCodigo);
    connect(combo_, &ZERTCbo::Click, this, &EnlaceCatalogo::alElegir);
    connect(buscar_, &QAbstractButton::clicked, this,
            [this] { AccionProtegida(sistema_.Mensaje(), [this] { this->buscar(); }); });
}

void EnlaceCatalogo::ubicar(QFormLayout* campos) {
    auto* etiquetaCodigo = new QLabel(QStringLiteral("&Código:"));
    etiquetaCodigo->setBuddy(codigo_);
    campos->addRow(etiquetaCodigo, codigo_);
    auto* fila = new QHBoxLayout();
    fila->addWidget(combo_, 1);
    fila->addWidget(buscar_);
    auto* etiqueta = new QLabel(QStringLiteral("&Descripción:"));
    etiqueta->setBuddy(combo_);
    campos->addRow(etiqueta, fila);
    campos->addRow(QString(), descripcion_);
}

void EnlaceCatalogo::setHabilitado(bool habilitado) {
    codigo_->setEnabled(habilitado);
    combo_->setEnabled(habilitado);
    buscar_->setEnabled(habilitado);
}

void EnlaceCatalogo::alEscribirCodigo() {
    // Skipped while alElegir writes the code, whose Change would otherwise select the drop-down
    // again.
    if (escribiendo_) {
        return;
    }
    const std::optional<Money> codigo = codigo_->Texto();
    const qint64 numero = codigo ? codigo->diezmilesimos() / Money::kEscala : 0;
    // An empty field, or a number of 0 or below, passes an empty code, so no entry is chosen for
    // it.
    combo_->SeleccionarPorCodigo(numero > 0 ? catalogo_.codigoDeNumero(numero) : QString());
}

void EnlaceCatalogo::alElegir() {
    descripcion_->setText(combo_->GetTextoSeleccionado());
    const QString codigo = combo_->GetCodigoSeleccionado();
    // Only an entry whose code reads as a number above zero is written back to the code field.
    if (codigo.toLongLong() > 0) {
        escribiendo_ = true;
        codigo_->setTexto(codigo);
        escribiendo_ = false;
    }
}

void EnlaceCatalogo::buscar() {
    FrmBusqueda dialogo(sistema_, catalogo_.tabla(), catalogo_.columnaCodigo(), combo_->window());
    abrirModal(dialogo);
    // A cancelled search keeps the code chosen in an earlier search of this link, and that code is
    // written again; with none chosen yet, the field is emptied.
    if (dialogo.codigoElegido()) {
        codigoBuscado_ = *dialogo.codigoElegido();
    }
    codigo_->setTexto(codigoBuscado_);
}
