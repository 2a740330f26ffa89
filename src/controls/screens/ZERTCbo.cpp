/*
 * Wraps a QComboBox that keeps each item's code as its item data and its text as the shown text.
 * Filling and clearing run with the combo's signals blocked, so only the user's picks and the
 * Seleccionar methods reach Click (from the index change) and Change (from the text change).
 * Reading the selection goes through the current index, which is -1 while nothing is chosen.
 */
#include "controls/screens/ZERTCbo.h"

#include "base/almacen/BaseDatos.h"
#include "base/valores/a_c_generic.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSqlQuery>
#include <QSqlRecord>

// Focus given to this widget goes on to the drop-down.
ZERTCbo::ZERTCbo(QWidget* padre) : QWidget(padre), combo_(new QComboBox(this)) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(combo_);
    setFocusProxy(combo_);
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(combo_, &QComboBox::currentIndexChanged, this, &ZERTCbo::Click);
    connect(combo_, &QComboBox::currentTextChanged, this, &ZERTCbo::Change);
}

void ZERTCbo::AgregarItem(const QString& Codigo, const QString& Texto) {
    // Filling picks nothing: the drop-down would select a first item by itself.
    const QSignalBlocker b(combo_);
    // QComboBox makes the first item added to an empty list current; setting -1 undoes that.
    // Example: adding ("01", "Uno") to an empty list leaves GetCodigoSeleccionado empty.
    const bool vacio = combo_->count() == 0;
    combo_->addItem(Texto, Codigo);
    if (vacio) {
        combo_->setCurrentIndex(-1);
    }
}

void ZERTCbo::CargarRs(const BaseDatos& base, const Sentencia& consulta, const QString& campoCodigo,
                       const QString& campoTexto) {
    Limpiar();
    QSqlQuery q = base.consultar(consulta);
    const int iCodigo = q.record().indexOf(campoCodigo);
    const int iTexto = q.record().indexOf(campoTexto);
    while (q.next()) {
        AgregarItem(DarGeneric(q.value(iCodigo)).Str_NVL(), DarGeneric(q.value(iTexto)).Str_NVL());
    }
}

void ZERTCbo::Limpiar() {
    const QSignalBlocker b(combo_);
    combo_->clear();
}

void ZERTCbo::LimpiarDesdeContenedor() {
    const QSignalBlocker b(combo_);
    combo_->setCurrentIndex(-1);
}

// A linear search in which, with duplicate codes, the first one wins; an empty code clears the
// selection. Unlike LimpiarDesdeContenedor this runs unblocked, so clearing raises Click and
// Change when the selection changes.
void ZERTCbo::SeleccionarPorCodigo(const QString& Codigo) {
    int encontrado = -1;
    if (!Codigo.isEmpty()) {
        for (int i = 0; i < combo_->count(); ++i) {
            if (combo_->itemData(i).toString() == Codigo) {
                encontrado = i;
                break;
            }
        }
    }
    combo_->setCurrentIndex(encontrado);
}

void ZERTCbo::SeleccionarPorTexto(const QString& texto) {
    combo_->setCurrentIndex(combo_->findText(texto, Qt::MatchExactly));
}

// An out-of-range position leaves the current selection as it was, while the other Seleccionar
// methods clear it.
void ZERTCbo::SeleccionarOrden(int posicion) {
    if (posicion >= 0 && posicion < combo_->count()) {
        combo_->setCurrentIndex(posicion);
    }
}

QString ZERTCbo::GetCodigoSeleccionado() const {
    const int i = combo_->currentIndex();
    return i < 0 ? QString() : combo_->itemData(i).toString();
}

QString ZERTCbo::GetTextoSeleccionado() const {
    return combo_->currentIndex() < 0 ? QString() : combo_->currentText();
}

int ZERTCbo::cantidad() const {
    return combo_->count();
}

QString ZERTCbo::codigo(int posicion) const {
    return combo_->itemData(posicion).toString();
}

void ZERTCbo::Establecerancho(const QWidget* pFormulario, int pAncho) {
    int ancho = pAncho;
    if (ancho == 0) {
        const QFontMetrics medida =
            pFormulario != nullptr ? pFormulario->fontMetrics() : combo_->fontMetrics();
        for (int i = 0; i < combo_->count(); ++i) {
            ancho = qMax(ancho, medida.horizontalAdvance(combo_->itemText(i)));
        }
        // Example: a widest text of 120 pixels gives 152. Only the open list's minimum width
        // changes, not the closed combo's.
        ancho += 32;
    }
    combo_->view()->setMinimumWidth(ancho);
}
