// Lists the records of a submission file with their fields by name and explains every check
// that fails; reads the plain records (with or without the CD header line) and the internet
// file in base64.
#include "startup/Traducciones.h"
#include "submission/InspeccionArchivo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Traducciones::instalarQt(app);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Muestra los registros de un archivo de presentación, campo por campo, y explica cada\n"
        "verificación que no cumple (línea, tipo de registro y campo). Lee el archivo de\n"
        "registros, con o sin la línea de cabecera del CD (\"HEAD10 01 01 nnnnnn\"), y el\n"
        "archivo de internet (base64 en renglones de 76 caracteres); el archivo para CD, con\n"
        "la clave secreta (--clave).\n"
        "Termina con 0 cuando el archivo pasa las verificaciones, 1 cuando alguna falla y 2\n"
        "cuando no es un archivo de presentación legible."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("archivo"),
                                 QStringLiteral("Archivo de presentación a inspeccionar"));
    const QCommandLineOption resumen(
        QStringLiteral("resumen"),
        QStringLiteral("Muestra solo las verificaciones, sin listar los registros"));
    parser.addOption(resumen);
    const QCommandLineOption clave(
        QStringLiteral("clave"),
        QStringLiteral("Archivo de la clave secreta con que se abre un archivo para CD"),
        QStringLiteral("archivo"));
    parser.addOption(clave);
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        QTextStream(stderr) << parser.helpText();
        return 2;
    }
    // The sealing tool lies beside the program, as the program finds it.
    const InspeccionArchivo::ClaveCD claveCD{
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("ludro")),
        parser.isSet(clave) ? QDir().absoluteFilePath(parser.value(clave)) : QString()};
    const InspeccionArchivo::Resultado r = InspeccionArchivo::InspeccionarArchivo(args[0], claveCD);
    const QString informe = InspeccionArchivo::Informe(r, args[0], !parser.isSet(resumen));
    if (!r.legible) {
        QTextStream(stderr) << informe;
        return 2;
    }
    QTextStream(stdout) << informe;
    return InspeccionArchivo::Aprobado(r) ? 0 : 1;
}
