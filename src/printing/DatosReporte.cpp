/*
 * Reads a template's table into a DatosReporte. It checks that the table exists in the chosen
 * database, fetches its columns, and indexes their positions by lower-cased name. It then builds
 * one SELECT that lists every column, adds the selection as bound conditions and the template's
 * order, and copies each row into filas. ErrorBase failures from the database layer are rethrown
 * as plain ErrorImpresion messages. ErrorImpresion is not an ErrorBase, so the coded
 * ErrorImpresion errors thrown inside pass through the catch unchanged.
 */
#include "printing/DatosReporte.h"

#include "base/almacen/ErrorBase.h"
#include "base/valores/Money.h"
#include "printing/ErrorImpresion.h"

#include <QSqlQuery>

namespace {

const QString kEsquemaSistema = QStringLiteral("sistema");

// Without an attached system database the answer is false. Otherwise the name is matched
// case-insensitively against sistema.sqlite_master, and only entries of type 'table' count.
bool existeEnSistema(BaseDatos& base, const QString& tabla) {
    if (!base.sistemaAdjunto()) {
        return false;
    }
    return base.leerValor(Sentencia("SELECT count(*) FROM sistema.sqlite_master WHERE type = "
                                    "'table' AND lower(name) = lower(?)",
                                    {tabla}))
               .toInt() > 0;
}

QVector<ColumnaTabla> columnasEn(BaseDatos& base, const QString& tabla, const QString& esquema) {
    QVector<ColumnaTabla> lista;
    QSqlQuery q = base.consultar(
        Sentencia("SELECT name, type, \"notnull\" FROM pragma_table_info(?, ?) ORDER BY cid",
                  {tabla, esquema}));
    while (q.next()) {
        lista.push_back({q.value(0).toString(), tipoDesdeDeclarado(q.value(1).toString()),
                         q.value(2).toInt() != 0});
    }
    return lista;
}

}  // namespace

// posiciones_ is filled only by LeerDatosReporte, so a DatosReporte built any other way answers -1
// for every name.
int DatosReporte::columna(const QString& nombre) const {
    return posiciones_.value(nombre.toLower(), -1);
}

DatosReporte LeerDatosReporte(BaseDatos& base, const Plantilla& plantilla, bool delSistema,
                              const QVector<CondicionSeleccion>& seleccion) {
    DatosReporte datos;
    datos.tabla = plantilla.tabla;
    const QString& tabla = plantilla.tabla;
    try {
        // delSistema decides which database is asked; the data database's own check also counts
        // its links.
        const bool existe = delSistema ? existeEnSistema(base, tabla) : base.existeTabla(tabla);
        if (!existe) {
            throw ErrorImpresion(
                CodigoMotor::kTablaInexistente,
                tabla + QStringLiteral(" (") + plantilla.archivo + QStringLiteral(")"));
        }
        // A table the data database keeps is read from it even where a link of the same
        // name exists; the others through their links.
        const bool local = !delSistema && base.existeTablaLocal(tabla);
        // The prefix that qualifies the table in the FROM clause is "sistema." for the system
        // database and "main." for a local table. It is empty for a linked table, which then
        // resolves by its bare name.
        const QString esquema = delSistema ? kEsquemaSistema + QLatin1Char('.')
                                           : (local ? QStringLiteral("main.") : QString());
        datos.columnas = delSistema ? columnasEn(base, tabla, kEsquemaSistema)
                                    : (local ? columnasEn(base, tabla, QStringLiteral("main"))
                                             : base.columnas(tabla));
        // A table that exists but reports no columns is treated as missing; the detail here
        // carries only the table name, not the template file.
        if (datos.columnas.isEmpty()) {
            throw ErrorImpresion(CodigoMotor::kTablaInexistente, tabla);
        }
        // Keys are lower-cased. If two columns differ only in case, the later position overwrites
        // the earlier one in the hash.
        for (int i = 0; i < datos.columnas.size(); ++i) {
            datos.posiciones_.insert(datos.columnas[i].nombre.toLower(), i);
        }

        // The SELECT lists the columns in the same order as datos.columnas, so value i of each row
        // belongs to column i.
        QStringList nombres;
        for (const ColumnaTabla& c : datos.columnas) {
            nombres << BaseDatos::identificador(c.nombre);
        }
        Sentencia sql(QStringLiteral("SELECT ") + nombres.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM ") + esquema + BaseDatos::identificador(tabla));
        // The first condition opens with WHERE and each later one with AND, so all conditions must
        // hold; an empty selection adds no WHERE at all.
        QString union_ = QStringLiteral(" WHERE ");
        for (const CondicionSeleccion& c : seleccion) {
            // The selection may only name the template's own table, compared without regard to
            // case.
            if (c.tabla.compare(tabla, Qt::CaseInsensitive) != 0) {
                throw ErrorImpresion(QStringLiteral("La fórmula de selección nombra la tabla ") +
                                     c.tabla + QStringLiteral(", pero la plantilla ") +
                                     plantilla.archivo + QStringLiteral(" lee la tabla ") + tabla +
                                     QLatin1Char('.'));
            }
            const int pos = datos.columna(c.columna);
            if (pos < 0) {
                throw ErrorImpresion(QStringLiteral("La fórmula de selección nombra la columna ") +
                                     c.columna + QStringLiteral(", que la tabla ") + tabla +
                                     QStringLiteral(" no tiene."));
            }
            QVariant valor = c.valor;
            // For a Moneda column, a numeric value that is not a string is converted through Money
            // into its stored form before binding. Text values are bound as given.
            if (datos.columnas[pos].tipo.tipo == TipoCampo::Moneda && valor.canConvert<double>() &&
                valor.typeId() != QMetaType::QString) {
                valor = Money::desdeDouble(valor.toDouble()).aAlmacen();
            }
            // The column name is taken from the table's own spelling, not from the formula's, and
            // then quoted; only the value is bound.
            sql << union_ + BaseDatos::identificador(datos.columnas[pos].nombre) +
                       QLatin1Char(' ') + c.operador + QLatin1Char(' ');
            sql.valor(valor);
            union_ = QStringLiteral(" AND ");
        }
        QStringList orden;
        for (const OrdenColumna& o : plantilla.orden) {
            const int pos = datos.columna(o.columna);
            if (pos < 0) {
                throw ErrorImpresion(CodigoMotor::kCampoOrdenInvalido,
                                     o.columna + QStringLiteral(" (") + plantilla.archivo +
                                         QStringLiteral(", línea ") +
                                         QString::number(plantilla.lineaDatos) +
                                         QStringLiteral(")"));
            }
            // Order columns also use the table's spelling; descending ones get DESC appended.
            orden << BaseDatos::identificador(datos.columnas[pos].nombre) +
                         (o.descendente ? QStringLiteral(" DESC") : QString());
        }
        // Rows written one after another print in that order.
        if (delSistema || local) {
            // rowid is added only for local and system tables, as the last key. Linked tables are
            // ordered by the template's columns alone.
            orden << QStringLiteral("rowid");
        }
        if (!orden.isEmpty()) {
            sql << QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
        }
        QSqlQuery q = base.consultar(sql);
        const int n = datos.columnas.size();
        while (q.next()) {
            QVector<QVariant> fila(n);
            for (int i = 0; i < n; ++i) {
                fila[i] = q.value(i);
            }
            datos.filas.push_back(std::move(fila));
        }
    } catch (const ErrorBase& e) {
        // The database layer's description becomes the whole message, with code 0.
        throw ErrorImpresion(e.descripcion());
    }
    return datos;
}
