#pragma once

#include <QString>

// File-name helpers. Both '/' and '\' count as folder separators.
namespace a_c_file {

// The folder part of a path, without the last separator.
QString DarPath(const QString& ruta);
// What follows the last separator.
QString DarNomArch(const QString& ruta);

}  // namespace a_c_file

// Makes a folder text end in a separator (trailing spaces are not counted).
void agregarBarra(QString& PPath);
// The text up to, not including, the first null character.
QString SacarUltimo(const QString& pString);
