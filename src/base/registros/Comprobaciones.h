#pragma once

#include "base/registros/ReglasRegistro.h"

#include <QDate>
#include <optional>

// The small tests the record screens' validations are made of, on the values of a row.
namespace Comprobaciones {

// A text the user left empty or typed as blanks.
bool vacio(const Fila& fila, const QString& campo);
// A number (an amount field, a text of digits) left empty or typed as 0.
bool ceroOVacio(const QVariant& valor);
// The date of a date field; none when the field holds no date.
std::optional<QDate> fecha(const Fila& fila, const QString& campo);
// A date field that must hold a date not after today (today passes): the first message
// when it holds none, the second when it is later.
Validacion fechaHastaHoy(const Fila& fila, const QString& campo, const char* sinFecha,
                         const char* futura);
// The problem with its message, written as in the program's text, and the field to focus.
Validacion problema(const char* mensaje, const QString& campo);

}  // namespace Comprobaciones
