#pragma once

#include <QChar>
#include <QString>

// The rules of the period field (month and year boxes), kept apart from the widget.
namespace ReglasPeriodo {

// Layouts of the value text.
enum Formato { AnioMes = 0, MesAnio = 1, AnioGuionMes = 2, MesGuionAnio = 3 };

// The empty text when the month passes (it is then written with two digits into
// normalizado), else "Mes inválido: " + text. An empty box passes.
QString validarMes(const QString& texto, bool aceptarMes00, QString* normalizado);
// The same for a year between minimo and maximo, written with four digits; a year out of the
// range gives the range message, anything else "Año inválido: " + text.
QString validarAnio(const QString& texto, int minimo, int maximo, QString* normalizado);

// The value text of the two boxes; an empty box contributes nothing.
QString componer(const QString& mes, const QString& anio, int formato);
// The two boxes' texts from a value text.
void separar(const QString& texto, int formato, QString* mes, QString* anio);

// Whether a typed character may enter a box that accepts largoMaximo characters.
bool aceptaTecla(const QString& texto, bool haySeleccion, bool todoSeleccionado, int largoMaximo,
                 QChar tecla);

}  // namespace ReglasPeriodo
