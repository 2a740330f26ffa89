#pragma once

#include "base/registros/ReglasRegistro.h"

// The exemption resolutions of the activity being edited, kept in their editing copy: under
// CodDJ -1, the activity's premises and the placeholder activity "XXXXXX" / 0, until the
// activity is accepted or cancelled.
class ReglasExenciones : public ReglasRegistro {
  public:
    ReglasExenciones(ClsSistema& sistema, const CopiaEdicion& copia);

    // Where the copy's rows wait while an activity of the premises is edited.
    static Fila marcador(long codLocal);

    DescripcionTabla descripcion() const override;
    const CopiaEdicion* copia() const override { return &copia_; }
    void completar(Fila& fila) const override;
    Validacion validar(const Fila& fila, std::optional<long> codigo) const override;
    QString confirmacionEliminar() const override;
    QString confirmacionEliminarTodos() const override;

  private:
    const CopiaEdicion& copia_;
};
