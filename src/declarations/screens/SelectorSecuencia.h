#pragma once

#include <QWidget>
#include <optional>

class QLabel;
class ZERTCbo;
class ucnXCurrency;

// The sequence of a declaration as the declarations screen and its copy dialog take it: the
// items "Original", "Rectificativa 1" to "Rectificativa 9" and "Rectificativa", whose number
// is typed in a field shown only for it.
class SelectorSecuencia : public QWidget {
    Q_OBJECT
  public:
    SelectorSecuencia(const QString& etiquetaNumero, QWidget* padre = nullptr);

    ZERTCbo* CboSecuencia;
    QLabel* LblNumero;
    ucnXCurrency* TxtSecuencia;

    // The chosen sequence; none when no item is chosen or "Rectificativa" lacks its number.
    std::optional<long> secuencia() const;
    // Shows a stored sequence: its item up to 9, "Rectificativa" with the number above.
    void mostrar(long secuencia);
    void limpiar();

  private:
    void alElegir();
};
