// Registers a taxpayer in the host's taxpayer database "Zert.mdb", creating the file when
// missing; a CUIT already registered is updated.
#include "ClsGenValid.h"
#include "ErrorBase.h"
#include "RegistroKalp.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Registra un contribuyente en la base del Kalp (Zert.mdb)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("base"), QStringLiteral("Ruta de Zert.mdb"));
    parser.addPositionalArgument(QStringLiteral("cuit"), QStringLiteral("CUIT, 11 dígitos"));
    parser.addPositionalArgument(QStringLiteral("nombre"), QStringLiteral("Razón social"));
    const QCommandLineOption tipo(QStringLiteral("tipo-persona"),
                                  QStringLiteral("Tipo de persona (1 física, 2 jurídica)"),
                                  QStringLiteral("n"), QStringLiteral("2"));
    const QCommandLineOption forma(QStringLiteral("forma-juridica"),
                                   QStringLiteral("Forma jurídica (código del Kalp)"),
                                   QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption calle(QStringLiteral("calle"), QStringLiteral("Calle"),
                                   QStringLiteral("texto"));
    const QCommandLineOption numero(QStringLiteral("numero"), QStringLiteral("Número"),
                                    QStringLiteral("texto"));
    const QCommandLineOption piso(QStringLiteral("piso"), QStringLiteral("Piso"),
                                  QStringLiteral("texto"));
    const QCommandLineOption depto(QStringLiteral("depto"), QStringLiteral("Departamento"),
                                   QStringLiteral("texto"));
    const QCommandLineOption barrio(QStringLiteral("barrio"), QStringLiteral("Barrio"),
                                    QStringLiteral("texto"));
    const QCommandLineOption localidad(QStringLiteral("localidad"), QStringLiteral("Localidad"),
                                       QStringLiteral("texto"));
    const QCommandLineOption postal(QStringLiteral("cp"), QStringLiteral("Código postal"),
                                    QStringLiteral("texto"));
    parser.addOptions({tipo, forma, calle, numero, piso, depto, barrio, localidad, postal});
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 3) {
        err << parser.helpText();
        return 2;
    }
    ClsGenValid validador;
    validador.Valor = args[1];
    if (!validador.ValidarCUIT(ClsGenValid::kPersonas + ClsGenValid::kEmpresas)) {
        err << "CUIT inválido: " << args[1] << "\n";
        return 2;
    }
    bool okTipo = false;
    bool okForma = false;
    ContribuyenteKalp c;
    c.Cuit = validador.Valor.toString();
    c.Descrip = args[2];
    c.TipoPersona = parser.value(tipo).toLong(&okTipo);
    c.FormaJuridica = parser.value(forma).toLong(&okForma);
    if (!okTipo || !okForma) {
        err << "El tipo de persona y la forma jurídica son números.\n";
        return 2;
    }
    c.Calle = parser.value(calle);
    c.nro = parser.value(numero);
    c.piso = parser.value(piso);
    c.dtoofLoc = parser.value(depto);
    c.Barrio = parser.value(barrio);
    c.Localidad = parser.value(localidad);
    c.codPostal = parser.value(postal);
    try {
        const long n = RegistroKalp::registrar(args[0], c);
        QTextStream(stdout) << "Contribuyente " << c.Cuit << " registrado con el número " << n
                            << "\n";
    } catch (const ErrorBase& e) {
        err << e.descripcion() << "\n";
        return 1;
    }
    return 0;
}
