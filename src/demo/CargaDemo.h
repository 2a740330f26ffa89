#pragma once

#include <QString>

class clsMsgBox;

// Puts the demo scenario in a program folder for a taxpayer of the host's database: the data
// database is opened as the program's start opens it (the lock, the checks, its creation or
// migration, the scramble undone) and closed as a run closes it. A taxpayer that has a
// declaration already is left as it is, so loading again keeps what the user changed.
namespace CargaDemo {

enum class Resultado { Escrito, YaTenia, Fallo };

// Every problem is told through mensaje; Fallo leaves the data database as it was.
Resultado Cargar(const QString& carpeta, const QString& cuit, clsMsgBox& mensaje);

}  // namespace CargaDemo
