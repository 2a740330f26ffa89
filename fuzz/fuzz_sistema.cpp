// The system database, scrambled or not, at a first start: the data database is created
// from it or not at all, and the system database itself is only read. Input: a flag byte
// (bit 0: scramble the file), then the file.
#include "comun.h"

#include "base/esquema/BasesMdb.h"
#include "base/esquema/createdb.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/ClsKalp.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    Fuzz::iniciar();
    QTemporaryDir programa;
    const QString sistema = BasesMdb::DarBaseSistema(programa.path());
    const QString base = BasesMdb::DarBaseDatos(programa.path());
    Fuzz::escribirEntrada(sistema, datos, largo);
    const QByteArray antes = Fuzz::plano(Fuzz::leer(sistema));
    MsgBoxGrabador mensajes;
    ClsKalp kalp(mensajes, programa.path());
    const bool creada = createdb(kalp).CrearMigrarBase(sistema, base);
    if (!creada && QFile::exists(base)) {
        Fuzz::hallazgo("una primera migración fallida dejó la base de datos");
    }
    if (!creada && mensajes.cajas.isEmpty()) {
        Fuzz::hallazgo("la migración falló sin decir por qué");
    }
    if (Fuzz::plano(Fuzz::leer(sistema)) != antes) {
        Fuzz::hallazgo("la migración cambió la base de sistema");
    }
    return 0;
}
