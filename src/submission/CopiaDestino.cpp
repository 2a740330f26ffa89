/*
 * Copies a header and the rest of a source file, from an offset, into a destination written
 * through QSaveFile, reporting progress after each 1024-byte block. Every failure goes through
 * fallo, which turns errno into a drive-error text. When the system gave no reason, or denied
 * access, the free space is compared with the bytes still to be written, so a full drive is
 * reported as such.
 */
#include "submission/CopiaDestino.h"

#include "submission/ErroresUnidad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>

namespace CopiaDestino {

namespace {

constexpr qint64 kBloque = 1024;

// The text of a failure to write the destination: errno as the failing call left it, the
// free space when the system did not say.
Resultado fallo(int codigo, const QString& carpeta, qint64 total) {
    int numero = ErroresUnidad::NumeroDeErrno(codigo);
    // When there is no errno, or access was denied, a drive with less free space than total is
    // reported as full. A missing errno with enough space is reported as access denied; other
    // codes keep their own text.
    if (numero == ErroresUnidad::kSinError || numero == ErroresUnidad::kAcceso) {
        const QStorageInfo unidad(carpeta);
        if (unidad.isValid() && unidad.bytesAvailable() < total) {
            numero = ErroresUnidad::kDiscoLleno;
        } else if (numero == ErroresUnidad::kSinError) {
            numero = ErroresUnidad::kAcceso;
        }
    }
    // A failure always reports zero bytes written.
    return {0, ErroresUnidad::Texto(numero)};
}

}  // namespace

Resultado Copiar(const QString& origen, qint64 desde, const QByteArray& encabezado,
                 const QString& destino, const Progreso& progreso) {
    const QString carpeta = QFileInfo(destino).absolutePath();
    // A destination folder that does not exist is reported before the source is opened.
    if (!QFileInfo(carpeta).isDir()) {
        return {0, ErroresUnidad::Texto(ErroresUnidad::kRutaInexistente)};
    }
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly) || !entrada.seek(desde)) {
        // Read failures are measured against the temporary folder with a total of 0, so they are
        // never turned into a full-drive error.
        return fallo(errno, QDir::tempPath(), 0);
    }
    // Bytes the destination will hold, for example a 20-byte header and a 1000-byte file copied
    // from offset 20 give 1000.
    const qint64 total = encabezado.size() + entrada.size() - desde;
    // errno is cleared before each write step so fallo sees only that step's code.
    errno = 0;
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly)) {
        return fallo(errno, carpeta, total);
    }
    errno = 0;
    if (salida.write(encabezado) != encabezado.size()) {
        return fallo(errno, carpeta, total);
    }
    qint64 escritos = encabezado.size();
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(kBloque);
        if (bloque.isEmpty()) {
            return fallo(errno, QDir::tempPath(), 0);
        }
        errno = 0;
        if (salida.write(bloque) != bloque.size()) {
            return fallo(errno, carpeta, total);
        }
        escritos += bloque.size();
        if (progreso) {
            // With total 2048 and 1024 written this gives 100 - 50 = 50. The last block gives 100.
            progreso(int(100 - (100 * (total - escritos)) / total));
        }
    }
    errno = 0;
    // Until commit succeeds, a file being replaced stays as it was; an early return leaves it
    // untouched.
    if (!salida.commit()) {
        return fallo(errno, carpeta, total);
    }
    return {escritos, QString()};
}

}  // namespace CopiaDestino
