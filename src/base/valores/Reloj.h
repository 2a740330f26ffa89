#pragma once

#include <QDate>
#include <QDateTime>

// "Today" and "now" for every rule that compares with them. Tests fix the clock so that
// such rules can be checked on any day.
namespace Reloj {

QDate hoy();
QDateTime ahora();
void fijar(const QDateTime& momento);
void liberar();

}  // namespace Reloj
