/*
 * Runs the checks a submission file is put through before it leaves the program. Each file is read
 * in 64 KiB blocks, either to count its line feeds or to check that every byte is a base64
 * character or a line break. Record-length checks are passed on to the registered record types
 * held in datos_.
 */
#include "submission/ClsFileValid.h"

#include <QFile>

namespace {
// Large enough that a file of a hundred thousand records takes few reads.
constexpr qint64 kBloque = 1 << 16;
}  // namespace

void ClsFileValid::AgregarReg(const QString& Identificador, long Longitud, long CantMinima,
                              long CantMaxima) {
    datos_.AgregarDescrip(Identificador, Longitud, CantMinima, CantMaxima);
}

qint64 ClsFileValid::DarCantEnters(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    qint64 cantidad = 0;
    for (QByteArray bloque = f.read(kBloque); !bloque.isEmpty(); bloque = f.read(kBloque)) {
        // Only line feeds are counted, so a last line without one, or a file using CR alone, gives
        // fewer than its lines.
        cantidad += bloque.count('\n');
    }
    return cantidad;
}

bool ClsFileValid::VerificarCantRegistros(const QString& archivo, long cantidad) const {
    return DarCantEnters(archivo) == cantidad;
}

QString ClsFileValid::VerificarLongitudes(const QString& archivo) {
    return datos_.VerificarArchivo(archivo, mensaje_);
}

bool ClsFileValid::ValidarCaracter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=' || c == '\r' || c == '\n';
}

bool ClsFileValid::VerificarB64Arch(const QString& archivo) const {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Stops at the first byte outside the set; an unreadable file gives false, an empty one true.
    for (QByteArray bloque = f.read(kBloque); !bloque.isEmpty(); bloque = f.read(kBloque)) {
        for (const char c : bloque) {
            if (!ValidarCaracter(c)) {
                return false;
            }
        }
    }
    return true;
}
