/*
 * Tests the activity-determination engine Actividades against database scenarios. Each test builds
 * a fresh engine with its minimum tables loaded and loads one premises' activities. It then sets
 * inputs through the public entry and change methods or directly on the engine's vectors,
 * recomputes, and compares per-activity and per-premises amounts as normalized text. Further tests
 * cover storing and reloading, all-or-nothing saving, passes over every premises, extreme amounts
 * and their validation, work-paper rows and formulas, and reloading of changed minimum tables. The
 * clock stays fixed for the whole run, and tests that change the shared scenario undo their
 * changes before returning.
 */
#include "Escenario.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/ErrorImporte.h"
#include "base/valores/Reloj.h"
#include "determination/Actividades.h"
#include "determination/PapelesTrabajo.h"
#include "determination/ReglasDeterminacion.h"
#include "settlement/clsInteres.h"

#include <QSqlQuery>
#include <QtTest>
#include <array>
#include <cmath>
#include <memory>

namespace {

// Parses decimal text through the scenario, so the data tables can write amounts as plain strings.
Money importe(const QString& texto) {
    return Escenario::importe(texto);
}

// A null QString stands for a field left empty and becomes nullopt, keeping an undeclared income
// apart from a declared 0.
std::optional<Money> declarado(const QString& texto) {
    return texto.isNull() ? std::nullopt : std::optional<Money>(importe(texto));
}

// Amounts written as the table writes them, so that "612" and "612.0000" compare equal.
QStringList normalizados(const QStringList& importes) {
    QStringList r;
    for (const QString& t : importes) {
        // Each entry is parsed and printed again with aTexto, so expected and obtained lists go
        // through the same formatting before QCOMPARE.
        r << importe(t).aTexto();
    }
    return r;
}

// The order must match the "esperado" column of actividad_data, since the two lists are compared
// element by element.
QStringList resultados(const DeterminacionActividad& a) {
    return {a.BaseAjustada.aTexto(), a.DerechoCalculado.aTexto(), a.MinimoPorUnidad.aTexto(),
            a.MinimoCalculado.aTexto(), a.DerechoDeterminado.aTexto()};
}

// Ten totals in the order of the "esperados" columns. Computado is optional, and valorOCero turns
// its absence into 0, so a premises with no credited payments compares as "0".
QStringList totales(const DeterminacionLocal& l) {
    return {l.TotalDeterminado.aTexto(),
            l.MinimoGeneral.aTexto(),
            l.DerechoCalculadoTotal.aTexto(),
            l.Publicidad.aTexto(),
            l.MesasYSillas.aTexto(),
            l.Subtotal1.aTexto(),
            l.OtrosPagos.aTexto(),
            valorOCero(l.Computado).aTexto(),
            l.Resto.aTexto(),
            l.DerechoTotal.aTexto()};
}

QVariant valorDeclarado(BaseDatos& b, const QString& columna, long codDJ, long codLocal,
                        const QString& actividad) {
    return b.leerValor(Sentencia(QStringLiteral("SELECT %1 FROM DJDeclaracionAct WHERE "
                                                "CodDJ = ? AND CodLocal = ? AND CodActividad = ?")
                                     .arg(BaseDatos::identificador(columna)),
                                 {qlonglong(codDJ), qlonglong(codLocal), actividad}));
}

// Within some cents of the exact decimal amount: sums with the base and the rate's product
// are worked out in double.
bool cerca(Money obtenido, long double exacto, int centavos = 1) {
    // diezmilesimos gives ten-thousandths, so the exact amount is scaled by 10000 to the same
    // unit, and the tolerance is centavos × 100 of those units. With the default of 1, a gap of up
    // to 100 ten-thousandths (one cent) passes.
    return std::fabs(static_cast<long double>(obtenido.diezmilesimos()) - exacto * 10000) <=
           centavos * 100;
}

}  // namespace

// The QtTest class. escenario_ is created once in initTestCase and shared by the tests that use it
// instead of building their own Escenario.
class TstActividades : public QObject {
    Q_OBJECT

    std::unique_ptr<Escenario> escenario_;

    // The engine on the shared scenario, March declared, reference tables loaded.
    std::unique_ptr<Actividades> motor(Escenario& e) {
        // A new engine per call, so no loaded premises or computed result carries over from an
        // earlier test. Every test gets its engine here with the minimum tables already loaded,
        // before it loads any premises.
        auto m = std::make_unique<Actividades>(e.sistema());
        m->CargarTablasMinimos();
        return m;
    }
    bool cargar(Escenario& e, Actividades& m, long codLocal) {
        // Passes the employee count and centralisation mark stored for the premises. The result is
        // false when the premises has no activities, as localSinActividades expects for code 99.
        const Escenario::DatosLocal l = e.local(codLocal);
        return m.CargarActividadesLocal(codLocal, l.CantEmpleados, l.MarcaCentra);
    }
    // The first activity's income and the premises' tables and chairs, both changed.
    static void cambiarIngresoYMesas(Actividades& m) {
        // Copy, modify, write back: Entrada hands out a copy, and only CambiarActividad makes the
        // engine take the change. Income 1 differs from the hotel's stored 6500000, so the save
        // tests can tell whether the row was written.
        EntradaActividad a = m.Entrada(0);
        a.Ingreso = importe("1");
        m.CambiarActividad(0, a);
        EntradaLocal l = m.EntradaDelLocal();
        // The hotel loads with tables-and-chairs code 3, so code 2 shows whether the premises row
        // was written.
        l.CodMesasYSillas = 2;
        m.CambiarLocal(l);
    }

  private slots:
    void initTestCase() {
        // Conventions are installed and the clock is fixed before the scenario exists, so every
        // amount and date the scenario and engine produce is the same on every run.
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
        escenario_ = std::make_unique<Escenario>();
    }
    // Gives the clock back once every test has run.
    void cleanupTestCase() { Reloj::liberar(); }

    // The scenario's March declaration, premises by premises.
    void ejemploDeclarado_data() {
        // Each row names a premises of the shared scenario, its activities' determined amounts in
        // load order, and its ten totals.
        QTest::addColumn<long>("local");
        QTest::addColumn<QStringList>("determinados");
        QTest::addColumn<QStringList>("esperados");
        // TotalDeterminado, MinimoGeneral, DerechoCalculadoTotal, Publicidad, MesasYSillas,
        // Subtotal1, OtrosPagos, Computado, Resto, DerechoTotal.
        // Hotel: lodging (6500000 + 25000 − 5000) x 7 ‰ = 45640, no rooms declared; bar
        // 1234567.89 x 7 ‰ = 8641.97523 → 8641.9752; 54281.9752 is above the 48000 of 8
        // employees; 5 % gives 2714.09876 → 2714.0988, 10 % 5428.19752 → 5428.1975; the
        // subtotal 62424.2715 → 62424.27, less the 15000 paid on account.
        QTest::newRow(
            "hotel: base por alícuota sobre el mínimo general, recargos 5 % y 10 %, "
            "pago a cuenta")
            << Escenario::kLocalHotel << QStringList{"45640", "8641.9752"}
            << QStringList{"54281.9752", "48000", "54281.9752", "2714.0988", "5428.1975",
                           "62424.27",   "15000", "15000",      "0",         "47424.27"};
        // Hardware store: 120 units at 145 give 17400, above 1850000 × 6 ‰ = 11100; the exempt
        // activity gives 0. The 26400 general minimum for 4 employees replaces 17400. Other
        // payments of 32500.50 exceed it, so 26400 is credited, 6100.50 is left over, and 0 is
        // due.
        QTest::newRow("ferretería: superficie, exenta, mínimo general, pagos de más")
            << Escenario::kLocalFerreteria << QStringList{"17400", "0"}
            << QStringList{"17400", "26400",    "26400", "0",       "0",
                           "26400", "32500.50", "26400", "6100.50", "0"};
        // Car park: 35 spaces, a fixed minimum of 43200 with no base declared; newspapers
        // 150000 x 6 ‰ = 900; 44100 above the 13200 of 2 employees, 5 % = 2205.
        QTest::newRow("playa: cocheras fijas, doble tratamiento, publicidad 5 %")
            << Escenario::kLocalPlaya << QStringList{"900", "43200"}
            << QStringList{"44100", "13200", "44100", "2205", "0", "46305", "0", "0", "0", "46305"};
    }
    // Loads the premises exactly as stored, with no input overridden, and checks both the
    // per-activity results and the premises totals.
    void ejemploDeclarado() {
        QFETCH(long, local);
        QFETCH(QStringList, determinados);
        QFETCH(QStringList, esperados);
        auto m = motor(*escenario_);
        QVERIFY(cargar(*escenario_, *m, local));
        m->CalcularActividades();
        QStringList obtenidos;
        // Activities come back in load order, which is the order of the expected "determinados"
        // list.
        for (const DeterminacionActividad& a : m->ActividadesLocal()) {
            obtenidos << a.DerechoDeterminado.aTexto();
        }
        QCOMPARE(obtenidos, normalizados(determinados));
        QCOMPARE(totales(m->Local()), normalizados(esperados));
    }

    // One activity on the car park premises with every input forced by the row. ajusteMarzo and
    // ajusteMayo go to DifBase[2] and DifBase[4], so the array is indexed by month from 0. The
    // codes column shows which codes the computation keeps or clears.
    void actividad_data() {
        QTest::addColumn<int>("tratamiento");
        QTest::addColumn<QString>("ingreso");  // null: left empty
        QTest::addColumn<QString>("ajusteMarzo");
        QTest::addColumn<QString>("ajusteMayo");
        QTest::addColumn<double>("alicuota");
        QTest::addColumn<int>("unidades");
        QTest::addColumn<int>("minTipo");
        QTest::addColumn<int>("minPorUni");
        QTest::addColumn<bool>("pagaMinimo");
        // BaseAjustada, DerechoCalculado, MinimoPorUnidad, MinimoCalculado, DerechoDeterminado
        QTest::addColumn<QStringList>("esperado");
        // CodAlicuota, CodMinTipo, CodMinPorUni after computing
        QTest::addColumn<QList<int>>("codigos");

        const QString nulo;
        // 100000 + 2500 − 500 = 102000, and 102000 × 6 / 1000 = 612. With no units there is no
        // minimum, so 612 is the determined amount and rate code 4 is kept.
        QTest::newRow("base ajustada por alícuota por mil")
            << 1 << "100000"
            << "2500"
            << "-500" << 6.0 << 0 << 0 << 0 << true << QStringList{"102000", "612", "0", "0", "612"}
            << QList<int>{4, 0, 0};
        // The empty income counts as 0: 0 + 1000 of March adjustment = 1000, and 1000 × 5 ‰ = 5.
        QTest::newRow("ingreso vacío cuenta 0")
            << 1 << nulo << "1000"
            << "0" << 5.0 << 0 << 0 << 0 << true << QStringList{"1000", "5", "0", "0", "5"}
            << QList<int>{4, 0, 0};
        // Treatment 2 yields no duty and clears both the rate code and the minimum type. The test
        // also expects the rate itself to drop to 0.
        QTest::newRow("exenta: sin derecho, pierde alícuota y tipo")
            << 2 << "100000"
            << "0"
            << "0" << 6.0 << 0 << 1 << 0 << true << QStringList{"100000", "0", "0", "0", "0"}
            << QList<int>{0, 0, 0};
        // Same exempt activity, but with 5 units the minimum type 1 survives while the rate code
        // is still cleared.
        QTest::newRow("exenta con unidades conserva el tipo")
            << 2 << "100000"
            << "0"
            << "0" << 6.0 << 5 << 1 << 0 << true << QStringList{"100000", "0", "0", "0", "0"}
            << QList<int>{0, 1, 0};
        // Minimum type 3 and per-unit code 7 are cleared when there are no units, leaving 100000 ×
        // 6 ‰ = 600.
        QTest::newRow("sin unidades: solo base por alícuota")
            << 1 << "100000"
            << "0"
            << "0" << 6.0 << 0 << 3 << 7 << true << QStringList{"100000", "600", "0", "0", "600"}
            << QList<int>{4, 0, 0};
        // 10000000 × 7 ‰ = 70000 exceeds the car park minimum, yet the fixed 43200 for 35 spaces
        // is what gets determined.
        QTest::newRow("cocheras: el mínimo fijo aunque el cálculo sea mayor")
            << 1 << "10000000"
            << "0"
            << "0" << 7.0 << 35 << 1 << 0 << true
            << QStringList{"10000000", "70000", "0", "43200", "43200"} << QList<int>{4, 1, 0};
        // A fixed minimum applies even when the premises does not pay minimums: 700 is computed
        // and 43200 is determined.
        QTest::newRow("cocheras: el mínimo fijo también sin PagaMinimo")
            << 1 << "100000"
            << "0"
            << "0" << 7.0 << 35 << 1 << 0 << false
            << QStringList{"100000", "700", "0", "43200", "43200"} << QList<int>{4, 1, 0};
        // Both ends of a range belong to it: 21 to 50 and 1 to 20 cocheras.
        QTest::newRow("cocheras: el primer número del tramo es del tramo")
            << 1 << "100000"
            << "0"
            << "0" << 7.0 << 21 << 1 << 0 << true
            << QStringList{"100000", "700", "0", "43200", "43200"} << QList<int>{4, 1, 0};
        // 20 spaces fall in the lower range, whose fixed minimum is 21600.
        QTest::newRow("cocheras: el último número del tramo es del tramo")
            << 1 << "100000"
            << "0"
            << "0" << 7.0 << 20 << 1 << 0 << true
            << QStringList{"100000", "700", "0", "21600", "21600"} << QList<int>{4, 1, 0};
        // 20000000 + 25000 − 5000 = 20020000, and × 7 ‰ = 140140. The per-unit minimum of 2160 for
        // 40 rooms gives 86400. Type 3 with per-unit code 1 is fixed, so 86400 replaces the larger
        // 140140 even without PagaMinimo.
        QTest::newRow("habitaciones: mínimo por unidad fijo")
            << 1 << "20000000"
            << "25000"
            << "-5000" << 7.0 << 40 << 3 << 1 << false
            << QStringList{"20020000", "140140", "2160", "86400", "86400"} << QList<int>{4, 3, 1};
        // 120 units × 145 = 17400 is above 1850000 × 6 ‰ = 11100, so the minimum replaces the
        // computed duty.
        QTest::newRow("superficie: el mínimo mayor reemplaza")
            << 1 << "1850000"
            << "0"
            << "0" << 6.0 << 120 << 3 << 7 << true
            << QStringList{"1850000", "11100", "145", "17400", "17400"} << QList<int>{4, 3, 7};
        // 3000000 × 6 ‰ = 18000 is already above the 17400 minimum and stays.
        QTest::newRow("superficie: el cálculo mayor queda")
            << 1 << "3000000"
            << "0"
            << "0" << 6.0 << 120 << 3 << 7 << true
            << QStringList{"3000000", "18000", "145", "17400", "18000"} << QList<int>{4, 3, 7};
        // The minimum is still computed (17400), but without PagaMinimo the determined amount
        // keeps the calculation of 11100.
        QTest::newRow("superficie: sin PagaMinimo queda el cálculo")
            << 1 << "1850000"
            << "0"
            << "0" << 6.0 << 120 << 3 << 7 << false
            << QStringList{"1850000", "11100", "145", "17400", "11100"} << QList<int>{4, 3, 7};
        // Type 6 looks up a range by units: 1200 units give 480000, above 300000. The per-unit
        // code 7 is cleared to 0 and no per-unit minimum is shown.
        QTest::newRow("grandes superficies: tramo mayor que el cálculo")
            << 1 << "50000000"
            << "0"
            << "0" << 6.0 << 1200 << 6 << 7 << true
            << QStringList{"50000000", "300000", "0", "480000", "480000"} << QList<int>{4, 6, 0};
        // 100000000 × 6 ‰ = 600000 beats the 480000 range minimum.
        QTest::newRow("grandes superficies: cálculo mayor que el tramo")
            << 1 << "100000000"
            << "0"
            << "0" << 6.0 << 1200 << 6 << 0 << true
            << QStringList{"100000000", "600000", "0", "480000", "600000"} << QList<int>{4, 6, 0};
        // 500 units match no range of type 6, so the minimum is 0 and 600 stays.
        QTest::newRow("unidades fuera de todo tramo: mínimo 0")
            << 1 << "100000"
            << "0"
            << "0" << 6.0 << 500 << 6 << 0 << true << QStringList{"100000", "600", "0", "0", "600"}
            << QList<int>{4, 6, 0};
        QTest::newRow("por unidad sin tipo de unidad: sin mínimo por unidad")
            << 1 << "100000"
            << "0"
            << "0" << 6.0 << 5 << 3 << 0 << true << QStringList{"100000", "600", "0", "0", "0"}
            << QList<int>{4, 3, 0};
        // 123456.01 × 5 ‰ = 617.28005. At four decimals the dropped half follows the even digit 0,
        // giving 617.2800.
        QTest::newRow("cuatro decimales: la mitad va al par de abajo")
            << 1 << "123456.01"
            << "0"
            << "0" << 5.0 << 0 << 0 << 0 << true
            << QStringList{"123456.01", "617.28", "0", "0", "617.28"} << QList<int>{4, 0, 0};
        // 123456.05 × 7 ‰ = 864.19235. The kept digit 3 is odd, so the half rounds up to 864.1924.
        QTest::newRow("cuatro decimales: la mitad va al par de arriba")
            << 1 << "123456.05"
            << "0"
            << "0" << 7.0 << 0 << 0 << 0 << true
            << QStringList{"123456.05", "864.1924", "0", "0", "864.1924"} << QList<int>{4, 0, 0};
        // Treatment 3 is taxed on its base like a non-exempt activity: 150000 × 6 ‰ = 900.
        QTest::newRow("doble tratamiento grava su base")
            << 3 << "150000"
            << "0"
            << "0" << 6.0 << 0 << 0 << 0 << true << QStringList{"150000", "900", "0", "0", "900"}
            << QList<int>{4, 0, 0};
    }
    void actividad() {
        QFETCH(int, tratamiento);
        QFETCH(QString, ingreso);
        QFETCH(QString, ajusteMarzo);
        QFETCH(QString, ajusteMayo);
        QFETCH(double, alicuota);
        QFETCH(int, unidades);
        QFETCH(int, minTipo);
        QFETCH(int, minPorUni);
        QFETCH(bool, pagaMinimo);
        QFETCH(QStringList, esperado);
        QFETCH(QList<int>, codigos);
        auto m = motor(*escenario_);
        // The car park is loaded only to get a premises and an activity row whose inputs the test
        // then overwrites.
        QVERIFY(cargar(*escenario_, *m, Escenario::kLocalPlaya));
        // Only the first activity is kept, so the premises total must equal its determined amount,
        // as the last check asserts.
        m->actividades_.resize(1);
        DeterminacionActividad& a = m->actividades_[0];
        a.Tratamiento = tratamiento;
        a.Ingreso = declarado(ingreso);
        // All twelve adjustments are cleared before setting March and May, so no stored adjustment
        // leaks into the base.
        a.DifBase = {};
        a.DifBase[2] = importe(ajusteMarzo);
        a.DifBase[4] = importe(ajusteMayo);
        // Rate code 4 is always set here. The codes column then shows whether the computation kept
        // it or reset it to 0.
        a.CodAlicuota = 4;
        a.Alicuota = alicuota;
        a.CantUnidades = unidades;
        a.CodMinTipo = minTipo;
        a.CodMinPorUni = minPorUni;
        // Overrides the stored flag after loading, since CargarActividadesLocal sets PagaMinimo
        // from the database.
        m->local_.PagaMinimo = pagaMinimo;
        m->CalcularActividades();
        QCOMPARE(resultados(a), normalizados(esperado));
        QCOMPARE((QList<int>{a.CodAlicuota, a.CodMinTipo, a.CodMinPorUni}), codigos);
        // A cleared rate code must take the rate with it; otherwise the row's rate must be
        // untouched.
        QCOMPARE(a.Alicuota, a.CodAlicuota == 0 ? 0.0 : alicuota);
        QCOMPARE(m->Local().TotalDeterminado, a.DerechoDeterminado);
    }

    // Two activities at 5 per mille (the second only when it has a treatment) on a premises
    // whose other payments are those of the editing copy.
    void totalesLocal_data() {
        // Each row sets up one or two activities and the premises-level inputs, and lists the ten
        // expected totals.
        QTest::addColumn<int>("tratamiento1");
        QTest::addColumn<QString>("ingreso1");
        QTest::addColumn<int>("tratamiento2");
        QTest::addColumn<QString>("ingreso2");
        QTest::addColumn<int>("empleados");
        QTest::addColumn<bool>("pagaMinimo");
        QTest::addColumn<int>("publicidad");
        QTest::addColumn<int>("mesasYSillas");
        QTest::addColumn<QString>("otrosPagos");  // null: none
        QTest::addColumn<QStringList>("esperados");

        const QString nulo;
        // 1000000 × 5 ‰ = 5000 is below the 26400 general minimum for 4 employees, which replaces
        // it.
        QTest::newRow("el mínimo general por empleados reemplaza")
            << 1 << "1000000" << 0 << nulo << 4 << true << 1 << 1 << nulo
            << QStringList{"5000", "26400", "26400", "0", "0", "26400", "0", "0", "0", "26400"};
        // 3 employees already fall in the 26400 range, so the result is identical to the row with
        // 4.
        QTest::newRow("el primer número de empleados del tramo es del tramo")
            << 1 << "1000000" << 0 << nulo << 3 << true << 1 << 1 << nulo
            << QStringList{"5000", "26400", "26400", "0", "0", "26400", "0", "0", "0", "26400"};
        // An exempt activity plus a double-treatment one with income 0 leave nothing taxed, so no
        // general minimum applies and every total is 0.
        QTest::newRow("todas exentas o sin base gravada: sin mínimo general")
            << 2 << "1000000" << 3 << "0" << 4 << true << 1 << 1 << nulo
            << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        // The double-treatment activity now has 1000 taxed (× 5 ‰ = 5), which is enough for the
        // 26400 minimum to apply.
        QTest::newRow("doble tratamiento con base gravada: con mínimo general")
            << 2 << "1000000" << 3 << "1000" << 4 << true << 1 << 1 << nulo
            << QStringList{"5", "26400", "26400", "0", "0", "26400", "0", "0", "0", "26400"};
        // Without PagaMinimo the 5000 computed stands and MinimoGeneral reads 0.
        QTest::newRow("sin PagaMinimo: sin mínimo general")
            << 1 << "1000000" << 0 << nulo << 4 << false << 1 << 1 << nulo
            << QStringList{"5000", "0", "5000", "0", "0", "5000", "0", "0", "0", "5000"};
        // 200000 × 5 ‰ = 1000. Advertising code 2 adds 5 % = 50 and tables code 3 adds 10 % = 100,
        // giving a subtotal of 1150.
        QTest::newRow("recargos de 5 % y 10 % sobre 1000")
            << 1 << "200000" << 0 << nulo << 4 << false << 2 << 3 << nulo
            << QStringList{"1000", "0", "1000", "50", "100", "1150", "0", "0", "0", "1150"};
        // 1000 × 5 ‰ = 5 gives way to 13200 for 2 employees. Code 3 adds 8 % = 1056 and code 2
        // adds 5 % = 660, both on 13200: 13200 + 1056 + 660 = 14916.
        QTest::newRow("recargos sobre el mínimo general, no uno sobre otro")
            << 1 << "1000" << 0 << nulo << 2 << true << 3 << 2 << nulo
            << QStringList{"5", "13200", "13200", "1056", "660", "14916", "0", "0", "0", "14916"};
        // An advertising code with no entry contributes 0 instead of failing.
        QTest::newRow("recargo de código inexistente: 0")
            << 1 << "200000" << 0 << nulo << 4 << false << 9 << 1 << nulo
            << QStringList{"1000", "0", "1000", "0", "0", "1000", "0", "0", "0", "1000"};
        // 2000 paid exceeds the 1150 subtotal: 1150 is credited, 850 is left over, and nothing is
        // due.
        QTest::newRow("otros pagos mayores que el subtotal")
            << 1 << "200000" << 0 << nulo << 4 << false << 2 << 3 << "2000"
            << QStringList{"1000", "0", "1000", "50", "100", "1150", "2000", "1150", "850", "0"};
        // 300.255 is taken as 300.26, which is credited in full, leaving 1150 − 300.26 = 849.74
        // due.
        QTest::newRow("otros pagos redondeados a 2 decimales, menores que el subtotal")
            << 1 << "200000" << 0 << nulo << 4 << false << 2 << 3 << "300.255"
            << QStringList{"1000", "0",      "1000",   "50", "100",
                           "1150", "300.26", "300.26", "0",  "849.74"};
        // 1001 × 5 ‰ = 5.005 keeps four decimals in the total, while the subtotal is cut to two,
        // rounding the half away from zero to 5.01.
        QTest::newRow("subtotal a 2 decimales, la mitad lejos de cero")
            << 1 << "1001" << 0 << nulo << 4 << false << 1 << 1 << nulo
            << QStringList{"5.005", "0", "5.005", "0", "0", "5.01", "0", "0", "0", "5.01"};
    }
    void totalesLocal() {
        QFETCH(int, tratamiento1);
        QFETCH(QString, ingreso1);
        QFETCH(int, tratamiento2);
        QFETCH(QString, ingreso2);
        QFETCH(int, empleados);
        QFETCH(bool, pagaMinimo);
        QFETCH(int, publicidad);
        QFETCH(int, mesasYSillas);
        QFETCH(QString, otrosPagos);
        QFETCH(QStringList, esperados);
        Escenario& e = *escenario_;
        BaseDatos& b = e.base();
        // Clears the editing copy's other payments, including any left by an earlier row, since
        // this test writes to the shared scenario.
        b.ejecutar(Sentencia("DELETE FROM DedOtrosPagos WHERE ") + e.sistema().SQLFiltroMenosUno());
        if (!otrosPagos.isNull()) {
            // The editing copy is written with CodDJ −1. The amount is bound as a Money QVariant.
            b.ejecutar(
                Sentencia("INSERT INTO DedOtrosPagos (CUIT, CodDJ, CodOtroPago, CodLocal, "
                          "TipoPago, Impuesto) VALUES (?, -1, 1, 0, 1, ?)",
                          {e.sistema().Cuit(), QVariant::fromValue(importe(otrosPagos))}));
        }
        auto m = motor(e);
        // Employees come from the row, not the premises, and centralisation is off.
        QVERIFY(m->CargarActividadesLocal(Escenario::kLocalPlaya, empleados, false));
        // Makes the engine read other payments from the editing copy just written, instead of from
        // the declaration.
        m->otrosPagosEnEdicion_ = true;
        m->local_.PagaMinimo = pagaMinimo;
        m->local_.CodPublicidad = publicidad;
        m->local_.CodMesasYSillas = mesasYSillas;
        // A second activity exists only when the row gives it a treatment.
        m->actividades_.resize(tratamiento2 == 0 ? 1 : 2);
        const QVector<std::pair<int, QString>> entradas = {{tratamiento1, ingreso1},
                                                           {tratamiento2, ingreso2}};
        for (int i = 0; i < m->ActividadesLocal().size(); ++i) {
            DeterminacionActividad& a = m->actividades_[i];
            // A blank record keeps only the activity codes, so stored incomes, adjustments and
            // units from the car park cannot reach the totals.
            DeterminacionActividad limpia;
            limpia.CodActividad = a.CodActividad;
            limpia.CodActividad2 = a.CodActividad2;
            a = limpia;
            a.Tratamiento = entradas[i].first;
            a.Ingreso = declarado(entradas[i].second);
            // Every activity is taxed at code 3, 5 per mille.
            a.CodAlicuota = 3;
            a.Alicuota = 5;
        }
        m->CalcularActividades();
        QCOMPARE(totales(m->Local()), normalizados(esperados));
        // Removes the inserted payment so later tests on the shared scenario see no editing-copy
        // rows.
        b.ejecutar(Sentencia("DELETE FROM DedOtrosPagos WHERE ") + e.sistema().SQLFiltroMenosUno());
    }

    // Checks what loading the hotel reads from the stored declaration, field by field.
    void cargaLoDeclarado() {
        Escenario& e = *escenario_;
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        QCOMPARE(m->ActividadesLocal().size(), 2);
        const DeterminacionActividad& a = m->ActividadesLocal()[0];
        QCOMPARE(a.CodActividad, QStringLiteral("551010"));
        QCOMPARE(a.CodActividad2, 1L);
        QCOMPARE(a.Descripcion, QStringLiteral("Hoteles con servicio de restaurante"));
        QCOMPARE(a.Tratamiento, 1L);
        QCOMPARE(a.Ingreso, std::optional<Money>(importe("6500000")));
        QCOMPARE(a.IngresoExento, std::optional<Money>(Money()));
        QCOMPARE(a.DifBase[2], importe("25000"));
        QCOMPARE(a.DifBase[4], importe("-5000"));
        QCOMPARE(a.CodAlicuota, 4);
        QCOMPARE(a.Alicuota, 7.0);
        QCOMPARE(a.CantUnidades, 0L);
        QCOMPARE(a.CodMinTipo, 0);
        QCOMPARE(a.CodMinPorUni, 0);
        QCOMPARE(a.CodAlcanceSELA, 1);
        QCOMPARE(m->ActividadesLocal()[1].CodActividad, QStringLiteral("561060"));
        // BuscarActividad finds by both codes and returns a position counted from 1. The same code
        // with another CodActividad2 gives 0.
        QCOMPARE(m->BuscarActividad(QStringLiteral("561060"), 1), 2);
        QCOMPARE(m->BuscarActividad(QStringLiteral("561060"), 2), 0);
        QCOMPARE(m->Local().CodLocal, Escenario::kLocalHotel);
        QCOMPARE(m->Local().CantEmpleados, 8L);
        QCOMPARE(m->Local().PagaMinimo, true);
        QCOMPARE(m->Local().CodPublicidad, 2);
        QCOMPARE(m->Local().CodMesasYSillas, 3);
    }

    // A declaration with nothing stored yet. Loaded incomes are a declared 0 rather than empty,
    // codes are 0, and the premises surcharge codes start at 1.
    void declaracionSinDatos() {
        Escenario e;
        e.usarDeclaracion(e.CodDJSinDeterminar());
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        for (const DeterminacionActividad& a : m->ActividadesLocal()) {
            QCOMPARE(a.Ingreso, std::optional<Money>(Money()));
            QCOMPARE(a.IngresoExento, std::optional<Money>(Money()));
            QCOMPARE(a.CodAlicuota, 0);
            QCOMPARE(a.CantUnidades, 0L);
            QCOMPARE(a.CodAlcanceSELA, 0);
        }
        QCOMPARE(m->Local().CodPublicidad, 1);
        QCOMPARE(m->Local().CodMesasYSillas, 1);
        m->CalcularActividades();
        // Nothing declared: the general minimum for 8 employees alone.
        QCOMPARE(m->Local().DerechoTotal, importe("48000"));
    }

    void localSinActividades() {
        auto m = motor(*escenario_);
        // Premises 99 has no activities: loading reports false and leaves the list empty, yet
        // computing still works and gives ten zeros.
        QVERIFY(!m->CargarActividadesLocal(99, 5, false));
        QVERIFY(m->ActividadesLocal().isEmpty());
        m->CalcularActividades();
        QCOMPARE(totales(m->Local()), normalizados(QStringList(10, QStringLiteral("0"))));
    }

    // Under centralised income only the centralising premises declares: the others keep
    // their inputs at 0 and their general minimum is the one of 1 employee, but their
    // tourism scopes are kept and stored again unchanged.
    void ingresosCentralizados() {
        Escenario e;
        // The mark is stored before usarDeclaracion, so the system reads CentalizaIngresosDJ as
        // set for this declaration.
        e.base().ejecutar(
            Sentencia("UPDATE EmpLocales SET MarcaCentra = 1 WHERE CodLocal = ? AND CodDJ = ?",
                      {qlonglong(Escenario::kLocalFerreteria), qlonglong(e.CodDJDeterminada())}));
        e.usarDeclaracion(e.CodDJDeterminada());
        QVERIFY(e.sistema().CentalizaIngresosDJ);
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalFerreteria));
        // The centralising premises declares, with its own 4 employees and stored income.
        QVERIFY(m->LocalDeclaraIngresos());
        QCOMPARE(m->Local().CantEmpleados, 4L);
        QCOMPARE(m->ActividadesLocal()[0].Ingreso, std::optional<Money>(importe("1850000")));

        // Reusing the same engine for another premises shows that loading replaces the earlier
        // premises entirely.
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        QVERIFY(!m->LocalDeclaraIngresos());
        QCOMPARE(m->Local().CantEmpleados, 1L);
        const DeterminacionActividad& a = m->ActividadesLocal()[0];
        QCOMPARE(a.Ingreso, std::optional<Money>(Money()));
        QCOMPARE(a.DifBase[2], Money());
        QCOMPARE(a.CodAlicuota, 0);
        QCOMPARE(a.CantUnidades, 0L);
        QCOMPARE(a.CodAlcanceSELA, 1);
        m->CalcularActividades();
        // 13200 for up to 2 employees, 5 % and 10 % on it, less the 15000 paid on account.
        QCOMPARE(totales(m->Local()), normalizados({"0", "13200", "13200", "660", "1320", "15180",
                                                    "15000", "15000", "0", "180"}));
        // Saving the non-declaring premises writes its zero income and keeps the stored tourism
        // scope, as the reads below check.
        m->GuardarDeterminacion(Escenario::kLocalHotel);
        QCOMPARE(valorDeclarado(e.base(), "CodAlcanceSELA", e.CodDJDeterminada(),
                                Escenario::kLocalHotel, "551010")
                     .toInt(),
                 1);
        QCOMPARE(valorDeclarado(e.base(), "Ingreso", e.CodDJDeterminada(), Escenario::kLocalHotel,
                                "551010")
                     .toLongLong(),
                 0LL);
    }

    // Category 1 always pays minimums. Under category 2 the stored PagaMinimo decides.
    void pagaMinimoSoloBajoConvenio_data() {
        QTest::addColumn<int>("categoria");
        QTest::addColumn<int>("guardado");
        QTest::addColumn<bool>("pagaMinimo");
        QTest::newRow("directo: siempre paga mínimo") << 1 << 0 << true;
        QTest::newRow("convenio: lo guardado, no") << 2 << 0 << false;
        QTest::newRow("convenio: lo guardado, sí") << 2 << 1 << true;
    }
    void pagaMinimoSoloBajoConvenio() {
        QFETCH(int, categoria);
        QFETCH(int, guardado);
        QFETCH(bool, pagaMinimo);
        Escenario e;
        // A shared WHERE fragment, appended to both UPDATEs so they touch only the determined
        // declaration.
        const Sentencia dj("CodDJ = ?", {qlonglong(e.CodDJDeterminada())});
        e.base().ejecutar(
            Sentencia("UPDATE EmpGenerales SET CodCategoria = ? WHERE ", {categoria}) + dj);
        e.base().ejecutar(
            Sentencia("UPDATE DJDeclaracionLocal SET PagaMinimo = ? WHERE ", {guardado}) + dj);
        e.usarDeclaracion(e.CodDJDeterminada());
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalFerreteria));
        QCOMPARE(m->Local().PagaMinimo, pagaMinimo);
        m->CalcularActividades();
        // Without minimums the sales-area minimum and the general minimum give way.
        QCOMPARE(m->Local().DerechoCalculadoTotal, importe(pagaMinimo ? "26400" : "11100"));
    }

    // Only what the user declared is written; reading it back gives the same inputs.
    void guardarYVolverACargar() {
        // Everything is edited through the public entry methods and checked through a second
        // engine that reads only the database.
        Escenario e;
        e.usarDeclaracion(e.CodDJSinDeterminar());
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        EntradaActividad a = m->Entrada(0);
        a.Ingreso = importe("1000.5");
        // An empty exempt income must come back empty, not as 0.
        a.IngresoExento = std::nullopt;
        a.DifBase[0] = importe("-12.34");
        a.DifBase[11] = importe("99.99");
        a.CodAlicuota = 4;
        a.Alicuota = 7;
        a.CantUnidades = 3;
        a.CodMinTipo = 3;
        a.CodMinPorUni = 1;
        a.CodAlcanceSELA = 2;
        m->CambiarActividad(0, a);
        EntradaActividad segunda = m->Entrada(1);
        // The second activity's income is left empty to check that empty survives a round trip
        // too.
        segunda.Ingreso = std::nullopt;
        m->CambiarActividad(1, segunda);
        EntradaLocal l = m->EntradaDelLocal();
        l.CodPublicidad = 2;
        l.CodMesasYSillas = 4;
        m->CambiarLocal(l);
        m->GuardarDeterminacion(Escenario::kLocalHotel);

        auto otra = motor(e);
        QVERIFY(cargar(e, *otra, Escenario::kLocalHotel));
        const DeterminacionActividad& r = otra->ActividadesLocal()[0];
        QCOMPARE(r.Ingreso, a.Ingreso);
        QCOMPARE(r.IngresoExento, std::optional<Money>());
        QVERIFY(r.DifBase == a.DifBase);
        QCOMPARE(r.CodAlicuota, 4);
        QCOMPARE(r.Alicuota, 7.0);
        QCOMPARE(r.CantUnidades, 3L);
        QCOMPARE(r.CodMinTipo, 3);
        QCOMPARE(r.CodMinPorUni, 1);
        QCOMPARE(r.CodAlcanceSELA, 2);
        QCOMPARE(otra->ActividadesLocal()[1].Ingreso, std::optional<Money>());
        QCOMPARE(otra->Local().CodPublicidad, 2);
        QCOMPARE(otra->Local().CodMesasYSillas, 4);
        // The credited part of the other payments is computed, so it is not stored.
        QVERIFY(e.base()
                    .leerValor(Sentencia("SELECT Computado FROM DJDeclaracionLocal WHERE ") +
                               e.sistema().SQLFiltro())
                    .isNull());

        // Storing again edits the rows instead of adding others.
        m->GuardarDeterminacion(Escenario::kLocalHotel);
        QCOMPARE(e.base()
                     .leerValor(Sentencia("SELECT COUNT(*) FROM DJDeclaracionAct WHERE ") +
                                e.sistema().SQLFiltro())
                     .toInt(),
                 2);
    }

    // The largest amounts the fields take go through the determination, its storing and the
    // interest of the most overdue payment without overflow; beyond what a record files, the
    // amount is refused by name and nothing wraps.
    void importesExtremos() {
        Escenario e;
        e.usarDeclaracion(e.CodDJSinDeterminar());
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        // The largest amount a field holds, as the validation message below prints it, used as the
        // exact reference.
        const long double maximo = 9999999999999.99L;
        // Every activity gets maximum incomes at the 50 per mille rate and no units, so no minimum
        // interferes.
        for (int i = 0; i < m->ActividadesLocal().size(); ++i) {
            QCOMPARE(m->ActividadesLocal()[i].Tratamiento, long(Tratamientos::NoExenta));
            EntradaActividad a = m->Entrada(i);
            a.Ingreso = Money::maximo();
            a.IngresoExento = Money::maximo();
            a.DifBase = {};
            a.CodAlicuota = 9;
            a.Alicuota = 50;  // the highest rate of the tables
            a.CantUnidades = 0;
            m->CambiarActividad(i, a);
        }
        EntradaLocal l = m->EntradaDelLocal();
        l.CodPublicidad = 3;    // 8 %
        l.CodMesasYSillas = 4;  // 15 %
        m->CambiarLocal(l);
        // The changes above already recomputed the results, since no CalcularActividades call
        // comes between them and these checks.
        QVERIFY(cerca(m->ActividadesLocal()[0].BaseAjustada, maximo));
        QVERIFY(cerca(m->ActividadesLocal()[0].DerechoDeterminado, maximo * 50 / 1000));
        const long double total = maximo * 50 / 1000 * m->ActividadesLocal().size();
        // Other payments are whatever the declaration holds, read back in the same ten-thousandths
        // unit cerca uses.
        const long double otrosPagos = m->Local().OtrosPagos.diezmilesimos() / 10000.0L;
        QVERIFY(cerca(m->Local().TotalDeterminado, total));
        // × 123 / 100 adds the 8 % and 15 % surcharges of the codes set above to the total.
        QVERIFY(cerca(m->Local().Subtotal1, total * 123 / 100));
        QVERIFY(cerca(m->Local().DerechoTotal, total * 123 / 100 - otrosPagos));
        // At the field maximums every amount still validates.
        QVERIFY(ReglasDeterminacion::Validar(*m).validacion.valida());
        m->GuardarDeterminacion(Escenario::kLocalHotel);
        auto otra = motor(e);
        QVERIFY(cargar(e, *otra, Escenario::kLocalHotel));
        otra->CalcularActividades();
        QCOMPARE(otra->ActividadesLocal()[0].Ingreso, std::optional<Money>(Money::maximo()));
        // Saving and reloading reproduce the same premises total.
        QCOMPARE(otra->Local().DerechoTotal, m->Local().DerechoTotal);

        // The interest of a debt of the largest amount due in January 2008, paid today.
        double coeficiente = 0;
        int dias = 0;
        // calcularCoef fills dias and coeficiente through its reference arguments, for a
        // long-overdue debt.
        clsInteres(e.base()).calcularCoef(QDate(2026, 12, 13), QDate(2008, 1, 15), dias,
                                          coeficiente);
        QVERIFY(coeficiente > 1);
        const Money interes = clsInteres::Monto(Money::maximo(), coeficiente);
        QVERIFY(cerca(interes, maximo * coeficiente));
        // Adding interest to the maximum must not wrap around. The sum stays larger but falls
        // outside the range a record can hold.
        const Money adeudado = Money::maximo() + interes;
        QVERIFY(adeudado > interes);
        QVERIFY(!adeudado.enRango());
        QVERIFY(cerca(clsInteres::Monto(m->Local().DerechoTotal, coeficiente),
                      (total * 123 / 100 - otrosPagos) * coeficiente));

        // Twelve adjustments at the field's maximum: the total is exact and every result
        // grows, but no record can file the total.
        const Money derechoAntes = m->Local().DerechoTotal;
        EntradaActividad ajuste = m->Entrada(0);
        // Twelve adjustments of 9999999999999.99 sum to 119999999999999.88 exactly, and the
        // adjusted base is income plus that, 13 times the maximum, checked within 5 cents.
        ajuste.DifBase.fill(Money::maximo());
        m->CambiarActividad(0, ajuste);
        const DeterminacionActividad ajustada = m->ActividadesLocal()[0];
        QCOMPARE(ajustada.AjusteBase, Money::desdeTexto(QStringLiteral("119999999999999.88")));
        QVERIFY(cerca(ajustada.BaseAjustada, maximo * 13, 5));
        QVERIFY(cerca(ajustada.DerechoDeterminado, maximo * 13 * 50 / 1000));
        QVERIFY(m->Local().DerechoTotal > derechoAntes);
        // Validation reports the first problem: the adjustment total of activity 1 (counted from
        // 1), tied to the screen field TxtIngreso.
        const ReglasDeterminacion::Problema p = ReglasDeterminacion::Validar(*m);
        QCOMPARE(p.validacion.mensaje,
                 QStringLiteral("El importe 'Total del Ajuste' de la actividad ") +
                     ajustada.CodActividad +
                     QStringLiteral(" (119.999.999.999.999,88) supera el máximo permitido de "
                                    "9.999.999.999.999,99."));
        QCOMPARE(p.actividad, 1);
        QCOMPARE(p.validacion.campo, QStringLiteral("TxtIngreso"));

        // Adjustments larger than any field takes cannot even be added: the change is refused
        // and the premises stays as it was.
        const Money derechoAjustado = m->Local().DerechoTotal;
        // Adjustments of this size cannot even be summed, so CambiarActividad throws ErrorImporte
        // before storing anything.
        ajuste.DifBase.fill(Money::desdeEntero(99999999999999LL));
        QVERIFY_THROWS_EXCEPTION(ErrorImporte, m->CambiarActividad(0, ajuste));
        // After the refusal the activity's adjustments, base and premises total match the previous
        // accepted state.
        QVERIFY(m->ActividadesLocal()[0].DifBase == ajustada.DifBase);
        QCOMPARE(m->ActividadesLocal()[0].BaseAjustada, ajustada.BaseAjustada);
        QCOMPARE(m->Local().DerechoTotal, derechoAjustado);
    }

    // A premises total beyond what a record files is refused with its name.
    void totalDelLocalFueraDeRango() {
        Escenario e;
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        QCOMPARE(m->ActividadesLocal()[0].Tratamiento, long(Tratamientos::NoExenta));
        EntradaActividad a = m->Entrada(0);
        a.Ingreso = Money::maximo();
        a.DifBase = {};
        // A 1000 per mille rate makes the duty equal the maximum income. That still fits a field,
        // but the premises totals built on it do not.
        a.Alicuota = 1000;
        a.CantUnidades = 0;
        m->CambiarActividad(0, a);
        QVERIFY(m->ActividadesLocal()[0].DerechoDeterminado.enRango());
        const ReglasDeterminacion::Problema p = ReglasDeterminacion::Validar(*m);
        QVERIFY(p.validacion.mensaje.startsWith(
            QStringLiteral("El importe 'Derecho Det. Total' del local (")));
        // A premises-level problem reports activity 0.
        QCOMPARE(p.actividad, 0);
    }

    // The activities and the premises stand or fall together.
    void guardarEsTodoONada() {
        Escenario e;
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        cambiarIngresoYMesas(*m);
        // Renaming the premises table makes the premises write fail after the activity writes. The
        // activity income must still read 6500000 afterwards, so those writes were undone as well.
        e.base().ejecutar(Sentencia("ALTER TABLE DJDeclaracionLocal RENAME TO Apartada"));
        QVERIFY_THROWS_EXCEPTION(ErrorBase, m->GuardarDeterminacion(Escenario::kLocalHotel));
        QCOMPARE(Money::desdeAlmacen(valorDeclarado(e.base(), "Ingreso", e.CodDJDeterminada(),
                                                    Escenario::kLocalHotel, "551010")),
                 importe("6500000"));
    }

    // A save undone by the transaction around it (its last step failed) writes everything
    // again when retried, in a pass too: the rows are not taken for stored before then.
    void guardarDeshechoAfueraSeRepite_data() {
        QTest::addColumn<bool>("pasada");
        QTest::newRow("un local") << false;
        QTest::newRow("pasada") << true;
    }
    void guardarDeshechoAfueraSeRepite() {
        QFETCH(bool, pasada);
        Escenario e;
        auto m = motor(e);
        if (pasada) {
            // A pass is prepared before loading, as pasadaPorTodosLosLocales also does.
            m->PrepararPasada();
        }
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        cambiarIngresoYMesas(*m);
        auto mesasYSillas = [&e] {
            return e.base()
                .leerValor(Sentencia("SELECT CodMesasYSillas FROM DJDeclaracionLocal WHERE ") +
                           e.sistema().SQLFiltro() +
                           Sentencia(" AND CodLocal = ?", {qlonglong(Escenario::kLocalHotel)}))
                .toInt();
        };
        const int mesasAntes = mesasYSillas();
        {
            // The outer transaction ends without a commit, and the test expects the save to be
            // undone with it.
            Transaccion afuera(e.base());
            m->GuardarDeterminacion(Escenario::kLocalHotel);
        }
        QCOMPARE(Money::desdeAlmacen(valorDeclarado(e.base(), "Ingreso", e.CodDJDeterminada(),
                                                    Escenario::kLocalHotel, "551010")),
                 importe("6500000"));
        QCOMPARE(mesasYSillas(), mesasAntes);

        // The retry must write the activity and the premises again. A record that they were
        // already stored would leave 6500000 and the old code.
        m->GuardarDeterminacion(Escenario::kLocalHotel);
        QCOMPARE(Money::desdeAlmacen(valorDeclarado(e.base(), "Ingreso", e.CodDJDeterminada(),
                                                    Escenario::kLocalHotel, "551010")),
                 importe("1"));
        QCOMPARE(mesasYSillas(), 2);
        if (pasada) {
            // In a pass the reload must also see the retried values.
            QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
            QCOMPARE(m->ActividadesLocal()[0].Ingreso, std::optional<Money>(importe("1")));
        }
    }

    // While the screen edits other payments they are read from the editing copy.
    void otrosPagosDeLaCopia() {
        Escenario e;
        // Two editing-copy payments: 1000 with CodLocal 0 and 777 with CodLocal 3. Only the 1000
        // is expected to reach this premises.
        e.base().ejecutar(
            Sentencia("INSERT INTO DedOtrosPagos (CUIT, CodDJ, CodOtroPago, "
                      "CodLocal, TipoPago, Impuesto) VALUES (?, -1, 7, 0, 1, ?), "
                      "(?, -1, 8, 3, 1, ?)",
                      {e.sistema().Cuit(), importe("1000").aAlmacen(), e.sistema().Cuit(),
                       importe("777").aAlmacen()}));
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalFerreteria));
        m->CalcularActividades();
        // Before the edit notice the declaration's own 32500.50 applies.
        QCOMPARE(m->Local().OtrosPagos, importe("32500.50"));
        m->OtrosPagosEditados();
        QCOMPARE(m->Local().OtrosPagos, importe("1000"));
        // 26400 − 1000 = 25400 due once the copy's payment replaces the stored ones.
        QCOMPARE(m->Local().DerechoTotal, importe("25400"));
    }

    void filasDelPapelDeTrabajo() {
        Escenario e;
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        m->CalcularActividades();
        // Appends the hotel's work-paper rows to the report table, which is then read back ordered
        // by Clave03.
        TablaReporte(e.base(), e.sistema().Cuit()).Agregar(FilasPapelVoRT(e.sistema(), *m));
        QSqlQuery q = e.base().consultar(
            Sentencia("SELECT Cuit, Clave01, Clave02, Clave03, S07, S01, C01, C02, C03, S02, "
                      "D01, C04, C05, S03, S04, C06, C07, C08, C09 FROM TablaReporte "
                      "ORDER BY Clave03"));
        QVERIFY(q.next());
        QStringList fila;
        // Nulls are shown as a marker so they are told apart from empty text in the comparison.
        for (int i = 0; i < 19; ++i) {
            fila << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
        }
        // Amounts are in ten-thousandths: 65000000000 is the 6500000 income, 200000000 the net
        // adjustment of 20000, 65200000000 the adjusted base, and 456400000 the determined 45640.
        const QStringList esperada = {e.sistema().Cuit(),
                                      "1",
                                      "1",
                                      "55101001",
                                      "551010",
                                      "Hoteles con servicio de restaurante",
                                      "65000000000",
                                      "200000000",
                                      "65200000000",
                                      "No Exenta",
                                      "7",
                                      "456400000",
                                      "0",
                                      "<nulo>",
                                      "<nulo>",
                                      "0",
                                      "0",
                                      "456400000",
                                      "0"};
        QCOMPARE(fila, esperada);
        QVERIFY(q.next());
        // The second row is the bar activity, with S03 and S04 null as in the first.
        QCOMPARE(q.value(3).toLongLong(), 56106001LL);
        QVERIFY(q.value(13).isNull());
        QVERIFY(q.value(14).isNull());
        QVERIFY(!q.next());
    }

    void formulasDelPapelDeTrabajo() {
        Escenario& e = *escenario_;
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        m->CalcularActividades();
        // Amounts use dot thousands and comma decimals at two places, so 54281.9752 shows as
        // 54.281,98. Other payments appear in parentheses.
        const FormulasReporte esperadas = {
            {"LocalDescripcion", "3104527/08 - Avenida del Lago 1450"},
            {"LocalCentraliza", "No"},
            {"LocalPagaMinimo", "Si"},
            {"TPMesasYSillas", "10,00 %"},
            {"TPPublicidad", "5,00 %"},
            {"TImpuestoDeterminadoTotal", "54.281,98"},
            {"TMinimoGeneral", "48.000,00"},
            {"TImpuestoCalculadoTotal", "54.281,98"},
            {"TPublicidad", "2.714,10"},
            {"TMesasYSillas", "5.428,20"},
            {"TSubtotal1", "62.424,27"},
            {"TOtrosPagos", "( 15.000,00)"},
            {"TComputado", "15.000,00"},
            {"TResto", "0,00"},
            {"TImpuestoTotal", "47.424,27"},
        };
        QCOMPARE(m->FormulasPapelTrabajo("3104527/08 - Avenida del Lago 1450"), esperadas);
        // SecDJ is changed on the shared scenario and set back to 0 so later tests see the
        // original sequence.
        e.sistema().SecDJ = 2;
        QCOMPARE(TextoDJ(e.sistema()), QStringLiteral("Periodo: 2024-03 - Rectificativa 2"));
        e.sistema().SecDJ = 0;
    }

    // Rows whose inputs did not change since they were read are not written again.
    void guardarSoloLoCambiado() {
        Escenario e;
        auto m = motor(e);
        QVERIFY(cargar(e, *m, Escenario::kLocalHotel));
        m->CalcularActividades();
        // The database is changed behind the engine's back. Only rows the engine writes again will
        // lose these values.
        e.base().ejecutar(Sentencia("UPDATE DJDeclaracionAct SET Alicuota = 99 WHERE CodDJ = 1"));
        e.base().ejecutar(Sentencia("UPDATE DJDeclaracionLocal SET CodPublicidad = 9"));
        EntradaActividad a = m->Entrada(1);
        a.DifBase[11] = importe("10");
        // Only the second activity's December adjustment changes, so DifBase[11] is stored as
        // DifBase12.
        m->CambiarActividad(1, a);
        m->GuardarDeterminacion(Escenario::kLocalHotel);
        const long dj = e.CodDJDeterminada();
        // The unchanged first activity keeps the foreign 99, while the changed second one is
        // written with its own rate of 7.
        QCOMPARE(
            valorDeclarado(e.base(), "Alicuota", dj, Escenario::kLocalHotel, "551010").toDouble(),
            99.0);
        QCOMPARE(
            valorDeclarado(e.base(), "Alicuota", dj, Escenario::kLocalHotel, "561060").toDouble(),
            7.0);
        QCOMPARE(Money::desdeAlmacen(
                     valorDeclarado(e.base(), "DifBase12", dj, Escenario::kLocalHotel, "561060")),
                 importe("10"));
        // The premises inputs did not change, so its row keeps the foreign code 9.
        QCOMPARE(e.base()
                     .leerValor(Sentencia("SELECT CodPublicidad FROM DJDeclaracionLocal "
                                          "WHERE CodLocal = ? AND CodDJ = ?",
                                          {qlonglong(Escenario::kLocalHotel), qlonglong(dj)}))
                     .toInt(),
                 9);
    }

    // A pass reads the whole declaration at once and gives every premises as loading it
    // alone does, other payments and stores included.
    void pasadaPorTodosLosLocales_data() {
        QTest::addColumn<bool>("marzo");
        QTest::newRow("declaración con lo declarado") << true;
        QTest::newRow("declaración sin nada guardado") << false;
    }
    void pasadaPorTodosLosLocales() {
        QFETCH(bool, marzo);
        Escenario e;
        e.usarDeclaracion(marzo ? e.CodDJDeterminada() : e.CodDJSinDeterminar());
        auto pasada = motor(e);
        // The pass engine loads every premises in turn, raising the first activity's units by 3
        // and saving each one.
        pasada->PrepararPasada();
        for (long local : e.CodLocales()) {
            QVERIFY(cargar(e, *pasada, local));
            EntradaActividad a = pasada->Entrada(0);
            a.CantUnidades += 3;
            pasada->CambiarActividad(0, a);
            pasada->GuardarDeterminacion(local);
        }
        // A second engine without a pass must see the same saved state, and reloading on the pass
        // engine must agree with it.
        auto solo = motor(e);
        for (long local : e.CodLocales()) {
            QVERIFY(cargar(e, *solo, local));
            solo->CalcularActividades();
            QVERIFY(cargar(e, *pasada, local));
            pasada->CalcularActividades();
            QCOMPARE(totales(pasada->Local()), totales(solo->Local()));
            QCOMPARE(pasada->ActividadesLocal()[0].CantUnidades,
                     solo->ActividadesLocal()[0].CantUnidades);
            QVERIFY(solo->ActividadesLocal()[0].CantUnidades >= 3);
        }
        // Ends the pass after all comparisons.
        pasada->TerminarPasada();
    }

    // Codes of advertising stored for the three premises (0: no row) and, when given, for a
    // premises deleted from the declaration.
    void publicidadUniforme_data() {
        QTest::addColumn<QList<int>>("codigos");
        QTest::addColumn<int>("borrado");
        QTest::addColumn<bool>("uniforme");
        QTest::newRow("nadie con el 8 %") << QList<int>{1, 2, 1} << 0 << true;
        QTest::newRow("todos con el 8 %") << QList<int>{3, 3, 3} << 0 << true;
        QTest::newRow("uno sin el 8 %") << QList<int>{3, 1, 3} << 0 << false;
        QTest::newRow("uno sin determinar") << QList<int>{3, 3, 0} << 0 << false;
        QTest::newRow("el de un local borrado no cuenta") << QList<int>{3, 3, 1} << 3 << false;
        QTest::newRow("el de un local borrado no impide") << QList<int>{1, 1, 1} << 3 << true;
    }
    void publicidadUniforme() {
        QFETCH(QList<int>, codigos);
        QFETCH(int, borrado);
        QFETCH(bool, uniforme);
        Escenario e;
        BaseDatos& b = e.base();
        // Premises rows are rebuilt from the row's codes, and a code of 0 leaves that premises
        // without a row.
        b.ejecutar(Sentencia("DELETE FROM DJDeclaracionLocal"));
        const QVector<long> locales = e.CodLocales();
        for (int i = 0; i < locales.size(); ++i) {
            if (codigos[i] != 0) {
                b.ejecutar(
                    Sentencia("INSERT INTO DJDeclaracionLocal (CUIT, CodDJ, CodLocal, "
                              "CodPublicidad) VALUES (?, ?, ?, ?)",
                              {e.sistema().Cuit(), qlonglong(e.CodDJDeterminada()),
                               qlonglong(locales[i]), codigos[i]}));
            }
        }
        // Premises 9 is not among the scenario's premises and stands for one deleted from the
        // declaration.
        if (borrado != 0) {
            b.ejecutar(
                Sentencia("INSERT INTO DJDeclaracionLocal (CUIT, CodDJ, CodLocal, "
                          "CodPublicidad) VALUES (?, ?, 9, ?)",
                          {e.sistema().Cuit(), qlonglong(e.CodDJDeterminada()), borrado}));
        }
        // Uniform means every listed premises has code 3 or none has. A premises with no row
        // breaks uniformity, and the deleted premises neither counts nor blocks.
        QCOMPARE(Actividades(e.sistema()).PublicidadUniforme(), uniforme);
    }

    void reglasDeMinimos() {
        auto m = motor(*escenario_);
        // EsMinimoPorUnidad is asked of an engine with tables loaded. Type 3 is per unit, and
        // types 1 and 0 are not.
        QVERIFY(m->EsMinimoPorUnidad(3));
        QVERIFY(!m->EsMinimoPorUnidad(1));
        QVERIFY(!m->EsMinimoPorUnidad(0));
        for (int tipo : {1, 2, 4, 5}) {
            QVERIFY(Actividades::EsMinimoFijo(tipo, 7));
        }
        // Type 3 is fixed only with per-unit code 1. Types 1, 2, 4 and 5 are fixed whatever the
        // code, and type 6 never is.
        QVERIFY(Actividades::EsMinimoFijo(3, 1));
        QVERIFY(!Actividades::EsMinimoFijo(3, 7));
        QVERIFY(!Actividades::EsMinimoFijo(3, 8));
        QVERIFY(!Actividades::EsMinimoFijo(6, 0));
        QVERIFY(Actividades::AdmiteBaseYCantidad(8));
        QVERIFY(!Actividades::AdmiteBaseYCantidad(1));
        QCOMPARE(TextoTratamiento(3), QStringLiteral("Doble Tratamiento"));
        // A treatment code with no name gives an empty string.
        QCOMPARE(TextoTratamiento(4), QString());
    }

    // The minimum tables are read once per period and connection and shared: a change to
    // them reaches the next determination, and so does its undoing.
    void tablasDeMinimosCambiadas() {
        Escenario& e = *escenario_;
        BaseDatos& b = e.base();
        // Each call builds a new engine and loads the hotel, returning 0 if loading fails, so the
        // tables are read again whenever the engine decides to.
        const auto minimo = [&] {
            auto m = motor(e);
            if (!cargar(e, *m, Escenario::kLocalHotel)) {
                return Money();
            }
            m->CalcularActividades();
            return m->Local().MinimoGeneral;
        };
        const Money antes = minimo();
        QVERIFY(antes > Money());
        QCOMPARE(minimo(), antes);
        {
            Transaccion t(b);
            // Doubling the general minimum inside a transaction must reach the next determination
            // at once.
            b.ejecutar(Sentencia("UPDATE sistema.ActMinGeneral SET Monto = Monto * 2"));
            QCOMPARE(minimo(), antes * 2);
        }
        // When the transaction ends without a commit the change is undone, and the next
        // determination must see the original tables, not a stale doubled copy.
        QCOMPARE(minimo(), antes);
    }
};

// Generates main without a GUI application. The moc include is required because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstActividades)
#include "tst_actividades.moc"
