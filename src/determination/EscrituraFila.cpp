/*
 * Writes one row by its key, updating it when present and adding it otherwise. Both statements are
 * built once from the table, key and column names: an UPDATE of the columns where every key
 * matches, and an INSERT of the keys followed by the columns.
 */
#include "determination/EscrituraFila.h"

#include "base/almacen/BaseDatos.h"

namespace {

QString nombres(const QStringList& columnas, const QString& despues, const QString& union_) {
    QStringList r;
    for (const QString& c : columnas) {
        r << BaseDatos::identificador(c) + despues;
    }
    return r.join(union_);
}

}  // namespace

EscrituraFila::EscrituraFila(const BaseDatos& base, const QString& tabla, const QStringList& claves,
                             const QStringList& columnas)
    : actualizar_(base, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(BaseDatos::identificador(tabla),
                                 nombres(columnas, QStringLiteral(" = ?"), QStringLiteral(", ")),
                                 nombres(claves, QStringLiteral(" = ?"), QStringLiteral(" AND ")))),
      agregar_(base, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(BaseDatos::identificador(tabla),
                              nombres(claves + columnas, QString(), QStringLiteral(", ")),
                              QStringList(claves.size() + columnas.size(), QStringLiteral("?"))
                                  .join(QStringLiteral(", ")))) {}

void EscrituraFila::escribir(const QVariantList& valoresClave, const QVariantList& valores) {
    // The UPDATE binds values before keys, as SET comes before WHERE; when it touches no row the
    // INSERT adds one, binding keys first as its column list does. Keys matching several rows
    // update them all.
    if (actualizar_.ejecutar(valores + valoresClave) == 0) {
        agregar_.ejecutar(valoresClave + valores);
    }
}
