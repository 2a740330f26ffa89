/*
 * Tests ImportacionRetenciones, which reads a CSV file of withholding and perception certificates
 * and adds them for declaration 1 through Registros under the rules of ReglasRetenciones. It also
 * tests the helpers: ArchivoCsv, which decodes and splits the file, and the parsers for amounts
 * and kinds. init builds a fresh database with a taxpayer whose CUIT passes the check, an
 * inscription date and declaration 1. It then builds reglas_ and registros_ on it in that order,
 * and cleanup destroys them in reverse before the database. The tests show that one refused line
 * keeps every line out and leaves a p_->contenido() snapshot unchanged. Refused lines are reported
 * by their line number in the file.
 */
#include "BaseDePrueba.h"
#include "base/almacen/ErrorBase.h"
#include "base/registros/Registros.h"
#include "base/valores/Convenciones.h"
#include "deductions/ArchivoCsv.h"
#include "deductions/ImportacionRetenciones.h"
#include "deductions/ReglasRetenciones.h"

#include <QtTest>

namespace {

// A taxpayer whose CUIT passes the check, so that a certificate of its own is told as such.
const QString kCuitContribuyente = QStringLiteral("30712345671");
// Six-column title line that archivo always puts first, because a file starting with data is
// refused.
const QString kEncabezado = QStringLiteral("Tipo;CUIT;Denominación;Constancia;Fecha;Importe");
// Two lines that pass every rule. Placing them before a bad line shows that good lines are held
// back too; the second writes the CUIT without dashes.
const QStringList kBuenas{
    QStringLiteral("R;30-50000109-3;Distribuidora Norte;0001-1;05/11/2026;100,00"),
    QStringLiteral("P;30546671166;Tarjetas Regionales;0002-2;06/11/2026;50,25")};

QByteArray archivo(const QStringList& lineas) {
    return (QStringList{kEncabezado} + lineas).join(QLatin1Char('\n')).toUtf8();
}

// An unreadable file yields an empty array, which the data function checks for.
QByteArray leerArchivo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TstImportacion : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;
    std::unique_ptr<ReglasRetenciones> reglas_;
    std::unique_ptr<Registros> registros_;

    // A new importer is built for each call on the shared reglas_ and registros_, so numbering and
    // earlier certificates carry over within a test.
    ResultadoImportacion importar(const QByteArray& contenido) {
        return ImportacionRetenciones(*reglas_, *registros_).importar(contenido);
    }

    // Every certificate of the declaration: kind, agent, name, number, date, amount.
    QStringList guardadas() {
        // Amounts come back in ten-thousandths: 1.250,50 is stored as 12505000.
        return p_->filas(
            Sentencia("SELECT CodRetencion, Tipo, AgenteCuit, AgenteDenom, NroConstancia, Fecha, "
                      "Importe FROM DedRetenciones WHERE CodDJ = 1 ORDER BY CodRetencion"));
    }

  private slots:
    void initTestCase() { Convenciones::instalar(); }
    void init() {
        p_ = std::make_unique<BaseDePrueba>(kCuitContribuyente);
        // Inscription date that bounds certificate dates from below: a date before it is refused,
        // and one equal to it is accepted.
        p_->base().ejecutar(
            Sentencia("INSERT INTO EmpGenerales (CUIT, CodDJ, FechaInscripcion) VALUES (?, 1, ?)",
                      {p_->sistema().Cuit(), QDate(2026, 11, 3)}));
        // Declaration 1 for the period whose last day bounds certificate dates from above.
        p_->crearDeclaracion(1, 2026, 11);
        reglas_ = std::make_unique<ReglasRetenciones>(p_->sistema());
        // Registros takes the rules' description, so reglas_ must be built first.
        registros_ = std::make_unique<Registros>(p_->sistema(), reglas_->descripcion());
    }
    void cleanup() {
        registros_.reset();
        reglas_.reset();
        p_.reset();
    }

    // The sample file of the documentation goes in as it is.
    void ejemploDeLaDocumentacion() {
        const ResultadoImportacion r =
            importar(leerArchivo(QStringLiteral(VORT_FUENTE "/docs/retenciones-ejemplo.csv")));
        QCOMPARE(r.error, QString());
        QVERIFY(r.rechazadas.isEmpty());
        QCOMPARE(r.agregadas, 4);
        QCOMPARE(guardadas(),
                 (QStringList{
                     "1|2|30-50000109-3|DISTRIBUIDORA NORTE S.A.|0001-00004512|2026-11-05|12505000",
                     "2|2|30-54667116-6|SUPERMERCADOS DEL VALLE S.R.L.|0003-00000871|2026-11-12|"
                     "3840000",
                     "3|1|30-70862491-4|TARJETAS REGIONALES S.A.|2026-1187|2026-11-20|973500",
                     "4|1|33-71000001-3|COOPERATIVA ELÉCTRICA DE VELMORA LTDA.|000045|2026-11-30|"
                     "120000000"}));
        // The total is the sum of the four amounts: 12505000 + 3840000 + 973500 + 120000000 =
        // 137318500 ten-thousandths, shown as 13.731,85.
        QCOMPARE(reglas_->total().mostrar(), QStringLiteral("13.731,85"));
        // Four numbers were taken, so the next one to hand out is 5.
        QCOMPARE(p_->sistema().DevolverMaximo(QStringLiteral("DedRetenciones"), false), 5L);
    }

    // The same certificates saved in Windows-1252 and in UTF-8, with and without the mark,
    // with either separator, are read alike.
    void codificacionesYSeparadores_data() {
        QTest::addColumn<QByteArray>("contenido");
        // The file on disk is in Windows-1252. It is decoded once and re-encoded as UTF-8 for the
        // other rows, so every row carries the same text.
        const QByteArray ansi =
            leerArchivo(QStringLiteral(VORT_FUENTE "/tests/deductions/"
                                                   "retenciones-windows1252.csv"));
        QVERIFY(!ansi.isEmpty());
        const QString texto = ArchivoCsv::decodificar(ansi);
        QTest::newRow("Windows-1252, comas") << ansi;
        QTest::newRow("UTF-8, comas") << texto.toUtf8();
        // The three bytes are the UTF-8 byte order mark, which must be skipped rather than read
        // into the first title.
        QTest::newRow("UTF-8 con marca, comas") << QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
        // Semicolon-separated text that gives the same certificates as the file, with a year-first
        // date and a dashed CUIT.
        QTest::newRow("UTF-8, punto y coma")
            << QStringLiteral(
                   "Tipo;CUIT;Denominación;Constancia;Fecha;Importe\n"
                   "R;30500001093;Cooperativa Eléctrica de Velmora;0002-00001234;"
                   "03/11/2026;1.234,56\n"
                   "P;30-54667116-6;Ñandú Servicios, S.R.L.;7788;2026-11-15;45,10")
                   .toUtf8();
    }
    void codificacionesYSeparadores() {
        QFETCH(QByteArray, contenido);
        const ResultadoImportacion r = importar(contenido);
        QCOMPARE(r.error, QString());
        QVERIFY(r.rechazadas.isEmpty());
        // Names are stored in upper case and CUITs with dashes, whatever form the file used.
        QCOMPARE(guardadas(),
                 (QStringList{"1|2|30-50000109-3|COOPERATIVA ELÉCTRICA DE VELMORA|0002-00001234|"
                              "2026-11-03|12345600",
                              "2|1|30-54667116-6|ÑANDÚ SERVICIOS, S.R.L.|7788|2026-11-15|451000"}));
    }

    // One bad line keeps the whole file out and is named with the screen's message.
    void unaLineaMala_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("CUIT vacío") << "R;;Agente;15;10/11/2026;1,00"
                                    << "Debe ingresar el CUIT";
        QTest::newRow("CUIT con dígito errado") << "R;30-50000109-4;Agente;15;10/11/2026;1,00"
                                                << "El CUIT no es válido";
        // The taxpayer's own CUIT is recognized even when written with dashes.
        QTest::newRow("CUIT del contribuyente")
            << "R;30-71234567-1;Agente;15;10/11/2026;1,00"
            << "El Cuit no puede ser igual al del contribuyente que está presentando";
        QTest::newRow("sin denominación") << "R;30500001093; ;15;10/11/2026;1,00"
                                          << "Debe ingresar la denominación del agente";
        QTest::newRow("fecha imposible") << "R;30500001093;Agente;15;31/02/2026;1,00"
                                         << "Debe ingresar la fecha";
        QTest::newRow("constancia sin número") << "R;30500001093;Agente;A-15;10/11/2026;1,00"
                                               << "Debe ingresar el número de constancia";
        QTest::newRow("importe vacío") << "R;30500001093;Agente;15;10/11/2026;"
                                       << "Debe ingresar el importe de la retención";
        QTest::newRow("importe cero") << "R;30500001093;Agente;15;10/11/2026;0,00"
                                      << "Debe ingresar el importe de la retención";
        QTest::newRow("importe no numérico") << "R;30500001093;Agente;15;10/11/2026;diez"
                                             << "Debe ingresar el importe de la retención";
        QTest::newRow("antes de la inscripción")
            << "R;30500001093;Agente;15;02/11/2026;1,00"
            << "La fecha debe ser mayor a la fecha de inscripción";
        QTest::newRow("después del período") << "P;30500001093;Agente;15;01/12/2026;1,00"
                                             << "La fecha no debe ser mayor al periodo que declara";
        QTest::newRow("tipo desconocido") << "X;30500001093;Agente;15;10/11/2026;1,00"
                                          << "El tipo debe ser Retención (R) o Percepción (P).";
        QTest::newRow("importe negativo") << "R;30500001093;Agente;15;10/11/2026;-1,00"
                                          << "El importe no puede ser negativo.";
        // A single point followed by three digits is read as a decimal point, so this is refused
        // even though several points are read as thousands separators in importes.
        QTest::newRow("tres decimales") << "R;30500001093;Agente;15;10/11/2026;1.234"
                                        << "El importe no puede tener más de dos decimales.";
        QTest::newRow("importe enorme") << "R;30500001093;Agente;15;10/11/2026;100000000000000,00"
                                        << "El importe supera el máximo permitido.";
        QTest::newRow("columna de menos") << "R;30500001093;Agente;15;10/11/2026"
                                          << "La línea debe tener 6 columnas y tiene 5.";
        QTest::newRow("columna de más") << "R;30500001093;Agente;15;10/11/2026;1,00;x"
                                        << "La línea debe tener 6 columnas y tiene 7.";
        QTest::newRow("denominación larga")
            << "R;30500001093;" + QString(41, QLatin1Char('a')) + ";15;10/11/2026;1,00"
            << "La denominación tiene más de 40 caracteres.";
        QTest::newRow("constancia larga")
            << "R;30500001093;Agente;" + QString(21, QLatin1Char('1')) + ";10/11/2026;1,00"
            << "El número de constancia tiene más de 20 caracteres.";
    }
    void unaLineaMala() {
        QFETCH(QString, linea);
        QFETCH(QString, mensaje);
        const QString antes = p_->contenido();
        const ResultadoImportacion r = importar(archivo(kBuenas + QStringList{linea}));
        QCOMPARE(r.error, QString());
        QCOMPARE(r.agregadas, 0);
        QCOMPARE(r.rechazadas.size(), 1);
        QCOMPARE(r.rechazadas.first().numero, 4);
        QCOMPARE(r.rechazadas.first().mensaje, mensaje);
        // Nothing is written, not even the two good lines.
        QCOMPARE(p_->contenido(), antes);
    }

    // The edges the refused lines stand beside: the inscription date and the period's last
    // day pass, and so do empty cells a spreadsheet leaves after the last column.
    void limitesAceptados() {
        const ResultadoImportacion r =
            importar(archivo({QStringLiteral("R;30500001093;Agente;15;03/11/2026;1,00"),
                              QStringLiteral("R;30500001093;Agente;16;30/11/2026;1,00;;"),
                              QStringLiteral(";;;;;"), QString(),
                              QStringLiteral("Percepcion;30500001093;a\"b;17;"
                                             "30/11/2026;1")}));
        QVERIFY(r.rechazadas.isEmpty());
        QCOMPARE(r.agregadas, 3);
        // The last certificate stores a"b as A B, and its amount of 1 becomes 10000
        // ten-thousandths.
        QCOMPARE(guardadas().last(), QStringLiteral("3|1|30-50000109-3|A B|17|2026-11-30|10000"));
    }

    // Every refused line is listed, in order, with the number of its line in the file.
    void variasLineasMalas() {
        const ResultadoImportacion r = importar(
            archivo({QStringLiteral("R;30500001093;Agente;15;31/12/2026;1,00"), kBuenas[0],
                     QStringLiteral("R;30500001093;Agente;\"1\n2\";10/11/2026;0"), kBuenas[1]}));
        QCOMPARE(r.rechazadas.size(), 2);
        QCOMPARE(r.rechazadas[0].numero, 2);
        QCOMPARE(r.rechazadas[0].mensaje,
                 QStringLiteral("La fecha no debe ser mayor al periodo que declara"));
        QCOMPARE(r.rechazadas[1].numero, 4);
        QCOMPARE(r.rechazadas[1].mensaje,
                 QStringLiteral("Debe ingresar el importe de la retención"));
        // The good lines are not stored either.
        QVERIFY(guardadas().isEmpty());
    }

    // A certificate is the same when its number, date, agent and kind are: within the file
    // and against those already kept, whichever way the agent's CUIT was written.
    void repetidos_data() {
        // repetida is the line number expected to be refused as a duplicate, or 0 when every line
        // must be added.
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<int>("repetida");
        QTest::newRow("dentro del archivo")
            << QStringList{kBuenas[0], kBuenas[1],
                           QStringLiteral("R;30500001093;Otro nombre;0001-1;05/11/2026;7,00")}
            << 4;
        QTest::newRow("con lo ya cargado")
            << QStringList{QStringLiteral("R;30500001093;Agente;0009;07/11/2026;7,00")} << 2;
        QTest::newRow("solo cambia el tipo")
            << QStringList{kBuenas[0],
                           QStringLiteral("P;30500001093;Distribuidora;0001-1;05/11/2026;7,00")}
            << 0;
        QTest::newRow("solo cambia la fecha")
            << QStringList{QStringLiteral("R;30500001093;Agente;0009;08/11/2026;7,00")} << 0;
    }
    void repetidos() {
        QFETCH(QStringList, lineas);
        QFETCH(int, repetida);
        // A certificate already kept before the import: kind 2, the agent's CUIT undashed, number
        // 0009, amount 7.
        registros_->agregar(
            {{QStringLiteral("Tipo"), 2},
             {QStringLiteral("AgenteCuit"), QStringLiteral("30500001093")},
             {QStringLiteral("AgenteDenom"), QStringLiteral("AGENTE")},
             {QStringLiteral("NroConstancia"), QStringLiteral("0009")},
             {QStringLiteral("Fecha"), QDate(2026, 11, 7)},
             {QStringLiteral("Importe"), QVariant::fromValue(Money::desdeEntero(7))}});
        const ResultadoImportacion r = importar(archivo(lineas));
        if (repetida == 0) {
            QVERIFY(r.rechazadas.isEmpty());
            // With no duplicate, every file line is added to the one already kept.
            QCOMPARE(guardadas().size(), 1 + lineas.size());
        } else {
            QCOMPARE(r.rechazadas.size(), 1);
            QCOMPARE(r.rechazadas.first().numero, repetida);
            QCOMPARE(r.rechazadas.first().mensaje,
                     QStringLiteral("El Comprobante ya fue ingresado"));
            // The duplicate keeps the whole file out, leaving only the certificate added first.
            QCOMPARE(guardadas().size(), 1);
        }
    }

    void archivosQueNoSeLeen_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("error");
        QTest::newRow("vacío") << QByteArray() << "El archivo no tiene comprobantes para importar.";
        // A title line followed only by a line break counts as empty.
        QTest::newRow("solo títulos") << kEncabezado.toUtf8() + "\r\n"
                                      << "El archivo no tiene comprobantes para importar.";
        // Without the title line, the first data line is taken as titles and the whole file is
        // refused.
        QTest::newRow("sin títulos")
            << (kBuenas.join(QLatin1Char('\n'))).toUtf8()
            << "La primera línea del archivo debe tener los títulos de las columnas: Tipo, CUIT, "
               "Denominación, Nro de Constancia, Fecha e Importe.";
    }
    void archivosQueNoSeLeen() {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, error);
        const ResultadoImportacion r = importar(contenido);
        QCOMPARE(r.error, error);
        QCOMPARE(r.agregadas, 0);
        QVERIFY(guardadas().isEmpty());
    }

    void archivoInexistente() {
        // A missing file is reported through error rather than thrown.
        const ResultadoImportacion r = ImportacionRetenciones(*reglas_, *registros_)
                                           .importarArchivo(p_->carpeta() + "/no-esta.csv");
        QVERIFY(r.error.startsWith(QStringLiteral("No se pudo leer el archivo «")));
        QVERIFY(guardadas().isEmpty());
    }

    // A failure while adding leaves nothing behind, numbers included.
    void falloAlGuardarNoDejaNada() {
        // Takes number 1 beforehand, so the DedRetenciones numerator reads 2.
        registros_->agregar({{QStringLiteral("NroConstancia"), QStringLiteral("previa")}});
        // 502500 is the second good line's 50,25 in ten-thousandths, so the first line is inserted
        // before the trigger aborts. The rollback must then remove it.
        p_->base().ejecutar(
            Sentencia("CREATE TEMP TRIGGER falla BEFORE INSERT ON DedRetenciones WHEN "
                      "NEW.Importe = 502500 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        const QString antes = p_->contenido();
        QVERIFY_THROWS_EXCEPTION(ErrorBase, importar(archivo(kBuenas)));
        QCOMPARE(p_->contenido(), antes);
        // The number taken for the undone line is given back, so the numerator still reads 2.
        QCOMPARE(p_->sistema().DevolverMaximo(QStringLiteral("DedRetenciones"), false), 2L);
    }

    void importes_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qlonglong>("diezmilesimos");  // -1: not an amount
        // Both separator conventions give the same amount, and surrounding spaces are ignored.
        QTest::newRow("coma decimal y punto de miles") << "1.250,50" << 12505000LL;
        QTest::newRow("punto decimal y coma de miles") << "1,250.50" << 12505000LL;
        QTest::newRow("solo coma") << "1250,5" << 12505000LL;
        QTest::newRow("solo punto") << " 1250.5 " << 12505000LL;
        QTest::newRow("varios puntos de miles") << "1.234.567" << 12345670000LL;
        QTest::newRow("varias comas de miles") << "1,234,567" << 12345670000LL;
        QTest::newRow("entero") << "15" << 150000LL;
        QTest::newRow("texto") << "diez" << -1LL;
        QTest::newRow("vacío") << "" << -1LL;
    }
    void importes() {
        QFETCH(QString, texto);
        QFETCH(qlonglong, diezmilesimos);
        // importeDe returns no value for text that is not a number, including empty text.
        const std::optional<Money> m = ImportacionRetenciones::importeDe(texto);
        QCOMPARE(m.has_value(), diezmilesimos >= 0);
        if (m) {
            QCOMPARE(m->diezmilesimos(), diezmilesimos);
        }
    }

    void tipos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        // Case and accents are ignored, and the digits 2 and 1 are accepted as the kind codes
        // themselves.
        for (const char* r : {"R", "r", "Retención", "RETENCION", "2"}) {
            QTest::newRow(r) << QString::fromUtf8(r) << 2;
        }
        for (const char* p : {"P", "percepción", "Percepcion", "1"}) {
            QTest::newRow(p) << QString::fromUtf8(p) << 1;
        }
        // A longer word than the kind's name is not accepted and yields 0.
        QTest::newRow("otro") << "Retenciones" << 0;
    }
    void tipos() {
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        QCOMPARE(ImportacionRetenciones::tipoDe(texto), long(tipo));
    }

    // Quoted fields keep separators, doubled quotes and line breaks; each record knows the
    // line of the file it starts on; blank lines are left out.
    void lineasDelArchivo() {
        const QVector<ArchivoCsv::Linea> l = ArchivoCsv::leer(
            QStringLiteral("a,b\r\n\r\n\"x,1\",\"di \"\"jo\"\"\"\r\n\"dos\nlineas\",z\n,\nfin,"));
        QCOMPARE(l.size(), 4);
        QCOMPARE(l[0].numero, 1);
        QCOMPARE(l[1].numero, 3);
        QCOMPARE(l[1].campos, (QStringList{"x,1", "di \"jo\""}));
        QCOMPARE(l[2].numero, 4);
        QCOMPARE(l[2].campos, (QStringList{"dos\nlineas", "z"}));
        QCOMPARE(l[3].numero, 7);
        QCOMPARE(l[3].campos, (QStringList{"fin", ""}));
        // The separator is the first line's.
        QCOMPARE(ArchivoCsv::leer(QStringLiteral("a;b\n1,5;2")).last().campos,
                 (QStringList{"1,5", "2"}));
    }

    void windows1252() {
        // Bytes that are not valid UTF-8 are read as Windows-1252, while valid UTF-8 is kept as
        // UTF-8, as the second comparison shows.
        QCOMPARE(ArchivoCsv::decodificar(QByteArray("\x80 \x93\xD1\x94 \xE9")),
                 QStringLiteral("€ “Ñ” é"));
        QCOMPARE(ArchivoCsv::decodificar(QByteArray("\xC3\x91"
                                                    "and\xC3\xBA")),
                 QStringLiteral("Ñandú"));
    }
};

// Runs the tests under a full application object.
QTEST_MAIN(TstImportacion)
#include "tst_importacion.moc"
