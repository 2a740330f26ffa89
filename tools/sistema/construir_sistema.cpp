// Builds the system database from its readable source: construir_sistema <folder> <file>.
#include "base/almacen/ErrorBase.h"
#include "base/esquema/FuenteSistema.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // Exactly two arguments must follow the program name: the folder of table sources and the
    // output database.
    if (args.size() != 3) {
        err << "uso: construir_sistema <carpeta de tablas> <base de salida>\n";
        return 2;
    }
    try {
        // An ErrorBase thrown while building is reported on stderr and gives exit code 1.
        FuenteSistema::construir(args[1], args[2]);
    } catch (const ErrorBase& e) {
        err << e.descripcion() << "\n";
        return 1;
    }
    return 0;
}
