#pragma once

#include "base/registros/Catalogo.h"
#include "base/registros/ReglasRegistro.h"

#include <memory>

// The enabled trades of the premises being edited, kept in their editing copy: under
// CodDJ -1 and the premises code 0 (the marker), until the premises is accepted or cancelled.
class ReglasLocalRubro : public ReglasRegistro {
  public:
    // The field of the typed trade code (the drop-down's is CodRubro).
    static inline const QString kCampoCodigo = QStringLiteral("CodigoRubro");

    ReglasLocalRubro(ClsSistema& sistema, const CopiaEdicion& copia);

    // Where the copy's rows wait while their premises is edited.
    static Fila marcador();
    // The trades of the period, by description.
    const Catalogo& catalogo() const { return *catalogo_; }

    DescripcionTabla descripcion() const override;
    const CopiaEdicion* copia() const override { return &copia_; }
    Validacion validar(const Fila& fila, std::optional<long> codigo) const override;
    QString confirmacionEliminar() const override;
    QString confirmacionEliminarTodos() const override;

  private:
    std::shared_ptr<const Catalogo> catalogo_;
    const CopiaEdicion& copia_;
};
