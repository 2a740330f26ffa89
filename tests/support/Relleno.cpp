/*
 * Fills a declaration's tables with generated rows and dumps tables as sorted text for comparing
 * database contents; llenarTablas issues one recursive insert per table inside a single
 * transaction.
 */
#include "Relleno.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

void llenarTablas(BaseDatos& base, const QString& cuit, long codDJ, int filas,
                  const QHash<QString, int>& porTabla) {
    Transaccion transaccion(base);
    for (const TablaDefinida& t : base.tablas()) {
        // Only unlinked tables with a CodDJ column other than DJDatos are filled.
        if (t.vinculada || t.nombre == QLatin1String("DJDatos") ||
            !base.existeColumna(t.nombre, QStringLiteral("CodDJ"))) {
            continue;
        }
        QStringList columnas;
        QStringList valores;
        // The first bound value is the CTE's row limit; porTabla overrides filas per table, so
        // filas 5 with a table mapped to 2 gives i = 1, 2 there.
        QVariantList ligados{porTabla.value(t.nombre, filas)};
        for (const ColumnaTabla& c : base.columnas(t.nombre)) {
            columnas << BaseDatos::identificador(c.nombre);
            if (c.nombre.compare(QLatin1String("CUIT"), Qt::CaseInsensitive) == 0) {
                valores << QStringLiteral("?");
                ligados << cuit;
            } else if (c.nombre.compare(QLatin1String("CodDJ"), Qt::CaseInsensitive) == 0) {
                valores << QStringLiteral("?");
                ligados << qlonglong(codDJ);
            } else if (c.tipo.tipo == TipoCampo::Texto) {
                // First letter of the column plus i, cut to its length but at least six: i =
                // 1234567 in column Nombre gives "N12345".
                valores << QStringLiteral("substr('%1' || i, 1, %2)")
                               .arg(c.nombre.left(1))
                               .arg(qMax(c.tipo.largo, 6));
            } else if (c.tipo.tipo == TipoCampo::Fecha) {
                valores << QStringLiteral("date('2009-12-01', '+' || i || ' days')");
            } else if (c.tipo.tipo == TipoCampo::SiNo) {
                valores << QStringLiteral("i % 2");
            } else if (c.tipo.tipo == TipoCampo::Moneda) {
                valores << QStringLiteral("i * 12345");
            } else {
                valores << QStringLiteral("i");
            }
        }
        // Rows colliding with existing keys are skipped rather than failing the insert.
        base.ejecutar(Sentencia(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < ?) INSERT OR IGNORE INTO %1 (%2) SELECT %3 FROM n")
                .arg(BaseDatos::identificador(t.nombre), columnas.join(", "), valores.join(", ")),
            ligados));
    }
    transaccion.confirmar();
}

QString volcado(const BaseDatos& base, const QString& cuit) {
    QStringList lineas;
    for (const TablaDefinida& t : base.tablas()) {
        // An empty cuit dumps every unlinked table whole; otherwise only tables with a CUIT
        // column, filtered to it.
        if (t.vinculada ||
            (!cuit.isEmpty() && !base.existeColumna(t.nombre, QStringLiteral("CUIT")))) {
            continue;
        }
        Sentencia consulta(
            QStringLiteral("SELECT * FROM %1").arg(BaseDatos::identificador(t.nombre)));
        if (!cuit.isEmpty()) {
            consulta << Sentencia(" WHERE CUIT = ?", {cuit});
        }
        QSqlQuery q = base.consultar(consulta);
        while (q.next()) {
            QStringList fila{t.nombre};
            for (int i = 0; i < q.record().count(); ++i) {
                fila << q.value(i).toString();
            }
            lineas << fila.join(QLatin1Char('|'));
        }
    }
    // Sorting makes dumps independent of table and row order.
    lineas.sort();
    return lineas.join(QLatin1Char('\n'));
}
