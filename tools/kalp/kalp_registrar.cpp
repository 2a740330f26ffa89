// Registers a taxpayer in the host's taxpayer database "Zert.mdb", creating the file when
// missing; a CUIT already registered is updated.
#include "base/almacen/ErrorBase.h"
#include "deductions/ClsGenValid.h"
#include "startup/RegistroKalp.h"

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
        err << e.descripcion() << "\n";
        return 1;
    }
    return 0;
}
