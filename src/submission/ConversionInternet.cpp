/*
 * Converts the header-and-records file to base64 text and checks the result. Convertir reads whole
 * groups of input bytes so every line but the last has the full length. It writes through
 * QSaveFile, so a failed conversion leaves no partial destino. Verificar then checks the size and,
 * optionally, the characters.
 */
#include "submission/ConversionInternet.h"

#include "submission/ClsFileValid.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ConversionInternet {

namespace {

// Whole lines of base64 come from a whole number of 3-byte groups.
constexpr qint64 kBytesPorLinea = kLargoLinea / 4 * 3;

}  // namespace

bool Convertir(const QString& origen, const QString& destino) {
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly)) {
        return false;
    }
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly)) {
        return false;
    }
    while (!entrada.atEnd()) {
        // Reads 76 / 4 * 3 = 57 bytes, exactly 76 base64 characters; only the final, shorter block
        // gets "=" padding.
        const QByteArray bloque = entrada.read(kBytesPorLinea);
        if (bloque.isEmpty() || salida.write(bloque.toBase64() + "\r\n") < 0) {
            return false;
        }
    }
    // The converted file appears only on commit; any early return discards what was written.
    return salida.commit();
}

bool Verificar(const QString& convertido, const ClsFileValid& valid) {
    const QFileInfo info(convertido);
    // Anything that is not a regular file, or is shorter than kTamanoMinimo bytes, fails before
    // the characters are read.
    if (!info.isFile() || info.size() < kTamanoMinimo) {
        return false;
    }
    return !valid.OpcionVerificarB64DentroArchivo || valid.VerificarB64Arch(convertido);
}

}  // namespace ConversionInternet
