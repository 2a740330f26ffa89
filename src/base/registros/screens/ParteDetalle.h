#pragma once

#include "base/registros/DescripcionTabla.h"

#include <optional>

// A piece of a record-list screen's detail that is more than one column of the row (an
// address kept in its own table, an editing copy): the screen tells it each step of the
// record's life.
class ParteDetalle {
  public:
    virtual ~ParteDetalle() = default;

    // The detail shows the row with that code; none: the defaults of a new row.
    virtual void mostrar(std::optional<long> codigo) = 0;
    virtual void editar(bool nuevo) = 0;
    // Adds what the validation must see.
    virtual void completar(Fila& fila) const = 0;
    // The names completar adds that are no column of the screen's table.
    virtual QStringList camposValidacion() const { return {}; }
    // Runs inside the transaction that stores the row.
    virtual void guardar(long codigo, bool nuevo) = 0;
    virtual void cancelar() = 0;
};
