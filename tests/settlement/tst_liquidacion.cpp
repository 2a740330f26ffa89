/*
 * Checks how a tax settlement over a declared period is loaded, totalled, dated, charged interest
 * and stored, both for the general levy and for the tourism levy. Each test builds a
 * DeclaracionLiquidable fixture with a period, optional agreement and arrangement or bankruptcy
 * dates, premises and withholdings. It then builds a clsLiquidacion or clsLiquidacionSELA over the
 * fixture's system. The calls run in one order: CargarLiquidacionTotal first, then changes to
 * marks or dates, then CalcularTotalesLiq, then GuardarDatos, with results read from fields, the
 * Interfaz collections and the stored rows. Every test shares the clock that initTestCase fixes at
 * 01/03/2010.
 */
#include "DeclaracionLiquidable.h"
#include "Relleno.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "deductions/LiquidacionDeducciones.h"
#include "settlement/ReglasLiquidacion.h"
#include "settlement/clsLiquidacion.h"
#include "slips/ClsMagico.h"

#include <QtTest>

namespace {

using Local = DeclaracionLiquidable::Local;

// Two premises with levies of 600 and 300.
void dosLocales(DeclaracionLiquidable& d) {
    // Levies follow a rate of 0,003 on declared income (see impuestoRedondeado): 200000 gives 600
    // and 100000 gives 300, 900 in all.
    d.agregarLocal({1, "100000101", "200000"});
    d.agregarLocal({2, "100000202", "100000"});
}

// Reads rows as "CodLiq|CodLocal|MarcaPaga" strings, sorted so the comparisons do not depend on
// insertion order; MarcaPaga comes out as 1 or 0.
QStringList filasLiquidacion(DeclaracionLiquidable& d, const QString& tabla) {
    return d.filas(Sentencia(QStringLiteral("SELECT CodLiq, CodLocal, MarcaPaga FROM %1 ORDER BY "
                                            "CodLiq, CodLocal")
                                 .arg(tabla)));
}

}  // namespace

// Runs as a GUI-less Qt test; each data-driven slot is paired with a _data slot whose rows are
// fetched by column name.
class TstLiquidacion : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Installs the shared conventions once, before any fixture or money value is built.
        Convenciones::instalar();
        // Before the due dates of early 2010 used here: no interest unless a test moves a date.
        Reloj::fijar(QDateTime(QDate(2010, 3, 1), QTime(10, 0)));
    }
    // Releases the fixed clock so later code sees real time again.
    void cleanupTestCase() { Reloj::liberar(); }

    // Settlement 1 of premises levying 600 and 300, the second stored as not paying.
    void saldos_data() {
        // Amounts are passed as decimal strings and turned into Money by importe, which keeps the
        // exact two-decimal values.
        QTest::addColumn<QString>("retenciones");
        QTest::addColumn<QDate>("concurso");
        QTest::addColumn<QDate>("quiebra");
        QTest::addColumn<QStringList>("pagan");
        QTest::addColumn<QString>("impuesto");
        QTest::addColumn<QString>("favorRentas");
        QTest::addColumn<QString>("favorContribuyente");
        QTest::addColumn<int>("tipoForm");
        QTest::addColumn<long>("formulario");
        // An invalid QDate means no arrangement or bankruptcy at all.
        const QDate no;
        // 500 withheld against 900: only premises 1 keeps its paying mark, so 600 is owed and 600
        // - 500 = 100 goes to the revenue office.
        QTest::newRow("retenciones 500: paga solo el de 600")
            << "500" << no << no << QStringList{"1:paga", "2:no"} << "600"
            << "100"
            << "0" << 1 << 6050L;
        // 1000 covers the whole 900, so premises 2 is marked paying despite its stored mark, and
        // 1000 - 900 = 100 is left in the taxpayer's favour.
        QTest::newRow("retenciones 1000 cubren 900: pagan todos")
            << "1000" << no << no << QStringList{"1:paga", "2:paga"} << "900"
            << "0"
            << "100" << 0 << 6062L;
        QTest::newRow("sin retenciones")
            << "0" << no << no << QStringList{"1:paga", "2:no"} << "600"
            << "600"
            << "0" << 1 << 6050L;
        // An arrangement dated after the February 2010 period clears every paying mark, so the
        // determined levy is 0.
        QTest::newRow("concurso posterior al período: nadie paga")
            << "0" << QDate(2010, 3, 5) << no << QStringList{"1:no", "2:no"} << "0"
            << "0"
            << "0" << 0 << 6062L;
        // With the bankruptcy after the period nothing is owed, so all 500 withheld is left in the
        // taxpayer's favour.
        QTest::newRow("quiebra posterior al período: nadie paga")
            << "500" << no << QDate(2011, 1, 1) << QStringList{"1:no", "2:no"} << "0"
            << "0"
            << "500" << 0 << 6062L;
        // An arrangement inside the period itself leaves the marks as stored.
        QTest::newRow("concurso del mismo período: se paga")
            << "0" << QDate(2010, 2, 20) << no << QStringList{"1:paga", "2:no"} << "600"
            << "600"
            << "0" << 1 << 6050L;
        // When withholdings cover the full levy, the arrangement no longer stops the marks: both
        // premises pay.
        QTest::newRow("concurso, pero las retenciones cubren el derecho: pagan todos")
            << "1000" << QDate(2010, 3, 5) << no << QStringList{"1:paga", "2:paga"} << "900"
            << "0"
            << "100" << 0 << 6062L;
    }
    // Expected tipoForm is 1 exactly in the rows with something owed to the revenue office and 0
    // otherwise.
    void saldos() {
        QFETCH(QString, retenciones);
        QFETCH(QDate, concurso);
        QFETCH(QDate, quiebra);
        QFETCH(QStringList, pagan);
        QFETCH(QString, impuesto);
        QFETCH(QString, favorRentas);
        QFETCH(QString, favorContribuyente);
        QFETCH(int, tipoForm);
        QFETCH(long, formulario);
        // The third field of the fixture's tuple is the agreement flag; the arrangement and
        // bankruptcy dates follow it.
        DeclaracionLiquidable d(2010, 2, {false, concurso, quiebra});
        dosLocales(d);
        d.agregarRetencion(1, retenciones);
        // Stores premises 2 of settlement 1 as not paying, so loading starts from a saved mark
        // rather than the default.
        d.guardarMarca("DJLiqLocal", 1, 2, false);

        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        // Loading must succeed before totals can be computed; CalcularTotalesLiq then applies the
        // withholdings to the marked premises.
        QVERIFY(liq.CargarLiquidacionTotal(1, false));
        liq.CalcularTotalesLiq();
        QCOMPARE(marcas(liq), pagan);
        // TotImpuesto keeps the 900 of every premises whatever the marks, while
        // ImpuestoDeterminado holds only the paying part.
        QCOMPARE(liq.TotImpuesto, importe("900"));
        QCOMPARE(liq.Retenciones, importe(retenciones));
        QCOMPARE(liq.ImpuestoDeterminado, importe(impuesto));
        QCOMPARE(liq.TotalFavorRentas(), importe(favorRentas));
        QCOMPARE(liq.TotalFavorContribuyente(), importe(favorContribuyente));
        QCOMPARE(liq.TipoForm(), tipoForm);
        QCOMPARE(liq.NroFormulario(2), formulario);
        // Monto matches what is owed to the revenue office, not the credit in the taxpayer's
        // favour.
        QCOMPARE(liq.Monto(), importe(favorRentas));
    }

    // A levy is kept with two decimals; one that rounds to 0 is loaded as not paying.
    void impuestoRedondeado_data() {
        QTest::addColumn<QString>("ingreso");
        QTest::addColumn<QString>("impuesto");
        QTest::addColumn<bool>("paga");
        // 1 × 0,003 = 0,003 rounds to 0,00, so the premises loads as not paying.
        QTest::newRow("0,003 queda en 0") << "1"
                                          << "0" << false;
        // 2 × 0,003 = 0,006 rounds up to 0,01, so the premises keeps paying.
        QTest::newRow("0,006 sube a 0,01") << "2"
                                           << "0.01" << true;
    }
    void impuestoRedondeado() {
        QFETCH(QString, ingreso);
        QFETCH(QString, impuesto);
        QFETCH(bool, paga);
        // Under the agreement a premises may declare without the general minimum.
        DeclaracionLiquidable d(2010, 2, {true, {}, {}});
        Local l{1, "100000101", ingreso};
        // Without this the general minimum would apply and hide the rounding.
        l.pagaMinimo = false;
        d.agregarLocal(l);
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        QVERIFY(liq.CargarLiquidacionTotal(1, false));
        QCOMPARE(liq.Item(0).ImpuestoDeterminado, importe(impuesto));
        QCOMPARE(liq.Item(0).Paga, paga);
    }

    // With no row in the due-date table, the fallback is the 10th of the next month for direct
    // taxpayers and the 15th under the agreement.
    void vencimiento_data() {
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("convenio");
        QTest::addColumn<bool>("sinFila");
        QTest::addColumn<QDate>("vencimiento");
        QTest::newRow("febrero, convenio, sin fila") << 2 << true << true << QDate(2010, 3, 15);
        QTest::newRow("febrero, directo, sin fila") << 2 << false << true << QDate(2010, 3, 10);
        // March's row differs from the fallback, so the row is seen to be read.
        QTest::newRow("marzo, directo, de la tabla") << 3 << false << false << QDate(2010, 4, 12);
        QTest::newRow("marzo, directo, sin fila") << 3 << false << true << QDate(2010, 4, 10);
        QTest::newRow("marzo, convenio, sin fila") << 3 << true << true << QDate(2010, 4, 15);
    }
    void vencimiento() {
        QFETCH(int, mes);
        QFETCH(bool, convenio);
        QFETCH(bool, sinFila);
        QFETCH(QDate, vencimiento);
        DeclaracionLiquidable d(2010, mes, {convenio, {}, {}});
        dosLocales(d);
        if (sinFila) {
            // The row key is year × 100 + month, so February 2010 removes row 201002.
            d.quitarVencimiento(201000 + mes);
        }
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        // The return value is not checked here; only the dates and interest are.
        liq.CargarLiquidacionTotal(1, false);
        // The clock date 01/03/2010 is before every due date here, so the presentation date takes
        // the due date and no days accrue.
        QCOMPARE(liq.FechaVencimiento(), vencimiento);
        // Started before its due date: presented on the due date, without interest.
        QCOMPARE(liq.FechaPresentacion(), vencimiento);
        QCOMPARE(liq.InteresTasa(), 0.0);
        QCOMPARE(liq.InteresDiasTranscurridos(), 0);
    }

    // Due 10/03/2010 at 2 % a month (0,0006666 a day): 44 days to 24/04/2010.
    void interesAlCambiarFechas() {
        // Two-argument form: no agreement and no arrangement or bankruptcy dates.
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        d.agregarRetencion(1, "400");
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        liq.CargarLiquidacionTotal(1, false);
        // 600 owed by premises 1 minus 400 withheld leaves 500 to pay; premises 2 pays by default
        // here.
        QCOMPARE(liq.TotalFavorRentas(), importe("500"));
        // Setting the presentation date recomputes the interest at once, with no call to
        // CalcularTotalesLiq.
        liq.FechaPresentacion(QDate(2010, 4, 24));
        QCOMPARE(liq.InteresDiasTranscurridos(), 44);
        // 44 days × 0,0006666 = 0,0293304, and 500 × 0,0293304 = 14,6652, which rounds to 14,67.
        QCOMPARE(liq.InteresMonto(), importe("14.67"));  // 500 x 0,0293304
        QCOMPARE(liq.TotalAdeudado(), importe("514.67"));
        // A later due date takes the interest back.
        liq.FechaVencimiento(QDate(2010, 4, 24));
        QCOMPARE(liq.InteresDiasTranscurridos(), 0);
        QCOMPARE(liq.InteresMonto(), Money());
        // An earlier presentation date gives none either.
        liq.FechaVencimiento(QDate(2010, 3, 10));
        // A presentation date before the due date never gives negative interest; it gives none.
        liq.FechaPresentacion(QDate(2010, 3, 9));
        QCOMPARE(liq.InteresMonto(), Money());
    }

    void validarFechas_data() {
        QTest::addColumn<QDate>("vencimiento");
        QTest::addColumn<QDate>("presentacion");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("campo");
        // Campo values are compared as ints so one column can hold both fields and 0 for no error.
        const int vto = int(ValidacionFechas::Campo::Vencimiento);
        const int pres = int(ValidacionFechas::Campo::Presentacion);
        // Matches the clock fixed in initTestCase, which is what the presentation date is checked
        // against.
        const QDate hoy(2010, 3, 1);
        const QString fueraDeMes = QStringLiteral(
            "La fecha de vencimiento debe estar comprendida en el mes posterior a la declaración.");
        // For a March declaration the due date must fall in April; both 1 and 30 April pass, with
        // an empty message.
        QTest::newRow("30 de abril") << QDate(2010, 4, 30) << hoy << QString() << 0;
        QTest::newRow("1 de abril") << QDate(2010, 4, 1) << hoy << QString() << 0;
        // One day past either end of April is rejected and points at the due-date field.
        QTest::newRow("1 de mayo") << QDate(2010, 5, 1) << hoy << fueraDeMes << vto;
        QTest::newRow("31 de marzo") << QDate(2010, 3, 31) << hoy << fueraDeMes << vto;
        QTest::newRow("presentación de ayer")
            << QDate(2010, 4, 30) << hoy.addDays(-1)
            << "La fecha de pago/presentación no puede ser anterior a la fecha actual." << pres;
        // Missing dates are reported before any range check, each with its own message and field.
        QTest::newRow("sin vencimiento")
            << QDate() << hoy << "Debe cargar correctamente la fecha de vencimiento." << vto;
        QTest::newRow("sin presentación")
            << QDate(2010, 4, 30) << QDate()
            << "Debe cargar correctamente la fecha de pago/presentación." << pres;
    }
    void validarFechas() {
        QFETCH(QDate, vencimiento);
        QFETCH(QDate, presentacion);
        QFETCH(QString, mensaje);
        QFETCH(int, campo);
        // Only the period comes from the fixture; no premises are needed to validate dates.
        DeclaracionLiquidable d(2010, 3);
        const ValidacionFechas v = ValidarFechasLiquidacion(d.sistema(), vencimiento, presentacion);
        QCOMPARE(v.mensaje, mensaje);
        QCOMPARE(int(v.campo), campo);
    }

    // The carried credit is stored with its period and sequence; unticked (0) the balances
    // come back and the period returns to the month before the declaration.
    void creditoArrastrado() {
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        d.agregarRetencion(1, "500");
        d.guardarMarca("DJLiqLocal", 1, 2, false);
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        liq.CargarLiquidacionTotal(1, false);
        // With no carried credit, the credit period defaults to January 2010, the month before the
        // February declaration.
        QCOMPARE(liq.RetAño, 2010L);
        QCOMPARE(liq.RetMes, 1L);
        // Credit of 250 from period 12/2009, sequence 2: 500 withheld + 250 = 750 against 600 owed
        // leaves 150 for the taxpayer.
        liq.RetPeriodoAnt = importe("250");
        liq.RetAño = 2009;
        liq.RetMes = 12;
        liq.RetSecuencia = 2;
        liq.CalcularTotalesLiq();
        QCOMPARE(liq.TotalFavorRentas(), Money());
        QCOMPARE(liq.TotalFavorContribuyente(), importe("150"));
        // Storing writes the credit's amount, period and sequence with the settlement, and they
        // come back on the next load.
        QVERIFY(liq.GuardarDatos());

        clsLiquidacion guardada(d.sistema(), Gravamen::VoRT());
        // A fresh object over the same system reads back what was stored, shown by ExisteEnTablas.
        guardada.CargarLiquidacionTotal(1, false);
        QVERIFY(guardada.ExisteEnTablas);
        QCOMPARE(guardada.RetPeriodoAnt, importe("250"));
        QCOMPARE(guardada.RetAño, 2009L);
        QCOMPARE(guardada.RetMes, 12L);
        QCOMPARE(guardada.RetSecuencia, 2L);
        QCOMPARE(marcas(guardada), (QStringList{"1:paga", "2:no"}));
        QCOMPARE(guardada.TotalFavorContribuyente(), importe("150"));

        // Unticking the credit leaves 500 against 600, so 100 is owed again.
        guardada.RetPeriodoAnt = Money();
        guardada.CalcularTotalesLiq();
        QCOMPARE(guardada.TotalFavorRentas(), importe("100"));
        QCOMPARE(guardada.TotalFavorContribuyente(), Money());
        QVERIFY(guardada.GuardarDatos());
        // After storing with no credit, the period returns to 1/2010 and the sequence to 0.
        clsLiquidacion sinCredito(d.sistema(), Gravamen::VoRT());
        sinCredito.CargarLiquidacionTotal(1, false);
        QCOMPARE(sinCredito.RetPeriodoAnt, Money());
        QCOMPARE(sinCredito.RetAño, 2010L);
        QCOMPARE(sinCredito.RetMes, 1L);
        QCOMPARE(sinCredito.RetSecuencia, 0L);
    }

    // What settlement 1 stores: the marks of every premises and one row with the amount it
    // asks to pay.
    void guardarLiquidacion() {
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        d.agregarRetencion(1, "500");
        // The clock is moved past the due date only while loading, so the presentation date is
        // taken as 24/04/2010.
        Reloj::fijar(QDateTime(QDate(2010, 4, 24), QTime(10, 0)));
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        liq.CargarLiquidacionTotal(1, false);
        // Restoring the clock after loading does not move the presentation date already set.
        Reloj::fijar(QDateTime(QDate(2010, 3, 1), QTime(10, 0)));
        // Looks up a premises by its key and clears its paying mark before totals are recomputed.
        liq.Item(QStringLiteral("A2"))->Paga = false;
        liq.CalcularTotalesLiq();
        QCOMPARE(liq.TotalFavorRentas(), importe("100"));
        QVERIFY(liq.GuardarDatos());
        QVERIFY(liq.ExisteEnTablas);
        // Both premises get a mark row, including the one that does not pay.
        QCOMPARE(filasLiquidacion(d, "DJLiqLocal"), (QStringList{"1|1|1", "1|2|0"}));
        // Amounts are stored scaled by 10000: 100 + 2,93 interest (100 × 0,0293304) = 102,93
        // stored as 1029300.
        QCOMPARE(d.filas(Sentencia("SELECT CodLiq, FechaVencimiento, FechaPresentacion, Monto, "
                                   "PagoTotal, RetImporte, SaldoRetencion FROM DJLiquidacion")),
                 (QStringList{"1|2010-03-10|2010-04-24|1029300|1|0|0"}));  // 100 + 2,93
    }

    // Two premises; withholdings of 700 against the 600 paid in settlement 1 leave 100 for
    // the later payment of the other premises.
    void pagoPosteriorConRetencionesArrastradas() {
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        // Two withholdings of 300 and 400 add up to 700.
        d.agregarRetencion(1, "300");
        d.agregarRetencion(2, "400");
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        liq.CargarLiquidacionTotal(1, false);
        // Only premises 1 pays its 600, so 700 - 600 = 100 is carried.
        liq.Item(QStringLiteral("A2"))->Paga = false;
        liq.CalcularTotalesLiq();
        QCOMPARE(liq.TotalFavorContribuyente(), importe("100"));
        QCOMPARE(liq.TipoForm(), clsLiquidacion::kSoloPresentacion);
        QVERIFY(liq.GuardarDatos());

        // A code above the stored settlement loads a later payment of the premises left unpaid.
        clsLiquidacion pago(d.sistema(), Gravamen::VoRT());
        QVERIFY(pago.CargarLiquidacionTotal(2, false));
        QVERIFY(!pago.ExisteEnTablas);
        QCOMPARE(marcas(pago), QStringList{"2:paga"});
        // The carried 100 is the payment's withholding, so 300 - 100 = 200 is owed.
        QCOMPARE(pago.Retenciones, importe("100"));
        QCOMPARE(pago.TotalFavorRentas(), importe("200"));
        QCOMPARE(pago.TipoForm(), clsLiquidacion::kSoloPago);
        // The payment uses different form numbers for arguments 2 and 1 than settlement 1 does.
        QCOMPARE(pago.NroFormulario(2), 6052L);
        QCOMPARE(pago.NroFormulario(1), 6063L);
        pago.FechaPresentacion(QDate(2010, 4, 24));
        // 200 × 0,0293304 = 5,866 rounds to 5,87 for the 44 days to 24/04/2010.
        QCOMPARE(pago.InteresMonto(), importe("5.87"));  // 200 x 0,0293304
        QVERIFY(pago.GuardarDatos());
        QCOMPARE(pago.CodLiq, 2L);
        QCOMPARE(filasLiquidacion(d, "DJLiqLocal"), (QStringList{"1|1|1", "1|2|0", "2|2|1"}));
        // Settlement 1 stores no amount and a remaining withholding of 100; the payment stores 200
        // + 5,87 = 205,87 and no remaining withholding.
        QCOMPARE(d.filas(Sentencia("SELECT CodLiq, Monto, SaldoRetencion FROM DJLiquidacion "
                                   "ORDER BY CodLiq")),
                 (QStringList{"1|0|1000000", "2|2058700|0"}));

        // Reloaded, the payment keeps its premises; no premises is left for another one.
        clsLiquidacion guardado(d.sistema(), Gravamen::VoRT());
        QVERIFY(guardado.CargarLiquidacionTotal(2, false));
        QCOMPARE(marcas(guardado), QStringList{"2:paga"});
        clsLiquidacion otro(d.sistema(), Gravamen::VoRT());
        // Every premises is already paid, so a third load finds nothing and fails with zero items.
        QVERIFY(!otro.CargarLiquidacionTotal(3, false));
        QCOMPARE(otro.Count(), 0);
    }

    // A later payment is numbered above the numerator's count and above every stored one.
    void numeroDePagoPosterior_data() {
        QTest::addColumn<int>("numerador");  // 0: no numerator row
        QTest::addColumn<int>("otroPago");   // a payment stored before, 0: none
        QTest::addColumn<long>("esperado");
        QTest::newRow("sin numerador") << 0 << 0 << 2L;
        QTest::newRow("numerador atrasado") << 1 << 3 << 4L;
        QTest::newRow("numerador adelantado") << 5 << 3 << 5L;
    }
    void numeroDePagoPosterior() {
        QFETCH(int, numerador);
        QFETCH(int, otroPago);
        QFETCH(long, esperado);
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        // Premises 2 stays unpaid in settlement 1 so a later payment has something to load.
        d.guardarMarca("DJLiqLocal", 1, 2, false);
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        liq.CargarLiquidacionTotal(1, false);
        QVERIFY(liq.GuardarDatos());
        if (numerador > 0) {
            // Inserts the numerator row in Config, with the CUIT in Valor1 and the count in
            // Valor3.
            d.base().ejecutar(
                Sentencia("INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) "
                          "VALUES ('DJLiquidacion', ?, '1', ?)",
                          {d.sistema().Cuit(), QString::number(numerador)}));
        }
        // Inserts a bare stored settlement row with a higher code to push the next number up.
        if (otroPago > 0) {
            d.base().ejecutar(
                Sentencia("INSERT INTO DJLiquidacion (CUIT, CodDJ, CodLiq) VALUES "
                          "(?, 1, ?)",
                          {d.sistema().Cuit(), otroPago}));
        }
        clsLiquidacion pago(d.sistema(), Gravamen::VoRT());
        // The code passed to loading is 99, yet the saved number comes from the numerator and the
        // stored rows, not from it.
        QVERIFY(pago.CargarLiquidacionTotal(99, false));
        QVERIFY(pago.GuardarDatos());
        // Expected values fit the larger of the numerator and the highest stored code plus one:
        // none and 1 give 2; 1 and 3 give 4; 5 and 3 give 5.
        QCOMPARE(pago.CodLiq, esperado);
        // The new number is copied to the items, and so to their mark rows.
        QCOMPARE(pago.Item(0).CodLiq, esperado);
        QCOMPARE(filasLiquidacion(d, "DJLiqLocal").last(), QStringLiteral("%1|2|1").arg(esperado));
    }

    // The withholdings are used up premises by premises in account order.
    void distribuirImportesPorLocal() {
        DeclaracionLiquidable d(2010, 2);
        // Premises are added out of account order so the output's ordering is seen to come from
        // the account, not from insertion.
        d.agregarLocal({2, "100000202", "100000"});
        d.agregarLocal({1, "100000101", "200000"});
        d.agregarRetencion(1, "700");
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        liq.CargarLiquidacionTotal(1, false);
        liq.FechaPresentacion(QDate(2010, 4, 24));
        // Spreads the 700 withheld: 600 covers premises 100000101 in full, and the remaining 100
        // leaves 200 plus interest 5,87 on premises 100000202.
        liq.DistribuirImportesPorLocal();
        QStringList lineas;
        for (const LineaPagoLocal& l : liq.Interfaz.cDeclaActTot3) {
            lineas << QStringLiteral("%1|%2|%3|%4")
                          .arg(l.NroCuenta, l.FavorRentas.aTexto(), l.Interes.aTexto())
                          .arg(l.TipoForm);
        }
        // aTexto prints four decimals; TipoForm is 0 for the covered premises and 1 for the one
        // that still owes.
        QCOMPARE(lineas, (QStringList{"100000101|0.0000|0.0000|0", "100000202|200.0000|5.8700|1"}));
        // Spreading uses up the settlement's withholdings.
        QCOMPARE(liq.Retenciones, Money());
    }

    void registrosInterfaz() {
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        d.guardarMarca("DJLiqLocal", 1, 2, false);
        // With the second argument false, no interface collections are filled.
        clsLiquidacion sin(d.sistema(), Gravamen::VoRT());
        sin.CargarLiquidacionTotal(1, false);
        QVERIFY(sin.Interfaz.cDeclaAct.isEmpty());
        QVERIFY(sin.Interfaz.cDeclaActTot.isEmpty());

        clsLiquidacion con(d.sistema(), Gravamen::VoRT());
        // With it true, the per-premises, adjustment and total collections each get one entry per
        // premises; the tourism one stays empty.
        con.CargarLiquidacionTotal(1, true);
        QCOMPARE(con.Interfaz.cDeclaAct.size(), 2);
        QCOMPARE(con.Interfaz.cDeclaAct[1].NroCuenta, QStringLiteral("100000202"));
        QCOMPARE(con.Interfaz.cDeclaAct[1].Actividad.DerechoDeterminado, importe("300"));
        QCOMPARE(con.Interfaz.cDeclaActAju.size(), 2);
        QCOMPARE(con.Interfaz.cDeclaActAju[0].CodActividad, QStringLiteral("471300"));
        QCOMPARE(con.Interfaz.cDeclaActTot.size(), 2);
        QCOMPARE(con.Interfaz.cDeclaActTot[0].Local.DerechoTotal, importe("600"));
        QVERIFY(con.Interfaz.cDeclaActTot[0].Paga);
        // The totals carry each premises' paying mark: premises 2 was stored as not paying.
        QVERIFY(!con.Interfaz.cDeclaActTot[1].Paga);
        QVERIFY(con.Interfaz.cDeclaActSeLa.isEmpty());
        // Loaded again, the collections are not doubled.
        con.CargarLiquidacionTotal(1, true);
        QCOMPARE(con.Interfaz.cDeclaAct.size(), 2);
    }

    // The code of a payment-only slip carries the premises' account in its amount.
    void nroMagico() {
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        d.guardarMarca("DJLiqLocal", 1, 2, false);
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        liq.CargarLiquidacionTotal(1, false);
        // With no extra amount the code is built from the 600 owed and the due date 10/03/2010.
        QCOMPARE(liq.NroMagico(Money()), DarMagico().Magico_App(d.sistema().Cuit(), 600, 20102, 0,
                                                                QDate(2010, 3, 10), 6050, true));
        // The account passed as an amount is added to what is owed: 100000202 + 600 = 100000802.
        QCOMPARE(liq.NroMagico(Money::desdeEntero(100000202)),
                 DarMagico().Magico_App(d.sistema().Cuit(), 100000802, 20102, 0, QDate(2010, 3, 10),
                                        6050, true));
    }

    // The marks and the settlement's row stand or fall together, and the failure is told.
    void guardadoFallido_data() {
        QTest::addColumn<long>("codLiq");
        QTest::newRow("liquidación") << 1L;
        // Code 2 first stores settlement 1 so the failing save is a later payment.
        QTest::newRow("pago posterior") << 2L;
    }
    void guardadoFallido() {
        QFETCH(long, codLiq);
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        d.guardarMarca("DJLiqLocal", 1, 2, false);
        if (codLiq > 1) {
            clsLiquidacion primera(d.sistema(), Gravamen::VoRT());
            primera.CargarLiquidacionTotal(1, false);
            QVERIFY(primera.GuardarDatos());
        }
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        QVERIFY(liq.CargarLiquidacionTotal(codLiq, false));
        // An SQLite trigger aborts every insert into DJLiquidacion with the given text, so the
        // save fails partway.
        d.base().ejecutar(
            Sentencia("CREATE TEMP TRIGGER falla BEFORE INSERT ON DJLiquidacion "
                      "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        // A dump taken after loading and before saving; an equal dump afterwards shows the mark
        // rows were rolled back too.
        const QString antes = volcado(d.base());
        d.mensajes().limpiar();
        QVERIFY(!liq.GuardarDatos());
        QCOMPARE(volcado(d.base()), antes);
        // Exactly one message box is shown, and it carries the database error text.
        QCOMPARE(d.mensajes().cajas.size(), 1);
        QVERIFY(d.mensajes().ultimo().contains(QStringLiteral("disco lleno")));
        QVERIFY(!liq.ExisteEnTablas);
        // A failed save keeps the code that was loaded, on the settlement and on its items.
        QCOMPARE(liq.CodLiq, codLiq);
        QCOMPARE(liq.Item(0).CodLiq, codLiq);
    }

    void guardarSinCargar() {
        DeclaracionLiquidable d(2010, 2);
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        const QString antes = volcado(d.base());
        // Saving with nothing loaded fails, reports it, and writes nothing.
        QVERIFY(!liq.GuardarDatos());
        QCOMPARE(d.mensajes().ultimo(),
                 QStringLiteral("No se ha cargado la liquidación de la Declaración Jurada"));
        QCOMPARE(volcado(d.base()), antes);
    }

    // Leaving the withholdings screen stores a stored settlement 1 again; without one nothing
    // is written.
    void actualizarDesdeRetenciones() {
        DeclaracionLiquidable d(2010, 2);
        dosLocales(d);
        d.agregarRetencion(1, "500");
        d.guardarMarca("DJLiqLocal", 1, 2, false);
        const QString antes = volcado(d.base());
        // With no stored settlement 1, updating succeeds but leaves the database unchanged.
        QVERIFY(ActualizarLiquidacion(d.sistema()));
        QCOMPARE(volcado(d.base()), antes);

        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        liq.CargarLiquidacionTotal(1, false);
        QVERIFY(liq.GuardarDatos());
        // 500 + 300 = 800 now covers premises 1's 600, so after updating nothing is owed and 200
        // remains.
        d.agregarRetencion(2, "300");
        QVERIFY(ActualizarLiquidacion(d.sistema()));
        QCOMPARE(d.filas(Sentencia("SELECT Monto, PagoTotal, SaldoRetencion FROM DJLiquidacion")),
                 QStringList{"0|0|2000000"});
        // Withholdings of 1000 cover the 900 of both premises: both pay, 100 is left over.
        d.agregarRetencion(3, "200");
        QVERIFY(ActualizarLiquidacion(d.sistema()));
        QCOMPARE(filasLiquidacion(d, "DJLiqLocal"), (QStringList{"1|1|1", "1|2|1"}));
        QCOMPARE(d.filas(Sentencia("SELECT Monto, PagoTotal, SaldoRetencion FROM DJLiquidacion")),
                 QStringList{"0|0|1000000"});
    }

    // The tourism levy: no withholdings, its own tables and form numbers.
    void turismo() {
        DeclaracionLiquidable d(2010, 2);
        Local hotel{1, "100000101", "200000"};
        hotel.sela = true;
        hotel.pagosACuenta = "0";
        Local cubierto{2, "100000202", "200000"};
        cubierto.sela = true;
        cubierto.pagosACuenta = "600";
        d.agregarLocal(hotel);
        d.agregarLocal(cubierto);
        d.agregarLocal({3, "100000303", "100000"});  // general levy only
        d.agregarRetencion(1, "1000");

        // The tourism settlement takes no levy argument; it works on the premises marked sela.
        clsLiquidacionSELA liq(d.sistema());
        QVERIFY(liq.CargarLiquidacionTotal(1, true));
        // The third premises, general levy only, is not loaded; the one with 600 already paid on
        // account is loaded as not paying.
        QCOMPARE(marcas(liq), (QStringList{"1:paga", "2:no"}));
        QCOMPARE(liq.Item(0).ImpuestoDeterminado, importe("500"));
        // Withholdings are not applied to this levy: the 1000 withheld leaves Retenciones empty.
        QCOMPARE(liq.Retenciones, Money());
        QCOMPARE(liq.TotalFavorRentas(), importe("500"));
        QCOMPARE(liq.TotalFavorContribuyente(), Money());
        QCOMPARE(liq.NroFormulario(2), 6054L);
        QCOMPARE(liq.Interfaz.cDeclaActSeLa.size(), 2);
        QCOMPARE(liq.Interfaz.cDeclaActSeLaTot.size(), 2);
        QCOMPARE(liq.Interfaz.cDeclaActSeLaTot[0].SaldoLocal, importe("500"));
        QVERIFY(liq.Interfaz.cDeclaAct.isEmpty());
        // Unticking the only paying premises changes the form number.
        liq.Item(0).Paga = false;
        liq.CalcularTotalesLiq();
        QCOMPARE(liq.NroFormulario(2), 6055L);
        QVERIFY(liq.GuardarDatos());
        // Marks go to their own table, and the general one gets nothing.
        QCOMPARE(filasLiquidacion(d, "DJLiqLocalSELA"), (QStringList{"1|1|0", "1|2|0"}));
        QVERIFY(filasLiquidacion(d, "DJLiqLocal").isEmpty());

        clsLiquidacionSELA pago(d.sistema());
        // The unpaid hotel is left for a later payment, stored as 500 (5000000 scaled).
        QVERIFY(pago.CargarLiquidacionTotal(2, false));
        QCOMPARE(marcas(pago), QStringList{"1:paga"});
        QCOMPARE(pago.NroFormulario(2), 6056L);
        QCOMPARE(pago.NroFormulario(1), 6064L);
        QVERIFY(pago.GuardarDatos());
        QCOMPARE(d.filas(Sentencia("SELECT CodLiq, Monto, PagoTotal FROM DJLiquidacionSELA "
                                   "ORDER BY CodLiq")),
                 (QStringList{"1|0|0", "2|5000000|1"}));
    }

    // A period before the arrangement: no tourism premises pays either, and the loaded
    // settlement's sums already say so.
    void turismoEnConcurso() {
        // An arrangement dated 01/06/2010, after the February period, clears the only premises'
        // paying mark.
        DeclaracionLiquidable d(2010, 2, {false, QDate(2010, 6, 1), {}});
        Local hotel{1, "100000101", "200000"};
        hotel.sela = true;
        hotel.pagosACuenta = "0";
        d.agregarLocal(hotel);
        clsLiquidacionSELA liq(d.sistema());
        QVERIFY(liq.CargarLiquidacionTotal(1, false));
        QCOMPARE(marcas(liq), QStringList{"1:no"});
        QCOMPARE(liq.ImpuestoDeterminado, Money());
        // The hotel's 500 moves to TotNoIngresa, so nothing is determined or owed right after
        // loading, with no call to CalcularTotalesLiq.
        QCOMPARE(liq.TotNoIngresa, importe("500"));
        QCOMPARE(liq.Monto(), Money());
        QCOMPARE(liq.NroFormulario(2), 6055L);
    }
};

QTEST_GUILESS_MAIN(TstLiquidacion)
#include "tst_liquidacion.moc"
