/*
 * Tests EdicionLiquidacion, the editor behind the settlement screen, on a February 2010
 * declaration while the clock is fixed at 1 March 2010, 10:00. Each test builds a fresh
 * DeclaracionLiquidable, adds premises, then builds an editor for one levy. Cargar comes before
 * anything else, and Comenzar is what puts the editor in editing mode. The static text helpers
 * TextoDias and TextoTasa are checked apart, table by table.
 */
#include "DeclaracionLiquidable.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "settlement/EdicionLiquidacion.h"

#include <QtTest>

namespace {

using Local = DeclaracionLiquidable::Local;

// Premises 1 and 2 levying 600 and 300 for the general levy; for the tourism levy premises 1
// owes 500 and premises 2's payments on account cover its contribution.
void dosLocales(DeclaracionLiquidable& d) {
    // Income 200000 at 3 per mille gives 600 and 100000 gives 300, so the general levy totals 900.
    Local uno{1, "100000101", "200000"};
    uno.sela = true;
    uno.pagosACuenta = "100";
    Local dos{2, "100000202", "100000"};
    dos.sela = true;
    dos.pagosACuenta = "600";
    d.agregarLocal(uno);
    d.agregarLocal(dos);
}

}  // namespace

class TstEdicionLiquidacion : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // "Today" is 1 March 2010 in every test: the payment date, the "yesterday" row of validar
        // and the interest days in fechas all count from it.
        Reloj::fijar(QDateTime(QDate(2010, 3, 1), QTime(10, 0)));
    }
    // Releases the fixed clock so it does not reach other test programs.
    void cleanupTestCase() { Reloj::liberar(); }

    // A mark asked for in the grid: what the premises end up with, and whether marks could
    // change at all.
    void marcar_data() {
        QTest::addColumn<bool>("turismo");
        QTest::addColumn<QString>("retenciones");
        QTest::addColumn<bool>("editando");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<bool>("paga");
        QTest::addColumn<QStringList>("quedan");
        QTest::addColumn<bool>("puede");
        // With withholdings of 500 against 900 there is still something to pay, so marks can
        // change; with 1000 the levy is covered and Marcar is refused.
        QTest::newRow("VoRT: el segundo local pasa a pagar")
            << false << "500" << true << 1 << true << QStringList{"1:paga", "2:paga"} << true;
        QTest::newRow("VoRT: el primero deja de pagar")
            << false << "0" << true << 0 << false << QStringList{"1:no", "2:paga"} << true;
        QTest::newRow("VoRT: retenciones 1000 cubren 900, nada cambia")
            << false << "1000" << true << 0 << false << QStringList{"1:paga", "2:paga"} << false;
        QTest::newRow("VoRT: sin editar, nada cambia")
            << false << "0" << false << 0 << false << QStringList{"1:paga", "2:paga"} << false;
        // The tourism levy ignores the 1000 of withholdings, so marking premises 1 as not paying
        // is allowed; premises 2 starts at "no" because its payments on account cover it.
        QTest::newRow("SeLA: las retenciones no cuentan")
            << true << "1000" << true << 0 << false << QStringList{"1:no", "2:no"} << true;
        // Asking premises 2 to pay is accepted, yet it stays "no" because it has no contribution
        // left.
        QTest::newRow("SeLA: un local sin contribución nunca paga")
            << true << "0" << true << 1 << true << QStringList{"1:paga", "2:no"} << true;
    }
    void marcar() {
        QFETCH(bool, turismo);
        QFETCH(QString, retenciones);
        QFETCH(bool, editando);
        QFETCH(int, posicion);
        QFETCH(bool, paga);
        QFETCH(QStringList, quedan);
        QFETCH(bool, puede);
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        // A withholding row is always added, even for "0".
        d.agregarRetencion(1, retenciones);

        EdicionLiquidacion e(d.sistema(), turismo ? Gravamen::SeLA() : Gravamen::VoRT());
        e.Cargar();
        if (editando) {
            e.Comenzar();
        }
        // PuedeMarcar and the return of Marcar must both match puede; a refused mark leaves the
        // loaded marks in place.
        QCOMPARE(e.PuedeMarcar(), puede);
        QCOMPARE(e.Marcar(posicion, paga), puede);
        QCOMPARE(marcas(e.liq()), quedan);
        // The sums follow the marks at once.
        Money ingresa;
        // The total is rebuilt from each premises' Ingresa, so Marcar itself must refresh
        // TotIngresa and not leave it to a later step.
        for (const clsLiqLocal& l : e.liq().Locales()) {
            ingresa += l.Ingresa();
        }
        QCOMPARE(e.liq().TotIngresa, ingresa);
    }

    // The carried credit is taken off the balance; setting it back to 0 (the box unticked)
    // gives the balance back. Loading again drops what was changed and not stored.
    void creditoYCargarDeNuevo() {
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        EdicionLiquidacion e(d.sistema(), Gravamen::VoRT());
        e.Cargar();
        e.Comenzar();
        // No withholdings were added, so the balance is the full 600 + 300.
        QCOMPARE(e.liq().TotalFavorRentas(), importe("900"));
        // A credit of 1000 exceeds 900: the balance to Rentas stops at zero and the 100 left over
        // goes to the taxpayer.
        e.CambiarCredito(importe("1000"));
        QCOMPARE(e.liq().TotalFavorRentas(), Money());
        QCOMPARE(e.liq().TotalFavorContribuyente(), importe("100"));
        e.CambiarCredito(Money());
        QCOMPARE(e.liq().TotalFavorRentas(), importe("900"));

        // Credit, period and sequence are changed but never stored, so Cargar must reload from the
        // database, leave editing mode and reset all three.
        e.CambiarCredito(importe("250"));
        e.CambiarPeriodoCredito(2009, 12);
        e.CambiarSecuenciaCredito(12);
        e.Cargar();
        QVERIFY(!e.Editando());
        QCOMPARE(e.liq().RetPeriodoAnt, Money());
        QCOMPARE(e.liq().RetSecuencia, 0L);
        QCOMPARE(e.liq().TotalFavorRentas(), importe("900"));
    }

    // A due date changed sets the payment date to the later of it and today; the interest
    // follows both.
    void fechas() {
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        EdicionLiquidacion e(d.sistema(), Gravamen::VoRT());
        e.Cargar();
        e.Comenzar();
        // 5 March is later than today, 1 March, so it becomes the payment date and no day of
        // interest accrues.
        e.CambiarVencimiento(QDate(2010, 3, 5));
        QCOMPARE(e.liq().FechaPresentacion(), QDate(2010, 3, 5));
        QCOMPARE(e.liq().InteresDiasTranscurridos(), 0);
        e.CambiarPresentacion(QDate(2010, 4, 4));
        // From 5 March to 4 April is 26 days left in March plus 4, that is 30 days.
        QCOMPARE(e.liq().InteresDiasTranscurridos(), 30);
        QVERIFY(e.liq().InteresMonto() > Money());
        // The 4 April payment date is replaced by the new 10 March due date, not kept, because
        // only the new due date is weighed against today.
        e.CambiarVencimiento(QDate(2010, 3, 10));
        QCOMPARE(e.liq().FechaPresentacion(), QDate(2010, 3, 10));
    }

    // The checks name the field to go back to.
    void validar_data() {
        QTest::addColumn<QDate>("vencimiento");
        QTest::addColumn<QDate>("presentacion");
        QTest::addColumn<QString>("campo");
        // An empty field name means the dates are valid; Validar runs here without Comenzar.
        QTest::newRow("válida") << QDate(2010, 3, 10) << QDate(2010, 3, 1) << "";
        QTest::newRow("vencimiento ilegible") << QDate() << QDate(2010, 3, 1) << "txtFVto";
        QTest::newRow("presentación ilegible") << QDate(2010, 3, 10) << QDate() << "txtFPresent";
        // 28 February is the day before the fixed today.
        QTest::newRow("presentación de ayer")
            << QDate(2010, 3, 10) << QDate(2010, 2, 28) << "txtFPresent";
        // The period is February, so a due date of 1 April lies outside March and is the field
        // flagged, although the payment date alone would pass.
        QTest::newRow("vencimiento fuera del mes siguiente")
            << QDate(2010, 4, 1) << QDate(2010, 4, 1) << "txtFVto";
    }
    void validar() {
        QFETCH(QDate, vencimiento);
        QFETCH(QDate, presentacion);
        QFETCH(QString, campo);
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        EdicionLiquidacion e(d.sistema(), Gravamen::VoRT());
        e.Cargar();
        const Validacion v = e.Validar(vencimiento, presentacion);
        QCOMPARE(v.campo, campo);
        QCOMPARE(v.valida(), campo.isEmpty());
    }

    void textos_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("texto");
        // Exact strings: only zero days get a full stop, and one day is written out in words.
        QTest::newRow("0") << 0 << "Ningún día.";
        QTest::newRow("1") << 1 << "Un día";
        QTest::newRow("2") << 2 << "2 días";
        QTest::newRow("1000") << 1000 << "1000 días";
    }
    void textos() {
        QFETCH(int, dias);
        QFETCH(QString, texto);
        QCOMPARE(EdicionLiquidacion::TextoDias(dias), texto);
    }

    // Six decimals shown of seven computed: the seventh is cut, not rounded.
    void textoTasa_data() {
        QTest::addColumn<double>("tasa");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cero") << 0.0 << "0,000000";
        // Rounding would give 2,123457; the expected 2,123456 proves the seventh decimal is
        // dropped.
        QTest::newRow("corta la séptima") << 2.1234569 << "2,123456";
        // Thousands are grouped with '.' and ',' is the decimal mark.
        QTest::newRow("agrupa") << 1234.5 << "1.234,500000";
    }
    void textoTasa() {
        QFETCH(double, tasa);
        QFETCH(QString, texto);
        QCOMPARE(EdicionLiquidacion::TextoTasa(tasa), texto);
    }
};

// Only the editor is tested, so no widget application is needed.
QTEST_GUILESS_MAIN(TstEdicionLiquidacion)
#include "tst_edicionliquidacion.moc"
