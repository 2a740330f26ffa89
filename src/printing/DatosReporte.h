#pragma once

#include "base/almacen/BaseDatos.h"
#include "printing/Formulas.h"
#include "printing/Plantilla.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

// The rows a report prints, read once before it is laid out.
class DatosReporte {
  public:
    QString tabla;
    QVector<ColumnaTabla> columnas;
    QVector<QVector<QVariant>> filas;

    // The column's position, -1 when the table has none of that name (any case).
    int columna(const QString& nombre) const;

  private:
    friend DatosReporte LeerDatosReporte(BaseDatos&, const Plantilla&, bool,
                                         const QVector<CondicionSeleccion>&);
    QHash<QString, int> posiciones_;
};

// Reads the template's table from the data database or, when delSistema, from the attached
// system database; the selection's values are bound. Rows come in the template's order and
// then in the order they were written. Throws ErrorImpresion: 20537 for a missing table,
// 20509 for an order column the table lacks, and a plain message for a selection on another
// table or on a column the table lacks.
DatosReporte LeerDatosReporte(BaseDatos& base, const Plantilla& plantilla, bool delSistema,
                              const QVector<CondicionSeleccion>& seleccion);
