/*
 * Builds statements piece by piece. Each bound value adds a '?' and joins the value list in order,
 * so a + b binds a's values before b's.
 */
#include "base/almacen/Sentencia.h"

Sentencia& Sentencia::operator<<(const QString& texto) {
    texto_ += texto;
    return *this;
}

Sentencia& Sentencia::operator<<(const Sentencia& otra) {
    texto_ += otra.texto_;
    valores_ += otra.valores_;
    return *this;
}

Sentencia& Sentencia::valor(const QVariant& v) {
    texto_ += QLatin1Char('?');
    valores_ << v;
    return *this;
}

Sentencia operator+(Sentencia a, const Sentencia& b) {
    a << b;
    return a;
}
