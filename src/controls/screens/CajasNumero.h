#pragma once

#include "controls/screens/ControlLimpiable.h"

#include <QVector>
#include <QWidget>

class QLineEdit;

// A number typed in parts, one box per part of a fixed length (an account of 7 and 2
// digits): only digits; a digit typed into a full box, with the caret at its end, goes on in
// the next box; Right at the end of a full box moves to the next one, Left or Backspace at
// the start of a box to the previous one; entering a box puts the caret at its end; leaving
// a box that is empty or holds a number fills it to its length with zeros on the left.
class CajasNumero : public QWidget, public ControlLimpiable {
    Q_OBJECT
  public:
    explicit CajasNumero(const QVector<int>& largos, QWidget* padre = nullptr);

    // The boxes' texts joined.
    QString texto() const;
    // Splits a text over the boxes by their lengths.
    void setTexto(const QString& texto);

    int cantidad() const { return cajas_.size(); }
    QLineEdit* caja(int indice) const { return cajas_.value(indice); }
    void Limpiar() override;

  signals:
    void Change();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    bool tecla(int indice, class QKeyEvent* e);
    void pasarA(int indice);
    void completar(int indice);

    QVector<QLineEdit*> cajas_;
};
