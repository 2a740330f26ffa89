#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

// The number and date conventions every text of the program follows, whatever the
// system locale: ',' as decimal mark, '.' as grouping mark, dates "DD/MM/YYYY".
namespace Convenciones {

// Fixes the conventions as the program's default locale. Called once at start.
void instalar();

// The zero date: "no date" in every stored and computed date.
QDate fechaCero();
// A date on or before 01/01/1900 means "none".
bool esSinFecha(const QDate& fecha);

QString mostrarFecha(const QDate& fecha);
// Reads "DD/MM/YYYY" (also "D/M/YYYY") or the stored "YYYY-MM-DD[ HH:MM:SS]".
std::optional<QDate> leerFecha(const QString& texto);

// Reads a number typed or shown under the conventions ("1.500,33", "12,5", "-3").
std::optional<double> leerNumero(const QString& texto);

// Rounds a double to the given decimals the way a shown number is rounded: the value is
// first written with 15 significant digits, then rounded half away from zero. The result
// is scaled: 2.125 with 2 decimals gives 213. A result too large to count raises
// ErrorImporte.
qint64 redondearEscalado(double valor, int decimales);

// Writes a scaled integer with grouping: agruparDecimal(-123456, 2) gives "-1.234,56".
QString agruparDecimal(qint64 escalado, int decimales);

// "###,###,###,###,##0.00" of a double.
QString mostrarNumero(double valor);

// The storage form of a value bound into a statement: dates as "YYYY-MM-DD", date-times as
// "YYYY-MM-DD HH:MM:SS", yes/no as 1/0, amounts as ten-thousandths.
QVariant aAlmacen(const QVariant& valor);
QString fechaAlmacen(const QDate& fecha);

}  // namespace Convenciones
