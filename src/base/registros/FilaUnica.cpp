/*
 * Reads and writes the one row a table keeps per taxpayer and declaration. The constructor reads
 * the table's column list once, and every later read and write uses it. leer and escribir both
 * pick the row through donde. escribir calls leer inside its own transaction to decide whether to
 * insert a bare key row before it updates.
 */
#include "base/registros/FilaUnica.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/Registros.h"

#include <QSqlQuery>
#include <QSqlRecord>

FilaUnica::FilaUnica(ClsSistema& sistema, QString tabla)
    : sistema_(sistema), tabla_(std::move(tabla)), columnas_(sistema_.Base().columnas(tabla_)) {}

Sentencia FilaUnica::donde(long codDJ) const {
    return Sentencia(" WHERE CUIT = ? AND CodDJ = ? ", {sistema_.Cuit(), qlonglong(codDJ)});
}

std::optional<Fila> FilaUnica::leer(long codDJ) const {
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia(QStringLiteral("SELECT * FROM %1").arg(BaseDatos::identificador(tabla_))) +
        donde(codDJ) + Sentencia(" LIMIT 1"));
    if (!q.next()) {
        return std::nullopt;
    }
    return Registros::leer(columnas_, q.record());
}

void FilaUnica::escribir(long codDJ, const Fila& valores) {
    BaseDatos& base = sistema_.Base();
    const QString tabla = BaseDatos::identificador(tabla_);
    Transaccion transaccion(base);
    // Inserting only CUIT and CodDJ first lets the single UPDATE below serve both a new row and an
    // existing one.
    if (!leer(codDJ)) {
        base.ejecutar(
            Sentencia(QStringLiteral("INSERT INTO %1 (CUIT, CodDJ) VALUES (?, ?)").arg(tabla),
                      {sistema_.Cuit(), qlonglong(codDJ)}));
    }
    // CUIT and CodDJ are passed as keys, so the values given can never move the row to another
    // taxpayer or declaration. A name that is no column throws.
    const Sentencia cambios = Registros::asignaciones(
        columnas_, valores, {QStringLiteral("CUIT"), QStringLiteral("CodDJ")});
    if (!cambios.vacia()) {
        base.ejecutar(Sentencia(QStringLiteral("UPDATE %1 SET ").arg(tabla)) + cambios +
                      donde(codDJ));
    }
    transaccion.confirmar();
}

int FilaUnica::largo(const QString& columna) const {
    for (const ColumnaTabla& c : columnas_) {
        if (c.nombre.compare(columna, Qt::CaseInsensitive) == 0) {
            return c.tipo.largo;
        }
    }
    // 0 also when no column has that name.
    return 0;
}
