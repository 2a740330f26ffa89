/*
 * Sets up each printed document for the printing tests. Preparar makes declaration 1 (March 2010,
 * original) the context, with addresses and a signatory. Then, by template, it either settles two
 * premises and loads the settlement's report rows and slip, or writes determination or withholding
 * rows into the report table, and it initializes ClsPrint with the template, a record selection
 * and the formulas. TextosEsperados and DigitosBarras give what the resulting PDF must show and
 * reload the same settlement, so they run after Preparar on the same base. TextoPdf and BarrasPdf
 * read a PDF back through pdftotext, pdftoppm and zbarimg.
 */
#include "EscenariosImpresion.h"

#include "BaseDePrueba.h"
#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "declarations/Gravamen.h"
#include "printing/ClsPrint.h"
#include "printing/DatosImpresion.h"
#include "printing/PapelTrabajo.h"
#include "printing/TablaReporte.h"
#include "settlement/ImpresionLiquidacion.h"
#include "settlement/clsLiquidacion.h"
#include "slips/ClsMagico.h"
#include "slips/LineaBarras.h"
#include "slips/Volante.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QVector>

namespace EscenariosImpresion {
namespace {

// Declaration code that every row here uses; Preparar creates it when the context holds another.
constexpr long kCodDJ = 1;
// Taxpayer name used in the header formula and in the first expected text.
const QString kNombre = QStringLiteral("Hostería O'Connor S.R.L.");
// The premises of the settled declaration; the second is left for a later payment.
const QString kCuentaPagoPosterior = QStringLiteral("123456802");

// One formula for ClsPrint::ARFormula; proteger is passed as its third argument.
struct Formula {
    QString nombre;
    QString valor;
    bool proteger = false;
};

// A report-table row in test form: S and C fill positions from the start, an empty C text leaves
// that amount null, and d01 is written only when set.
struct Fila {
    long clave01 = kCodDJ;
    long clave02 = 0;
    double clave03 = 0;
    QStringList s;  // S01 ...
    QStringList c;  // C01 ... as decimal texts with '.'; empty for Null
    QVariant d01;
};

// Runs a tool of the test machine; its standard output, or a text naming the missing tool.
QByteArray ejecutar(const QString& programa, const QStringList& argumentos) {
    // A missing tool is reported with a warning and yields the text "falta <tool>", so the
    // comparison fails with that text shown; a run longer than 60 seconds yields empty output.
    if (QStandardPaths::findExecutable(programa).isEmpty()) {
        qWarning("%s no está instalado (scripts/instalar-paquetes.sh lo instala)",
                 qPrintable(programa));
        return QByteArray("falta " + programa.toUtf8());
    }
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) {
        return QByteArray();
    }
    return p.readAllStandardOutput();
}

// Empty text becomes a null value; any other text must parse as Money, since the optional is
// dereferenced.
QVariant importe(const QString& texto) {
    if (texto.isEmpty()) {
        return QVariant();
    }
    return Money::desdeTexto(texto)->aAlmacen();
}

// Empties the report table and adds the rows in one transaction, so each document reads only its
// own rows.
void escribir(BaseDatos& base, const QString& cuit, const QVector<FilaReporte>& filas) {
    Transaccion t(base);
    TablaReporte::Vaciar(base);
    TablaReporte(base, cuit).Agregar(filas);
    t.confirmar();
}

void escribir(BaseDatos& base, const QString& cuit, const QVector<Fila>& filas) {
    QVector<FilaReporte> reporte;
    for (const Fila& f : filas) {
        FilaReporte r;
        r.Clave01 = f.clave01;
        r.Clave02 = f.clave02;
        r.Clave03 = f.clave03;
        // S[i] and C[i] take the test values by position; positions past the lists keep
        // FilaReporte's defaults.
        for (int i = 0; i < f.s.size(); ++i) {
            r.S[i] = f.s[i];
        }
        for (int i = 0; i < f.c.size(); ++i) {
            if (!f.c[i].isEmpty()) {
                r.C[i] = Money::desdeTexto(f.c[i]);
            }
        }
        if (f.d01.isValid()) {
            r.D01 = f.d01.toDouble();
        }
        reporte << r;
    }
    escribir(base, cuit, reporte);
}

QString periodoTrabajo() {
    return QStringLiteral("Periodo: 2010-03 - Original");
}

// The fine slip's verification code and bar-code line.
struct Pago {
    QString magico;
    LineaBarras linea;
};

// Verification code of a slip for period 2010/03, worked out from the amount as a double, the date
// and the form number.
QString codigo(const QString& cuit, const char* monto, const QDate& fecha, long formulario) {
    return ClsMagico().Magico_App(cuit, Money::desdeTexto(QString::fromLatin1(monto))->aDouble(),
                                  ClsMagico::PeriodoDeclaracion(2010, 3), 0, fecha, formulario,
                                  true);
}

Pago pagoMulta(const QString& cuit) {
    Pago p;
    // The fine's amount, 1523.45, is the 1500 fine plus the 23.45 interest passed to the bar-code
    // line below, with form 6053 in both.
    p.magico = codigo(cuit, "1523.45", QDate(2010, 3, 25), 6053);
    p.linea = LineaBarrasMulta(6053, cuit, 2, QStringLiteral("12345"),
                               *Money::desdeTexto(QStringLiteral("1500")),
                               *Money::desdeTexto(QStringLiteral("23.45")), QDate(2010, 3, 25));
    return p;
}

QVector<Formula> formulasDe(const FormulasVolante& formulas) {
    QVector<Formula> r;
    for (const FormulaVolante& f : formulas) {
        // Copies each slip formula with its protection flag.
        r << Formula{f.nombre, f.valor, f.proteger};
    }
    return r;
}

// The taxpayer's fiscal address (with a quote), its main signatory and the premises'
// addresses.
void contribuyente(BaseDePrueba& base) {
    const QString cuit = base.sistema().Cuit();
    struct Domicilio {
        long dueño;
        long referencia;
        QString calle;
        QString numero;
    };
    const QVector<Domicilio> domicilios = {
        {1, 0, "Av. O'Higgins", "450"}, {4, 1, "Costanera Sur", "s/n"}, {4, 2, "Muelle", "3"}};
    for (const Domicilio& d : domicilios) {
        base.base().ejecutar(Sentencia(
            "INSERT INTO Domicilios (CUIT, CodDJ, CodDueño, CodReferencia, CodDomicilio, Calle, "
            "Numero, Localidad, CodPostal, CodProvincia) VALUES (?, ?, ?, ?, 1, ?, ?, "
            "'Velmora', '4650', 21)",
            {cuit, qlonglong(kCodDJ), qlonglong(d.dueño), qlonglong(d.referencia), d.calle,
             d.numero}));
    }
    base.base().ejecutar(
        Sentencia("INSERT INTO EmpFirmante (CUIT, CodDJ, CodFirmante, Apellido, Nombre, "
                  "CaracterDe, CuitFir, MarcaPrincipal) VALUES (?, ?, 1, 'Pérez', 'Juan Carlos', "
                  "8, '20123456786', 1)",
                  {cuit, qlonglong(kCodDJ)}));
}

// One row of the determination working paper: S07 code, S01 description, S02 treatment,
// S03 minimum type, S04 unit; C01 base ... C09 exempt base; D01 rate.
Fila filaDeterminacion(int i) {
    // Five activity rows cycle: k = i % 5 chooses the row, so i = 7 repeats activity 523110.
    static const QVector<QStringList> actividades = {
        {"552100", "Servicios de alojamiento en hoteles, hosterías y residenciales", "No Exenta",
         "", ""},
        {"552110", "Servicios de restaurantes y cantinas sin espectáculo", "No Exenta", "", ""},
        {"523110", "Venta al por menor de golosinas y artículos de kiosco", "No Exenta",
         "Por unidad", "Por máquina"},
        {"851200", "Servicios de enseñanza de idiomas", "Exenta", "", ""},
        {"552300", "Servicios de bares y confiterías", "Doble Tratamiento", "", ""}};
    static const QVector<QStringList> importes = {
        {"125000", "0", "125000", "3125", "", "0", "180", "3125", ""},
        {"48500", "-500", "48000", "1440", "", "0", "120", "1440", ""},
        {"0", "0", "0", "0", "2", "120", "240", "240", ""},
        {"", "0", "0", "0", "", "0", "0", "0", "36000"},
        {"15000", "0", "15000", "450", "", "0", "100", "450", "5000"}};
    // Rate per activity, written to D01; it is zero for the per-unit minimum row and the exempt
    // row.
    static const QVector<double> alicuotas = {25, 30, 0, 0, 30};
    const int k = i % actividades.size();
    const QStringList& a = actividades[k];
    Fila f;
    f.clave02 = 1;
    // Clave03 joins the activity code padded to eight digits with the repetition number padded to
    // two: i = 0 gives 00552100 and 01, that is 55210001; i = 7 gives 00523110 and 02, that is
    // 52311002.
    f.clave03 = QStringLiteral("%1%2")
                    .arg(a[0].toLong(), 8, 10, QLatin1Char('0'))
                    .arg(i / actividades.size() + 1, 2, 10, QLatin1Char('0'))
                    .toDouble();
    f.s = {a[1], a[2], a[3], a[4], "", "", a[0]};
    f.c = importes[k];
    f.d01 = alicuotas[k];
    return f;
}

QVector<Fila> filasDeterminacion(int n) {
    QVector<Fila> filas;
    for (int i = 0; i < n; ++i) {
        filas << filaDeterminacion(i);
    }
    return filas;
}

QVector<Fila> filasDeterminacionSela() {
    // Three SELA rows keyed as filaDeterminacion keys its rows (55210001 for 552100, first
    // repetition), each with four amounts and a rate.
    return {{kCodDJ,
             1,
             55210001,
             {"Servicios de alojamiento en hoteles, hosterías y residenciales", "No Exenta",
              "Alojamiento - Radio céntrico", "", "", "", "552100"},
             {"125000", "250", "150", "250"},
             2.0},
            {kCodDJ,
             1,
             55211001,
             {"Servicios de restaurantes y cantinas sin espectáculo", "No Exenta",
              "Gastronomía - Radio céntrico", "", "", "", "552110"},
             {"48500", "97", "80", "97"},
             2.0},
            {kCodDJ,
             1,
             52311001,
             {"Venta al por menor de golosinas y artículos de kiosco", "No Exenta", "", "", "", "",
              "523110"},
             {"", "0", "0", "0"},
             0.0}};
}

void retenciones(BaseDatos& base, const QString& cuit) {
    struct Ret {
        QString cuit;
        long codDJ;
        long codigo;
        int tipo;
        QString agente;
        QString denominacion;
        QString fecha;
        QString constancia;
        QString importe;
    };
    // The three rows of declaration 1 sum 250.00 + 130.50 + 119.50 = 500.00, the total vp_ret
    // prints and the "( 500,00)" the general settlement shows; the last two rows belong elsewhere
    // and must not reach that total.
    const QVector<Ret> filas = {
        {cuit, kCodDJ, 1, 2, "30-50001091-2", "BANCO DE LA PROVINCIA", "2010-03-05",
         "0001-00012345", "250.00"},
        {cuit, kCodDJ, 2, 1, "30-99876543-1", "DISTRIBUIDORA DEL LAGO S.A.", "2010-03-12",
         "A-0004-00000871", "130.50"},
        {cuit, kCodDJ, 3, 2, "30-71000222-9", "TARJETAS DEL SUR S.A.", "2010-03-28", "778812",
         "119.50"},
        // Another declaration and another taxpayer: the selection leaves them out.
        {cuit, 2, 1, 2, "30-50001091-2", "BANCO DE LA PROVINCIA", "2010-04-05", "0001-00019999",
         "999.00"},
        {"20111111112", kCodDJ, 1, 2, "30-50001091-2", "OTRO CONTRIBUYENTE", "2010-03-06",
         "0001-00018888", "888.00"}};
    Transaccion t(base);
    // Clears every withholding row first, so calling this again does not duplicate rows.
    base.ejecutar(Sentencia("DELETE FROM DedRetenciones"));
    for (const Ret& r : filas) {
        base.ejecutar(
            Sentencia("INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, Tipo, "
                      "AgenteCuit, AgenteDenom, Fecha, NroConstancia, Importe) VALUES "
                      "(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {r.cuit, qlonglong(r.codDJ), qlonglong(r.codigo), r.tipo, r.agente,
                       r.denominacion, r.fecha, r.constancia, importe(r.importe)}));
    }
    t.confirmar();
}

// Premises 1 and 2 under both levies (general levy 600 and 300, tourism levy 400 and 250)
// with 500 withholdings and 50 carried from February; settlement 1 of each levy leaves premises 2
// unpaid, and the tourism levy's later payment pays it. Once per database.
void liquidar(BaseDePrueba& base) {
    const long locales = base.base()
                             .leerValor(Sentencia("SELECT count(*) FROM EmpLocales WHERE CodDJ = ?",
                                                  {qlonglong(kCodDJ)}))
                             .toLongLong();
    // Any premises in declaration 1 means the settlement was already made on this database, which
    // is what limits it to one run per database.
    if (locales > 0) {
        return;
    }
    // Premises 1 and 2; the second uses the account that the tourism levy's later payment covers.
    AgregarLocal(base, kCodDJ, {1, "123456701", "200000", true, true, "100", "Casa central"});
    AgregarLocal(base, kCodDJ,
                 {2, kCuentaPagoPosterior, "100000", true, true, "", "Kiosco del Muelle"});
    retenciones(base.base(), base.sistema().Cuit());
    for (const Gravamen* g : {&Gravamen::VoRT(), &Gravamen::SeLA()}) {
        clsLiquidacion liq(base.sistema(), *g);
        liq.CargarLiquidacionTotal(1, false);
        // Premises 2's item A2 is marked unpaid before the totals are computed, so settlement 1
        // leaves it out.
        liq.Item(QStringLiteral("A2"))->Paga = false;
        liq.CalcularTotalesLiq();
        if (g->esVoRT()) {
            // Credit carried from February's original declaration.
            liq.RetAño = 2010;
            liq.RetMes = 2;
            liq.RetSecuencia = 0;
            liq.RetPeriodoAnt = *Money::desdeTexto(QStringLiteral("50"));
        }
        liq.GuardarDatos();
    }
    // Settlement 2 of the tourism levy is the later payment of what settlement 1 left unpaid.
    clsLiquidacion pago(base.sistema(), Gravamen::SeLA());
    pago.CargarLiquidacionTotal(2, false);
    pago.GuardarDatos();
}

// The settlement a settlement document prints: the general levy's first, the tourism levy's
// first for its working paper and its later payment for its slip.
clsLiquidacion liquidacionDe(BaseDePrueba& base, const QString& plantilla) {
    // F_VORT and vp_liq print the general levy and every other settlement template prints the
    // tourism levy; only F_SELA reads settlement 2, the later payment.
    const bool general =
        plantilla == QLatin1String("\\F_VORT.rpt") || plantilla == QLatin1String("\\vp_liq.rpt");
    clsLiquidacion liq(base.sistema(), general ? Gravamen::VoRT() : Gravamen::SeLA());
    liq.CargarLiquidacionTotal(plantilla == QLatin1String("\\F_SELA.rpt") ? 2 : 1, false);
    return liq;
}

bool esLiquidacion(const QString& plantilla) {
    // Both F_ slips and the vp_liq working papers, vp_liqE included, count as settlement
    // documents.
    return plantilla.startsWith(QLatin1String("\\F_")) ||
           plantilla.startsWith(QLatin1String("\\vp_liq"));
}

// The settlement's document through the program's own rows and formulas.
void prepararLiquidacion(BaseDePrueba& base, ClsPrint& print, const QString& plantilla,
                         const QString& carpetaPrograma, int destino) {
    liquidar(base);
    ClsSistema& sistema = base.sistema();
    const clsLiquidacion liq = liquidacionDe(base, plantilla);
    // Rows are committed before ClsPrint is initialized, so the printer sees them when it reads
    // the database.
    Transaccion t(base.base());
    TablaReporte::Vaciar(base.base());
    if (plantilla.startsWith(QLatin1String("\\F_"))) {
        // An F_ template uses the first form the settlement produces: its rows go to the report
        // table and its slip data to PrepararVolante.
        const FormularioLiquidacion f = FormulariosLiquidacion(sistema, liq).value(0);
        TablaReporte(base.base(), sistema.Cuit()).Agregar(f.filas);
        t.confirmar();
        PrepararVolante(print, sistema, f.volante, destino);
        return;
    }
    TablaReporte(base.base(), sistema.Cuit()).Agregar(FilasPapelLiquidacion(liq));
    t.confirmar();
    // The working paper supplies its own template and title in place of the given template; the
    // header formulas are set before the paper's own.
    const PapelTrabajo papel = PapelLiquidacion(liq);
    print.Inicializar(carpetaPrograma + papel.plantilla, QString(), base.rutaDatos(),
                      base.rutaSistema(), papel.titulo, QIcon(), 0, destino, 0);
    print.ARFormula(QStringLiteral("CuitKalp"), sistema.Cuit());
    print.ARFormula(QStringLiteral("DJ"), TextoDJ(sistema));
    print.ARFormula(QStringLiteral("NombreRazonSocial "), kNombre);
    for (const auto& [nombre, texto] : papel.formulas) {
        print.ARFormula(nombre, texto);
    }
}

// The code and bar-code line of a slip, worked out here from the settlement it prints.
Pago pagoDe(BaseDePrueba& base, const QString& plantilla) {
    const QString cuit = base.sistema().Cuit();
    // The fine slip has fixed data; documents other than F_ slips have no payment, and their empty
    // Pago gives empty digits.
    if (plantilla == QLatin1String("\\f_multa.rpt")) {
        return pagoMulta(cuit);
    }
    Pago p;
    if (!plantilla.startsWith(QLatin1String("\\F_"))) {
        return p;
    }
    const clsLiquidacion liq = liquidacionDe(base, plantilla);
    const bool general = plantilla == QLatin1String("\\F_VORT.rpt");
    const Money cuenta = general ? Money() : *Money::desdeTexto(kCuentaPagoPosterior);
    // The general levy's slip uses form 6050 and a declaration line built from the code. The
    // tourism levy's slip uses 6056 for the code and a payment-only line, 6064, with the premises'
    // account, the amount in favour and the interest.
    p.magico = ClsMagico().Magico_App(cuit, (liq.TotalAdeudado() + cuenta).aDouble(),
                                      ClsMagico::PeriodoDeclaracion(2010, 3), 0,
                                      liq.FechaPresentacion(), general ? 6050 : 6056, true);
    p.linea = general ? LineaBarrasDeclaracion(6050, p.magico)
                      : LineaBarrasSoloPago(6064, cuit, 2010, 3, kCuentaPagoPosterior,
                                            liq.TotalFavorRentas(), liq.InteresMonto(),
                                            liq.FechaPresentacion());
    return p;
}

// Formulas for the documents that are not settlements; the values are the texts the program would
// format, fixed here.
QVector<Formula> formulasDe(const QString& plantilla, BaseDePrueba& base) {
    const QString cuit = base.sistema().Cuit();
    const QVector<Formula> encabezado = {{QStringLiteral("CuitKalp"), cuit},
                                         {QStringLiteral("DJ"), periodoTrabajo()},
                                         {QStringLiteral("NombreRazonSocial "), kNombre}};
    if (plantilla == QLatin1String("\\f_multa.rpt")) {
        return QVector<Formula>{{"NroCuenta", "1234567-01"}, {"Tributo", "VoRT"},
                                {"TipoMulta", "Omisión"},    {"Periodo", "03 - 2010"},
                                {"Referencia", "12345"},     {"FechaVto", "10/03/2010"},
                                {"FechaPago", "25/03/2010"}, {"ImporteMulta", "1.500,00"},
                                {"ImporteInteres", "23,45"}, {"ImporteTotal", "1.523,45"},
                                {"TiempoTrans", "15 días"},  {"TasaInteres", "0,015633"},
                                {"NroFormulario", "6053"}} +
               formulasDe(
                   FormulasPago(base.sistema(), pagoMulta(cuit).magico, pagoMulta(cuit).linea)) +
               formulasDe(DeclaracionFirmante(base.sistema(), true));
    }
    if (plantilla == QLatin1String("\\vp_dj.rpt") || plantilla == QLatin1String("\\vp_dj2.rpt")) {
        // The fixed totals agree: 5% of 5255,00 is 262,75 and 1% is 52,55, which gives 5570,30,
        // and taking off the 200,00 computed leaves 5370,30.
        return encabezado + QVector<Formula>{{"LocalDescripcion", "1234567/01 - Casa central"},
                                             {"LocalCentraliza", "No"},
                                             {"LocalPagaMinimo", "No"},
                                             {"TPMesasYSillas", "1,00 %"},
                                             {"TPPublicidad", "5,00 %"},
                                             {"TImpuestoDeterminadoTotal", "5.255,00"},
                                             {"TMinimoGeneral", "350,00"},
                                             {"TImpuestoCalculadoTotal", "5.255,00"},
                                             {"TPublicidad", "262,75"},
                                             {"TMesasYSillas", "52,55"},
                                             {"TSubtotal1", "5.570,30"},
                                             {"TOtrosPagos", "( 200,00)"},
                                             {"TComputado", "200,00"},
                                             {"TResto", "0,00"},
                                             {"TImpuestoTotal", "5.370,30"}};
    }
    if (plantilla == QLatin1String("\\vp_DJE.rpt")) {
        return encabezado +
               QVector<Formula>{{"LocalDescripcion", "1234567/01 - Casa central - Radio:1"},
                                {"TImpuestoTotal", "247,00"}};
    }
    return encabezado;
}

}  // namespace

// Template names as appended to the program folder, each with a leading backslash.
QStringList Plantillas() {
    return {QStringLiteral("\\F_VORT.rpt"),  QStringLiteral("\\F_SELA.rpt"),
            QStringLiteral("\\f_multa.rpt"), QStringLiteral("\\vp_liq.rpt"),
            QStringLiteral("\\vp_liqE.rpt"), QStringLiteral("\\vp_dj.rpt"),
            QStringLiteral("\\vp_dj2.rpt"),  QStringLiteral("\\vp_DJE.rpt"),
            QStringLiteral("\\vp_ret.rpt")};
}

QString Titulo(const QString& plantilla) {
    if (plantilla == QLatin1String("\\F_SELA.rpt")) {
        return QStringLiteral("Liquidación de la Contribución");
    }
    if (plantilla == QLatin1String("\\f_multa.rpt")) {
        return QStringLiteral("Multa");
    }
    // This prefix match ignores case, so vp_DJE also gets this title; F_VORT, vp_liq and vp_liqE
    // fall through to the default.
    if (plantilla.startsWith(QLatin1String("\\vp_dj"), Qt::CaseInsensitive)) {
        return QStringLiteral("Determinación del Derecho");
    }
    if (plantilla == QLatin1String("\\vp_ret.rpt")) {
        return QStringLiteral("Retenciones y Percepciones");
    }
    return QStringLiteral("Liquidación del Derecho");
}

QString Nombre(const QString& plantilla) {
    // Drops the leading backslash.
    return plantilla.mid(1);
}

void Preparar(BaseDePrueba& base, ClsPrint& print, const QString& plantilla,
              const QString& carpetaPrograma, int destino) {
    // The declaration and taxpayer rows are inserted only when the context is not already
    // declaration 1, so repeated calls on one base do not insert them twice.
    if (base.sistema().CodDJ != kCodDJ) {
        base.crearDeclaracion(kCodDJ, 2010, 3);
        contribuyente(base);
    }
    // Print data is set before any branch, for settlement documents too.
    usarDatosImpresion({carpetaPrograma, kNombre, QIcon()});
    if (esLiquidacion(plantilla)) {
        prepararLiquidacion(base, print, plantilla, carpetaPrograma, destino);
        return;
    }
    const QString cuit = base.sistema().Cuit();
    QString seleccion;
    // This match is case-sensitive: vp_dj and vp_dj2 get five determination rows, while vp_DJE
    // goes to its own branch.
    if (plantilla.startsWith(QLatin1String("\\vp_dj"))) {
        escribir(base.base(), cuit, filasDeterminacion(5));
    } else if (plantilla == QLatin1String("\\vp_DJE.rpt")) {
        escribir(base.base(), cuit, filasDeterminacionSela());
    } else if (plantilla == QLatin1String("\\vp_ret.rpt")) {
        retenciones(base.base(), cuit);
        // The selection limits the report to this taxpayer and declaration, which leaves out the
        // two extra withholding rows.
        seleccion = QStringLiteral("{DedRetenciones.CUIT} = '") + cuit +
                    QStringLiteral("' and {DedRetenciones.CodDJ} = ") +
                    QString::number(base.sistema().CodDJ);
    }
    print.Inicializar(carpetaPrograma + plantilla, seleccion, base.rutaDatos(), base.rutaSistema(),
                      Titulo(plantilla), QIcon(), 0, destino, 0);
    for (const Formula& f : formulasDe(plantilla, base)) {
        print.ARFormula(f.nombre, f.valor, f.proteger);
    }
}

QString DigitosBarras(BaseDePrueba& base, const QString& plantilla) {
    // Digits the slip's bar code encodes, to compare with what BarrasPdf reads.
    return pagoDe(base, plantilla).linea.digitos;
}

QStringList TextosEsperados(BaseDePrueba& base, const QString& plantilla) {
    // Every document must show the taxpayer name. Slips add the bank stub heading, the fiscal
    // address, the verification code, the readable bar-code line and the version.
    QStringList textos = {QStringLiteral("Hostería O'Connor S.R.L.")};
    if (plantilla.startsWith(QLatin1String("\\F_")) ||
        plantilla == QLatin1String("\\f_multa.rpt")) {
        const Pago p = pagoDe(base, plantilla);
        textos << QStringLiteral("TALÓN PARA EL BANCO") << QStringLiteral("Av. O'Higgins 450")
               << p.magico << p.linea.legible
               << QStringLiteral("Versión: ") + QStringLiteral(VORT_VERSION);
    }
    // Signatory sentence expected on the general levy's slip and on the fine.
    const QString firmante = QStringLiteral(
        "El que suscribe Juan Carlos Pérez, CUIT Nro.: 20123456786 en carácter de Gerente");
    if (plantilla == QLatin1String("\\F_VORT.rpt")) {
        // 600,00 is premises 1's general levy, ( 500,00) the withholdings and ( 50,00) February's
        // credit; premises 2 appears as not paid on this form, with its address.
        textos << QStringLiteral("6050") << QStringLiteral("Presentación y Pago")
               << QStringLiteral("600,00") << QStringLiteral("( 500,00)")
               << QStringLiteral("Ret. y percep. período 2010/02 (Original)")
               << QStringLiteral("( 50,00)") << QStringLiteral("1234568/02")
               << QStringLiteral("No paga en este formulario")
               << QStringLiteral("Costanera Sur s/n") << firmante;
    } else if (plantilla == QLatin1String("\\F_SELA.rpt")) {
        textos << QStringLiteral("6064") << QStringLiteral("Solo Pago") << QStringLiteral("250,00")
               << QStringLiteral("Muelle 3");
    } else if (plantilla == QLatin1String("\\f_multa.rpt")) {
        textos << QStringLiteral("Omisión") << QStringLiteral("1.523,45") << firmante;
    } else if (plantilla == QLatin1String("\\vp_liq.rpt")) {
        textos << QStringLiteral("Periodo: 2010-03 - Original") << QStringLiteral("600,00")
               << QStringLiteral("300,00") << QStringLiteral("( 500,00)")
               << QStringLiteral("2010/02") << QStringLiteral("Kiosco del Muelle");
    } else if (plantilla == QLatin1String("\\vp_liqE.rpt")) {
        textos << QStringLiteral("400,00") << QStringLiteral("250,00")
               << QStringLiteral("Kiosco del Muelle");
    } else if (plantilla.startsWith(QLatin1String("\\vp_dj"))) {
        // 5.370,30 is the total the formulas give, and enseñanza de idiomas is the exempt activity
        // among the determination rows.
        textos << QStringLiteral("1234567/01 - Casa central") << QStringLiteral("5.370,30")
               << QStringLiteral("Servicios de enseñanza de idiomas");
        if (plantilla == QLatin1String("\\vp_dj2.rpt")) {
            textos << QStringLiteral("Doble Tratamiento") << QStringLiteral("Por máquina");
        }
    } else if (plantilla == QLatin1String("\\vp_DJE.rpt")) {
        textos << QStringLiteral("Alojamiento - Radio céntrico") << QStringLiteral("247,00");
    } else if (plantilla == QLatin1String("\\vp_ret.rpt")) {
        textos << QStringLiteral("BANCO DE LA PROVINCIA") << QStringLiteral("500,00")
               << QStringLiteral("05/03/2010");
    }
    return textos;
}

void AgregarLocal(BaseDePrueba& base, long codDJ, const LocalLiquidable& l) {
    // Every row inserted below starts with this key: CUIT, declaration code and premises code.
    const QVariantList clave{base.sistema().Cuit(), qlonglong(codDJ), qlonglong(l.codigo)};
    // An empty description becomes "Local <code>".
    const QString descripcion =
        l.descripcion.isEmpty() ? QStringLiteral("Local %1").arg(l.codigo) : l.descripcion;
    // Text that does not parse as an amount, the empty text included, becomes a default Money.
    const auto monto = [](const QString& texto) {
        return QVariant::fromValue(Money::desdeTexto(texto).value_or(Money()));
    };
    // FechaBaja is the program's zero date, MarcaCentra and CantEmpleados are 0, and Radio is 1
    // only for SELA premises.
    base.base().ejecutar(
        Sentencia("INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal, NroCuenta, FechaAlta, FechaBaja, "
                  "MarcaCentra, CantEmpleados, MarcaSELA, Radio, Descripcion) "
                  "VALUES (?, ?, ?, ?, '2005-01-01', ?, 0, 0, ?, ?, ?)",
                  clave + QVariantList{l.cuenta, Convenciones::fechaCero(), l.sela, l.sela ? 1 : 0,
                                       descripcion}));
    // Each premises gets one principal activity, 471300, and the matching declared activity with
    // its income.
    base.base().ejecutar(Sentencia(
        "INSERT INTO EmpActividades (CUIT, CodDJ, CodLocal, CodActividad, CodActividad2, "
        "FechaInicio, MarcaPrincipal, Tratamiento) VALUES (?, ?, ?, '471300', 1, '2005-01-01', "
        "1, 1)",
        clave));
    base.base().ejecutar(
        Sentencia("INSERT INTO DJDeclaracionAct (CUIT, CodDJ, CodLocal, CodActividad, "
                  "CodActividad2, Ingreso, IngresoExento, CodAlicuota, Alicuota, CantUnidades, "
                  "CodMinTipo, CodMinPorUni, CodAlcanceSELA) "
                  "VALUES (?, ?, ?, '471300', 1, ?, 0, 1, 3, 0, 0, 0, ?)",
                  clave + QVariantList{monto(l.ingreso), l.sela ? 1 : 0}));
    base.base().ejecutar(Sentencia(
        "INSERT INTO DJDeclaracionLocal (CUIT, CodDJ, CodLocal, PagaMinimo, CodPublicidad, "
        "CodMesasYSillas) VALUES (?, ?, ?, ?, 1, 1)",
        clave + QVariantList{l.pagaMinimo}));
    // Only SELA premises get a row of payments on account.
    if (l.sela) {
        base.base().ejecutar(
            Sentencia("INSERT INTO DJDeclaracionLocalSELA (CUIT, CodDJ, CodLocal, "
                      "PagosACuenta) VALUES (?, ?, ?, ?)",
                      clave + QVariantList{monto(l.pagosACuenta)}));
    }
}

QString TextoPdf(const QString& pdf) {
    // simplified collapses the layout's runs of spaces and line breaks into single spaces, so
    // expected texts are matched against one long line.
    return QString::fromUtf8(ejecutar(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
        .simplified();
}

QString BarrasPdf(const QString& pdf) {
    // With -singlefile, pdftoppm writes one page to this name plus .png.
    const QString imagen = pdf + QStringLiteral("-pagina");
    ejecutar(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
              QStringLiteral("-singlefile"), pdf, imagen});
    if (!QFile::exists(imagen + QStringLiteral(".png"))) {
        return QStringLiteral("sin imagen de ") + pdf;
    }
    // zbarimg scans with every symbology disabled except interleaved 2 of 5 and prints only the
    // raw data.
    return QString::fromLatin1(
               ejecutar(QStringLiteral("zbarimg"),
                        {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                         QStringLiteral("-Si25.enable"), imagen + QStringLiteral(".png")}))
        .trimmed();
}

void FilasDeterminacion(BaseDatos& base, const QString& cuit, long codDJ, int n) {
    // Writes n determination rows under another declaration code, replacing what the report table
    // held.
    QVector<Fila> filas = filasDeterminacion(n);
    for (Fila& f : filas) {
        f.clave01 = codDJ;
    }
    escribir(base, cuit, filas);
}

}  // namespace EscenariosImpresion
