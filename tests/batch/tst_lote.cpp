/*
 * Runs the batch settlement tool as a separate process on a temporary program folder. It checks
 * the console output, exit codes, database effects, output files and argument parsing. Before each
 * test, init loads the demo scenario for four taxpayers and reshapes their rows. After that one
 * taxpayer is already settled, one is pending, one lacks its determination, and one hits a trigger
 * that aborts a settlement insert. Database state is read back through conBase, which opens the
 * folder as a program start does and closes it afterwards. volcar compares whole dumps taken
 * before and after a run.
 */
#include "../arranque/Carpetas.h"
#include "Relleno.h"
#include "base/valores/Convenciones.h"
#include "batch/ArgumentosLote.h"
#include "batch/ResumenLote.h"
#include "demo/CargaDemo.h"
#include "startup/Mezcla.h"

#include <QLockFile>
#include <QProcess>
#include <QtTest>
#include <csignal>

namespace {

// The demo taxpayer, settled for March by its scenario.
const QString kLiquidado = QString::fromLatin1(CarpetasDePrueba::kCuit);
// The same scenario with March's settlements taken away: the run settles them.
const QString kPendiente = QStringLiteral("20123456786");
// March not determined: skipped with the screens' message.
const QString kSinDeterminar = QStringLiteral("27111111117");
// Its tourism settlement cannot be stored: it fails, and its general one is undone too.
const QString kFalla = QStringLiteral("20111111112");

// The four settlement tables, in the order their row counts are summed.
const char* const kLiquidaciones[] = {"DJLiquidacion", "DJLiqLocal", "DJLiquidacionSELA",
                                      "DJLiqLocalSELA"};

// Result of one run: salida stays -1 when the process never starts or does not exit normally.
// texto and errores hold standard output and standard error.
struct Corrida_ {
    int salida = -1;
    QString texto;
    QString errores;
};

// The batch tool run on the folder, as an accountant runs it.
Corrida_ correr(const CarpetasDePrueba& c, const QStringList& argumentos,
                const std::function<void(QProcess&)>& durante = {}) {
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // The tool finds its folder through VORT_CARPETA and is started from the VORT_LOTE path.
    entorno.insert(QStringLiteral("VORT_CARPETA"), c.programa());
    p.setProcessEnvironment(entorno);
    p.start(QStringLiteral(VORT_LOTE), argumentos);
    if (!p.waitForStarted()) {
        return {};
    }
    // durante runs while the process is alive, before the wait of up to 120 seconds for it to
    // finish.
    if (durante) {
        durante(p);
    }
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Rows of the settlement tables of one taxpayer.
long filasLiquidacion(const BaseDatos& b, const QString& cuit) {
    // The taxpayer's rows are counted table by table and added up, so 0 means none of the four
    // tables has any row for it.
    long n = 0;
    for (const char* tabla : kLiquidaciones) {
        n += b.leerValor(Sentencia(QStringLiteral("SELECT count(*) FROM %1 WHERE CUIT = ?")
                                       .arg(QLatin1String(tabla)),
                                   {cuit}))
                 .toLongLong();
    }
    return n;
}

}  // namespace

class TstLote : public QObject {
    Q_OBJECT
    std::unique_ptr<CarpetasDePrueba> c_;

    // Runs a program start on the folder (the demo taxpayer's), hands its database over and
    // closes it as a run does.
    void conBase(const std::function<void(BaseDatos&)>& hacer) {
        // A failed start records a failure and returns before hacer runs. The database is closed
        // through inicial.Cerrar once hacer returns.
        Corrida corrida(*c_);
        QVERIFY(corrida.arrancar());
        hacer(corrida.base);
        corrida.inicial.Cerrar(corrida.base);
    }
    QString volcar() {
        QString v;
        conBase([&](BaseDatos& b) { v = volcado(b); });
        return v;
    }

  private slots:
    void initTestCase() { Convenciones::instalar(); }

    void init() {
        c_ = std::make_unique<CarpetasDePrueba>();
        const QDir reportes(QStringLiteral(VORT_REPORTES));
        // Every template file from VORT_REPORTES is copied into a reports directory under the
        // program folder.
        QVERIFY(QDir(c_->programa()).mkdir("reports"));
        for (const QString& plantilla : reportes.entryList(QDir::Files)) {
            QVERIFY(QFile::copy(reportes.filePath(plantilla),
                                c_->programa() + "/reports/" + plantilla));
        }
        // Every taxpayer gets the full demo scenario. The two true answers reply to the message
        // boxes the load raises, and a load that does not write fails with the recorded texts.
        for (const QString& cuit : {kLiquidado, kPendiente, kSinDeterminar, kFalla}) {
            c_->registrar(cuit, QStringLiteral("Contribuyente ") + cuit);
            MsgBoxGrabador mensajes;
            // The scenario's registration number is the same for every taxpayer: kept.
            mensajes.respuestas = {true, true};
            QVERIFY2(
                CargaDemo::Cargar(c_->programa(), cuit, mensajes) == CargaDemo::Resultado::Escrito,
                qPrintable(mensajes.textos().join('\n')));
        }
        // March's settlements of the other three taxpayers are removed and kSinDeterminar loses
        // its DJDeclaracionAct rows. A trigger aborts any DJLiquidacionSELA insert for kFalla with
        // 'disco lleno', so its run fails partway.
        conBase([](BaseDatos& b) {
            for (const QString& cuit : {kPendiente, kSinDeterminar, kFalla}) {
                for (const char* tabla : kLiquidaciones) {
                    b.ejecutar(Sentencia(
                        QStringLiteral("DELETE FROM %1 WHERE CUIT = ?").arg(QLatin1String(tabla)),
                        {cuit}));
                }
            }
            b.ejecutar(Sentencia("DELETE FROM DJDeclaracionAct WHERE CUIT = ?", {kSinDeterminar}));
            b.ejecutar(Sentencia(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON "
                                                "DJLiquidacionSELA WHEN NEW.CUIT = '%1' BEGIN "
                                                "SELECT RAISE(ABORT, 'disco lleno'); END")
                                     .arg(kFalla)));
        });
    }
    // Dropping the folder object after each test lets the next init build a fresh one.
    void cleanup() { c_.reset(); }

    // The default lists what it would do and changes nothing; the taxpayer without its
    // determination is named with the screens' message and the run does not end well.
    void simularNoCambiaNada() {
        const QString antes = volcar();
        // Without --liquidar the run only simulates. Exit code 1 comes from the skipped taxpayer,
        // while the dump stays the same. The listing has one header line plus one line per
        // taxpayer and tax: 1 + 4·2 = 9.
        const Corrida_ r = correr(*c_, {"--periodo", "2024-03", "--todos"});
        QCOMPARE(r.salida, 1);
        QCOMPARE(volcar(), antes);
        const QStringList lineas = r.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lineas.size(), 1 + 4 * 2);
        // Finds the line that starts with the CUIT and has the tax name between double spaces. If
        // no line matches, the empty result makes the contains checks below fail.
        const auto linea = [&](const QString& cuit, const QString& gravamen) {
            for (const QString& l : lineas) {
                if (l.startsWith(cuit) && l.contains(QStringLiteral("  ") + gravamen + "  ")) {
                    return l;
                }
            }
            return QString();
        };
        QVERIFY2(linea(kLiquidado, "VoRT").contains("Ya liquidada"), qPrintable(r.texto));
        QVERIFY(linea(kPendiente, "SeLA").contains("Liquidaría"));
        QVERIFY(linea(kPendiente, "VoRT").contains("Presentación y Pago"));
        QVERIFY(linea(kSinDeterminar, "VoRT").contains("Debe declarar las Actividades"));
        QVERIFY(linea(kSinDeterminar, "VoRT").contains("Omitida"));
    }

    // Settling: each taxpayer in its own transaction; one that fails keeps nothing of its
    // run, the others go on; the files of each settled taxpayer are written.
    void liquidar() {
        QTemporaryDir salida;
        const QString hoy = QDate::currentDate().toString(Qt::ISODate);
        // --fecha-pago is today's date in ISO form, and the files go to a temporary directory.
        const Corrida_ r = correr(*c_, {"--periodo", "2024-03", "--todos", "--liquidar",
                                        "--fecha-pago", hoy, "--salida", salida.path()});
        QCOMPARE(r.salida, 1);
        conBase([](BaseDatos& b) {
            // The pending taxpayer gets 1 + 3 + 1 + 1 rows across the four tables in
            // kLiquidaciones order, six in all. kFalla keeps none because its general settlement
            // is undone along with the failed one.
            QCOMPARE(filasLiquidacion(b, kPendiente), 1L + 3L + 1L + 1L);
            QCOMPARE(filasLiquidacion(b, kFalla), 0L);
            QCOMPARE(filasLiquidacion(b, kSinDeterminar), 0L);
        });
        for (const char* archivo :
             {"papel-vort.pdf", "declaracion-vort.pdf", "papel-sela.pdf", "declaracion-sela.pdf"}) {
            QVERIFY2(QFile::exists(salida.filePath(kPendiente + "/" + archivo)), archivo);
            QVERIFY2(QFile::exists(salida.filePath(kLiquidado + "/" + archivo)), archivo);
        }
        // No folder is created for the failed taxpayer. resumen.csv has the header and eight rows,
        // and both of kFalla's rows are marked Falló.
        QVERIFY(!QDir(salida.filePath(kFalla)).exists());
        QFile csv(salida.filePath("resumen.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList filas = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(filas.size(), 1 + 4 * 2);
        QCOMPARE(filas[0], QStringLiteral("CUIT;Nombre;Gravamen;Formulario;Adeudado;Intereses;"
                                          "Archivos;Resultado;Detalle"));
        QVERIFY(filas.filter(kFalla + ";").filter("Falló").size() == 2);
        // After the run the data file is back in its Mezclado state and the lock file is gone.
        QCOMPARE(Mezcla::estado(c_->datos()), Mezcla::Estado::Mezclado);
        QVERIFY(!QFile::exists(c_->programa() + "/vort.lock"));
    }

    // Never while the program holds the folder.
    void programaAbierto() {
        // Holding vort.lock as the program would makes the tool exit with 3 and write a message on
        // standard error. The data file's modification time, compared to the millisecond, shows
        // that the file was not touched.
        QLockFile candado(c_->programa() + "/vort.lock");
        QVERIFY(candado.tryLock());
        const QString antes = QFileInfo(c_->datos()).lastModified().toString(Qt::ISODateWithMs);
        const Corrida_ r = correr(*c_, {"--periodo", "2024-03", "--todos"});
        QCOMPARE(r.salida, 3);
        QVERIFY2(r.errores.contains("Ya existe una instancia"), qPrintable(r.errores));
        QCOMPARE(QFileInfo(c_->datos()).lastModified().toString(Qt::ISODateWithMs), antes);
    }

    // Ctrl+C during a run: it ends between taxpayers with the databases scrambled and the
    // folder free.
    void interrumpir() {
        const QString hoy = QDate::currentDate().toString(Qt::ISODate);
        const Corrida_ r =
            correr(*c_, {"--periodo", "2024-03", "--todos", "--liquidar", "--fecha-pago", hoy},
                   [](QProcess& p) {
                       // Once the first taxpayer's progress line is out.
                       p.setReadChannel(QProcess::StandardError);
                       // Standard error is read until "0/4 " appears or 60 seconds pass without
                       // output. Then SIGINT is sent, so the signal arrives during the first
                       // taxpayer.
                       QByteArray leido;
                       while (!leido.contains("0/4 ") && p.waitForReadyRead(60000)) {
                           leido += p.readAllStandardError();
                       }
                       ::kill(static_cast<pid_t>(p.processId()), SIGINT);
                   });
        // The interrupted run exits with 1 and says so. Both the data and the system databases are
        // left Mezclado, with no lock left behind.
        QCOMPARE(r.salida, 1);
        QVERIFY2(r.errores.contains("Proceso interrumpido"), qPrintable(r.errores));
        QCOMPARE(Mezcla::estado(c_->datos()), Mezcla::Estado::Mezclado);
        QCOMPARE(Mezcla::estado(c_->sistema()), Mezcla::Estado::Mezclado);
        QVERIFY(!QFile::exists(c_->programa() + "/vort.lock"));
    }

    void argumentos_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("error");
        QTest::newRow("simular por omisión")
            << QStringList{"--periodo", "2024-03", "--todos"} << "";
        QTest::newRow("CUIT con guiones")
            << QStringList{"--periodo", "2024-03", "--cuit", "20-12345678-6"} << "";
        QTest::newRow("sin período") << QStringList{"--todos"} << "Falta --periodo.";
        QTest::newRow("período mal escrito") << QStringList{"--periodo", "03/2024", "--todos"}
                                             << "El período «03/2024» no es AAAA-MM.";
        QTest::newRow("sin contribuyentes")
            << QStringList{"--periodo", "2024-03"}
            << "Indique los contribuyentes con --cuit o --cuits, o --todos.";
        QTest::newRow("CUIT y todos")
            << QStringList{"--periodo", "2024-03", "--todos", "--cuit", "20123456786"}
            << "Indique los contribuyentes con --cuit o --cuits, o --todos.";
        QTest::newRow("liquidar sin fecha")
            << QStringList{"--periodo", "2024-03", "--todos", "--liquidar"}
            << "--liquidar necesita --fecha-pago.";
        QTest::newRow("gravamen desconocido")
            << QStringList{"--periodo", "2024-03", "--todos", "--gravamen", "iva"}
            << "El gravamen «iva» no es vort, sela ni ambos.";
        QTest::newRow("falta valor")
            << QStringList{"--todos", "--periodo"} << "Falta el valor de --periodo.";
        QTest::newRow("opción desconocida")
            << QStringList{"--todo"} << "Opción desconocida: --todo";
    }
    void argumentos() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, error);
        QString dicho;
        const std::optional<PedidoLote> p = LeerArgumentosLote(argumentos, dicho);
        QCOMPARE(dicho, error);
        // Each row expects a request exactly when the error text is empty.
        QCOMPARE(p.has_value(), error.isEmpty());
    }

    // A file of CUITs: comments and blank lines skipped, a bad line named.
    void archivoDeCuits() {
        QTemporaryDir d;
        QFile f(d.filePath("cuits.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("# clientes\n20-12345678-6\n\n30712345675\n2012345678\n");
        f.close();
        QString error;
        QVERIFY(!LeerArgumentosLote({"--periodo", "2024-03", "--cuits", f.fileName()}, error));
        QCOMPARE(error, f.fileName() + ", línea 5: «2012345678» no es un CUIT de 11 dígitos.");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("# clientes\n20-12345678-6\n\n30712345675\n20123456786\n");
        f.close();
        error.clear();
        const auto p = LeerArgumentosLote({"--periodo", "2024-03", "--cuits", f.fileName()}, error);
        QVERIFY2(p, qPrintable(error));
        QCOMPARE(p->cuits, (QStringList{"20123456786", "30712345675"}));
    }

    // A name with ";" or quotes stays one CSV field.
    void csvCitado() {
        // A name with a semicolon and quotes is wrapped in quotes, with its inner quotes doubled.
        // tipoForm 1 is written as Presentación y Pago, the amount without grouping as 1234567,50,
        // and the unset interest as 0,00. Element 1 of the split is the first data row after the
        // header.
        ResultadoLote r;
        r.cuit = "20123456786";
        r.nombre = "Pérez; \"Hijos\"";
        r.gravamen = "VoRT";
        r.estado = ResultadoLote::Estado::Hecho;
        r.tipoForm = 1;
        r.adeudado = Money::desdeTexto("1234567.5").value();
        r.accion = "Liquidada";
        QCOMPARE(CsvResumen({r}).split('\n')[1],
                 QStringLiteral("20123456786;\"Pérez; \"\"Hijos\"\"\";VoRT;Presentación y Pago;"
                                "1234567,50;0,00;;Hecha;Liquidada"));
    }
};

QTEST_GUILESS_MAIN(TstLote)
#include "tst_lote.moc"
