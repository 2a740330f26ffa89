#pragma once

#include "base/valores/ErrorOperacion.h"

// A failure while a submission file is written that carries the number the user is told
// (the writer raises kUnidadNoLista when the file cannot be written). kDetenido stops the
// file without a message.
class ErrorNumerado : public ErrorOperacion {
  public:
    static constexpr int kUnidadNoLista = 52;
    static constexpr int kDetenido = 10000;

    ErrorNumerado(int numero, const QString& descripcion)
        : ErrorOperacion(descripcion), numero_(numero) {}
    int numero() const { return numero_; }

  private:
    int numero_;
};
