#pragma once

#include "controls/ReglasImporte.h"
#include "controls/screens/ControlLimpiable.h"

#include <QVariant>
#include <QWidget>
#include <optional>

class QAction;
class QLineEdit;
class QMenu;

// The amount field: one right-aligned box that takes only what fits an amount of the given
// decimals, sign and maximum, groups thousands when the user leaves it, and reads as Money.
// A pasted text is read as written, or refused with a message; drops are not taken.
class ucnXCurrency : public QWidget, public ControlLimpiable {
    Q_OBJECT
  public:
    explicit ucnXCurrency(QWidget* padre = nullptr);

    int Decimales() const { return regla_.Decimales; }
    void setDecimales(int decimales);  // above 4 is ignored
    bool SoportaNulos() const { return soportaNulos_; }
    void setSoportaNulos(bool soporta) { soportaNulos_ = soporta; }
    bool SoportaNegativos() const { return regla_.SoportaNegativos; }
    void setSoportaNegativos(bool soporta) { regla_.SoportaNegativos = soporta; }
    Money NroMax() const { return regla_.NroMax; }
    void setNroMax(Money maximo) { regla_.NroMax = maximo; }

    // The value: 0 when the text is not a number; nothing when the box is empty and
    // SoportaNulos is set.
    std::optional<Money> Texto() const;
    // The value with empty counting as 0.
    Money Valor() const { return Texto().value_or(Money()); }
    // Shows a value (Money, a number, or a text under the program's conventions). A value
    // above NroMax is refused with a warning; a text that is not a number empties the box.
    void setTexto(const QVariant& valor);
    void setValor(const std::optional<Money>& valor);

    QLineEdit* caja() const { return caja_; }
    // The Pegar item of the box's context menu, which the field reroutes; null when absent.
    static QAction* accionPegar(QMenu& menu);
    void Limpiar() override;
    // Wide enough for the largest value the field takes, shown with its grouping.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void Change();
    void KeyDown(int tecla, Qt::KeyboardModifiers modificadores);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;

  private:
    bool tecla(class QKeyEvent* e);
    int inicioSeleccion() const;
    // Puts a pasted text in by the paste rule, or refuses it with its message.
    void pegar(const QString& pegado);
    void menuContextual(class QContextMenuEvent* e);
    void alEntrar();
    void alSalir();
    void alCambiar(const QString& texto);
    void avisar(const QString& texto);

    ReglaImporte regla_;
    bool soportaNulos_ = false;
    QLineEdit* caja_;
    QString ultimo_;  // the last value reported, without grouping and with "."
};
