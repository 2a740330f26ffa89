/*
 * Tests CargaDemo::Cargar, which writes the demo taxpayer into a set of test folders. Each test
 * prepares a CarpetasDePrueba, registers the taxpayer, calls Cargar with a MsgBoxGrabador to
 * record messages, and then starts a Corrida on the same folders to read the database. Each test
 * ends with inicial.Cerrar. The suite installs the conventions and fixes the clock first, and
 * frees the clock at the end. The cases cover a repeated load, the host's person type and a folder
 * locked by a running program.
 */
#include "../arranque/Carpetas.h"
#include "Relleno.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "demo/CargaDemo.h"
#include "startup/Mezcla.h"
#include "taxpayer/ReglasGenerales.h"

#include <QLockFile>
#include <QtTest>

namespace {

const QString kCuit = QString::fromLatin1(CarpetasDePrueba::kCuit);
const QString kNombre = QStringLiteral("Hotelera del Lago Demo S.A.");

// The count a query gives, every "?" bound to the taxpayer.
long contar(const BaseDatos& base, const QString& consulta) {
    return base
        .leerValor(Sentencia(consulta, QVariantList(consulta.count(QLatin1Char('?')), kCuit)))
        .toLongLong();
}

}  // namespace

class TstEscenarioDemo : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // A fixed clock gives the same date-dependent results on every run.
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
    }
    void cleanupTestCase() { Reloj::liberar(); }

    // A first load fills a fresh data database with what the navigation tree shows; a second
    // one finds the declarations and changes nothing. Both leave the files as a run does.
    void cargaUnaSolaVez() {
        CarpetasDePrueba c;
        c.registrar(kCuit, kNombre);
        MsgBoxGrabador mensajes;
        QCOMPARE(CargaDemo::Cargar(c.programa(), kCuit, mensajes), CargaDemo::Resultado::Escrito);
        QVERIFY2(mensajes.cajas.isEmpty(), qPrintable(mensajes.textos().join('\n')));
        QCOMPARE(Mezcla::estado(c.datos()), Mezcla::Estado::Mezclado);
        // After the load no lock file is left in the program folder.
        QVERIFY(!QFile::exists(c.programa() + QStringLiteral("/vort.lock")));

        QString antes;
        {
            // The Corrida is scoped so that it is closed before the second load runs.
            Corrida corrida(c);
            QVERIFY(corrida.arrancar());
            const BaseDatos& b = corrida.base;
            // Two declarations, March and April 2024, both at sequence 0.
            QCOMPARE(contar(b,
                            "SELECT count(*) FROM DJDatos WHERE CUIT = ? AND Año = 2024 AND "
                            "mes IN (3, 4) AND Secuencia = 0"),
                     2L);
            // Three premises outside any declaration and six premises rows that belong to
            // declarations.
            QCOMPARE(contar(b, "SELECT count(*) FROM EmpLocales WHERE CUIT = ? AND CodDJ = 0"), 3L);
            QCOMPARE(contar(b,
                            "SELECT count(*) FROM EmpLocales l JOIN DJDatos d ON "
                            "d.CUIT = l.CUIT AND d.CodDJ = l.CodDJ WHERE l.CUIT = ?"),
                     6L);
            QCOMPARE(contar(b, "SELECT count(*) FROM EmpFirmante WHERE CUIT = ? AND CodDJ = 0"),
                     1L);
            QCOMPARE(b.leerValor(Sentencia("SELECT NroCM FROM EmpGenerales WHERE CUIT = ? AND "
                                           "CodDJ = 0",
                                           {kCuit}))
                         .toString(),
                     QStringLiteral("0214578129"));
            // March holds both determinations, both settlements and the general levy's later
            // payment of the parking, April none.
            struct Filas {
                const char* tabla;
                const char* condicion;
                long cantidad;
            };
            // Each entry's condition is appended after the March subquery; an empty condition
            // counts every row of the table in March.
            const Filas marzo[] = {
                {"DJDeclaracionAct", "", 6},
                {"DJDeclaracionAct", " AND CodAlcanceSELA <> 0", 2},
                {"DJDeclaracionLocal", "", 3},
                {"DJDeclaracionLocalSELA", "", 1},
                {"DedOtrosPagos", "", 3},
                {"DJLiquidacion", "", 2},
                {"DJLiqLocal", "", 4},
                {"DJLiqLocal", " AND MarcaPaga <> 0", 2},
                {"DJLiquidacionSELA", "", 1},
                {"DJLiqLocalSELA", " AND MarcaPaga <> 0", 1},
                {"VolMultas", " AND TipoImpuesto = 1 AND Referencia = '240512'", 1}};
            for (const Filas& f : marzo) {
                QCOMPARE(contar(b, QStringLiteral("SELECT count(*) FROM %1 WHERE CUIT = ? AND "
                                                  "CodDJ = (SELECT CodDJ FROM DJDatos WHERE "
                                                  "CUIT = ? AND mes = 3)%2")
                                       .arg(QLatin1String(f.tabla), QLatin1String(f.condicion))),
                         f.cantidad);
            }
            // No activity determination lies outside March.
            QCOMPARE(
                contar(b, QStringLiteral("SELECT count(*) FROM DJDeclaracionAct WHERE CUIT = ? "
                                         "AND CodDJ <> (SELECT CodDJ FROM DJDatos WHERE "
                                         "CUIT = ? AND mes = 3)")),
                0L);
            // The dump is taken before closing, so that the second run can be compared with it
            // whole.
            antes = volcado(b, kCuit);
            corrida.inicial.Cerrar(corrida.base);
        }

        // The second load reports YaTenia and leaves the database identical to the first dump.
        QCOMPARE(CargaDemo::Cargar(c.programa(), kCuit, mensajes), CargaDemo::Resultado::YaTenia);
        QVERIFY(mensajes.cajas.isEmpty());
        Corrida corrida(c);
        QVERIFY(corrida.arrancar());
        QCOMPARE(volcado(corrida.base, kCuit), antes);
        corrida.inicial.Cerrar(corrida.base);
    }

    // The general data follows the host's person type (0 physical, 1 legal person), which
    // the general-data screen then finds as it was stored; a type the host does not use
    // (the 2 once written for a legal person) leaves the demo unloaded, with the screen's
    // message.
    void tipoDePersonaDelKalp_data() {
        QTest::addColumn<long>("tipoPersona");
        // An organizacion of 0 marks a row where the load must be refused.
        QTest::addColumn<long>("organizacion");  // 0: refused
        QTest::newRow("jurídica") << DatosKalp::kJuridica << ReglasGenerales::kPersonaJuridica;
        QTest::newRow("física") << DatosKalp::kFisica << ReglasGenerales::kPersonaFisica;
        QTest::newRow("2, fuera del Kalp") << 2L << 0L;
    }
    void tipoDePersonaDelKalp() {
        QFETCH(long, tipoPersona);
        QFETCH(long, organizacion);
        CarpetasDePrueba c;
        ContribuyenteKalp contribuyente;
        contribuyente.Cuit = kCuit;
        contribuyente.Descrip = kNombre;
        contribuyente.TipoPersona = tipoPersona;
        // The taxpayer is registered with an explicit person type instead of through c.registrar.
        RegistroKalp::registrar(c.kalp(), contribuyente);
        MsgBoxGrabador mensajes;
        const CargaDemo::Resultado r = CargaDemo::Cargar(c.programa(), kCuit, mensajes);
        // A run is started in both cases, so that the database can be read after a refusal too.
        Corrida corrida(c);
        QVERIFY(corrida.arrancar());
        if (organizacion == 0) {
            QCOMPARE(r, CargaDemo::Resultado::Fallo);
            QVERIFY2(mensajes.ultimo().endsWith(QStringLiteral("Debe ingresar el tipo de "
                                                               "organización")),
                     qPrintable(mensajes.ultimo()));
            // A refused load writes no general data at all.
            QCOMPARE(contar(corrida.base, "SELECT count(*) FROM EmpGenerales WHERE CUIT = ?"), 0L);
        } else {
            QCOMPARE(r, CargaDemo::Resultado::Escrito);
            QVERIFY2(mensajes.cajas.isEmpty(), qPrintable(mensajes.textos().join('\n')));
            // Reads the general data with the person type and legal form that the run itself got
            // from the host.
            const DatosKalp kalp{corrida.inicial.Kalp().TipoPersona,
                                 corrida.inicial.Kalp().FormaJuridica};
            const DatosGenerales d = ReglasGenerales(*corrida.sistema, kalp).cargar();
            QCOMPARE(d.tipoOrganizacion, organizacion);
            QCOMPARE(corrida.mensajes.textos(), QStringList());
            // Three general-data rows carry the organization type.
            QCOMPARE(contar(corrida.base,
                            "SELECT count(*) FROM EmpGenerales WHERE CUIT = ? AND "
                            "CodTipoOrganizacion = " +
                                QString::number(organizacion)),
                     3L);
        }
        corrida.inicial.Cerrar(corrida.base);
    }

    // While the program runs on the folder, nothing is written and the reason is told.
    void programaAbierto() {
        CarpetasDePrueba c;
        c.registrar(kCuit, kNombre);
        // A first run creates the folder's files; the lock is then taken without waiting, as a
        // running program would hold it.
        QVERIFY(primerArranque(c, true));
        QLockFile candado(c.programa() + QStringLiteral("/vort.lock"));
        QVERIFY(candado.tryLock(0));
        MsgBoxGrabador mensajes;
        QCOMPARE(CargaDemo::Cargar(c.programa(), kCuit, mensajes), CargaDemo::Resultado::Fallo);
        QCOMPARE(mensajes.ultimo(), QString::fromUtf8(Inicial::kMensajeInstancia));
        // Released before the Corrida so that the run can start and show that no declarations were
        // written.
        candado.unlock();
        Corrida corrida(c);
        QVERIFY(corrida.arrancar());
        QCOMPARE(contar(corrida.base, "SELECT count(*) FROM DJDatos WHERE CUIT = ?"), 0L);
        corrida.inicial.Cerrar(corrida.base);
    }
};

// Runs the suite without a GUI application.
QTEST_GUILESS_MAIN(TstEscenarioDemo)
#include "tst_escenariodemo.moc"
