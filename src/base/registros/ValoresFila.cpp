/*
 * Small checks that the record screens' validations run on a row's values as the detail fields
 * give them, and two helpers that turn a date check into a Validacion naming the field to focus.
 * fechaOpcionalHastaHoy hands a value that is not empty to fechaHastaHoy, and both rest on esFecha
 * and posteriorAHoy.
 */
#include "base/registros/ValoresFila.h"

#include "base/valores/Money.h"
#include "base/valores/Reloj.h"

namespace ValoresFila {

Validacion problema(const char* mensaje, const QString& campo) {
    return {QString::fromUtf8(mensaje), campo};
}

bool vacio(const Fila& fila, const QString& campo) {
    return fila.value(campo).toString().trimmed().isEmpty();
}

std::optional<QDate> fecha(const Fila& fila, const QString& campo) {
    const QVariant valor = fila.value(campo);
    if (!esFecha(valor)) {
        return std::nullopt;
    }
    return valor.toDate();
}

bool ceroOVacio(const QVariant& valor) {
    if (valor.isNull()) {
        return true;
    }
    if (valor.metaType() == QMetaType::fromType<Money>()) {
        return valor.value<Money>() == Money();
    }
    return valor.toDouble() == 0;
}

bool esFecha(const QVariant& valor) {
    return valor.metaType().id() == QMetaType::QDate && valor.toDate().isValid();
}

bool vacia(const QVariant& valor) {
    return valor.isNull() ||
           (valor.metaType().id() == QMetaType::QString && valor.toString().trimmed().isEmpty());
}

bool posteriorAHoy(const QVariant& valor) {
    return esFecha(valor) && valor.toDate() > Reloj::hoy();
}

Validacion fechaHastaHoy(const QVariant& fecha, const QString& campo, const QString& falta,
                         const QString& futura) {
    if (!esFecha(fecha)) {
        return {falta, campo};
    }
    if (posteriorAHoy(fecha)) {
        return {futura, campo};
    }
    return {};
}

Validacion fechaOpcionalHastaHoy(const QVariant& fecha, const QString& campo,
                                 const QString& invalida, const QString& futura) {
    // An empty or blank value passes; typed text that is no date gets the invalida message.
    return vacia(fecha) ? Validacion{} : fechaHastaHoy(fecha, campo, invalida, futura);
}

}  // namespace ValoresFila
