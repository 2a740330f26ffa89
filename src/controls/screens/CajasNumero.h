#pragma once

#include "controls/screens/ControlLimpiable.h"

#include <QVector>
#include <QWidget>

class QLineEdit;

// A number typed in parts, one box per part (the IIBB inscription number 3 + 6 + 1, the
// premises' account 7 + 2). The boxes take digits only and behave as one field: a digit
// typed into a full box goes on into the next one, the arrows and backspace cross from box
// to box, entering a box puts the caret at its end, and leaving a box fills it with zeros
// on the left to its length (not when the boxes were disabled or another window took the
// focus).
class CajasNumero : public QWidget, public ControlLimpiable {
    Q_OBJECT
  public:
    // largos: the length of each box; separador: the text shown between two boxes.
    explicit CajasNumero(const QVector<int>& largos, const QString& separador = QString(),
                         QWidget* padre = nullptr);

    int cantidad() const { return cajas_.size(); }
    QLineEdit* caja(int indice) const { return cajas_.at(indice); }
    QString texto(int indice) const;
    void setTexto(int indice, const QString& texto);
    // The boxes' texts joined; and a joined text split over the boxes by their lengths.
    QString texto() const;
    void setTexto(const QString& texto);
    void Limpiar() override;

  signals:
    void Change();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    int indiceDe(const QObject* objeto) const;
    // The box the caret crosses to: none after the last box or into a disabled one, nor back
    // before the first or into a hidden box.
    QLineEdit* siguiente(int indice) const;
    QLineEdit* anterior(int indice) const;
    bool tecla(int indice, class QKeyEvent* e);

    QVector<QLineEdit*> cajas_;
};
