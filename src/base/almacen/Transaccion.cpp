/*
 * Implements nested transactions as SQLite savepoints named by depth, with the depth counted in
 * the base's nivelTransaccion_. Actions to run after confirmation are queued per base in one
 * shared table. Each guard remembers the queue's length when it was made, so undoing it cuts the
 * queue back to that length. Only when a confirmation brings the depth back to 0 are the queued
 * actions run and anunciar() called.
 */
#include "base/almacen/Transaccion.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>
#include <utility>

namespace {

// The actions waiting for each base's outermost confirmation.
QHash<const BaseDatos*, QVector<std::function<void()>>>& pendientes() {
    static QHash<const BaseDatos*, QVector<std::function<void()>>> p;
    return p;
}

}  // namespace

Transaccion::Transaccion(BaseDatos& base)
    : base_(base),
      punto_(QStringLiteral("nivel%1").arg(base.nivelTransaccion_ + 1)),
      pendientes_(pendientes().value(&base).size()) {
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
        terminar();
        throw ErrorBase(
            QStringLiteral("No se pudieron guardar los cambios: la base de datos "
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
    if (--base_.nivelTransaccion_ == 0) {
        // take removes the base's queue before its actions run, so none of them is left queued for
        // the next transaction.
        for (const auto& accion : pendientes().take(&base_)) {
            accion();
        }
        base_.anunciar();
    }
}

void Transaccion::trasConfirmar(BaseDatos& base, std::function<void()> accion) {
    if (base.nivelTransaccion_ == 0) {
        accion();
        return;
    }
    pendientes()[&base].append(std::move(accion));
}

void Transaccion::terminar() noexcept {
    terminada_ = true;
    --base_.nivelTransaccion_;
    auto p = pendientes().find(&base_);
    if (p == pendientes().end()) {
        return;
    }
    // Drops only the actions queued since this guard was made; those of the enclosing guards stay.
    p->resize(pendientes_);
    if (p->isEmpty()) {
        pendientes().erase(p);
    }
}

void Transaccion::deshacer() noexcept {
    terminar();
    // What was read from the reference tables inside may have read rows now undone.
    base_.memoria().olvidarTodo();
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
    // An inner guard rolls back to its savepoint and then releases it, because ROLLBACK TO leaves
    // the savepoint open.
    q.exec(QStringLiteral("ROLLBACK TO ") + punto_);
    q.exec(QStringLiteral("RELEASE ") + punto_);
}
