#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QFile;

// The between-runs scramble of the program's database files: the bytes at file positions
// 1, 11, ..., 391 (offsets 0, 10, ..., 390) exclusive-ored with one fixed key byte, the same
// for every file and every run (another key would make every existing file unreadable). Applying it
// twice restores the file. Every toggle first records the 40 original bytes in a side file
// ("<file>.mezcla") and removes it when done, so a toggle cut short is undone at the next
// opening; a toggle reads and writes only those bytes, whatever the file's size.
namespace Mezcla {

constexpr quint8 kClave = 0x5A;
constexpr int kCantidad = 40;
constexpr int kPaso = 10;

enum class Estado {
    Falta,     // no such file
    Plano,     // a database file as SQLite writes it
    Mezclado,  // a database file once the scramble is undone
    Danado,    // neither: not a database, truncated, or scrambled with another key
};

// What the file holds, judged from its first bytes and its size; reads only.
Estado estado(const QString& ruta);

// Runs once the record of the original bytes is on disk, before the file changes: tests stop
// a toggle there as a power cut would.
using TrasRegistro = std::function<void(QFile& archivo)>;

// Toggles the scramble. Throws ErrorBase naming the file and the cause when it cannot be read
// or written; the file is then as it was before.
void alternar(const QString& ruta, const TrasRegistro& trasRegistro = {});

// Undoes a toggle that was cut short, from its side file. True when there was one.
bool reparar(const QString& ruta);

QString rutaRespaldo(const QString& ruta);

}  // namespace Mezcla
