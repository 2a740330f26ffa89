#pragma once

#include <QLineEdit>

// A box typed through a fixed mask ("99/99/9999"), as wide as the mask's text, that tells
// whether anything was typed and, entered by keyboard, starts at its first position.
class CajaConMascara : public QLineEdit {
    Q_OBJECT
  public:
    CajaConMascara(const QString& mascara, const QString& muestra, QWidget* padre);

    // The digits typed, in order.
    QString digitos() const;

  signals:
    void Change();

  protected:
    void focusInEvent(QFocusEvent* e) override;
};
