#pragma once

#include "base/registros/ReglasRegistro.h"

#include <QVariant>

// What the validations ask of a row's values as the detail fields give them. A date field
// gives null when empty, the date, or the text typed when it is no date.
namespace ValoresFila {

// A number left empty or typed as 0.
bool ceroOVacio(const QVariant& valor);
// A date field that holds a date.
bool esFecha(const QVariant& valor);
// A date field left empty.
bool vacia(const QVariant& valor);
// A date after today.
bool posteriorAHoy(const QVariant& valor);

// A date that must be given and not lie after today: the message of what fails, on campo.
Validacion fechaHastaHoy(const QVariant& fecha, const QString& campo, const QString& falta,
                         const QString& futura);
// The same for a date that may be left empty.
Validacion fechaOpcionalHastaHoy(const QVariant& fecha, const QString& campo,
                                 const QString& invalida, const QString& futura);

}  // namespace ValoresFila
