#pragma once

#include <QString>

class BaseDatos;

// Copies of a database file: the dated ones kept in the folder "respaldos" beside it before
// the program changes the file, and those the user asks for.
namespace Respaldos {

constexpr int kConservados = 10;

// The folder "respaldos" beside the file.
QString carpeta(const QString& ruta);

// A consistent copy of the open database, taken through SQLite's backup interface even while
// the file is in use; the copy appears complete or not at all. Throws ErrorBase naming the
// destination and the cause.
void copiar(const BaseDatos& base, const QString& destino);

// Keeps a dated copy of the open database in "respaldos" beside its file and removes the
// oldest beyond the last ten of that file. Gives the copy's path; throws ErrorBase when the
// copy cannot be made, and the change it was to precede must not go ahead.
QString guardar(const BaseDatos& base);

}  // namespace Respaldos
