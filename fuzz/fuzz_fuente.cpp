// The readable source of the system database: a table file either builds a database that
// opens, or is refused with the file's name, and then no database file, whole or partial,
// appears.
#include "comun.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/esquema/FuenteSistema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    Fuzz::iniciar();
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("fuente"));
    Fuzz::escribir(dir.filePath(QStringLiteral("fuente/Tabla.tsv")),
                   QByteArray(reinterpret_cast<const char*>(datos), int(largo)));
    const QString salida = dir.filePath(QStringLiteral("SI020000.mdb"));
    try {
        FuenteSistema::construir(dir.filePath(QStringLiteral("fuente")), salida);
    } catch (const ErrorBase& e) {
        if (QDir(dir.path()).entryList(QDir::Files) != QStringList()) {
            Fuzz::hallazgo("una fuente rechazada dejó la base de salida, entera o a medias");
        }
        if (!e.descripcion().contains(QStringLiteral("Tabla.tsv"))) {
            Fuzz::hallazgo("el rechazo no nombra el archivo");
        }
        return 0;
    }
    BaseDatos base;
    base.abrir(salida, BaseDatos::Modo::SoloLectura);
    base.tablas();
    return 0;
}
