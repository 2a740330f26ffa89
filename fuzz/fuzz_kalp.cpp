// The host's taxpayer database: reading it, whatever it holds, creates and changes nothing in
// the host's folder. Input: a flag byte (bit 1: the rest is the file followed by a WAL left
// beside it, split at the middle), then the bytes.
#include "comun.h"

#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/ClsKalp.h"

#include <QDir>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    Fuzz::iniciar();
    QTemporaryDir raiz;
    QDir(raiz.path()).mkdir(QStringLiteral("programa"));
    const QByteArray entrada(reinterpret_cast<const char*>(datos), int(largo));
    const QString host = raiz.filePath(QStringLiteral("Zert.mdb"));
    if (largo > 1 && (datos[0] & 2) != 0) {
        const int mitad = int(largo - 1) / 2;
        Fuzz::escribir(host, entrada.mid(1, mitad));
        Fuzz::escribir(host + QStringLiteral("-wal"), entrada.mid(1 + mitad));
    } else {
        Fuzz::escribir(host, entrada.mid(1));
    }
    const auto antes = Fuzz::archivos(raiz.path());
    MsgBoxGrabador mensajes;
    ClsKalp kalp(mensajes);
    if (kalp.Cargar(QString::fromLatin1(Fuzz::kCuit), raiz.filePath(QStringLiteral("programa")))) {
        kalp.ObtenerDirección();
    } else if (mensajes.cajas.isEmpty()) {
        Fuzz::hallazgo("la carga falló sin decir por qué");
    }
    if (Fuzz::archivos(raiz.path()) != antes) {
        Fuzz::hallazgo("leer la base del Kalp creó o cambió archivos");
    }
    return 0;
}
