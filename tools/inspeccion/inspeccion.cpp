// Lists the records of a submission file with their fields by name and explains every check
// that fails; reads the plain records (with or without the CD header line) and the internet
// file in base64.
#include "submission/InspeccionArchivo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Muestra los registros de un archivo de presentación, campo por campo, y explica cada\n"
        "verificación que no cumple (línea, tipo de registro y campo). Lee el archivo de\n"
        "registros, con o sin la línea de cabecera del CD (\"HEAD10 01 01 nnnnnn\"), y el\n"
        "archivo de internet (base64 en renglones de 76 caracteres).\n"
        "Termina con 0 cuando el archivo pasa las verificaciones, 1 cuando alguna falla y 2\n"
        "cuando no es un archivo de presentación legible."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("archivo"),
                                 QStringLiteral("Archivo de presentación a inspeccionar"));
    const QCommandLineOption resumen(
        QStringLiteral("resumen"),
        QStringLiteral("Muestra solo las verificaciones, sin listar los registros"));
    parser.addOption(resumen);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        err << parser.helpText();
        return 2;
    }
    QFile archivo(args[0]);
    if (!archivo.open(QIODevice::ReadOnly)) {
        err << "No se puede abrir " << args[0] << ": " << archivo.errorString() << "\n";
        return 2;
    }
    if (archivo.size() > InspeccionArchivo::kTamanoMaximo) {
        err << args[0] << ": el archivo es demasiado grande para ser un archivo de presentación.\n";
        return 2;
    }
    const InspeccionArchivo::Resultado r = InspeccionArchivo::Inspeccionar(archivo.readAll());
    if (!r.legible) {
        err << args[0] << ": " << r.motivo << "\n";
        return 2;
    }
    out << "Archivo: " << args[0] << "\n"
        << "Clase: " << InspeccionArchivo::NombreClase(*r.clase)
        << (r.base64 ? ", archivo de internet (base64)" : "")
        << (r.conCabecera ? ", con cabecera de CD" : "") << "\n";
    if (!parser.isSet(resumen)) {
        out << "\n";
        for (const QString& l : r.registros) {
            out << l << "\n";
        }
    }
    out << "\nVerificación del programa: "
        << (r.verificacion.isEmpty() ? QStringLiteral("correcta") : r.verificacion) << "\n";
    if (r.problemas.isEmpty()) {
        out << "Sin problemas.\n";
    } else {
        out << r.problemas.size() << " problema(s):\n";
        for (const QString& p : r.problemas) {
            out << "  " << p << "\n";
        }
    }
    return r.problemas.isEmpty() && r.verificacion.isEmpty() ? 0 : 1;
}
