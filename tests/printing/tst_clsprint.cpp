/*
 * Tests ClsPrint end to end against a BaseDePrueba fixture. Each case builds a ClsPrint on the
 * fixture's database and message sink and calls Inicializar with a template path, a selection
 * formula, the data and system paths, a title and a destination. It then calls Preparar, which
 * returns the laid-out DocumentoReporte or throws ErrorImpresion, or Imprimir, which returns false
 * and posts a message box on failure. While a SalidaGrabadora lives it stands in for the global
 * output, so preview and printer jobs are kept instead of shown. The clock is fixed once, so texts
 * taken from it do not change between runs.
 */
#include "BaseDePrueba.h"
#include "EscenariosImpresion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "printing/ClsPrint.h"
#include "printing/ErrorImpresion.h"
#include "printing/SalidaImpresion.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Program folder from the build macro; templates are named relative to it with a leading "\", as
// the program passes them.
const QString kPrograma = QStringLiteral(VORT_PROGRAMA);

// Keeps the jobs instead of showing them.
class SalidaGrabadora : public SalidaImpresion {
  public:
    // Registers itself on construction and clears the registration on destruction, so only
    // Imprimir calls made while an instance lives reach the two vectors.
    SalidaGrabadora() { usarSalidaImpresion(this); }
    ~SalidaGrabadora() override { usarSalidaImpresion(nullptr); }
    // The message box argument is ignored, so a job is recorded without any dialog.
    void VistaPrevia(const TrabajoImpresion& trabajo, clsMsgBox&) override { vistas << trabajo; }
    void Imprimir(const TrabajoImpresion& trabajo, clsMsgBox&) override { impresas << trabajo; }
    QVector<TrabajoImpresion> vistas;
    QVector<TrabajoImpresion> impresas;
};

// QVERIFY here records the failure and returns from this helper only; the calling test goes on.
void escribirPlantilla(const QString& ruta, const QString& texto) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

// Collects the text of every trace on every page in page order, without filtering by trace type.
QStringList textosDe(const DocumentoReporte& doc) {
    QStringList t;
    for (const PaginaReporte& p : doc.paginas) {
        for (const Trazo& z : p.trazos) {
            t << z.texto;
        }
    }
    return t;
}

}  // namespace

class TstClsPrint : public QObject {
    Q_OBJECT
  private slots:
    // Installed once for every case, so numbers and dates format the same way and texts taken from
    // the clock stay fixed.
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2010, 4, 15), QTime(10, 0)));
    }

    // The name comes as the program gives it, folder and "\" included; the template is
    // found in the "reports" folder, whatever the case of its name.
    void plantillaEncontrada_data() {
        // The rows differ only in letter case; both must resolve to the file's actual lowercase
        // name under reports.
        QTest::addColumn<QString>("nombre");
        QTest::newRow("como se nombra") << "\\vp_liqE.rpt";
        QTest::newRow("otras mayusculas") << "\\VP_LIQE.RPT";
    }
    void plantillaEncontrada() {
        QFETCH(QString, nombre);
        BaseDePrueba base;
        ClsPrint print(base.base(), base.mensajes());
        // Of the three trailing integers, the middle one is the destination, as the
        // erroresDelMotor rows and the ClsPrint constants used in salidas show.
        print.Inicializar(kPrograma + nombre, QString(), base.rutaDatos(), base.rutaSistema(),
                          QStringLiteral("Liquidación del Derecho"), QIcon(), 0, 0, 0);
        // The leading "\" is dropped and "reports" is put between the folder and the name, and the
        // real file's case is kept, so the lookup ignores case.
        QCOMPARE(print.RutaPlantilla(), kPrograma + QStringLiteral("/reports/vp_liqE.rpt"));
    }

    void erroresDelMotor_data() {
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("destino");
        QTest::addColumn<QString>("mensaje");
        // A template path that does not exist under the program folder.
        QTest::newRow("plantilla inexistente")
            << "\\no_existe.rpt"
            << "" << 2 << "Ha especificado un informe que no existe.";
        // A formula name the template does not declare; the message adds, after a blank line, the
        // quoted name and the template's file name.
        QTest::newRow("formula desconocida")
            << "\\vp_ret.rpt"
            << "Derecho" << 2
            << "El nombre del fórmula especificado no es válido o no existe.\n\n\"Derecho\" en "
               "vp_ret.rpt";
        // Destination 3 lies outside the accepted range of 0 to 2.
        QTest::newRow("destino desconocido")
            << "\\vp_ret.rpt"
            << "" << 3
            << "La propiedad Destination debe tener el valor 0, 1 ó 2. Ha especificado un valor "
               "de destino diferente.";
        // No SalidaGrabadora is registered in this case, unlike in salidas, and destination 0 ends
        // in this message.
        QTest::newRow("sin ventana de impresion")
            << "\\vp_ret.rpt"
            << "" << 0
            << "Este programa no tiene ventana de impresión: el documento solo puede guardarse "
               "como PDF.";
    }
    void erroresDelMotor() {
        QFETCH(QString, plantilla);
        QFETCH(QString, formula);
        QFETCH(int, destino);
        QFETCH(QString, mensaje);
        BaseDePrueba base;
        QTemporaryDir dir;
        ClsPrint print(base.base(), base.mensajes());
        print.Inicializar(kPrograma + plantilla, QString(), base.rutaDatos(), base.rutaSistema(),
                          QStringLiteral("Retenciones y Percepciones"), QIcon(), 0, destino, 0);
        // A file destination is set even for the other destinations, so the final check can show
        // that no PDF was written.
        print.ArchivoDestino(dir.filePath(QStringLiteral("salida.pdf")));
        if (!formula.isEmpty()) {
            print.ARFormula(formula, QStringLiteral("1,00"), false);
        }
        // Failures come back as false plus exactly one exclamation box; startsWith is used because
        // details may follow the expected text.
        QVERIFY(!print.Imprimir());
        QCOMPARE(base.mensajes().cajas.size(), 1);
        QCOMPARE(base.mensajes().cajas[0].icono, clsMsgBox::Icono::Exclamacion);
        QVERIFY2(base.mensajes().ultimo().startsWith(mensaje),
                 qPrintable(base.mensajes().ultimo()));
        // A failed Imprimir leaves no output file behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("salida.pdf"))));
    }

    void tablaInexistente() {
        BaseDePrueba base;
        QTemporaryDir dir;
        // The "datos" line names the table the detail band reads; here that table is missing from
        // both databases.
        escribirPlantilla(dir.filePath(QStringLiteral("papel.rpt")),
                          QStringLiteral("datos TablaQueNoExiste\n[detalle alto=5]\n"));
        ClsPrint print(base.base(), base.mensajes());
        // The path is joined with "\" even on a temporary folder, as the program builds it.
        print.Inicializar(dir.path() + QStringLiteral("\\papel.rpt"), QString(), base.rutaDatos(),
                          base.rutaSistema(), QStringLiteral("Papel"), QIcon(), 0, 2, 0);
        print.ArchivoDestino(dir.filePath(QStringLiteral("papel.pdf")));
        QVERIFY(!print.Imprimir());
        // The detail part gives the table name and, in parentheses, the template's file name.
        QCOMPARE(base.mensajes().ultimo(),
                 QStringLiteral("La tabla especificada no se encuentra.\n\nTablaQueNoExiste "
                                "(papel.rpt)"));
    }

    // A template made against the data database reads the data database's table; one made
    // against another file reads the system database, even where the data database keeps a
    // table of the same name.
    void dosBases() {
        BaseDePrueba base;
        QTemporaryDir dir;
        // The link to the system's table stays; the data database gets its own beside it.
        base.base().ejecutar(
            Sentencia("CREATE TABLE main.Provincias (Codigo INTEGER, "
                      "Descripcion TEXT(50))"));
        // Row 99 exists only in main, so any text from it proves the data database was read.
        base.base().ejecutar(
            Sentencia("INSERT INTO main.Provincias VALUES (99, 'Provincia de la base de datos')"));
        // The first system row in rowid order, used below to tell which table produced the detail
        // rows.
        const QString sistema = base.base()
                                    .leerValor(Sentencia("SELECT Descripcion FROM "
                                                         "sistema.Provincias ORDER BY rowid"))
                                    .toString();
        // An empty system table would make the comparison below prove nothing.
        QVERIFY(!sistema.isEmpty());
        // The file named after "archivo=" decides the database: NELVAR.MDB reads main, any other
        // name reads the system table.
        for (const QString& archivo :
             {QStringLiteral("NELVAR.MDB"), QStringLiteral("SI020000.mdb")}) {
            // The same template file is rewritten on each pass, and a new ClsPrint reads it.
            escribirPlantilla(dir.filePath(QStringLiteral("provincias.rpt")),
                              QStringLiteral("datos Provincias archivo=") + archivo +
                                  QStringLiteral("\n[detalle alto=5]\ntexto x=0 y=0 ancho=100 "
                                                 "alto=5 \"{Descripcion}\"\n"));
            ClsPrint print(base.base(), base.mensajes());
            print.Inicializar(dir.path() + QStringLiteral("\\provincias.rpt"), QString(),
                              base.rutaDatos(), base.rutaSistema(), QStringLiteral("Provincias"),
                              QIcon(), 0, 2, 0);
            QStringList textos;
            // Preparar throws instead of posting a box; the catch turns the error into a test
            // failure that shows its message.
            try {
                textos = textosDe(print.Preparar());
            } catch (const ErrorImpresion& e) {
                QFAIL(qPrintable(e.mensaje()));
            }
            if (archivo == QLatin1String("NELVAR.MDB")) {
                QCOMPARE(textos, QStringList({"Provincia de la base de datos"}));
            } else {
                // The system table has several rows, and the first one printed is the first by
                // rowid, so detail order follows rowid.
                QVERIFY(textos.size() > 1);
                QCOMPARE(textos.first(), sistema);
                QVERIFY(!textos.contains(QStringLiteral("Provincia de la base de datos")));
            }
        }
    }

    // The withholdings paper prints the rows of the taxpayer and declaration only; the
    // selection's values are bound, so a quote in them selects nothing more.
    void seleccion_data() {
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<int>("filas");
        // %1 is replaced with the fixture's CUIT; declaration 1 has 3 rows and declaration 2 has
        // 1.
        QTest::newRow("la de la declaracion")
            << "{DedRetenciones.CUIT} = '%1' and {DedRetenciones.CodDJ} = 1" << 3;
        QTest::newRow("otra declaracion")
            << "{DedRetenciones.CUIT} = '%1' and {DedRetenciones.CodDJ} = 2" << 1;
        // The doubled quotes stay inside one quoted literal, so the whole "or" text becomes part
        // of a bound CUIT value that matches no row: 0.
        QTest::newRow("comillas en el valor")
            << "{DedRetenciones.CUIT} = '%1'' or ''1''=''1' and {DedRetenciones.CodDJ} = 1" << 0;
        // With no selection, all 5 rows of the scenario print.
        QTest::newRow("sin seleccion") << "" << 5;
    }
    void seleccion() {
        QFETCH(QString, seleccion);
        QFETCH(int, filas);
        BaseDePrueba base;
        ClsPrint print(base.base(), base.mensajes());
        EscenariosImpresion::Preparar(base, print, QStringLiteral("\\vp_ret.rpt"), kPrograma, 2);
        // Calling Inicializar again over the scenario's setup replaces its selection with the
        // row's own.
        print.Inicializar(kPrograma + QStringLiteral("\\vp_ret.rpt"),
                          seleccion.contains(QLatin1String("%1"))
                              ? seleccion.arg(base.sistema().Cuit())
                              : seleccion,
                          base.rutaDatos(), base.rutaSistema(),
                          QStringLiteral("Retenciones y Percepciones"), QIcon(), 0, 2, 0);
        const QStringList textos = textosDe(print.Preparar());
        // The row count is read from the total line's text.
        QVERIFY(textos.contains(QStringLiteral("Total de retenciones y percepciones (%1 "
                                               "comprobantes)")
                                    .arg(filas)));
    }

    void seleccionEquivocada_data() {
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QString>("mensaje");
        // The selection names a table other than the one the template reads.
        QTest::newRow("otra tabla") << "{TablaReporte.Cuit} = '1'"
                                    << "La fórmula de selección nombra la tabla TablaReporte, "
                                       "pero la plantilla vp_ret.rpt lee la tabla DedRetenciones.";
        // The table is right but the column does not exist in it.
        QTest::newRow("otra columna") << "{DedRetenciones.Cliente} = '1'"
                                      << "La fórmula de selección nombra la columna Cliente, que "
                                         "la tabla DedRetenciones no tiene.";
        // A bare "1 = 1" term is reported as an unreadable formula rather than evaluated.
        QTest::newRow("ilegible") << "{DedRetenciones.CUIT} = '1' or 1 = 1"
                                  << "Hay un error en el texto reemplazado en la fórmula.";
    }
    void seleccionEquivocada() {
        QFETCH(QString, seleccion);
        QFETCH(QString, mensaje);
        BaseDePrueba base;
        QTemporaryDir dir;
        ClsPrint print(base.base(), base.mensajes());
        print.Inicializar(kPrograma + QStringLiteral("\\vp_ret.rpt"), seleccion, base.rutaDatos(),
                          base.rutaSistema(), QStringLiteral("Retenciones y Percepciones"), QIcon(),
                          0, 2, 0);
        print.ArchivoDestino(dir.filePath(QStringLiteral("ret.pdf")));
        // Through Imprimir the error arrives as a message, not as an exception.
        QVERIFY(!print.Imprimir());
        QVERIFY2(base.mensajes().ultimo().startsWith(mensaje),
                 qPrintable(base.mensajes().ultimo()));
    }

    void otraBaseDeDatos() {
        BaseDePrueba base;
        ClsPrint print(base.base(), base.mensajes());
        // A data path other than the fixture's open database.
        print.Inicializar(kPrograma + QStringLiteral("\\vp_ret.rpt"), QString(),
                          QStringLiteral("/otra/carpeta/Nelvar.mdb"), base.rutaSistema(),
                          QStringLiteral("Retenciones y Percepciones"), QIcon(), 0, 0, 0);
        // Preparar refuses to read another database and throws.
        QVERIFY_THROWS_EXCEPTION(ErrorImpresion, print.Preparar());
    }

    // Destino 0 opens the preview, 1 the printer; both with the job laid out.
    void salidas() {
        BaseDePrueba base;
        // Registered before the loop and kept alive past it, so both jobs are recorded.
        SalidaGrabadora salida;
        for (int destino : {ClsPrint::kDestinoVentana, ClsPrint::kDestinoImpresora}) {
            // A fresh ClsPrint for each destination.
            ClsPrint print(base.base(), base.mensajes());
            EscenariosImpresion::Preparar(base, print, QStringLiteral("\\F_VORT.rpt"), kPrograma,
                                          destino);
            QVERIFY(print.Imprimir());
        }
        // One job per destination, the first one preview and the second printer.
        QCOMPARE(salida.vistas.size(), 1);
        QCOMPARE(salida.impresas.size(), 1);
        QCOMPARE(salida.vistas[0].titulo, QStringLiteral("Liquidación del Derecho"));
        QCOMPARE(salida.vistas[0].documento.paginas.size(), 1);
        // Successful output posts no message box.
        QVERIFY(base.mensajes().cajas.isEmpty());
    }

    // The PDF file is written whole or not at all.
    void archivoPdf() {
        BaseDePrueba base;
        QTemporaryDir dir;
        ClsPrint print(base.base(), base.mensajes());
        EscenariosImpresion::Preparar(base, print, QStringLiteral("\\f_multa.rpt"), kPrograma, 2);
        print.ArchivoDestino(dir.filePath(QStringLiteral("multa.pdf")));
        QVERIFY(print.Imprimir());
        QFile pdf(dir.filePath(QStringLiteral("multa.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The first five bytes are the PDF file signature.
        QVERIFY(pdf.read(5) == "%PDF-");

        // The parent folders do not exist, so the file cannot be created.
        const QString imposible = dir.filePath(QStringLiteral("no/existe/multa.pdf"));
        print.ArchivoDestino(imposible);
        // The same ClsPrint is reused; only the destination file changed.
        QVERIFY(!print.Imprimir());
        QVERIFY(base.mensajes().ultimo().startsWith(QStringLiteral("No se pudo crear el archivo")));
        // A failed write leaves no file at that path.
        QVERIFY(!QFile::exists(imposible));
    }
};

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(TstClsPrint)
#include "tst_clsprint.moc"
