#pragma once

#include "base/mensajes/clsMsgBox.h"

// The messages of a run without windows, on the error output: a question is answered No.
class MsgBoxConsola : public clsMsgBox {
  protected:
    bool presentar(Icono icono, const QString& titulo, const QString& mensaje,
                   bool preguntar) override;
};
