/*
 * Small checks that validations combine: emptiness and zero tests on row values, date reading, and
 * the pair a failed check returns.
 */
#include "base/registros/Comprobaciones.h"

#include "base/valores/Money.h"
#include "base/valores/Reloj.h"
#include "base/valores/a_c_generic.h"

namespace Comprobaciones {

bool vacio(const Fila& fila, const QString& campo) {
    // A missing field reads as an invalid QVariant with an empty text, so it counts as empty.
    return fila.value(campo).toString().trimmed().isEmpty();
}

bool ceroOVacio(const QVariant& valor) {
    if (valor.isNull()) {
        return true;
    }
    if (valor.metaType() == QMetaType::fromType<Money>()) {
        // Money values are compared with a default-built Money rather than read as a number.
        return valor.value<Money>() == Money();
    }
    return DarGeneric(valor).Num_NVL() == 0;
}

std::optional<QDate> fecha(const Fila& fila, const QString& campo) {
    // A missing field, or a value that is no date, gives an invalid QDate and so nullopt.
    const QDate f = fila.value(campo).toDate();
    if (!f.isValid()) {
        return std::nullopt;
    }
    return f;
}

Validacion fechaHastaHoy(const Fila& fila, const QString& campo, const char* sinFecha,
                         const char* futura) {
    const std::optional<QDate> f = fecha(fila, campo);
    if (!f) {
        return problema(sinFecha, campo);
    }
    if (*f > Reloj::hoy()) {
        return problema(futura, campo);
    }
    // A default Validacion is what a passing date returns.
    return {};
}

Validacion problema(const char* mensaje, const QString& campo) {
    return {QString::fromUtf8(mensaje), campo};
}

}  // namespace Comprobaciones
