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
        const QString texto = q.lastError().text();
        deshacer();
        throw ErrorBase(QStringLiteral("No se pudieron guardar los cambios: ") + texto);
    }
    terminada_ = true;
    --base_.nivelTransaccion_;
    if (base_.nivelTransaccion_ == 0) {
        base_.anunciar();
    }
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
        base_.olvidarEscrituras();
        return;
    }
    q.exec(QStringLiteral("ROLLBACK TO ") + punto_);
    q.exec(QStringLiteral("RELEASE ") + punto_);
}
