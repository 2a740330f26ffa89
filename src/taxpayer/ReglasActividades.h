#pragma once

#include "base/registros/Catalogo.h"
#include "base/registros/ReglasRegistro.h"
#include "determination/Actividades.h"

#include <memory>

// The activities of one premises of the context: the catalogue activity with its occurrence
// number within the premises, start date, main mark and tax treatment. An exempt or
// double-treatment activity needs its exemptions; a premises with activities needs one main
// activity. Deleting an activity takes its exemptions and its determination of both levies.
class ReglasActividades : public ReglasRegistro {
  public:
    // Fields the validation sees beyond the table's columns: the typed code (the
    // drop-down's is CodActividad) and the exemptions in the editing copy.
    static inline const QString kCampoCodigo = QStringLiteral("CodigoActividad");
    static inline const QString kCampoExenciones = QStringLiteral("Exenciones");

    explicit ReglasActividades(ClsSistema& sistema);

    // The premises whose activities are listed.
    long local() const { return codLocal_; }
    void setLocal(long codLocal) { codLocal_ = codLocal; }
    // The activities of the period, by description.
    const Catalogo& catalogo() const { return *catalogo_; }
    // The premises of the context for the selector: code and "account - description".
    Sentencia locales() const;
    // Whether a treatment keeps exemptions.
    static bool conExenciones(const QVariant& tratamiento);

    DescripcionTabla descripcion() const override;
    Fila fijos() const override;
    Fila porDefecto() const override;
    QString campoInicial(bool nuevo) const override;
    Validacion validar(const Fila& fila, std::optional<long> codigo) const override;
    QString confirmacionEliminar() const override;
    QString confirmacionEliminarTodos() const override;
    // A premises with activities and none of them main.
    QString impideSalir() const override;
    QString avisoAlSalir() const override;
    bool bloqueada() const override;

  private:
    long contar(const Sentencia& condicion) const;

    long codLocal_ = 0;
    std::shared_ptr<const Catalogo> catalogo_;
    int largoCodigo_;  // the activity code's text width
};
