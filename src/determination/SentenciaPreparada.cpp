/*
 * Runs program-written SQL through a QSqlQuery prepared on first use, and builds an
 * update-or-insert writer on top of it. SentenciaPreparada prepares on the first ejecutar and
 * binds values by position in their storage form. It resets the query after every run and turns
 * any failure into ErrorBase. EscrituraFila keeps one UPDATE and one INSERT for a table and tries
 * the update first.
 */
#include "determination/SentenciaPreparada.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/valores/Convenciones.h"

#include <QSqlError>

SentenciaPreparada::SentenciaPreparada(const BaseDatos& base, QString texto)
    : base_(base), texto_(std::move(texto)) {}

int SentenciaPreparada::ejecutar(const QVariantList& valores) {
    // Preparation happens once. A failed prepare throws and leaves preparada_ false, so the next
    // call tries to prepare again.
    if (!preparada_) {
        if (!base_.abierta()) {
            throw ErrorBase(QStringLiteral("La base de datos no está abierta."));
        }
        consulta_ = QSqlQuery(base_.conexion());
        preparada_ = consulta_.prepare(texto_);
        if (!preparada_) {
            throw ErrorBase(
                QStringLiteral("Error en la sentencia: %1").arg(consulta_.lastError().text()));
        }
    }
    // Values bind by position, in the order of the statement's ? marks.
    for (int i = 0; i < valores.size(); ++i) {
        consulta_.bindValue(i, Convenciones::aAlmacen(valores[i]));
    }
    const bool hecha = consulta_.exec();
    // The row count and the error text are read before finish resets the query. A failed run
    // counts 0 rows and throws only after the reset.
    const int filas = hecha ? consulta_.numRowsAffected() : 0;
    const QString error = consulta_.lastError().text();
    // Leaves the statement reset, so that it holds nothing open between runs.
    consulta_.finish();
    if (!hecha) {
        throw ErrorBase(QStringLiteral("Error en la sentencia: %1").arg(error));
    }
    return filas;
}

namespace {

// Each name is quoted through BaseDatos::identificador and followed by despues. For example, {A,
// B} with " = ?" and ", " gives the quoted A = ?, the quoted B = ?.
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
    // The UPDATE lists the columns before the keys, hence valores + valoresClave; the INSERT lists
    // the keys first. For example, keys {CodLocal} and columns {Radio} run SET Radio = ? WHERE
    // CodLocal = ?. When that changes 0 rows, INSERT (CodLocal, Radio) runs instead.
    if (actualizar_.ejecutar(valores + valoresClave) == 0) {
        agregar_.ejecutar(valoresClave + valores);
    }
}
