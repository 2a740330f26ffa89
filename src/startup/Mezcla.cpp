/*
 * Scrambles and unscrambles a database file in place by XOR-ing kClave into the bytes at every
 * kPaso-th offset from the start, at most kCantidad of them, so the SQLite header no longer reads
 * as one. estado classifies a file by its header in both forms, alternar flips the bytes and
 * reparar finishes an interrupted flip. Before any byte changes, the original bytes are saved in a
 * side file ending in ".mezcla". That file's presence alone records that a flip is under way:
 * reparar writes its bytes back and removes it, and alternar removes it once done.
 */
#include "startup/Mezcla.h"

#include "base/almacen/ErrorBase.h"

#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <cstring>

namespace {

// The 16-byte SQLite magic text including its trailing zero; the explicit length keeps that zero
// in the array.
const QByteArray kCabeceraSqlite("SQLite format 3\0", 16);
// Marks a side file as written by this code; reparar discards any side file without it.
const QByteArray kMarcaRespaldo("VORT-MEZCLA-1\n");
// The SQLite header is 100 bytes; completo reads the page size, the counters and the page count
// from it.
constexpr int kLargoCabecera = 100;

QString falla(const QString& ruta, const QString& causa) {
    return QStringLiteral("No se pudo modificar el archivo «%1»: %2.").arg(ruta, causa);
}

QString falla(const QFile& archivo) {
    return falla(archivo.fileName(), archivo.errorString());
}

// The scrambled positions that lie inside a file of the given size.
int posicionesDentro(qint64 largo) {
    // Ceiling division counts the offsets 0, kPaso, 2·kPaso… below largo, capped at kCantidad: an
    // empty file has none, and a one-byte file has offset 0.
    const qint64 n = (largo + Mezcla::kPaso - 1) / Mezcla::kPaso;
    return static_cast<int>(qMin<qint64>(n, Mezcla::kCantidad));
}

// The stretch of the file that holds every scrambled position: at most 391 bytes from the
// start, read in one go.
QByteArray leerTramo(QFile& archivo, int posiciones) {
    // Only the bytes up to the last position are read, since n positions span (n−1)·kPaso+1 bytes;
    // a short read throws before anything is written.
    const qint64 largo = posiciones > 0 ? qint64(posiciones - 1) * Mezcla::kPaso + 1 : 0;
    QByteArray tramo;
    if (!archivo.seek(0) || (tramo = archivo.read(largo)).size() != largo) {
        throw ErrorBase(falla(archivo));
    }
    return tramo;
}

QByteArray leerPosiciones(QFile& archivo) {
    const int n = posicionesDentro(archivo.size());
    const QByteArray tramo = leerTramo(archivo, n);
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        bytes.append(tramo[i * Mezcla::kPaso]);
    }
    return bytes;
}

// Writes the bytes at their positions; the bytes between them are written back unchanged.
void escribirPosiciones(QFile& archivo, const QByteArray& bytes) {
    // The stretch is reread so the bytes between positions go back unchanged in the same single
    // write.
    QByteArray tramo = leerTramo(archivo, int(bytes.size()));
    for (int i = 0; i < bytes.size(); ++i) {
        tramo[i * Mezcla::kPaso] = bytes[i];
    }
    if (!archivo.seek(0) || archivo.write(tramo) != tramo.size() || !archivo.flush() ||
        ::fsync(archivo.handle()) != 0) {
        throw ErrorBase(falla(archivo));
    }
}

// The side file appears complete or not at all: written aside, synced, then renamed.
void escribirRespaldo(const QString& ruta, const QByteArray& originales) {
    const QString destino = Mezcla::rutaRespaldo(ruta);
    const QString temporal = destino + QStringLiteral(".tmp");
    QFile f(temporal);
    // Record layout: the marker, one byte with the count, then the original bytes in position
    // order.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(kMarcaRespaldo) < 0 ||
        !f.putChar(char(originales.size())) || f.write(originales) != originales.size() ||
        !f.flush() || ::fsync(f.handle()) != 0) {
        // The error text is taken before close and remove, which could change it.
        const QString error = falla(f);
        f.close();
        QFile::remove(temporal);
        throw ErrorBase(error);
    }
    f.close();
    // A crash before this rename leaves only the ".tmp" file, which reparar deletes without
    // touching the database.
    if (::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) !=
        0) {
        const QString causa = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporal);
        throw ErrorBase(falla(destino, causa));
    }
}

bool esCabeceraSqlite(const QByteArray& inicio) {
    return inicio.startsWith(kCabeceraSqlite);
}

// A file SQLite wrote in full: the header's page count, when SQLite vouches for it, fits in
// the file.
bool completo(const QByteArray& cabecera, qint64 largo) {
    if (cabecera.size() < kLargoCabecera) {
        return false;
    }
    const auto* d = reinterpret_cast<const uchar*>(cabecera.constData());
    // The page size is big-endian at offset 16; the value 1 stands for 65536, which does not fit
    // in 16 bits.
    quint32 pagina = qFromBigEndian<quint16>(d + 16);
    if (pagina == 1) {
        pagina = 65536;
    }
    const quint32 paginas = qFromBigEndian<quint32>(d + 28);
    // Offsets 24 and 92 hold the change counter and the version-valid-for number; only when they
    // match is the page count at offset 28 current.
    const bool vigente = qFromBigEndian<quint32>(d + 24) == qFromBigEndian<quint32>(d + 92);
    // Example: a page size of 4096 and 10 pages need at least 40960 bytes, so a 20000-byte file is
    // damaged; a count of zero, or one not vouched for, is not checked.
    return !vigente || paginas == 0 || qint64(pagina) * paginas <= largo;
}

}  // namespace

namespace Mezcla {

QString rutaRespaldo(const QString& ruta) {
    return ruta + QStringLiteral(".mezcla");
}

Estado estado(const QString& ruta) {
    QFile f(ruta);
    // Existence is tested before opening, so an absent file is Falta rather than Danado.
    if (!QFileInfo(ruta).isFile()) {
        return Estado::Falta;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        return Estado::Danado;
    }
    // A file shorter than 100 bytes gives a short header, which completo calls damaged in either
    // form.
    QByteArray cabecera = f.read(kLargoCabecera);
    const qint64 largo = f.size();
    if (esCabeceraSqlite(cabecera)) {
        return completo(cabecera, largo) ? Estado::Plano : Estado::Danado;
    }
    // Only the header copy in memory is unscrambled; the positions beyond it are not needed to
    // recognize the file.
    for (int i = 0; i < cabecera.size(); i += kPaso) {
        cabecera[i] = char(quint8(cabecera[i]) ^ kClave);
    }
    return esCabeceraSqlite(cabecera) && completo(cabecera, largo) ? Estado::Mezclado
                                                                   : Estado::Danado;
}

void alternar(const QString& ruta, const TrasRegistro& trasRegistro) {
    // A leftover record from an interrupted toggle is applied first, so the bytes read next are
    // the file's true ones.
    reparar(ruta);
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadWrite)) {
        throw ErrorBase(falla(archivo));
    }
    const QByteArray originales = leerPosiciones(archivo);
    QByteArray nuevos = originales;
    for (char& c : nuevos) {
        c = char(quint8(c) ^ kClave);
    }
    // The record is durable before the first changed byte reaches the file.
    escribirRespaldo(ruta, originales);
    try {
        // trasRegistro runs while the record exists; an ErrorBase thrown there restores the file
        // the same way as a failed write.
        if (trasRegistro) {
            trasRegistro(archivo);
        }
        escribirPosiciones(archivo, nuevos);
    } catch (const ErrorBase&) {
        archivo.close();
        // reparar writes the saved originals back and removes the record, then the same error is
        // rethrown.
        reparar(ruta);
        throw;
    }
    archivo.close();
    // Removing the record marks the toggle complete; a crash before this leaves the record, and
    // the next reparar restores the originals, undoing the toggle.
    QFile::remove(rutaRespaldo(ruta));
}

bool reparar(const QString& ruta) {
    const QString respaldo = rutaRespaldo(ruta);
    // A ".tmp" file that was never renamed means the database was not yet changed, so it is simply
    // deleted.
    QFile::remove(respaldo + QStringLiteral(".tmp"));
    QFile r(respaldo);
    if (!r.exists()) {
        return false;
    }
    if (!r.open(QIODevice::ReadOnly)) {
        throw ErrorBase(falla(r));
    }
    const QByteArray contenido = r.readAll();
    r.close();
    // n is the count byte after the marker, or −1 when the record ends at the marker.
    const int n =
        contenido.size() > kMarcaRespaldo.size() ? quint8(contenido[kMarcaRespaldo.size()]) : -1;
    const QByteArray originales = contenido.mid(kMarcaRespaldo.size() + 1);
    if (!contenido.startsWith(kMarcaRespaldo) || n != originales.size() || n > kCantidad) {
        // Not a record this program wrote: the file it names was never changed from it.
        QFile::remove(respaldo);
        return false;
    }
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadWrite)) {
        throw ErrorBase(falla(archivo));
    }
    // Writing the originals back returns a file flipped partly or fully to its state before the
    // toggle began.
    escribirPosiciones(archivo, originales);
    archivo.close();
    QFile::remove(respaldo);
    // True tells the caller a pending toggle was undone.
    return true;
}

}  // namespace Mezcla
