// Later payments of a settled declaration for both levies: starting one for the premises left
// unpaid, which payment may be changed or deleted, the marks, and the checks of Aceptar.
#include "DeclaracionLiquidable.h"
#include "base/almacen/ErrorBase.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "declarations/Gravamen.h"
#include "settlement/clsLiquidacion.h"
#include "slips/VolantesPago.h"

#include <QtTest>

namespace {

using Local = DeclaracionLiquidable::Local;

// Picks the levy for a data row's flag, SeLA when true and VoRT when false, so each data-driven
// test runs the same steps under either levy.
const Gravamen& gravamenDe(bool sela) {
    return sela ? Gravamen::SeLA() : Gravamen::VoRT();
}

// Premises 1, 2 and 3 levying 600, 300 and 300 (under the tourism levy too).
void tresLocales(DeclaracionLiquidable& d, bool sela) {
    // Codes 1, 2 and 3 are what `liquidar` and `pagar` key on; the last field follows `sela`.
    d.agregarLocal({1, "100000101", "200000", true, sela});
    d.agregarLocal({2, "100000202", "100000", true, sela});
    d.agregarLocal({3, "100000303", "100000", true, sela});
}

// Settlement 1 with the premises `noPagan` left unpaid.
void liquidar(DeclaracionLiquidable& d, const Gravamen& g, const QList<long>& noPagan) {
    // The settlement loads as settlement 1 with every premises paying. Items are keyed "A" plus
    // the premises code, so unpaid code 2 clears item "A2", and totals are recomputed after the
    // marks change and before saving.
    clsLiquidacion liq(d.sistema(), g);
    QVERIFY(liq.CargarLiquidacionTotal(1, false));
    for (long local : noPagan) {
        liq.Item(QStringLiteral("A%1").arg(local))->Paga = false;
    }
    liq.CalcularTotalesLiq();
    QVERIFY(liq.GuardarDatos());
}

// A later payment of the pending premises, each marked as `pagan` says (by position).
void pagar(DeclaracionLiquidable& d, const Gravamen& g, const QList<bool>& pagan) {
    // Nuevo loads only the pending premises, so the count check ties each position in `pagan` to
    // one of them. Marks are set after EntrarEdicion because outside editing Marcar changes
    // nothing, as `marcar` shows. If Aceptar fails, the last message explains why.
    VolantesPago v(d.sistema(), g);
    QVERIFY(v.Nuevo());
    QCOMPARE(v.Liquidacion()->Count(), pagan.size());
    v.EntrarEdicion();
    for (int i = 0; i < pagan.size(); ++i) {
        v.Marcar(i, pagan[i]);
    }
    QVERIFY2(v.Aceptar(v.Liquidacion()->FechaPresentacion()), qPrintable(d.mensajes().ultimo()));
}

// Settlement 1 leaves premises 2 and 3 unpaid; payment 2 pays 2, payment 3 pays 3.
void dosPagos(DeclaracionLiquidable& d, const Gravamen& g) {
    // Afterwards both tables hold codes 1, 2 and 3. Payment 2 finds premises 2 and 3 pending and
    // pays only the first; payment 3 then finds only premises 3.
    tresLocales(d, g.tipo == Gravamen::Tipo::SeLA);
    liquidar(d, g, {2, 3});
    pagar(d, g, {true, false});
    pagar(d, g, {true});
}

// Distinct settlement codes of a table as ascending strings, e.g. {"1", "2", "3"} after dosPagos;
// the table name is quoted as an identifier.
QStringList filas(DeclaracionLiquidable& d, const QString& tabla) {
    return d.filas(Sentencia(QStringLiteral("SELECT DISTINCT CodLiq FROM %1 ORDER BY CodLiq")
                                 .arg(BaseDatos::identificador(tabla))));
}

// One string per list row: key, type and shown amount joined by single spaces, so a whole list
// compares in one QCOMPARE.
QStringList lista(const VolantesPago& v) {
    QStringList r;
    for (const FilaPago& f : v.Lista()) {
        r << f.Clave() + QLatin1Char(' ') + f.Tipo() + QLatin1Char(' ') + f.Monto.mostrar();
    }
    return r;
}

}  // namespace

class TstVolantesPago : public QObject {
    Q_OBJECT

  private slots:
    // The clock is pinned at 1 March 2010 10:00, which `validar` relies on: that date counts as
    // today and 28 February as before it.
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2010, 3, 1), QTime(10, 0)));
    }
    void cleanupTestCase() { Reloj::liberar(); }

    // A payment covers the premises no settlement paid; once every one is paid nothing is
    // left to start.
    void nuevo_data() {
        // In every row the premises left unpaid are exactly the ones a new payment loads; an empty
        // list means nothing is pending.
        QTest::addColumn<bool>("sela");
        QTest::addColumn<QList<long>>("noPagan");
        QTest::addColumn<QList<long>>("pendientes");
        QTest::newRow("derecho: quedan 2 y 3") << false << QList<long>{2, 3} << QList<long>{2, 3};
        QTest::newRow("derecho: todos pagados") << false << QList<long>{} << QList<long>{};
        QTest::newRow("contribución: queda 3") << true << QList<long>{3} << QList<long>{3};
        QTest::newRow("contribución: todos pagados") << true << QList<long>{} << QList<long>{};
    }
    void nuevo() {
        QFETCH(bool, sela);
        QFETCH(QList<long>, noPagan);
        QFETCH(QList<long>, pendientes);
        const Gravamen& g = gravamenDe(sela);
        DeclaracionLiquidable d(2010, 3);
        tresLocales(d, sela);
        liquidar(d, g, noPagan);
        VolantesPago v(d.sistema(), g);
        // Cleared so that only Nuevo's messages are checked.
        d.mensajes().limpiar();
        QCOMPARE(v.Nuevo(), !pendientes.isEmpty());
        // With nothing pending Nuevo fails with exactly one message and writes nothing, so only
        // settlement 1 exists.
        if (pendientes.isEmpty()) {
            QCOMPARE(d.mensajes().textos(),
                     QStringList{"No Tiene pagos pendientes para depositar"});
            QCOMPARE(filas(d, g.tablaLiquidacion), QStringList{"1"});
            return;
        }
        // Load order is compared too, not just membership.
        QList<long> cargados;
        for (const clsLiqLocal& l : v.Liquidacion()->Locales()) {
            cargados << l.CodLocal;
        }
        QCOMPARE(cargados, pendientes);
        // Accepting with 20 April saves the payment as settlement 2. The list then holds the
        // original "1A Liquidación" row and a "2A Pago" row whose amount is that of the loaded
        // settlement.
        QVERIFY(v.Aceptar(QDate(2010, 4, 20)));
        QCOMPARE(lista(v),
                 (QStringList{QStringLiteral("1A Liquidación ") + v.Lista().first().Monto.mostrar(),
                              QStringLiteral("2A Pago ") + v.Liquidacion()->Monto().mostrar()}));
        QCOMPARE(v.Lista().last().FechaPago, QDate(2010, 4, 20));
        QCOMPARE(filas(d, g.tablaLiqLocal), (QStringList{"1", "2"}));
        // Everything is paid now.
        d.mensajes().limpiar();
        // The same object now finds nothing left to start.
        QVERIFY(!v.Nuevo());
        QCOMPARE(d.mensajes().ultimo(), QStringLiteral("No Tiene pagos pendientes para depositar"));
    }

    void editar_data() {
        QTest::addColumn<bool>("sela");
        QTest::addColumn<long>("codLiq");
        QTest::addColumn<QString>("mensaje");
        // For each levy, the original settlement 1 and the middle payment 2 are refused with their
        // messages, while the last payment 3 is editable with no message.
        for (bool sela : {false, true}) {
            const char* n = sela ? "contribución" : "derecho";
            QTest::addRow("%s: liquidación original", n)
                << sela << 1L << "No puede modificar la Liquidación Original";
            QTest::addRow("%s: pago intermedio", n)
                << sela << 2L << "Solo puede modificar el último pago";
            QTest::addRow("%s: último pago", n) << sela << 3L << QString();
        }
    }
    void editar() {
        QFETCH(bool, sela);
        QFETCH(long, codLiq);
        QFETCH(QString, mensaje);
        const Gravamen& g = gravamenDe(sela);
        DeclaracionLiquidable d(2010, 3);
        dosPagos(d, g);
        VolantesPago v(d.sistema(), g);
        // Loading comes before clearing, so only PuedeEditar's message remains; an allowed edit
        // leaves the last message empty.
        QVERIFY(v.Cargar(codLiq));
        d.mensajes().limpiar();
        QCOMPARE(v.PuedeEditar(), mensaje.isEmpty());
        QCOMPARE(d.mensajes().ultimo(), mensaje);
    }

    void eliminar_data() {
        QTest::addColumn<bool>("sela");
        QTest::addColumn<long>("codLiq");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("quedan");
        const QString confirma = QStringLiteral("¿Confirma la eliminación del Pago seleccionado?");
        // The rows show that under VoRT only payment 3 can be deleted, whereas under SeLA the
        // middle payment 2 can be deleted too, leaving 1 and 3. An allowed delete shows the
        // confirmation question as its only message.
        QTest::newRow("derecho: liquidación original")
            << false << 1L << "No puede eliminar la Liquidación Original"
            << QStringList{"1", "2", "3"};
        QTest::newRow("derecho: pago intermedio")
            << false << 2L << "Solo puede eliminar el último pago" << QStringList{"1", "2", "3"};
        QTest::newRow("derecho: último pago") << false << 3L << confirma << QStringList{"1", "2"};
        QTest::newRow("contribución: liquidación original")
            << true << 1L << "No puede eliminar la Liquidación Original"
            << QStringList{"1", "2", "3"};
        QTest::newRow("contribución: pago intermedio")
            << true << 2L << confirma << QStringList{"1", "3"};
    }
    void eliminar() {
        QFETCH(bool, sela);
        QFETCH(long, codLiq);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, quedan);
        const Gravamen& g = gravamenDe(sela);
        DeclaracionLiquidable d(2010, 3);
        dosPagos(d, g);
        VolantesPago v(d.sistema(), g);
        d.mensajes().limpiar();
        // Answers the confirmation yes. Eliminar succeeds exactly when a code disappears, and both
        // tables must list the same codes, so the deleted payment's premises rows go with it.
        d.mensajes().respuestas = {true};
        QCOMPARE(v.Eliminar(codLiq), quedan.size() < 3);
        QCOMPARE(d.mensajes().textos(), QStringList{mensaje});
        QCOMPARE(filas(d, g.tablaLiquidacion), quedan);
        QCOMPARE(filas(d, g.tablaLiqLocal), quedan);
    }

    // A payment's settlement row and its premises go together: when the premises cannot be
    // deleted, the settlement row stays too.
    void eliminarTodoONada_data() {
        QTest::addColumn<bool>("todos");
        QTest::newRow("el último") << false;
        QTest::newRow("todos") << true;
    }
    void eliminarTodoONada() {
        QFETCH(bool, todos);
        DeclaracionLiquidable d(2010, 3);
        dosPagos(d, Gravamen::VoRT());
        // A temporary trigger aborts every delete on VoRT's premises table, while the settlement
        // table has no trigger.
        d.base().ejecutar(
            Sentencia("CREATE TEMP TRIGGER sinBorrar BEFORE DELETE ON DJLiqLocal "
                      "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
        VolantesPago v(d.sistema(), Gravamen::VoRT());
        d.mensajes().respuestas = {true};
        bool fallo = false;
        // Both paths must throw ErrorBase rather than return false. Afterwards both tables still
        // hold 1, 2 and 3, so the settlement rows survive even though their own delete was not
        // blocked.
        try {
            todos ? v.EliminarTodos() : v.Eliminar(3);
        } catch (const ErrorBase&) {
            fallo = true;
        }
        QVERIFY(fallo);
        QCOMPARE(filas(d, "DJLiquidacion"), (QStringList{"1", "2", "3"}));
        QCOMPARE(filas(d, "DJLiqLocal"), (QStringList{"1", "2", "3"}));
    }

    // A refused confirmation deletes nothing; delete all keeps only settlement 1.
    void eliminarTodos_data() {
        QTest::addColumn<bool>("sela");
        QTest::newRow("derecho") << false;
        QTest::newRow("contribución") << true;
    }
    void eliminarTodos() {
        QFETCH(bool, sela);
        const Gravamen& g = gravamenDe(sela);
        DeclaracionLiquidable d(2010, 3);
        dosPagos(d, g);
        VolantesPago v(d.sistema(), g);
        d.mensajes().limpiar();
        // With the answer no, both EliminarTodos and Eliminar of the last code return false, and
        // all three codes stay.
        d.mensajes().respuestas = {false};
        QVERIFY(!v.EliminarTodos());
        QVERIFY(!v.Eliminar(v.UltimoCodLiq()));
        QCOMPARE(filas(d, g.tablaLiquidacion), (QStringList{"1", "2", "3"}));
        d.mensajes().respuestas = {true};
        // The question asked is the delete-all one; afterwards only settlement 1 remains in both
        // tables.
        QVERIFY(v.EliminarTodos());
        QCOMPARE(d.mensajes().ultimo(),
                 QStringLiteral("¿Confirma la eliminación de todos las Liquidaciones para esta "
                                "declaración jurada?"));
        QCOMPARE(filas(d, g.tablaLiquidacion), QStringList{"1"});
        QCOMPARE(filas(d, g.tablaLiqLocal), QStringList{"1"});
        // The premises are pending again.
        QVERIFY(v.Nuevo());
        QCOMPARE(v.Liquidacion()->Count(), 2);
    }

    // A premises without levy (its payments on account cover it) is never marked as paying
    // nor offered to a later payment; the totals follow the marks, which change only while
    // editing.
    void marcar() {
        DeclaracionLiquidable d(2010, 3);
        d.agregarLocal({1, "100000101", "200000", true, true});
        // The extra "600" gives premises 2 a determined tax of zero.
        d.agregarLocal({2, "100000202", "100000", true, true, "600"});
        VolantesPago v(d.sistema(), Gravamen::SeLA());
        QVERIFY(v.Cargar(1));
        const clsLiquidacion& liq = *v.Liquidacion();
        QCOMPARE(liq.Locales()[1].ImpuestoDeterminado, Money());
        // Outside editing, premises 0 stays paying.
        v.Marcar(0, false);
        QVERIFY(liq.Locales()[0].Paga);
        v.EntrarEdicion();
        // Even while editing, the zero-tax premises cannot be marked as paying.
        v.Marcar(1, true);
        QVERIFY(!liq.Locales()[1].Paga);
        // With premises 0 unmarked nothing goes in, and its tax shows in TotNoIngresa; marking it
        // again moves that same amount into TotIngresa.
        v.Marcar(0, false);
        QCOMPARE(liq.TotIngresa, Money());
        const Money impuesto = liq.TotNoIngresa;
        QVERIFY(impuesto > Money());
        v.Marcar(0, true);
        QCOMPARE(liq.TotIngresa, impuesto);
        // A saved settlement 1 leaves both premises unpaid, yet Nuevo offers only premises 1.
        liquidar(d, Gravamen::SeLA(), {1, 2});
        QVERIFY(v.Nuevo());
        QCOMPARE(v.Liquidacion()->Count(), 1);
        QCOMPARE(v.Liquidacion()->Locales()[0].CodLocal, 1L);
    }

    // Withholdings of a previous period are offered only when the payment carries them; a
    // new amount goes into the balance.
    void retencionesAnteriores() {
        DeclaracionLiquidable d(2010, 3);
        dosPagos(d, Gravamen::VoRT());
        VolantesPago v(d.sistema(), Gravamen::VoRT());
        QVERIFY(v.Cargar(3));
        // Payment 3 starts without previous withholdings. Setting RetImporte to 100 directly and
        // reloading makes them offered.
        QVERIFY(!v.TieneRetencionesAnteriores());
        d.base().ejecutar(Sentencia("UPDATE DJLiquidacion SET RetImporte = ? WHERE CodLiq = 3",
                                    {QVariant::fromValue(Money::desdeTexto("100").value())}));
        QVERIFY(v.Cargar(3));
        QVERIFY(v.TieneRetencionesAnteriores());
        const Money antes = v.Liquidacion()->TotalFavorRentas();
        // Adding 50 for January 2010, sequence 12, raises TotalFavorRentas by exactly 50 and keeps
        // the sequence. Aceptar then saves year, month and sequence, read back as "2010|1|12".
        v.RetencionesAnteriores(Money::desdeTexto("50").value(), 2010, 1, 12);
        QCOMPARE(v.Liquidacion()->TotalFavorRentas(), antes + Money::desdeTexto("50").value());
        QCOMPARE(v.Liquidacion()->RetSecuencia, 12L);
        QVERIFY(v.Aceptar(v.Liquidacion()->FechaPresentacion()));
        QCOMPARE(d.filas(Sentencia("SELECT RetAño, RetMes, RetSecuencia FROM DJLiquidacion WHERE "
                                   "CodLiq = 3")),
                 QStringList{"2010|1|12"});

        // Under SeLA none are offered, even though VoRT's payment 3 carries them.
        VolantesPago turismo(d.sistema(), Gravamen::SeLA());
        QVERIFY(!turismo.TieneRetencionesAnteriores());
    }

    // A declared period before the creditors' arrangement pays nothing, whatever was marked
    // before editing began.
    void concurso() {
        // The date in the third argument, 1 June 2010, falls after the declared March 2010.
        DeclaracionLiquidable d(2010, 3, {false, QDate(2010, 6, 1), QDate()});
        tresLocales(d, false);
        liquidar(d, Gravamen::VoRT(), {2, 3});
        VolantesPago v(d.sistema(), Gravamen::VoRT());
        QVERIFY(v.Nuevo());
        // Nuevo loaded the premises without any marks from the test; after EntrarEdicion none
        // pays, and nothing goes in.
        v.EntrarEdicion();
        for (const clsLiqLocal& l : v.Liquidacion()->Locales()) {
            QVERIFY(!l.Paga);
        }
        QCOMPARE(v.Liquidacion()->TotIngresa, Money());
    }

    // Aceptar's checks in order; the due date lies in the month after the declared one.
    void validar_data() {
        // Columns are the declared month, the due date, the typed payment date (invalid means
        // none) and the expected message (empty means valid). With today fixed at 1 March 2010,
        // "pago hoy" passes and 28 February fails.
        QTest::addColumn<int>("mes");
        QTest::addColumn<QDate>("vencimiento");
        QTest::addColumn<QDate>("pago");
        QTest::addColumn<QString>("mensaje");
        const QString fueraDeMes = QStringLiteral(
            "La fecha de vencimiento debe estar comprendida en el mes posterior a la "
            "declaración.");
        QTest::newRow("válido") << 3 << QDate(2010, 4, 12) << QDate(2010, 4, 20) << QString();
        QTest::newRow("pago hoy") << 3 << QDate(2010, 4, 12) << QDate(2010, 3, 1) << QString();
        QTest::newRow("sin vencimiento") << 3 << QDate() << QDate(2010, 4, 20)
                                         << "Debe cargar correctamente la fecha de vencimiento.";
        QTest::newRow("sin pago") << 3 << QDate(2010, 4, 12) << QDate()
                                  << "Debe cargar correctamente la fecha de pago/presentación.";
        QTest::newRow("pago antes de hoy con vencimiento posterior")
            << 3 << QDate(2010, 4, 12) << QDate(2010, 2, 28)
            << "La fecha de pago/presentación no puede ser anterior a la fecha actual.";
        // Both ends of April are accepted for March; 31 March and 1 May are refused.
        QTest::newRow("vence el primer día del mes siguiente")
            << 3 << QDate(2010, 4, 1) << QDate(2010, 4, 20) << QString();
        QTest::newRow("vence el último día del mes siguiente")
            << 3 << QDate(2010, 4, 30) << QDate(2010, 4, 20) << QString();
        QTest::newRow("vence en el mes declarado")
            << 3 << QDate(2010, 3, 31) << QDate(2010, 4, 20) << fueraDeMes;
        QTest::newRow("vence dos meses después")
            << 3 << QDate(2010, 5, 1) << QDate(2010, 4, 20) << fueraDeMes;
        // Across the year: December 2009 accepts January 2010 and refuses December 2009 and
        // February 2010.
        QTest::newRow("diciembre vence en enero")
            << 12 << QDate(2010, 1, 15) << QDate(2010, 3, 20) << QString();
        QTest::newRow("diciembre vence en diciembre")
            << 12 << QDate(2009, 12, 31) << QDate(2010, 3, 20) << fueraDeMes;
        QTest::newRow("diciembre vence en febrero")
            << 12 << QDate(2010, 2, 1) << QDate(2010, 3, 20) << fueraDeMes;
    }
    void validar() {
        QFETCH(int, mes);
        QFETCH(QDate, vencimiento);
        QFETCH(QDate, pago);
        QFETCH(QString, mensaje);
        // A December declaration is set in 2009, so the month after is January 2010 and the March
        // 2010 payment date is not before today.
        DeclaracionLiquidable d(mes == 12 ? 2009 : 2010, mes);
        tresLocales(d, false);
        liquidar(d, Gravamen::VoRT(), {2, 3});
        VolantesPago v(d.sistema(), Gravamen::VoRT());
        QVERIFY(v.Nuevo());
        v.FechaVencimiento(vencimiento);
        // An invalid date stands for no date typed at all.
        const std::optional<QDate> tecleado =
            pago.isValid() ? std::optional<QDate>(pago) : std::nullopt;
        // Validar gives the same message that Aceptar reports. Only a valid Aceptar saves
        // settlement 2, so the table then holds two codes, otherwise one.
        QCOMPARE(v.Validar(tecleado).mensaje, mensaje);
        d.mensajes().limpiar();
        QCOMPARE(v.Aceptar(tecleado), mensaje.isEmpty());
        QCOMPARE(d.mensajes().ultimo(), mensaje);
        QCOMPARE(filas(d, "DJLiquidacion").size(), mensaje.isEmpty() ? 2 : 1);
    }
};

QTEST_MAIN(TstVolantesPago)
#include "tst_volantespago.moc"
