#include "base/almacen/Transaccion.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"

#include <QSqlError>
#include <QSqlQuery>

Transaccion::Transaccion(BaseDatos& base)
    : base_(base), punto_(QStringLiteral("nivel%1").arg(base.nivelTransaccion_ + 1)) {
    base_.ejecutar(Sentencia(QStringLiteral("SAVEPOINT ") + punto_));
    ++base_.nivelTransaccion_;
}

Transaccion::~Transaccion() {
    if (!terminada_) {
        deshacer();
    }
}

void Transaccion::confirmar() {
    if (terminada_) {
        return;
    }
    if (!base_.abierta()) {
        terminada_ = true;
        --base_.nivelTransaccion_;
        throw ErrorBase(QStringLiteral("No se pudieron guardar los cambios: la base de datos "
                                       "está cerrada."));
    }
    QSqlQuery q(base_.conexion());
    if (!q.exec(QStringLiteral("RELEASE ") + punto_)) {
        const QSqlError error = q.lastError();
        deshacer();
        // A damaged file is named as every failed statement names it.
        base_.fallar(QStringLiteral("No se pudieron guardar los cambios"), error);
    }
    terminada_ = true;
    --base_.nivelTransaccion_;
}

void Transaccion::deshacer() noexcept {
    terminada_ = true;
    --base_.nivelTransaccion_;
    if (!base_.abierta()) {
        return;
    }
    QSqlQuery q(base_.conexion());
    if (base_.nivelTransaccion_ == 0) {
        // The outermost guard ends the transaction unwritten: the file stays as it was.
        q.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    q.exec(QStringLiteral("ROLLBACK TO ") + punto_);
    q.exec(QStringLiteral("RELEASE ") + punto_);
}
