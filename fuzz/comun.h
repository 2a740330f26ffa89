#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <cstddef>
#include <cstdint>

// What the fuzz targets share.
namespace Fuzz {

constexpr const char* kCuit = "30712345675";

// Once per process: the Qt application object and the program's conventions.
void iniciar();
// The system database the targets start from: VORT_FUZZ_SISTEMA when set (fuzz/correr.sh
// gives the small one the seeds are made from), else the build's.
QString sistemaDePartida();

QByteArray leer(const QString& ruta);
void escribir(const QString& ruta, const QByteArray& bytes);
// Every file under the folder, by relative name, with its bytes.
QMap<QString, QByteArray> archivos(const QString& carpeta);
// The bytes of a database file with the scramble undone when they are scrambled: what the
// program reads from them.
QByteArray plano(const QByteArray& bytes);
// The input as a file: scrambled first when the input's first byte asks for it, so both
// states reach the program.
void escribirEntrada(const QString& ruta, const uint8_t* datos, size_t largo);

// A property does not hold: said, then the process stops as libFuzzer expects of a finding.
[[noreturn]] void hallazgo(const char* que);

}  // namespace Fuzz
