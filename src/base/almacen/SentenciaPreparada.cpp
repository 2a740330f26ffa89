/*
 * Prepares its text on the first ejecutar, on a forward-only query of the connection, and reuses
 * that prepared query for every later run.
 */
#include "base/almacen/SentenciaPreparada.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/valores/Convenciones.h"

#include <QSqlError>

SentenciaPreparada::SentenciaPreparada(const BaseDatos& base, QString texto)
    : base_(base), texto_(std::move(texto)) {}

int SentenciaPreparada::ejecutar(const QVariantList& valores) {
    if (!preparada_) {
        if (!base_.abierta()) {
            throw ErrorBase(QStringLiteral("La base de datos no está abierta."));
        }
        consulta_ = QSqlQuery(base_.conexion());
        consulta_.setForwardOnly(true);
        preparada_ = consulta_.prepare(texto_);
        if (!preparada_) {
            base_.fallar(QStringLiteral("Error en la sentencia"), consulta_.lastError());
        }
    }
    for (int i = 0; i < valores.size(); ++i) {
        // Values are bound by position from 0, Qt's numbering, after conversion to their storage
        // form.
        consulta_.bindValue(i, Convenciones::aAlmacen(valores[i]));
    }
    const bool hecha = consulta_.exec();
    // The row count and the error are taken before finish(), which resets the query.
    const int filas = hecha ? consulta_.numRowsAffected() : 0;
    const QSqlError error = consulta_.lastError();
    // Leaves the statement reset, so that it holds nothing open between runs.
    consulta_.finish();
    if (!hecha) {
        base_.fallar(QStringLiteral("Error en la sentencia"), error);
    }
    return filas;
}
