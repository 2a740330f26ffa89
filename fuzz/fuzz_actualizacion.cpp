// An update file for "Actualización de Tablas": the update is all or nothing (a failure
// leaves the system database byte for byte as it was), and the update file is only read:
// nothing in its folder changes. Input: a flag byte (bit 0: scramble the file), then the file.
#include "comun.h"

#include "base/esquema/ActualizacionTablas.h"
#include "base/esquema/BasesMdb.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/ClsKalp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    Fuzz::iniciar();
    QTemporaryDir programa;
    QTemporaryDir entrada;
    const QString sistema = BasesMdb::DarBaseSistema(programa.path());
    QFile::copy(Fuzz::sistemaDePartida(), sistema);
    const QString archivo = entrada.filePath(QStringLiteral("Actualizacion.mdb"));
    Fuzz::escribirEntrada(archivo, datos, largo);
    const QByteArray sistemaAntes = Fuzz::leer(sistema);
    const auto entradaAntes = Fuzz::archivos(entrada.path());
    MsgBoxGrabador mensajes;
    ClsKalp kalp(mensajes, programa.path());
    const QString error =
        kalp.ActualizarBaseSistemas(sistema, archivo, ActualizacionTablas::TablasActualizables());
    if (!error.isEmpty() && Fuzz::leer(sistema) != sistemaAntes) {
        Fuzz::hallazgo("una actualización fallida cambió la base de sistema");
    }
    if (QFile::exists(QDir(programa.path()).filePath(QStringLiteral("Sistema1.mdb")))) {
        Fuzz::hallazgo("quedó la copia Sistema1.mdb");
    }
    if (Fuzz::archivos(entrada.path()) != entradaAntes) {
        Fuzz::hallazgo("la actualización cambió o creó archivos junto al archivo elegido");
    }
    return 0;
}
