/*
 * The on-screen message box object, whose parent window can change between boxes.
 */
#pragma once

#include "base/mensajes/clsMsgBox.h"

class QWidget;

// Message boxes shown on screen.
class MsgBoxQt : public clsMsgBox {
  public:
    explicit MsgBoxQt(QWidget* padre = nullptr) : padre_(padre) {}
    void setPadre(QWidget* padre) { padre_ = padre; }

  protected:
    bool presentar(Icono icono, const QString& titulo, const QString& mensaje,
                   bool preguntar) override;

  private:
    // Not owned. It may be null, and then the box has no parent window.
    QWidget* padre_;
};
