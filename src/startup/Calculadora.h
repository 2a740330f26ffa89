#pragma once

#include <QString>
#include <QStringList>

// The desktop calculator that Ver → Calculadora starts, found by absolute path (never on the
// search path nor in the working folder).
namespace Calculadora {

// Where the calculators the program knows are installed, the installation script's first.
QStringList candidatas();
// The first of the candidates that is an executable file; empty when none is installed.
QString buscar(const QStringList& rutas = candidatas());
// Said when none is installed.
QString mensajeAusente();

}  // namespace Calculadora
