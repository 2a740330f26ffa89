#pragma once

#include "base/registros/ReglasRegistro.h"

// The fines of the context's declaration (VolMultas): the list, the checks of a fine in the
// order the screen shows them, and the notice about the payment reference after saving.
class ReglasMultas : public ReglasRegistro {
  public:
    using ReglasRegistro::ReglasRegistro;

    static QString AvisoReferencia();

    DescripcionTabla descripcion() const override;
    // A fine of type MFI is due on the day it is paid.
    void completar(Fila& fila) const override;
    // The first five checks stop at the first failure; the date checks go on, the last
    // failing one being the one shown; an amount of 0 outweighs them all.
    Validacion validar(const Fila& fila, std::optional<long> codigo) const override;
    // The period as the number the table holds.
    void depurar(Fila& fila) const override;
    QString confirmacionEliminar() const override;
    QString confirmacionEliminarTodos() const override;
    void filaGuardada(const Fila& fila, bool nueva) override;
};
