#pragma once

#include "base/registros/ReglasRegistro.h"

#include <QDate>
#include <QVariant>
#include <optional>

// What the validations ask of a row's values as the detail fields give them. A date field
// gives null when empty, the date, or the text typed when it is no date.
namespace ValoresFila {

// The problem with its message, written as in the program's text, and the field to focus.
Validacion problema(const char* mensaje, const QString& campo);
// A text the user left empty or typed as blanks.
bool vacio(const Fila& fila, const QString& campo);
// The date of a date field; none when the field holds no date.
std::optional<QDate> fecha(const Fila& fila, const QString& campo);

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
