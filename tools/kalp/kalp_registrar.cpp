// Registers a taxpayer in the host's taxpayer database "Zert.mdb", creating the file when
// missing; a CUIT already registered is updated.
#include "base/almacen/ErrorBase.h"
#include "base/valores/ClsGenValid.h"
#include "startup/RegistroKalp.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Exits with 2 for bad arguments or values, with 1 when registration throws an ErrorBase, and with
// 0 after printing the number the taxpayer was registered under.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Registra un contribuyente en la base del Kalp (Zert.mdb)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("base"), QStringLiteral("Ruta de Zert.mdb"));
    parser.addPositionalArgument(QStringLiteral("cuit"), QStringLiteral("CUIT, 11 dígitos"));
    parser.addPositionalArgument(QStringLiteral("nombre"), QStringLiteral("Razón social"));
    // The given text is turned into a number by RegistroKalp::tipoPersona, and any text it rejects
    // yields an empty optional, which ends the run with code 2.
    const QCommandLineOption tipo(
        QStringLiteral("tipo-persona"),
        QStringLiteral("Tipo de persona: fisica o juridica (o el número del Kalp: 0 física, "
                       "1 jurídica)"),
        QStringLiteral("tipo"), QStringLiteral("juridica"));
    const QCommandLineOption forma(QStringLiteral("forma-juridica"),
                                   QStringLiteral("Forma jurídica (código del Kalp)"),
                                   QStringLiteral("n"), QStringLiteral("0"));
    // The address, as the host keeps it.
    const QList<QCommandLineOption> domicilio{
        {QStringLiteral("calle"), QStringLiteral("Calle"), QStringLiteral("texto")},
        {QStringLiteral("numero"), QStringLiteral("Número"), QStringLiteral("texto")},
        {QStringLiteral("piso"), QStringLiteral("Piso"), QStringLiteral("texto")},
        {QStringLiteral("depto"), QStringLiteral("Departamento"), QStringLiteral("texto")},
        {QStringLiteral("barrio"), QStringLiteral("Barrio"), QStringLiteral("texto")},
        {QStringLiteral("localidad"), QStringLiteral("Localidad"), QStringLiteral("texto")},
        {QStringLiteral("cp"), QStringLiteral("Código postal"), QStringLiteral("texto")}};
    parser.addOptions({tipo, forma});
    parser.addOptions(domicilio);
    // process() handles --help and unknown options itself and exits there, so the checks below
    // only see a well-formed command line.
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    // The three positional arguments are, in order, the database path, the CUIT and the business
    // name, and exactly three are required.
    if (args.size() != 3) {
        err << parser.helpText();
        return 2;
    }
    ClsGenValid validador;
    validador.Valor = args[1];
    // The two kind constants are added together and passed as the set of accepted CUIT kinds.
    if (!validador.ValidarCUIT(ClsGenValid::kPersonas + ClsGenValid::kEmpresas)) {
        err << "CUIT inválido: " << args[1] << "\n";
        return 2;
    }
    const std::optional<long> tipoPersona = RegistroKalp::tipoPersona(parser.value(tipo));
    if (!tipoPersona) {
        err << "El tipo de persona es fisica o juridica (0 o 1): " << parser.value(tipo) << "\n";
        return 2;
    }
    bool okForma = false;
    ContribuyenteKalp c;
    // The CUIT is taken back from the validator rather than from args[1], so what is stored is the
    // value as the validator left it.
    c.Cuit = validador.Valor.toString();
    c.Descrip = args[2];
    c.TipoPersona = *tipoPersona;
    // Text that is not a whole number sets okForma to false, and the run ends with code 2.
    c.FormaJuridica = parser.value(forma).toLong(&okForma);
    if (!okForma) {
        err << "La forma jurídica es un número.\n";
        return 2;
    }
    // Index i pairs this array with the domicilio options, so both must list their seven fields in
    // the same order; an option not given gives an empty string.
    QString* const campos[] = {&c.Calle,  &c.nro,       &c.piso,     &c.dtoofLoc,
                               &c.Barrio, &c.Localidad, &c.codPostal};
    for (int i = 0; i < domicilio.size(); ++i) {
        *campos[i] = parser.value(domicilio[i]);
    }
    try {
        const long n = RegistroKalp::registrar(args[0], c);
        QTextStream(stdout) << "Contribuyente " << c.Cuit << " registrado con el número " << n
                            << "\n";
    } catch (const ErrorBase& e) {
        // Only ErrorBase is caught here; it is reported on stderr with exit code 1.
        err << e.descripcion() << "\n";
        return 1;
    }
    return 0;
}
