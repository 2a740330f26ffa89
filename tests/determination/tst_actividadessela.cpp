/*
 * Tests the tourism-levy engine ActividadesSELA against the scenario database, covering scopes,
 * rates, minimums, contributions, balance, saving, range checks and the working paper. Each engine
 * loads the scope table first, then a premises' activities, and is calculated before its results
 * are read. One shared Escenario built in initTestCase serves the tests that read. Tests that
 * write to the database build their own Escenario, except baseDelDerechoGeneral, which restores
 * the row it changes. Results are compared as text lists, so expected amounts can be written
 * loosely and are normalised before comparing.
 */
#include "Escenario.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "determination/ActividadesSELA.h"
#include "determination/PapelesTrabajo.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// Parsing is delegated to Escenario so the expected amounts follow the same conventions as the
// engine.
Money importe(const QString& texto) {
    return Escenario::importe(texto);
}

// A null string becomes a null QVariant, so the SQL writes NULL and the field is stored empty
// instead of as zero.
QVariant almacen(const QString& texto) {
    return texto.isNull() ? QVariant() : importe(texto).aAlmacen();
}

QString texto(Money m) {
    return m.aTexto();
}

// Rate, minimum, computed and determined contribution of each activity, then the
// premises' contribution and balance.
QStringList resultados(const ActividadesSELA& m) {
    // With two activities the list has 4 × 2 + 2 = 10 entries, the length of every expected list
    // below.
    QStringList r;
    for (const DeterminacionActividadSELA& a : m.ActividadesLocalSELA()) {
        r << QString::number(a.Alicuota) << texto(a.Minimo) << texto(a.ContribucionCalculada)
          << texto(a.ContribucionDeterminada);
    }
    return r << texto(m.LocalSELA().ContribucionLocal) << texto(m.LocalSELA().SaldoLocal);
}

// Rates are kept as written; every other entry is parsed and re-rendered, so "14400" compares
// equal to the engine's formatted text.
QStringList normalizados(const QStringList& valores) {
    QStringList r;
    for (int i = 0; i < valores.size(); ++i) {
        // Each activity gives a rate and three amounts; the premises two amounts.
        const bool esAlicuota = i < valores.size() - 2 && i % 4 == 0;
        // Example with 10 values: the cut-off is 8, so i = 0 and 4 are rates; i = 8 fails i < 8
        // and is treated as the premises' contribution amount.
        r << (esAlicuota ? valores[i] : importe(valores[i]).aTexto());
    }
    return r;
}

}  // namespace

// Tests that only read share escenario_; tests that change declarations create a local Escenario
// so the shared data stays as the expectations assume.
class TstActividadesSELA : public QObject {
    Q_OBJECT

    std::unique_ptr<Escenario> escenario_;

    // Every engine here loads the scope table before any premises is loaded.
    std::unique_ptr<ActividadesSELA> motor(Escenario& e) {
        auto m = std::make_unique<ActividadesSELA>(e.sistema());
        m->CargarTablaAlcances();
        return m;
    }
    // The zone and the centralisation mark come from the scenario's own data for that premises;
    // the load result is returned unchanged.
    bool cargar(Escenario& e, ActividadesSELA& m, long codLocal) {
        const Escenario::DatosLocal l = e.local(codLocal);
        return m.CargarActividadesLocalSELA(codLocal, l.Radio, l.MarcaCentra);
    }

  private slots:
    // Conventions and a fixed clock are set before the scenario is built, so formats and dates are
    // the same on every run.
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
        escenario_ = std::make_unique<Escenario>();
    }
    void cleanupTestCase() { Reloj::liberar(); }

    // The hotel's lodging (scope 1) and bar (scope 2) in each zone; the payments on
    // account are 5000.
    void alcancePorRadio_data() {
        QTest::addColumn<long>("radio");
        QTest::addColumn<QStringList>("esperados");
        // Trace: the lodging base 6,500,000 at 3 per thousand gives 19,500, above the 14,400
        // minimum. The bar base 1,234,567.89 at 2.5 gives 3,086.4197, under its 9,600 minimum. The
        // premises takes 19,500, and 19,500 − 5,000 leaves a balance of 14,500.
        QTest::newRow("radio 1, el del hotel")
            << 1L << QStringList{"3",    "14400",     "19500", "19500", "2.5",
                                 "9600", "3086.4197", "9600",  "19500", "14500"};
        QTest::newRow("radio 3") << 3L
                                 << QStringList{"2.5",  "10800",     "16250", "16250", "2",
                                                "7200", "2469.1358", "7200",  "16250", "11250"};
        QTest::newRow("radio 5") << 5L
                                 << QStringList{"2",    "7200",      "13000", "13000", "1.5",
                                                "4800", "1851.8518", "4800",  "13000", "8000"};
        // With no zone every rate and minimum is 0, and the balance stays 0 instead of 0 − 5,000.
        QTest::newRow("sin radio: ningún alcance aplica, saldo nunca negativo")
            << 0L << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    }
    void alcancePorRadio() {
        QFETCH(long, radio);
        QFETCH(QStringList, esperados);
        auto m = motor(*escenario_);
        // The zone comes from the data row, not from the scenario, and centralisation is off.
        QVERIFY(m->CargarActividadesLocalSELA(Escenario::kLocalHotel, radio, false));
        m->CalcularActividadesSELA();
        QCOMPARE(resultados(*m), normalizados(esperados));
        // The base does not depend on the zone; only the rate and minimum change.
        QCOMPARE(m->ActividadesLocalSELA()[0].BaseImponible, importe("6500000"));
    }

    // The premises contributes its largest activity contribution, not their sum.
    void contribucionDelLocal_data() {
        QTest::addColumn<QString>("ingreso1");
        QTest::addColumn<QString>("ingreso2");
        QTest::addColumn<QString>("pagos");  // null: left empty
        QTest::addColumn<QStringList>("esperados");
        const QString nulo;
        // 4,000,000 at 3‰ gives 12,000, raised to the 14,400 minimum; 10,000,000 at 2.5‰ gives
        // 25,000. The premises pays 25,000, not 39,400, and with no payments on account the
        // balance is also 25,000.
        QTest::newRow("la mayor de las dos, no la suma")
            << "4000000"
            << "10000000" << nulo << QStringList{"3",    "14400", "12000", "14400", "2.5",
                                                 "9600", "25000", "25000", "25000", "25000"};
        // Payments of 30,000 exceed the 25,000 contribution; the balance is held at 0.
        QTest::newRow("pagos mayores que la contribución: saldo 0")
            << "4000000"
            << "10000000"
            << "30000" << QStringList{"3",    "14400", "12000", "14400", "2.5",
                                      "9600", "25000", "25000", "25000", "0"};
        // 123,456.10 at 2.5‰ is 308.64025, which rounds to the even 308.6402 at four decimals.
        QTest::newRow("cuatro decimales: la mitad va al par")
            << "0"
            << "123456.10"
            << "0" << QStringList{"3",    "14400",    "0",    "14400", "2.5",
                                  "9600", "308.6402", "9600", "14400", "14400"};
    }
    void contribucionDelLocal() {
        QFETCH(QString, ingreso1);
        QFETCH(QString, ingreso2);
        QFETCH(QString, pagos);
        QFETCH(QStringList, esperados);
        auto m = motor(*escenario_);
        QVERIFY(cargar(*escenario_, *m, Escenario::kLocalHotel));
        // The engine's members are written directly, bypassing its change methods; the calculation
        // then runs on exactly these inputs.
        m->actividades_[0].Ingreso = importe(ingreso1);
        m->actividades_[1].Ingreso = importe(ingreso2);
        m->local_.PagosACuenta =
            pagos.isNull() ? std::nullopt : std::optional<Money>(importe(pagos));
        m->CalcularActividadesSELA();
        QCOMPARE(resultados(*m), normalizados(esperados));
    }

    // The base is the taxable plus the exempt income of the general-levy row; an empty
    // amount counts as 0, so an exempt income left empty keeps the taxable one.
    void baseDelDerechoGeneral_data() {
        QTest::addColumn<QString>("ingreso");
        QTest::addColumn<QString>("exento");
        QTest::addColumn<bool>("vacio");
        QTest::addColumn<QString>("base");
        const QString nulo;
        QTest::newRow("gravado y exento") << "1000000"
                                          << "250000" << false << "1250000";
        QTest::newRow("exento vacío") << "1000000" << nulo << false << "1000000";
        QTest::newRow("gravado vacío") << nulo << "250000" << false << "250000";
        QTest::newRow("ambos vacíos") << nulo << nulo << true << "0";
    }
    void baseDelDerechoGeneral() {
        QFETCH(QString, ingreso);
        QFETCH(QString, exento);
        QFETCH(bool, vacio);
        QFETCH(QString, base);
        Escenario& e = *escenario_;
        // Changes the shared scenario's general-levy row for 561060 and restores it at the end.
        // The restored income of 1,234,567.89 with exempt 0 is the base that alcancePorRadio's
        // 3,086.4197 assumes.
        e.base().ejecutar(
            Sentencia("UPDATE DJDeclaracionAct SET Ingreso = ?, IngresoExento = ? "
                      "WHERE CodLocal = ? AND CodActividad = '561060'",
                      {almacen(ingreso), almacen(exento), qlonglong(Escenario::kLocalHotel)}));
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        m->CalcularActividadesSELA();
        // Index 1 is read as the 561060 activity whose row was just updated.
        const DeterminacionActividadSELA& a = m->ActividadesLocalSELA()[1];
        // Ingreso stays empty only when both taxable and exempt income are empty, which is the
        // fourth row.
        QCOMPARE(!a.Ingreso.has_value(), vacio);
        QCOMPARE(a.BaseImponible, importe(base));
        e.base().ejecutar(
            Sentencia("UPDATE DJDeclaracionAct SET Ingreso = ?, IngresoExento = 0 "
                      "WHERE CodLocal = ? AND CodActividad = '561060'",
                      {almacen("1234567.89"), qlonglong(Escenario::kLocalHotel)}));
    }

    // Income centralised in another premises: every base is 0, so each activity pays its
    // scope's minimum.
    void localQueNoDeclaraIngresos() {
        // Local scenario: the hardware premises is marked as centralising in the determined
        // declaration, and that declaration is selected. The hotel's bases become 0, each activity
        // pays its minimum (14,400 and 9,600), and the balance is 14,400 − 5,000 = 9,400.
        Escenario e;
        e.base().ejecutar(
            Sentencia("UPDATE EmpLocales SET MarcaCentra = 1 WHERE CodLocal = ? AND CodDJ = ?",
                      {qlonglong(Escenario::kLocalFerreteria), qlonglong(e.CodDJDeterminada())}));
        e.usarDeclaracion(e.CodDJDeterminada());
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        m->CalcularActividadesSELA();
        QCOMPARE(resultados(*m), normalizados({"3", "14400", "0", "14400", "2.5", "9600", "0",
                                               "9600", "14400", "9400"}));
    }

    // Taking the scope away leaves no rate or minimum behind.
    void alcanceQuitado() {
        auto m = motor(*escenario_);
        QVERIFY(cargar(*escenario_, *m, Escenario::kLocalHotel));
        m->CalcularActividadesSELA();
        // Removing activity 1's scope after a calculation clears that activity's already computed
        // rate, minimum and determined contribution.
        m->CambiarAlcance(1, 0);
        const DeterminacionActividadSELA& a = m->ActividadesLocalSELA()[1];
        QCOMPARE(a.Alicuota, 0.0);
        QCOMPARE(a.Minimo, Money());
        QCOMPARE(a.ContribucionDeterminada, Money());
    }

    // Each registration keeps its own treatment, also when the code is registered twice.
    void tratamientoDeCadaRegistro() {
        Escenario e;
        // Registers 561060 a second time, with second code 2 and treatment 3. The lookup by both
        // codes finds it at index 2, while index 1 keeps treatment 1. Its income loads as 0, not
        // empty.
        e.base().ejecutar(Sentencia(
            "INSERT INTO EmpActividades (CUIT, CodDJ, CodLocal, CodActividad, CodActividad2, "
            "Tratamiento) VALUES (?, ?, ?, '561060', 2, 3)",
            {e.sistema().Cuit(), qlonglong(e.CodDJDeterminada()),
             qlonglong(Escenario::kLocalHotel)}));
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        QCOMPARE(m->BuscarActividadSELA(QStringLiteral("561060"), 2), 3);
        QCOMPARE(m->ActividadesLocalSELA()[1].Tratamiento, 1L);
        QCOMPARE(m->ActividadesLocalSELA()[2].Tratamiento, 3L);
        QCOMPARE(m->ActividadesLocalSELA()[2].Ingreso, std::optional<Money>(Money()));
    }

    // The base adds the taxable and the exempt income: at both fields' maximum no record can
    // file it, and the premises is refused by name.
    void importeFueraDeRango() {
        auto m = motor(*escenario_);
        QVERIFY(cargar(*escenario_, *m, Escenario::kLocalHotel));
        // Both amounts at their maximum still fit, so no message is produced.
        m->actividades_[0].Ingreso = Money::maximo();
        m->local_.PagosACuenta = Money::maximo();
        m->CalcularActividadesSELA();
        QCOMPARE(m->ImporteExcedido(), QString());
        // Doubling the maximum gives 19,999,999,999,999.98. The message names the base and the
        // activity code, in dot-thousands and comma-decimal format.
        m->actividades_[0].Ingreso = Money::maximo() + Money::maximo();
        m->CalcularActividadesSELA();
        QCOMPARE(m->ImporteExcedido(),
                 QStringLiteral("El importe 'Base Imponible' de la actividad ") +
                     m->ActividadesLocalSELA()[0].CodActividad +
                     QStringLiteral(" (19.999.999.999.999,98) supera el máximo permitido de "
                                    "9.999.999.999.999,99."));
    }

    void sinActividades() {
        auto m = motor(*escenario_);
        // Premises 99 has no activities, so the load fails; the calculation still runs and leaves
        // a zero balance.
        QVERIFY(!m->CargarActividadesLocalSELA(99, 1, false));
        m->CalcularActividadesSELA();
        QCOMPARE(m->LocalSELA().SaldoLocal, Money());
    }

    // Only the scopes and the payments on account are written.
    void guardarAlcancesYPagos() {
        Escenario e;
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        // The income set here is not written; the stored income stays 6,500,000, while the scope 4
        // and the empty payments are saved.
        m->actividades_[0].Ingreso = importe("1");
        m->CambiarAlcance(0, 4);
        m->CambiarPagosACuenta(std::nullopt);
        QVERIFY(m->GuardarDeterminacionSELA(Escenario::kLocalHotel));
        QVERIFY(e.mensajes().cajas.isEmpty());
        QSqlQuery q = e.base().consultar(
            Sentencia("SELECT CodAlcanceSELA, Ingreso FROM DJDeclaracionAct WHERE ") +
            e.sistema().SQLFiltro() +
            Sentencia(" AND CodLocal = ? ORDER BY CodActividad",
                      {qlonglong(Escenario::kLocalHotel)}));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 4);
        QCOMPARE(q.value(1), importe("6500000").aAlmacen());
        QVERIFY(q.next());
        // The second activity keeps its scope 2, since only activity 0 was changed.
        QCOMPARE(q.value(0).toInt(), 2);
        const QVariant pagos =
            e.base().leerValor(Sentencia("SELECT PagosACuenta FROM DJDeclaracionLocalSELA WHERE ") +
                               e.sistema().SQLFiltro());
        QVERIFY(pagos.isNull());

        // A fresh engine reloads from the database, proving the saved scope and NULL payments
        // round-trip.
        auto otra = motor(e);
        QVERIFY(cargar(e, *otra, Escenario::kLocalHotel));
        QCOMPARE(otra->ActividadesLocalSELA()[0].CodAlcanceSELA, 4);
        QCOMPARE(otra->LocalSELA().PagosACuenta, std::optional<Money>());
    }

    // Without the general-levy rows no scope can be kept: one error per activity, and the
    // payments on account are stored all the same.
    void guardarSinDeterminacionGeneral() {
        Escenario e;
        // This declaration has no general-levy rows, so saving scopes fails once per activity with
        // the same message, and the count stays 0. The payments on account of 750.25 are still
        // stored.
        e.usarDeclaracion(e.CodDJSinDeterminar());
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        m->CambiarAlcance(0, 1);
        m->CambiarPagosACuenta(importe("750.25"));
        QVERIFY(!m->GuardarDeterminacionSELA(Escenario::kLocalHotel));
        QCOMPARE(e.mensajes().textos(),
                 QStringList(2, QStringLiteral("Error al guardar la declaración SELA")));
        QCOMPARE(e.base()
                     .leerValor(Sentencia("SELECT COUNT(*) FROM DJDeclaracionAct WHERE ") +
                                e.sistema().SQLFiltro())
                     .toInt(),
                 0);
        QCOMPARE(Money::desdeAlmacen(e.base().leerValor(
                     Sentencia("SELECT PagosACuenta FROM DJDeclaracionLocalSELA WHERE ") +
                     e.sistema().SQLFiltro())),
                 importe("750.25"));
    }

    void papelDeTrabajo() {
        Escenario e;
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        m->CalcularActividadesSELA();
        // Working-paper rows are appended to TablaReporte and read back ordered by Clave03.
        TablaReporte(e.base(), e.sistema().Cuit()).Agregar(FilasPapelSELA(e.sistema(), *m));
        QSqlQuery q = e.base().consultar(
            Sentencia("SELECT Cuit, Clave01, Clave02, Clave03, S07, S01, S02, S03, C01, D01, "
                      "C02, C03, C04 FROM TablaReporte ORDER BY Clave03"));
        QVERIFY(q.next());
        QStringList fila;
        for (int i = 0; i < 13; ++i) {
            fila << q.value(i).toString();
        }
        // Amounts appear as integers at four decimal places: 6,500,000 is 65000000000, 19,500 is
        // 195000000 and 14,400 is 144000000. The rate 3 is kept as is.
        QCOMPARE(fila, (QStringList{e.sistema().Cuit(), "1", "1", "55101001", "551010",
                                    "Hoteles con servicio de restaurante", "No Exenta",
                                    "Alojamiento turístico - Radio 1", "65000000000", "3",
                                    "195000000", "144000000", "195000000"}));
        QVERIFY(q.next());
        QCOMPARE(q.value(7).toString(), QStringLiteral("Gastronomía y bares - Radio 1"));
        // Exactly two rows are written, one per activity.
        QVERIFY(!q.next());
        const FormulasReporte esperadas = {{"LocalDescripcion", "Hotel"},
                                           {"TImpuestoTotal", "14.500,00"}};
        QCOMPARE(m->FormulasPapelTrabajoSELA("Hotel"), esperadas);
    }
};

// The test runs without a GUI application object; the moc include supplies the Q_OBJECT code.
QTEST_GUILESS_MAIN(TstActividadesSELA)
#include "tst_actividadessela.moc"
