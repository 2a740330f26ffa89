#include "base/almacen/Transaccion.h"

#include "base/almacen/BaseDatos.h"

#include "base/almacen/ErrorBase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <exception>

Transaccion::Transaccion(BaseDatos& base)
    : base_(base),
      punto_(QStringLiteral("nivel%1").arg(base.nivelTransaccion_ + 1)),
      excepcionesAlEntrar_(std::uncaught_exceptions()) {
    base_.ejecutar(Sentencia(QStringLiteral("SAVEPOINT ") + punto_));
    ++base_.nivelTransaccion_;
}

Transaccion::~Transaccion() noexcept(false) {
    --base_.nivelTransaccion_;
    if (!base_.abierta()) {
        return;
    }
    if (std::uncaught_exceptions() > excepcionesAlEntrar_) {
        QSqlQuery q(base_.conexion());
        if (base_.nivelTransaccion_ == 0) {
            // The outermost guard ends the transaction unwritten: the file stays as it was.
            q.exec(QStringLiteral("ROLLBACK"));
            return;
        }
        q.exec(QStringLiteral("ROLLBACK TO ") + punto_);
        q.exec(QStringLiteral("RELEASE ") + punto_);
        return;
    }
    QSqlQuery q(base_.conexion());
    if (!q.exec(QStringLiteral("RELEASE ") + punto_)) {
        // The commit itself failed: undo, and let the caller know nothing was kept.
        const QString texto = q.lastError().text();
        q.exec(QStringLiteral("ROLLBACK TO ") + punto_);
        q.exec(QStringLiteral("RELEASE ") + punto_);
        throw ErrorBase(QStringLiteral("No se pudieron guardar los cambios: ") + texto);
    }
}
