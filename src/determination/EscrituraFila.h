#pragma once

#include "base/almacen/SentenciaPreparada.h"

#include <QStringList>

class BaseDatos;

// Writes one row of a table by its key: edits the row when it exists, else adds it.
class EscrituraFila {
  public:
    EscrituraFila(const BaseDatos& base, const QString& tabla, const QStringList& claves,
                  const QStringList& columnas);

    void escribir(const QVariantList& valoresClave, const QVariantList& valores);

  private:
    SentenciaPreparada actualizar_;
    SentenciaPreparada agregar_;
};
