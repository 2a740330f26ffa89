#include "EscenariosImpresion.h"

#include "BaseDePrueba.h"
#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/Money.h"
#include "printing/ClsPrint.h"
#include "printing/TablaReporte.h"
#include "slips/ClsMagico.h"
#include "slips/LineaBarras.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QVector>

namespace EscenariosImpresion {
namespace {

constexpr long kCodDJ = 1;
const QString kNombre = QStringLiteral("Hostería O'Connor S.R.L.");
const QString kDomicilio = QStringLiteral("Av. O'Higgins 450 - Centro - Velmora (4650)");
const QString kVersion = QStringLiteral("Versión: 2.0.1");

struct Formula {
    QString nombre;
    QString valor;
    bool proteger = false;
};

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

QVariant importe(const QString& texto) {
    if (texto.isEmpty()) {
        return QVariant();
    }
    return Money::desdeTexto(texto)->aAlmacen();
}

void escribir(BaseDatos& base, const QString& cuit, const QVector<Fila>& filas) {
    QVector<FilaReporte> reporte;
    for (const Fila& f : filas) {
        FilaReporte r;
        r.Clave01 = f.clave01;
        r.Clave02 = f.clave02;
        r.Clave03 = f.clave03;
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
    Transaccion t(base);
    TablaReporte::Vaciar(base);
    TablaReporte(base, cuit).Agregar(reporte);
    t.confirmar();
}

QString periodoTrabajo() {
    return QStringLiteral("Periodo: 2010-03 - Original");
}

QVector<Formula> pie() {
    return {{QStringLiteral("Pie1"),
             QStringLiteral("El que suscribe Juan Carlos Pérez, CUIT Nro.: 20-12345678-6 en "
                            "carácter de Socio Gerente declara que los datos consignados en")},
            {QStringLiteral("Pie2"),
             QStringLiteral("este formulario son correctos y completos, y que esta declaración "
                            "se ha realizado utilizando el software/aplicativo aprobado y ")},
            {QStringLiteral("Pie3"),
             QStringLiteral("entregado por la Mun.Velmora / ZERT, sin omitir ni falsear dato "
                            "alguno que deba contener siendo fiel expresión de la verdad")},
            {QStringLiteral("Lugar"),
             QStringLiteral("Lugar y Fecha: ") + QString(110, QLatin1Char('.')) +
                 QStringLiteral(" Firma: ") + QString(120, QLatin1Char('.'))}};
}

// The verification code and the bar-code line of the three slips.
struct Pago {
    QString magico;
    LineaBarras linea;
};

QString codigo(const QString& cuit, const char* monto, const QDate& fecha, long formulario) {
    return ClsMagico().Magico_App(cuit, Money::desdeTexto(QString::fromLatin1(monto))->aDouble(),
                                  ClsMagico::PeriodoDeclaracion(2010, 3), 0, fecha, formulario,
                                  true);
}

Pago pago(const QString& plantilla, const QString& cuit) {
    Pago p;
    if (plantilla == QLatin1String("\\F_VORT.rpt")) {
        p.magico = codigo(cuit, "4234.80", QDate(2010, 4, 15), 6050);
        p.linea = LineaBarrasDeclaracion(6050, p.magico);
    } else if (plantilla == QLatin1String("\\F_SELA.rpt")) {
        p.magico = codigo(cuit, "251.12", QDate(2010, 5, 20), 6056);
        p.linea =
            LineaBarrasSoloPago(6064, cuit, 2010, 3, QStringLiteral("1234567/01"),
                                *Money::desdeTexto(QStringLiteral("247.00")),
                                *Money::desdeTexto(QStringLiteral("4.12")), QDate(2010, 5, 20));
    } else if (plantilla == QLatin1String("\\f_multa.rpt")) {
        p.magico = codigo(cuit, "1523.45", QDate(2010, 3, 25), 6053);
        p.linea = LineaBarrasMulta(6053, cuit, 2, QStringLiteral("12345"),
                                   *Money::desdeTexto(QStringLiteral("1500")),
                                   *Money::desdeTexto(QStringLiteral("23.45")), QDate(2010, 3, 25));
    }
    return p;
}

QVector<Formula> formulasDelVolante(const QString& plantilla, const QString& cuit) {
    const Pago p = pago(plantilla, cuit);
    return {{QStringLiteral("NroMagico"), p.magico},
            {QStringLiteral("Barras"), NumeroBarras(p.linea.digitos), true},
            {QStringLiteral("nBarras"), p.linea.legible},
            {QStringLiteral("Domicilio"), kDomicilio, true},
            {QStringLiteral("CuitKalp"), cuit},
            {QStringLiteral("NombreRazonSocial "), kNombre},
            {QStringLiteral("Version"), kVersion}};
}

QVector<Fila> filasFormulario(const QString& plantilla) {
    const QString dom1 = kDomicilio;
    const QString dom2 = QStringLiteral("Costanera Sur s/n - Muelle - Velmora (4650)");
    if (plantilla == QLatin1String("\\F_SELA.rpt")) {
        return {{kCodDJ,
                 1,
                 1,
                 {"1234567/01", "552100", "125.000,00", "2,0000", "250,00", "150,00", "250,00"},
                 {"250"},
                 {}},
                {kCodDJ,
                 1,
                 1,
                 {"1234567/01", "552110", "48.500,00", "2,0000", "97,00", "80,00", "97,00"},
                 {"97"},
                 {}},
                {kCodDJ,
                 2,
                 1,
                 {"1234567/01", "347,00", "", "", "", "100,00", "247,00", dom1},
                 {"247"},
                 {}}};
    }
    return {{kCodDJ,
             1,
             1,
             {"1234567/01", "552100", "125.000,00", "25,0000", "3.125,00", "180,00", "3.125,00"},
             {"3125"},
             {}},
            {kCodDJ,
             1,
             1,
             {"1234567/01", "552110", "48.500,00", "30,0000", "1.455,00", "120,00", "1.455,00"},
             {"1455"},
             {}},
            {kCodDJ,
             2,
             1,
             {"1234567/01", "4.580,00", "350,00", "229,00", "45,80", "0,00", "4.854,80", dom1},
             {"4854.80"},
             {}},
            {kCodDJ,
             1,
             2,
             {"1234568/02", "523110", "2", "Por unidad", "0,00", "240,00", "240,00"},
             {"240"},
             {}},
            {kCodDJ,
             3,
             2,
             {"1234568/02", "240,00", "350,00", "0,00", "0,00", "0,00", "350,00", dom2},
             {"350"},
             {}}};
}

QVector<Fila> filasLiquidacion() {
    return {
        {kCodDJ, 1, 1, {"1234567/01", "Casa central", "X", " "}, {"4854.80", "4854.80", "0"}, {}},
        {kCodDJ, 1, 2, {"1234568/02", "Kiosco del Muelle", " ", "X"}, {"350", "0", "350"}, {}},
        {kCodDJ,
         1,
         3,
         {"1234569/03", "Parador Playa Norte", "X", " "},
         {"1210.40", "1210.40", "0"},
         {}}};
}

// One row of the determination working paper: S07 code, S01 description, S02 treatment,
// S03 minimum type, S04 unit; C01 base ... C09 exempt base; D01 rate.
Fila filaDeterminacion(int i) {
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
    static const QVector<double> alicuotas = {25, 30, 0, 0, 30};
    const int k = i % actividades.size();
    const QStringList& a = actividades[k];
    Fila f;
    f.clave02 = 1;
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

QVector<Formula> formulasDe(const QString& plantilla, BaseDePrueba& base) {
    const QString cuit = base.sistema().Cuit();
    const QVector<Formula> encabezado = {{QStringLiteral("CuitKalp"), cuit},
                                         {QStringLiteral("DJ"), periodoTrabajo()},
                                         {QStringLiteral("NombreRazonSocial "), kNombre}};
    if (plantilla == QLatin1String("\\F_VORT.rpt")) {
        return QVector<Formula>{{"NroFormulario", "6050"},
                                {"TipoForm", "Presentación y Pago"},
                                {"DJ", "03-2010"},
                                {"Secuencia", "Original"},
                                {"FechaVto", "15/04/2010"},
                                {"FechaPago", "15/04/2010"},
                                {"Derecho", "4.854,80"},
                                {"FavorContribuyente", "0,00"},
                                {"FavorRentas", "4.234,80"},
                                {"Interes", "0,00"},
                                {"TotalAdeudado", "4.234,80"},
                                {"Retenciones", "( 500,00)"},
                                {"RetPeriodo", "2010/02"},
                                {"RetImporte", "( 120,00)"},
                                {"RetSecuencia", "Original"}} +
               formulasDelVolante(plantilla, cuit) + pie();
    }
    if (plantilla == QLatin1String("\\F_SELA.rpt")) {
        return QVector<Formula>{{"NroFormulario", "6064"},
                                {"TipoForm", "Solo Pago"},
                                {"DJ", "03-2010"},
                                {"Secuencia", "Original"},
                                {"FechaVto", "15/04/2010"},
                                {"FechaPago", "20/05/2010"},
                                {"Derecho", "247,00"},
                                {"FavorRentas", "247,00"},
                                {"Interes", "4,12"},
                                {"TotalAdeudado", "251,12"},
                                {"Pie1", ""},
                                {"Pie2", ""},
                                {"Pie3", ""},
                                {"Lugar", ""}} +
               formulasDelVolante(plantilla, cuit);
    }
    if (plantilla == QLatin1String("\\f_multa.rpt")) {
        return QVector<Formula>{{"NroCuenta", "1234567-01"}, {"Tributo", "VoRT"},
                                {"TipoMulta", "Omisión"},    {"Periodo", "03 - 2010"},
                                {"Referencia", "12345"},     {"FechaVto", "10/03/2010"},
                                {"FechaPago", "25/03/2010"}, {"ImporteMulta", "1.500,00"},
                                {"ImporteInteres", "23,45"}, {"ImporteTotal", "1.523,45"},
                                {"TiempoTrans", "15 días"},  {"TasaInteres", "0,015633"},
                                {"NroFormulario", "6053"}} +
               formulasDelVolante(plantilla, cuit) + pie();
    }
    if (plantilla == QLatin1String("\\vp_liq.rpt") || plantilla == QLatin1String("\\vp_liqE.rpt")) {
        const bool general = plantilla == QLatin1String("\\vp_liq.rpt");
        return encabezado + QVector<Formula>{{"Derecho", "6.065,20"},
                                             {"Retenciones", general ? "( 500,00)" : ""},
                                             {"FavorContribuyente", general ? "0,00" : ""},
                                             {"FavorRentas", general ? "5.445,20" : ""},
                                             {"RetPeriodo", general ? "2010/02" : ""},
                                             {"RetImporte", general ? "120,00" : ""},
                                             {"RetSecuencia", general ? "Original" : ""}};
    }
    if (plantilla == QLatin1String("\\vp_dj.rpt") || plantilla == QLatin1String("\\vp_dj2.rpt")) {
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
    if (plantilla.startsWith(QLatin1String("\\vp_dj"), Qt::CaseInsensitive)) {
        return QStringLiteral("Determinación del Derecho");
    }
    if (plantilla == QLatin1String("\\vp_ret.rpt")) {
        return QStringLiteral("Retenciones y Percepciones");
    }
    return QStringLiteral("Liquidación del Derecho");
}

QString Nombre(const QString& plantilla) {
    return plantilla.mid(1);
}

void Preparar(BaseDePrueba& base, ClsPrint& print, const QString& plantilla,
              const QString& carpetaPrograma, int destino) {
    if (base.sistema().CodDJ != kCodDJ) {
        base.crearDeclaracion(kCodDJ, 2010, 3);
    }
    const QString cuit = base.sistema().Cuit();
    QString seleccion;
    if (plantilla == QLatin1String("\\F_VORT.rpt") || plantilla == QLatin1String("\\F_SELA.rpt")) {
        escribir(base.base(), cuit, filasFormulario(plantilla));
    } else if (plantilla == QLatin1String("\\vp_liq.rpt") ||
               plantilla == QLatin1String("\\vp_liqE.rpt")) {
        escribir(base.base(), cuit, filasLiquidacion());
    } else if (plantilla.startsWith(QLatin1String("\\vp_dj"))) {
        escribir(base.base(), cuit, filasDeterminacion(5));
    } else if (plantilla == QLatin1String("\\vp_DJE.rpt")) {
        escribir(base.base(), cuit, filasDeterminacionSela());
    } else if (plantilla == QLatin1String("\\vp_ret.rpt")) {
        retenciones(base.base(), cuit);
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

QString DigitosBarras(const QString& plantilla) {
    return pago(plantilla, QString::fromLatin1(BaseDePrueba::kCuit)).linea.digitos;
}

QStringList TextosEsperados(const QString& plantilla) {
    QStringList textos = {QStringLiteral("Hostería O'Connor S.R.L.")};
    if (plantilla.startsWith(QLatin1String("\\F_")) ||
        plantilla == QLatin1String("\\f_multa.rpt")) {
        textos << QStringLiteral("TALÓN PARA EL BANCO") << QStringLiteral("Av. O'Higgins 450")
               << pago(plantilla, QString::fromLatin1(BaseDePrueba::kCuit)).linea.legible;
    }
    if (plantilla == QLatin1String("\\F_VORT.rpt")) {
        textos << QStringLiteral("6050") << QStringLiteral("Presentación y Pago")
               << QStringLiteral("4.234,80") << QStringLiteral("1234568/02")
               << QStringLiteral("No paga en este formulario");
    } else if (plantilla == QLatin1String("\\F_SELA.rpt")) {
        textos << QStringLiteral("6064") << QStringLiteral("Solo Pago") << QStringLiteral("251,12");
    } else if (plantilla == QLatin1String("\\f_multa.rpt")) {
        textos << QStringLiteral("Omisión") << QStringLiteral("1.523,45");
    } else if (plantilla == QLatin1String("\\vp_liq.rpt")) {
        textos << QStringLiteral("Periodo: 2010-03 - Original") << QStringLiteral("6.415,20")
               << QStringLiteral("5.445,20");
    } else if (plantilla == QLatin1String("\\vp_liqE.rpt")) {
        textos << QStringLiteral("6.065,20") << QStringLiteral("Parador Playa Norte");
    } else if (plantilla.startsWith(QLatin1String("\\vp_dj"))) {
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

QString TextoPdf(const QString& pdf) {
    return QString::fromUtf8(ejecutar(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
        .simplified();
}

QString BarrasPdf(const QString& pdf) {
    const QString imagen = pdf + QStringLiteral("-pagina");
    ejecutar(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
              QStringLiteral("-singlefile"), pdf, imagen});
    if (!QFile::exists(imagen + QStringLiteral(".png"))) {
        return QStringLiteral("sin imagen de ") + pdf;
    }
    return QString::fromLatin1(
               ejecutar(QStringLiteral("zbarimg"),
                        {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                         QStringLiteral("-Si25.enable"), imagen + QStringLiteral(".png")}))
        .trimmed();
}

void FilasDeterminacion(BaseDatos& base, const QString& cuit, long codDJ, int n) {
    QVector<Fila> filas = filasDeterminacion(n);
    for (Fila& f : filas) {
        f.clave01 = codDJ;
    }
    escribir(base, cuit, filas);
}

}  // namespace EscenariosImpresion
