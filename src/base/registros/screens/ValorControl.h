#pragma once

#include <QVariant>

class QWidget;

// Reads and writes the value of a detail control the way a row holds it: a text box its
// text, an option group the selected tag (null with none), a combo its selected code (a number
// when the code is one, null with no selection), an amount field Money (null when empty), a CUIT
// field its digits, a number in parts its joined text, a check box bool, a date field QDate (null
// when empty; the zero date and any date up to 01/01/1900 show empty), a period field its value
// text (null when empty; a stored 0 shows empty).
namespace ValorControl {

QVariant leer(const QWidget* control);
// As leer, except that a date field holding something that is no date gives that text, so
// that the validation can refuse it instead of taking it for an empty date.
QVariant leerTecleado(const QWidget* control);
// ceroVacio: an amount of 0 shows as an empty field.
void poner(QWidget* control, const QVariant& valor, bool ceroVacio = false);

}  // namespace ValorControl
