/*
 * Duplicates, within the same table, the rows a condition picks, using one INSERT … SELECT over
 * the table's own columns. Each column copies itself except CodDJ, which takes a bound parameter,
 * so each new row differs from its source only in CodDJ.
 */
#include "base/registros/CopiaFilas.h"

#include "base/almacen/BaseDatos.h"

#include <QStringList>

int CopiarFilas(BaseDatos& base, const QString& tabla, long codDJ, const Sentencia& donde) {
    QStringList destino;
    QStringList origen;
    for (const ColumnaTabla& c : base.columnas(tabla)) {
        const QString col = BaseDatos::identificador(c.nombre);
        destino.append(col);
        // CodDJ is matched without regard to case. Its placeholder sits in the SELECT list, ahead
        // of the WHERE, so codDJ is bound before any values the condition brings.
        origen.append(c.nombre.compare(QLatin1String("CodDJ"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral("?")
                          : col);
    }
    const QString nombre = BaseDatos::identificador(tabla);
    return base.ejecutar(Sentencia(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ")
                                       .arg(nombre, destino.join(", "), origen.join(", ")),
                                   {qlonglong(codDJ)}) +
                         donde);
}
