#pragma once

#include "base/almacen/BaseDatos.h"
#include "base/registros/DescripcionTabla.h"

#include <QVector>
#include <optional>

class ClsSistema;

// A table that keeps one row per taxpayer and declaration (the general data, the
// multilateral-agreement data): reading that row and writing it, adding it when missing.
class FilaUnica {
  public:
    FilaUnica(ClsSistema& sistema, QString tabla);

    // The taxpayer's row under codDJ (the context's, or -1 for the editing copy).
    std::optional<Fila> leer(long codDJ) const;
    // Writes the values given, adding the row first when there is none.
    void escribir(long codDJ, const Fila& valores);
    // The length of a text column, 0 when the table declares none.
    int largo(const QString& columna) const;

  private:
    Sentencia donde(long codDJ) const;

    ClsSistema& sistema_;
    QString tabla_;
    QVector<ColumnaTabla> columnas_;
};
