// The data database, scrambled or not, at start: the fix-ups and the migration either go
// through or leave the file as it was; the system database is never changed, and no repair
// record is left behind. Input: a flag byte (bit 0: scramble the file), then the file.
#include "comun.h"

#include "base/esquema/BasesMdb.h"
#include "base/esquema/createdb.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/ClsKalp.h"
#include "startup/Mezcla.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    Fuzz::iniciar();
    QTemporaryDir programa;
    const QString sistema = BasesMdb::DarBaseSistema(programa.path());
    const QString base = BasesMdb::DarBaseDatos(programa.path());
    QFile::copy(Fuzz::sistemaDePartida(), sistema);
    const QByteArray sistemaAntes = Fuzz::leer(sistema);
    Fuzz::escribirEntrada(base, datos, largo);

    MsgBoxGrabador mensajes;
    ClsKalp kalp(mensajes, programa.path());
    const QByteArray antesArreglos = Fuzz::plano(Fuzz::leer(base));
    if (!BasesMdb::ActualizarBaseAnterior(kalp, programa.path())) {
        if (Fuzz::plano(Fuzz::leer(base)) != antesArreglos) {
            Fuzz::hallazgo("arreglos fallidos cambiaron la base de datos");
        }
    } else {
        const QByteArray antesMigracion = Fuzz::plano(Fuzz::leer(base));
        if (!createdb(kalp).CrearMigrarBase(sistema, base) &&
            Fuzz::plano(Fuzz::leer(base)) != antesMigracion) {
            Fuzz::hallazgo("una migración fallida cambió la base de datos");
        }
    }
    if (mensajes.cajas.isEmpty() && !QFile::exists(base)) {
        Fuzz::hallazgo("la base de datos desapareció sin aviso");
    }
    if (Fuzz::leer(sistema) != sistemaAntes) {
        Fuzz::hallazgo("la migración cambió la base de sistema");
    }
    if (QFile::exists(Mezcla::rutaRespaldo(base)) || QFile::exists(Mezcla::rutaRespaldo(sistema))) {
        Fuzz::hallazgo("quedó un registro de mezcla");
    }
    return 0;
}
