// The scramble on any file, with any repair record beside it: a record this program did not
// write changes nothing; a toggle changes exactly the 40 positions and a second toggle gives
// the file back; no record is left. Input: a byte n, then the file, then (for odd n) a repair
// record of its last n bytes.
#include "comun.h"

#include "base/almacen/ErrorBase.h"
#include "startup/Mezcla.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    Fuzz::iniciar();
    if (largo == 0) {
        return 0;
    }
    QByteArray resto(reinterpret_cast<const char*>(datos) + 1, int(largo - 1));
    const int n = (datos[0] & 1) != 0 ? std::min<int>(datos[0], int(resto.size())) : 0;
    const QByteArray registro = resto.right(n);
    resto.chop(n);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("Nelvar.mdb"));
    Fuzz::escribir(ruta, resto);
    if (n > 0) {
        Fuzz::escribir(Mezcla::rutaRespaldo(ruta), registro);
    }
    try {
        const bool reparado = Mezcla::reparar(ruta);
        const QByteArray despues = Fuzz::leer(ruta);
        if (!reparado && despues != resto) {
            Fuzz::hallazgo("un registro ajeno cambió el archivo");
        }
        for (int i = 0; i < despues.size(); ++i) {
            if (i % Mezcla::kPaso != 0 && despues[i] != resto[i]) {
                Fuzz::hallazgo("la reparación tocó un byte fuera de las posiciones");
            }
        }
    } catch (const ErrorBase&) {
        if (Fuzz::leer(ruta) != resto) {
            Fuzz::hallazgo("una reparación fallida cambió el archivo");
        }
        return 0;
    }
    if (QFile::exists(Mezcla::rutaRespaldo(ruta))) {
        Fuzz::hallazgo("quedó el registro de mezcla");
    }
    const Mezcla::Estado estado = Mezcla::estado(ruta);
    if (estado != Mezcla::Estado::Plano && estado != Mezcla::Estado::Mezclado) {
        return 0;
    }
    const QByteArray antes = Fuzz::leer(ruta);
    Mezcla::alternar(ruta);
    const QByteArray una = Fuzz::leer(ruta);
    for (int i = 0; i < antes.size(); ++i) {
        const bool posicion = i % Mezcla::kPaso == 0 && i < Mezcla::kPaso * Mezcla::kCantidad;
        if (quint8(una[i]) != (posicion ? quint8(antes[i] ^ Mezcla::kClave) : quint8(antes[i]))) {
            Fuzz::hallazgo("la mezcla no cambió exactamente las cuarenta posiciones");
        }
    }
    const Mezcla::Estado otro = Mezcla::estado(ruta);
    if (otro == estado || otro == Mezcla::Estado::Danado) {
        Fuzz::hallazgo("la mezcla no pasó de plano a mezclado o al revés");
    }
    Mezcla::alternar(ruta);
    if (Fuzz::leer(ruta) != antes || QFile::exists(Mezcla::rutaRespaldo(ruta))) {
        Fuzz::hallazgo("mezclar dos veces no devolvió el archivo");
    }
    return 0;
}
