/*
 * Keeps one process-wide fixed moment; while that moment is valid, ahora and hoy give it instead
 * of the system clock.
 */
#include "base/valores/Reloj.h"

namespace {
QDateTime& fijado() {
    static QDateTime momento;
    return momento;
}
}  // namespace

namespace Reloj {

QDate hoy() {
    return ahora().date();
}

QDateTime ahora() {
    return fijado().isValid() ? fijado() : QDateTime::currentDateTime();
}

void fijar(const QDateTime& momento) {
    fijado() = momento;
}

void liberar() {
    // An invalid QDateTime means the clock is not fixed.
    fijado() = QDateTime();
}

}  // namespace Reloj
