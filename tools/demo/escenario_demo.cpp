// Writes the demo scenario for a taxpayer of the host's database in a program folder, unless
// the taxpayer has a declaration already: running it again keeps what the user changed.
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/valores/Convenciones.h"
#include "demo/CargaDemo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

// Takes a program folder and a CUIT, loads the demo scenario through CargaDemo, and echoes its
// recorded messages to stderr. Exits with 0 when written or already present, 1 on failure and 2
// for wrong arguments.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Carga el escenario de demostración de un contribuyente que aún no tiene declaraciones."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("carpeta"),
                                 QStringLiteral("Carpeta del programa (con SI020000.mdb)"));
    parser.addPositionalArgument(QStringLiteral("cuit"), QStringLiteral("CUIT, 11 dígitos"));
    // process handles --help itself.
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    // Exactly two positional arguments are required; anything else prints the help text and
    // returns 2.
    if (args.size() != 2) {
        err << parser.helpText();
        return 2;
    }
    Convenciones::instalar();
    MsgBoxGrabador mensajes;
    const CargaDemo::Resultado r =
        CargaDemo::Cargar(QDir(args[0]).absolutePath(), args[1], mensajes);
    // Recorded messages are printed whatever the result, before the result line.
    for (const QString& texto : mensajes.textos()) {
        err << texto << "\n";
    }
    QTextStream out(stdout);
    switch (r) {
        case CargaDemo::Resultado::Escrito:
            out << "Escenario de demostración cargado para " << args[1] << "\n";
            return 0;
        // Already having declarations counts as success; nothing is written.
        case CargaDemo::Resultado::YaTenia:
            out << "El contribuyente " << args[1]
                << " ya tiene declaraciones: sus datos quedan como están.\n";
            return 0;
        case CargaDemo::Resultado::Fallo:
            break;
    }
    // Reached by Fallo.
    return 1;
}
