/*
 * Helpers shared by the fuzz targets: one-time Qt setup, whole-file reads and writes, recursive
 * folder snapshots, and the scramble applied to inputs (escribirEntrada) or undone on outputs
 * (plano), so targets compare what the program reads. A failed write and a broken property both
 * end in hallazgo, which prints and aborts.
 */
#include "comun.h"

#include "base/valores/Convenciones.h"
#include "startup/Mezcla.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

void iniciar() {
    // Static because QCoreApplication keeps referring to argc and argv while it lives; the
    // application is made on the first call and never deleted.
    static int argc = 1;
    static char nombre[] = "fuzz";
    static char* argv[] = {nombre, nullptr};
    static QCoreApplication* app = nullptr;
    if (app == nullptr) {
        app = new QCoreApplication(argc, argv);
        Convenciones::instalar();
    }
}

QString sistemaDePartida() {
    const QString variable = qEnvironmentVariable("VORT_FUZZ_SISTEMA");
    return variable.isEmpty() ? QStringLiteral(VORT_SISTEMA_MDB) : variable;
}

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        hallazgo("no se pudo escribir un archivo de prueba");
    }
}

QMap<QString, QByteArray> archivos(const QString& carpeta) {
    QMap<QString, QByteArray> mapa;
    // Recursive and including hidden files, keyed by relative path, so two snapshots of one folder
    // compare by name and content.
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        mapa.insert(QDir(carpeta).relativeFilePath(ruta), leer(ruta));
    }
    return mapa;
}

QByteArray plano(const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("b"));
    escribir(ruta, bytes);
    if (Mezcla::estado(ruta) == Mezcla::Estado::Mezclado) {
        Mezcla::alternar(ruta);
    }
    return leer(ruta);
}

void escribirEntrada(const QString& ruta, const uint8_t* datos, size_t largo) {
    if (largo == 0) {
        escribir(ruta, QByteArray());
        return;
    }
    // Byte 0 is only a flag: input 01 41 42 writes 41 42, then toggles them when bit 0 is set and
    // Mezcla reports them plain.
    escribir(ruta, QByteArray(reinterpret_cast<const char*>(datos) + 1, int(largo - 1)));
    if ((datos[0] & 1) != 0 && Mezcla::estado(ruta) == Mezcla::Estado::Plano) {
        Mezcla::alternar(ruta);
    }
}

void hallazgo(const char* que) {
    std::fprintf(stderr, "HALLAZGO: %s\n", que);
    std::abort();
}

}  // namespace Fuzz
