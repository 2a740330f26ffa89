/*
 * Combines a list of sequence items with a number field that is shown only for "Rectificativa".
 * The field holds the number that secuencia() reads: the chosen item's own code, or the number the
 * user typed. alElegir runs on each choice and once at construction. ReglasDDJJ turns the item
 * code and the number into the sequence.
 */
#include "declarations/screens/SelectorSecuencia.h"

#include "base/valores/Money.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnXCurrency.h"
#include "declarations/ReglasDDJJ.h"

#include <QHBoxLayout>
#include <QLabel>

SelectorSecuencia::SelectorSecuencia(const QString& etiquetaNumero, QWidget* padre)
    : QWidget(padre),
      CboSecuencia(new ZERTCbo(this)),
      LblNumero(new QLabel(etiquetaNumero, this)),
      TxtSecuencia(new ucnXCurrency(this)) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(CboSecuencia, 1);
    capa->addWidget(LblNumero);
    capa->addWidget(TxtSecuencia);
    LblNumero->setBuddy(TxtSecuencia);
    TxtSecuencia->setDecimales(0);
    TxtSecuencia->setSoportaNulos(true);
    TxtSecuencia->setMaximumWidth(70);
    for (const auto& [codigo, texto] : ReglasDDJJ::itemsSecuencia()) {
        CboSecuencia->AgregarItem(codigo, texto);
    }
    setFocusProxy(CboSecuencia);
    connect(CboSecuencia, &ZERTCbo::Click, this, &SelectorSecuencia::alElegir);
    // Brings the field's visibility and content in line with the initial selection.
    alElegir();
}

void SelectorSecuencia::alElegir() {
    const QString codigo = CboSecuencia->GetCodigoSeleccionado();
    const bool numero = codigo == QLatin1String(ReglasDDJJ::kRectificativa);
    LblNumero->setVisible(numero);
    TxtSecuencia->setVisible(numero);
    // For the other items the hidden field holds the item's own number.
    if (!numero) {
        TxtSecuencia->setTexto(codigo);
    } else if (TxtSecuencia->Valor() <= Money::desdeEntero(9)) {
        TxtSecuencia->setTexto(QString());
    }
}

std::optional<long> SelectorSecuencia::secuencia() const {
    const std::optional<Money> numero = TxtSecuencia->Texto();
    return ReglasDDJJ::secuenciaElegida(
        CboSecuencia->GetCodigoSeleccionado(),
        numero ? std::optional<long>(numero->aDouble()) : std::nullopt);
}

void SelectorSecuencia::mostrar(long secuencia) {
    if (secuencia <= 9) {
        CboSecuencia->SeleccionarPorCodigo(QString::number(secuencia));
        return;
    }
    CboSecuencia->SeleccionarPorCodigo(QString::fromLatin1(ReglasDDJJ::kRectificativa));
    // The number is written after the item is selected, so any clearing alElegir does on that
    // selection cannot erase it.
    TxtSecuencia->setTexto(QString::number(secuencia));
}

void SelectorSecuencia::limpiar() {
    CboSecuencia->SeleccionarPorCodigo(QString());
}
