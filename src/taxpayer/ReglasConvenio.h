#pragma once

#include "base/registros/FilaUnica.h"
#include "base/registros/ReglasRegistro.h"

#include <QStringList>

// The taxpayer's multilateral-agreement data as its dialog edits it: always the row of the
// editing copy, which the general-data screen made and settles. The fields are the table's
// columns.
class ReglasConvenio {
  public:
    explicit ReglasConvenio(ClsSistema& sistema);

    // The eight articles of the special regime, 6 to 13.
    static const QStringList& articulos();

    // The editing copy's row; none when the taxpayer has no agreement data yet.
    std::optional<Fila> cargar() const;
    // In the dialog's order.
    Validacion validar(const Fila& fila) const;
    void guardar(const Fila& fila);

  private:
    FilaUnica fila_;
};
