#pragma once

#include "base/registros/ReglasRegistro.h"

// The persons who sign the taxpayer's declarations in the context; one of them is the main
// signatory.
class ReglasFirmante : public ReglasRegistro {
  public:
    using ReglasRegistro::ReglasRegistro;

    DescripcionTabla descripcion() const override;
    Validacion validar(const Fila& fila, std::optional<long> codigo) const override;
    QString confirmacionEliminar() const override;
    QString confirmacionEliminarTodos() const override;
    // Signatories without a main one keep the screen open.
    QString impideSalir() const override;

  private:
    // Signatories of the context, those marked main only when principales is set, leaving
    // out one code.
    long contar(bool principales, std::optional<long> excepto = std::nullopt) const;
};
