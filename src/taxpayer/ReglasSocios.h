#pragma once

#include "base/registros/ReglasRegistro.h"

// The partners of a company in the context.
class ReglasSocios : public ReglasRegistro {
  public:
    // The capacity of a partner that is itself a company: it needs no personal data.
    static constexpr long kCaracterEmpresa = 6;

    using ReglasRegistro::ReglasRegistro;

    DescripcionTabla descripcion() const override;
    Validacion validar(const Fila& fila, std::optional<long> codigo) const override;
    QString confirmacionEliminar() const override;
    QString confirmacionEliminarTodos() const override;
};
