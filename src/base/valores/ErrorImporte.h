#pragma once

#include "base/valores/ErrorOperacion.h"

// An amount the program cannot hold: a sum, product or conversion whose result would not fit
// Money. Raised instead of handing back a wrong amount.
class ErrorImporte : public ErrorOperacion {
  public:
    ErrorImporte()
        : ErrorOperacion(QStringLiteral("El cálculo da un importe demasiado grande para el "
                                        "programa. Revise los importes ingresados.")) {}
};
