/*
 * Tests ClsOperDJ, which creates, copies and deletes parts of tax declarations whose rows are told
 * apart by a CodDJ column. CrearDJ copies the rows kept under CodDJ 0 into a new code.
 * CopiarDeclaracion copies one declaration into a new code, and EliminarNodo empties the tables of
 * one node. Each test gets a fresh BaseDePrueba in init and loses it in cleanup; only the fixed
 * clock and the conventions installed once in initTestCase carry across tests. filasDe and contar
 * read results back. romper adds an aborting trigger so the failure tests can check that a thrown
 * ErrorBase leaves the whole database content as it was.
 */
#include "BaseDePrueba.h"
#include "Relleno.h"
#include "base/almacen/ErrorBase.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "declarations/ClsOperDJ.h"
#include "declarations/NodosArbol.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Fixed instant the clock is pinned to in initTestCase, so every FCreacion a test writes has a
// known text form to compare against.
const QDateTime kAhora(QDate(2026, 6, 15), QTime(9, 30));

// The rows of a table under one declaration, without the CodDJ column, as sorted text.
QStringList filasDe(BaseDatos& b, const QString& tabla, const QString& cuit, long codDJ,
                    const QStringList& ademasDe = {}) {
    // The table name comes from tablasConCodDJ and is spliced into the SQL text, so it goes
    // through BaseDatos::identificador; CUIT and CodDJ are bound as values.
    QSqlQuery q =
        b.consultar(Sentencia(QStringLiteral("SELECT * FROM %1 WHERE CUIT = ? AND CodDJ = ?")
                                  .arg(BaseDatos::identificador(tabla)),
                              {cuit, qlonglong(codDJ)}));
    QStringList filas;
    while (q.next()) {
        QStringList valores;
        for (int i = 0; i < q.record().count(); ++i) {
            const QString columna = q.record().fieldName(i);
            // CodDJ is dropped, matched without regard to case, so that rows under different
            // declarations compare equal; ademasDe drops columns that a copy is expected to
            // change.
            if (columna.compare(QLatin1String("CodDJ"), Qt::CaseInsensitive) != 0 &&
                !ademasDe.contains(columna)) {
                valores << q.value(i).toString();
            }
        }
        // A row with the values a, b and 1 in its kept columns becomes "a|b|1".
        filas << valores.join(QLatin1Char('|'));
    }
    // Sorting makes the comparison independent of the order in which the query returns rows.
    filas.sort();
    return filas;
}

// Returns the single value of a one-value query, such as count(*) or one CodLiq, as a long.
long contar(BaseDatos& b, const QString& sql, const QVariantList& valores) {
    return static_cast<long>(b.leerValor(Sentencia(sql, valores)).toLongLong());
}

}  // namespace

// Test slots run in declaration order, each between init and cleanup; p_ owns the test database
// and the system context the operations work on.
class TstOperDJ : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;

    BaseDatos& base() { return p_->base(); }
    QString cuit() { return p_->sistema().Cuit(); }

    // Makes every statement on the table fail, as a full disk or a broken file would.
    void romper(const char* tabla, const char* evento = "INSERT") {
        // Used at most once per test, since a second trigger named rota would clash. RAISE(ABORT)
        // fails the statement, which is what makes the operation under test throw.
        base().ejecutar(Sentencia(QStringLiteral("CREATE TEMP TRIGGER rota BEFORE %1 ON %2 BEGIN "
                                                 "SELECT RAISE(ABORT, 'disco lleno'); END")
                                      .arg(QLatin1String(evento), QLatin1String(tabla))));
    }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // Creation dates written by the operations then match kAhora exactly.
        Reloj::fijar(kAhora);
    }
    // A fresh database for each test, so numerators and rows never leak between tests.
    void init() { p_ = std::make_unique<BaseDePrueba>(); }
    void cleanup() { p_.reset(); }

    void crearCopiaLosDatosFueraDeDeclaraciones() {
        // Fills the taxpayer's tables under CodDJ 0, the data kept outside any declaration, which
        // CrearDJ must copy.
        llenarTablas(base(), cuit(), 0, 3);
        // Another taxpayer's rows and the editing copy stay where they are.
        llenarTablas(base(), QStringLiteral("20111111112"), 0, 2);
        // Rows under CodDJ -1 must stay out of the new declarations as well.
        llenarTablas(base(), cuit(), -1, 1);
        ClsOperDJ oper(p_->sistema());
        // With no numerator yet, the first declaration gets code 1 and the next gets 2.
        const long primera = oper.CrearDJ({2010, 3, 0});
        QCOMPARE(primera, 1L);
        const long segunda = oper.CrearDJ({2010, 4, 2});
        QCOMPARE(segunda, 2L);
        const QStringList tablas = oper.tablasConCodDJ();
        QVERIFY(tablas.contains(QStringLiteral("VolMultas")));
        QVERIFY(tablas.contains(QStringLiteral("EmpLocales")));
        // Every CodDJ table except DJDatos must hold an exact copy of the CodDJ 0 rows under both
        // new codes. The emptiness check keeps the comparison from passing between two empty
        // lists. DJDatos is skipped because CrearDJ writes its row rather than copying it.
        for (const QString& tabla : tablas) {
            if (tabla == QLatin1String("DJDatos")) {
                continue;
            }
            const QStringList origen = filasDe(base(), tabla, cuit(), 0);
            QVERIFY2(!origen.isEmpty(), qPrintable(tabla));
            QCOMPARE(filasDe(base(), tabla, cuit(), primera), origen);
            QCOMPARE(filasDe(base(), tabla, cuit(), segunda), origen);
        }
        QSqlQuery dj = base().consultar(Sentencia(
            "SELECT mes, Año, TipoDJ, Secuencia, FCreacion FROM DJDatos WHERE CUIT = ? AND CodDJ "
            "= 2",
            {cuit()}));
        // Exactly one DJDatos row for code 2, carrying the month and year passed to CrearDJ.
        QVERIFY(dj.next());
        QCOMPARE(dj.value(0).toInt(), 4);
        QCOMPARE(dj.value(1).toInt(), 2010);
        QCOMPARE(dj.value(2).toInt(), 1);
        QCOMPARE(dj.value(3).toInt(), 2);
        QCOMPARE(dj.value(4).toString(), QStringLiteral("2026-06-15 09:30:00"));
        QVERIFY(!dj.next());
    }

    void crearCopiaLosNumeradores() {
        ClsSistema& s = p_->sistema();
        // Passing true takes a number and advances the numerator.
        s.DevolverMaximo(QStringLiteral("DJDatos"), true);  // the taxpayer's numerator, at 2
        // Four premises numbers are taken in context CodDJ 0.
        for (int i = 0; i < 4; ++i) {
            s.DevolverMaximo(QStringLiteral("EmpLocales"), true);
        }
        const long codigo = ClsOperDJ(s).CrearDJ({2010, 3, 0});
        QCOMPARE(codigo, 2L);
        // Changing the context CodDJ makes DevolverMaximo read that declaration's numerators.
        // Passing false reads the next number, here 5 after the four taken, which proves the
        // numerator was copied into the new declaration.
        s.CodDJ = codigo;
        // The declaration goes on numbering premises where the data outside it left off.
        QCOMPARE(s.DevolverMaximo(QStringLiteral("EmpLocales"), false), 5L);
        s.CodDJ = 0;
        // CrearDJ took number 2, so the taxpayer's numerator now reads 3.
        QCOMPARE(s.DevolverMaximo(QStringLiteral("DJDatos"), false), 3L);
    }

    void numeradorPerdidoSeReconstruye() {
        // Declarations 1 to 7 exist but the numerator was lost; the context is declaration 7,
        // so the first number handed out is written under the wrong declaration.
        for (int cod = 1; cod <= 7; ++cod) {
            // Writes DJDatos rows for codes 1 to 7 but no numerator in Config, so the next code
            // must be found from the rows.
            p_->crearDeclaracion(cod, 2010, cod);
        }
        const long codigo = ClsOperDJ(p_->sistema()).CrearDJ({2011, 1, 0});
        // The numerator is rebuilt from the highest existing code, 7, so the new declaration gets
        // 8.
        QCOMPARE(codigo, 8L);
        QVERIFY(p_->sistema().ExisteNumerador(cuit()));
        // Exactly one DJDatos row under code 8, so nothing was written twice.
        QCOMPARE(
            contar(base(), "SELECT count(*) FROM DJDatos WHERE CUIT = ? AND CodDJ = 8", {cuit()}),
            1L);
        // A copy takes its number the same way.
        base().ejecutar(Sentencia("DELETE FROM Config WHERE CodConfig = 'DJDatos'"));
        // With the numerator deleted again and the context set to 3, the copy must also rebuild it
        // and get 9, after the existing 8.
        p_->sistema().CodDJ = 3;
        QCOMPARE(ClsOperDJ(p_->sistema()).CopiarDeclaracion(3, 1), 9L);
    }

    void copiarUnaDeclaracionConFilasEnCadaTabla() {
        p_->crearDeclaracion(3, 2010, 3);
        llenarTablas(base(), cuit(), 3, 2);
        llenarTablas(base(), cuit(), 0, 1);
        // Config rows: a DJDatos numerator reading 4 under CodDJ 0, and a DedRetenciones numerator
        // reading 17 under declaration 3. The copy therefore gets code 4 and must carry the 17
        // along.
        base().ejecutar(Sentencia(
            "INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES ('DJDatos', ?, '0', "
            "'4'), ('DedRetenciones', ?, '3', '17')",
            {cuit(), cuit()}));
        ClsOperDJ oper(p_->sistema());
        const long copia = oper.CopiarDeclaracion(3, 1);
        QCOMPARE(copia, 4L);
        for (const QString& tabla : oper.tablasConCodDJ()) {
            // Secuencia and FCreacion are excluded from the DJDatos comparison because the copy
            // gets new values, checked below: Secuencia 1 and the fixed clock time.
            const QStringList extra = tabla == QLatin1String("DJDatos")
                                          ? QStringList{"Secuencia", "FCreacion"}
                                          : QStringList{};
            const QStringList origen = filasDe(base(), tabla, cuit(), 3, extra);
            QVERIFY2(!origen.isEmpty(), qPrintable(tabla));
            QCOMPARE(filasDe(base(), tabla, cuit(), copia, extra), origen);
        }
        QSqlQuery dj = base().consultar(
            Sentencia("SELECT Secuencia, FCreacion, mes FROM DJDatos WHERE CUIT = ? AND CodDJ = 4",
                      {cuit()}));
        QVERIFY(dj.next());
        QCOMPARE(dj.value(0).toInt(), 1);
        QCOMPARE(dj.value(1).toString(), QStringLiteral("2026-06-15 09:30:00"));
        // The month is kept from declaration 3.
        QCOMPARE(dj.value(2).toInt(), 3);
        p_->sistema().CodDJ = copia;
        // Read in the copy's context, the DedRetenciones numerator is declaration 3's 17, so
        // numerators are copied along with the rows.
        QCOMPARE(p_->sistema().DevolverMaximo(QStringLiteral("DedRetenciones"), false), 17L);
    }

    // Each row names an operation and a table and event on which romper makes it fail partway.
    // Breaking the last table's INSERT means every earlier copy must be undone, and breaking
    // Config hits the numerator writes.
    void fallaDejaTodoComoEstaba_data() {
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("evento");
        QTest::newRow("crear, última tabla") << "crear"
                                             << "VolPagoPrevio"
                                             << "INSERT";
        QTest::newRow("crear, numeradores") << "crear"
                                            << "Config"
                                            << "INSERT";
        QTest::newRow("copiar") << "copiar"
                                << "EmpActividades"
                                << "INSERT";
        QTest::newRow("eliminar declaración") << "eliminar"
                                              << "Domicilios"
                                              << "DELETE";
        // Any operation text other than crear, copiar or eliminar runs EliminarNodo on
        // DeclaracionSeLA, which updates DJDeclaracionAct rather than deleting from it, hence the
        // UPDATE event.
        QTest::newRow("eliminar alcances SeLA") << "nodo27"
                                                << "DJDeclaracionAct"
                                                << "UPDATE";
    }
    void fallaDejaTodoComoEstaba() {
        QFETCH(QString, operacion);
        QFETCH(QString, tabla);
        QFETCH(QString, evento);
        p_->crearDeclaracion(3, 2010, 3);
        llenarTablas(base(), cuit(), 3, 2);
        llenarTablas(base(), cuit(), 0, 2);
        // Advances the numerator before the snapshot, so the rollback must also put numerator
        // values back as they were.
        p_->sistema().DevolverMaximo(QStringLiteral("DJDatos"), true);
        // Snapshot of the whole database taken before the trigger exists, to compare after the
        // failure.
        const QString antes = p_->contenido();
        romper(qPrintable(tabla), qPrintable(evento));
        ClsOperDJ oper(p_->sistema());
        // The lambda is invoked at once so the macro sees the exception thrown by whichever
        // operation runs.
        QVERIFY_THROWS_EXCEPTION(ErrorBase, [&] {
            if (operacion == QLatin1String("crear")) {
                oper.CrearDJ({2010, 5, 0});
            } else if (operacion == QLatin1String("copiar")) {
                oper.CopiarDeclaracion(3, 1);
            } else {
                oper.EliminarNodo(operacion == QLatin1String("eliminar") ? Nodo::TodaLaDeclaracion
                                                                         : Nodo::DeclaracionSeLA);
            }
        }());
        // The thrown error must leave no partial copy, deletion or numerator change behind.
        QCOMPARE(p_->contenido(), antes);
    }

    // Each row maps a node to the tables expected to be empty under declaration 3 after
    // EliminarNodo; the DatosGenerales folder node empties none.
    void eliminarPorNodo_data() {
        QTest::addColumn<long>("nodo");
        QTest::addColumn<QStringList>("vacias");
        QTest::newRow("empresa") << Nodo::Empresa
                                 << QStringList{"EmpGenerales", "EmpGeneralCM", "EmpSocios"};
        QTest::newRow("firmante") << Nodo::Firmante << QStringList{"EmpFirmante"};
        QTest::newRow("locales") << Nodo::Locales
                                 << QStringList{"EmpLocales",           "EmpLocalHabilitacion",
                                                "DJDeclaracionActSELA", "DJDeclaracionAct",
                                                "EmpActividades",       "EmpActExenciones"};
        QTest::newRow("actividades") << Nodo::Actividades
                                     << QStringList{"DJDeclaracionActSELA", "DJDeclaracionAct",
                                                    "EmpActividades", "EmpActExenciones"};
        QTest::newRow("determinación VoRT")
            << Nodo::DeclaracionVoRT
            << QStringList{"DJDeclaracionLocal", "DJDeclaracionAct", "DedOtrosPagos"};
        QTest::newRow("determinación SeLA")
            << Nodo::DeclaracionSeLA
            << QStringList{"DJDeclaracionLocalSELA", "DJDeclaracionActSELA"};
        QTest::newRow("retenciones") << Nodo::Retenciones << QStringList{"DedRetenciones"};
        QTest::newRow("liquidación")
            << Nodo::Liquidacion << QStringList{"DJLiqLocal", "DJLiquidacion"};
        QTest::newRow("liquidación SeLA")
            << Nodo::LiquidacionSeLA << QStringList{"DJLiqLocalSELA", "DJLiquidacionSELA"};
        QTest::newRow("carpeta") << Nodo::DatosGenerales << QStringList{};
        QTest::newRow("toda la declaración") << Nodo::TodaLaDeclaracion
                                             << QStringList{"DJDatos",
                                                            "EmpGenerales",
                                                            "EmpGeneralCM",
                                                            "EmpSocios",
                                                            "EmpFirmante",
                                                            "EmpLocales",
                                                            "EmpLocalHabilitacion",
                                                            "DJDeclaracionActSELA",
                                                            "DJDeclaracionAct",
                                                            "EmpActividades",
                                                            "EmpActExenciones",
                                                            "DJDeclaracionLocal",
                                                            "DedOtrosPagos",
                                                            "DJDeclaracionLocalSELA",
                                                            "DedRetenciones",
                                                            "DJLiqLocal",
                                                            "DJLiquidacion",
                                                            "DJLiqLocalSELA",
                                                            "DJLiquidacionSELA",
                                                            "Domicilios"};
    }
    void eliminarPorNodo() {
        QFETCH(long, nodo);
        QFETCH(QStringList, vacias);
        p_->crearDeclaracion(3, 2010, 3);
        // Declaration 3 is filled with 6 and declaration 4 with 1, so deletion must stay within
        // code 3.
        llenarTablas(base(), cuit(), 3, 6);
        llenarTablas(base(), cuit(), 4, 1);
        ClsOperDJ oper(p_->sistema());
        const QStringList tablas = oper.tablasConCodDJ();
        QHash<QString, QStringList> antes;
        for (const QString& t : tablas) {
            antes.insert(t, filasDe(base(), t, cuit(), 3));
        }
        oper.EliminarNodo(nodo);
        for (const QString& t : tablas) {
            const QStringList ahora = filasDe(base(), t, cuit(), 3);
            if (vacias.contains(t)) {
                QVERIFY2(ahora.isEmpty(), qPrintable(t));
            } else if (t == QLatin1String("Domicilios")) {
                // Only the addresses of the node's owners go (owner kinds 1 to 6 filled).
                const long dueños = nodo == Nodo::Empresa    ? 3
                                    : nodo == Nodo::Firmante ? 1
                                    : nodo == Nodo::Locales  ? 1
                                                             : 0;
                // For Empresa, for example, three fewer address rows than before must remain.
                QCOMPARE(ahora.size(), antes.value(t).size() - int(dueños));
            } else if (t == QLatin1String("DJDeclaracionAct") && nodo == Nodo::DeclaracionSeLA) {
                // For the SeLA determination, DJDeclaracionAct keeps its rows but none may keep a
                // nonzero CodAlcanceSELA, so the rows are updated rather than deleted.
                QCOMPARE(contar(base(),
                                "SELECT count(*) FROM DJDeclaracionAct WHERE CUIT = ? AND CodDJ = "
                                "3 AND CodAlcanceSELA <> 0",
                                {cuit()}),
                         0L);
                QCOMPARE(ahora.size(), antes.value(t).size());
            } else {
                QVERIFY2(ahora == antes.value(t), qPrintable(t));
            }
        }
        // Declaration 4 is untouched.
        for (const QString& t : tablas) {
            // Declaration 4 keeps one row per table. It has no DJDatos row because that code was
            // only filled with llenarTablas, never created.
            QCOMPARE(filasDe(base(), t, cuit(), 4).size(), t == QLatin1String("DJDatos") ? 0 : 1);
        }
    }

    // The node to delete, together with the settlement table and the per-premises settlement table
    // it must leave holding one row.
    void volantesConservanLaLiquidacion_data() {
        QTest::addColumn<long>("nodo");
        QTest::addColumn<QString>("liquidacion");
        QTest::addColumn<QString>("locales");
        QTest::newRow("VoRT") << Nodo::VolantesVoRT << "DJLiquidacion"
                              << "DJLiqLocal";
        QTest::newRow("SeLA") << Nodo::VolantesSeLA << "DJLiquidacionSELA"
                              << "DJLiqLocalSELA";
    }
    void volantesConservanLaLiquidacion() {
        QFETCH(long, nodo);
        QFETCH(QString, liquidacion);
        QFETCH(QString, locales);
        p_->crearDeclaracion(3, 2010, 3);
        llenarTablas(base(), cuit(), 3, 3);  // settlements 1, 2 and 3
        // Deleting the slips node leaves a single row in each table, and contar, reading CodLiq,
        // shows that the kept row is settlement 1.
        ClsOperDJ(p_->sistema()).EliminarNodo(nodo);
        for (const QString& t : {liquidacion, locales}) {
            QCOMPARE(
                contar(
                    base(),
                    QStringLiteral("SELECT count(*) FROM %1 WHERE CUIT = ? AND CodDJ = 3").arg(t),
                    {cuit()}),
                1L);
            QCOMPARE(
                contar(base(),
                       QStringLiteral("SELECT CodLiq FROM %1 WHERE CUIT = ? AND CodDJ = 3").arg(t),
                       {cuit()}),
                1L);
        }
    }
};

// Runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TstOperDJ)
#include "tst_operdj.moc"
