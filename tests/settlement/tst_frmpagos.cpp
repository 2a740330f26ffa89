// The "Volantes de Pago" screen of both levies as a user works it: a new payment of the
// premises left unpaid, the marks by mouse and space bar, the refusals, and one bank slip
// per paying premises, each bar code read back from the printed page.
#include "DeclaracionLiquidable.h"
#include "DestinosPresentacion.h"
#include "Escenario.h"
#include "EscenariosImpresion.h"
#include "ManejoPantalla.h"
#include "SalidaGrabadora.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/ucnFecha.h"
#include "printing/DatosImpresion.h"
#include "printing/PintorReporte.h"
#include "settlement/clsLiquidacion.h"
#include "settlement/screens/GrillaLiquidacion.h"
#include "slips/ClsMagico.h"
#include "slips/LineaBarras.h"
#include "slips/screens/FrmDJLiqPagos.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using ManejoPantalla::presionar;

namespace {

const QString kPrograma = QStringLiteral(VORT_PROGRAMA);

const Gravamen& gravamenDe(bool sela) {
    return sela ? Gravamen::SeLA() : Gravamen::VoRT();
}

// Premises 1 to n, each levying 300; settlement 1 pays the first `pagan` of them.
void declarar(DeclaracionLiquidable& d, bool sela, int n, int pagan) {
    for (int i = 1; i <= n; ++i) {
        // The account is the premises number followed by the same number padded to two digits. For
        // example, i = 3 gives "100000" + "3" + "03" = "100000303", which the grid shows as
        // "1000003/03".
        d.agregarLocal({i, QStringLiteral("100000%1%2").arg(i).arg(i, 2, 10, QLatin1Char('0')),
                        QStringLiteral("100000"), true, sela});
    }
    clsLiquidacion liq(d.sistema(), gravamenDe(sela));
    // A failed check here returns from this helper only and is recorded as a failure, while the
    // calling test keeps running.
    QVERIFY(liq.CargarLiquidacionTotal(1, false));
    // Item indices start at 0, so unpaid marks go from index `pagan` to n − 1. With n = 4 and
    // pagan = 1, premises 2, 3 and 4 are left unpaid.
    for (int i = pagan; i < n; ++i) {
        liq.Item(i).Paga = false;
    }
    // Totals are recalculated after the marks change so that the stored totals agree with the
    // marks.
    liq.CalcularTotalesLiq();
    QVERIFY(liq.GuardarDatos());
}

QString texto(const QTableWidget* g, int fila, int columna) {
    const QTableWidgetItem* c = g->item(fila, columna);
    // A cell without an item reads as an empty string, so a missing cell and a blank cell compare
    // alike.
    return c != nullptr ? c->text().trimmed() : QString();
}

void clic(QTableWidget* g, int fila, int columna) {
    // The click goes to the viewport at the centre of the cell's visual rectangle, so it passes
    // through the view's own mouse handling, as a user's click would.
    const QRect r = g->visualRect(g->model()->index(fila, columna));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

class TstFrmPagos : public QObject {
    Q_OBJECT

    std::unique_ptr<DeclaracionLiquidable> d_;

    // The form needs `d_` to be set first. It returns nullptr when the window never becomes
    // active, which is why every caller checks the pointer before using it.
    std::unique_ptr<FrmDJLiqPagos> abrir(bool sela) {
        auto f = std::make_unique<FrmDJLiqPagos>(d_->sistema(), gravamenDe(sela));
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f.get())) {
            return nullptr;
        }
        return f;
    }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // The clock is fixed at 1 March 2010, 10:00, so "today", the default due date and the
        // payment date printed on the slips never vary between runs.
        Reloj::fijar(QDateTime(QDate(2010, 3, 1), QTime(10, 0)));
        // The company name set here is the "LIQUIDABLE SA" that printed pages carry.
        usarDatosImpresion({kPrograma, QStringLiteral("LIQUIDABLE SA"), QIcon()});
    }
    void cleanupTestCase() { Reloj::liberar(); }
    // The control message sink is detached before the declaration is destroyed, because the sink
    // installed by some tests is `d_->mensajes()`, and controls must not keep pointing into a
    // freed object.
    void cleanup() {
        usarMensajesControles(nullptr);
        d_.reset();
    }

    void sinPendientes_data() {
        QTest::addColumn<bool>("sela");
        QTest::newRow("derecho") << false;
        QTest::newRow("contribución") << true;
    }
    void sinPendientes() {
        QFETCH(bool, sela);
        d_ = std::make_unique<DeclaracionLiquidable>(2010, 3);
        // With two premises and both paid, nothing is left pending, so the list holds only
        // settlement 1.
        declarar(*d_, sela, 2, 2);
        auto f = abrir(sela);
        QVERIFY(f);
        QCOMPARE(f->LstPagos->GetCantFilas(), 1);
        // Messages are cleared before each press, so each comparison sees only that press's
        // refusal.
        d_->mensajes().limpiar();
        QVERIFY(presionar(f->Bot, ZERTBot::Nuevo));
        QCOMPARE(d_->mensajes().textos(), QStringList{"No Tiene pagos pendientes para depositar"});
        QVERIFY(!f->editando());
        QCOMPARE(f->LstPagos->GetCantFilas(), 1);
        // The first settlement is neither changed nor deleted.
        d_->mensajes().limpiar();
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        QCOMPARE(d_->mensajes().textos(),
                 QStringList{"No puede modificar la Liquidación Original"});
        QVERIFY(!f->editando());
        d_->mensajes().limpiar();
        QVERIFY(presionar(f->Bot, ZERTBot::EliminarDato));
        QCOMPARE(d_->mensajes().textos(), QStringList{"No puede eliminar la Liquidación Original"});
    }

    // A new payment of premises 2, 3 and 4: one is taken out by the mouse and put back by the
    // space bar; the total row follows; saved, the list shows it as "Pago"; printed, it gives
    // three slips with three codes and bar codes.
    void pagoDeTresLocales_data() {
        QTest::addColumn<bool>("sela");
        QTest::addColumn<long>("formulario");
        // The form number differs by levy; it enters each slip's bar-code line at the comparison
        // below.
        QTest::newRow("derecho") << false << 6063L;
        QTest::newRow("contribución") << true << 6064L;
    }
    void pagoDeTresLocales() {
        QFETCH(bool, sela);
        QFETCH(long, formulario);
        d_ = std::make_unique<DeclaracionLiquidable>(2010, 3);
        // Four premises with only the first paid leave premises 2, 3 and 4 for the new payment.
        declarar(*d_, sela, 4, 1);
        // Control messages go to the declaration's sink, so any box the grid raises while marking
        // shows up in `cajas`.
        usarMensajesControles(&d_->mensajes());
        auto f = abrir(sela);
        QVERIFY(f);
        QVERIFY(presionar(f->Bot, ZERTBot::Nuevo));
        QVERIFY(f->editando());
        QTableWidget* g = f->GrdDatos;
        // There are three pending premises plus the total row in row 3.
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(texto(g, 0, 1), QStringLiteral("1000002/02"));
        QCOMPARE(texto(g, 3, 1), QStringLiteral("Total"));
        // The column right of `kColPaga` in the total row holds the paid total with all three
        // premises marked. It is kept to check that remarking premises 3 restores it.
        const QString pagaTodo = texto(g, 3, GrillaLiquidacion::kColPaga + 1);
        QStringList deudas;
        for (int i = 0; i < 3; ++i) {
            // Column 3 holds each premises' debt as shown text; it is parsed back later for the
            // bar codes.
            deudas << texto(g, i, 3);
        }
        clic(g, 1, GrillaLiquidacion::kColNoPaga);
        QCOMPARE(texto(g, 1, GrillaLiquidacion::kColPaga), QString());
        QCOMPARE(texto(g, 1, GrillaLiquidacion::kColNoPaga), QStringLiteral("X"));
        // Once premises 3 (row 1) is unmarked, the unpaid total right of `kColNoPaga` equals
        // exactly that premises' debt.
        QCOMPARE(texto(g, 3, GrillaLiquidacion::kColNoPaga + 1), deudas[1]);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), GrillaLiquidacion::kColNoPaga);
        // The total row takes no mark.
        clic(g, 3, GrillaLiquidacion::kColNoPaga);
        QCOMPARE(texto(g, 3, GrillaLiquidacion::kColNoPaga), QString());
        // The current cell must be on the Paga column, because the space bar marks the current
        // cell.
        g->setCurrentCell(1, GrillaLiquidacion::kColPaga);
        QTest::keyClick(g, Qt::Key_Space);
        QCOMPARE(texto(g, 1, GrillaLiquidacion::kColPaga), QStringLiteral("X"));
        QCOMPARE(texto(g, 3, GrillaLiquidacion::kColPaga + 1), pagaTodo);

        d_->mensajes().limpiar();
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        // The failure text is the last message, so a refusal explains why the save failed.
        QVERIFY2(d_->mensajes().cajas.isEmpty(), qPrintable(d_->mensajes().ultimo()));
        QVERIFY(!f->editando());
        QCOMPARE(f->LstPagos->GetCantFilas(), 2);
        const ItemLista pago = f->LstPagos->GetItems(1);
        // The new payment is keyed "2A" and shown as "Pago" in its first subitem.
        QCOMPARE(pago.clave, QStringLiteral("2A"));
        QCOMPARE(pago.subitems.value(0), QStringLiteral("Pago"));

        clsLiquidacion liq(d_->sistema(), gravamenDe(sela));
        // Settlement 2 is reloaded only to read its presentation date, which is the payment date
        // both the bar code and the code are built on.
        QVERIFY(liq.CargarLiquidacionTotal(2, false));
        const QDate fechaPago = liq.FechaPresentacion();
        // The recorder is created before printing so that the views opened by ImprimirDecla are
        // kept in `vistas`.
        SalidaGrabadora salida;
        QVERIFY(presionar(f->Bot, ZERTBot::ImprimirDecla));
        QVERIFY2(d_->mensajes().cajas.isEmpty(), qPrintable(d_->mensajes().ultimo()));
        // One slip is printed per paying premises: 3.
        QCOMPARE(salida.vistas.size(), 3);
        QTemporaryDir dir;
        QStringList barras;
        QStringList codigos;
        for (int i = 0; i < 3; ++i) {
            const QString cuenta =
                QStringLiteral("100000%1%2").arg(i + 2).arg(i + 2, 2, 10, QLatin1Char('0'));
            const Money deuda = Money::desdeDouble(Convenciones::leerNumero(deudas[i]).value());
            // The expected line uses the form, the CUIT, period 2010/3, the premises' account, its
            // debt, a zero second amount and the payment date.
            const LineaBarras linea = LineaBarrasSoloPago(formulario, d_->sistema().Cuit(), 2010, 3,
                                                          cuenta, deuda, Money(), fechaPago);
            const QString pdf = dir.filePath(QStringLiteral("volante%1.pdf").arg(i));
            GuardarPdf(salida.vistas[i].documento, pdf);
            // The bar code decoded from the saved PDF must match the expected digits exactly.
            QCOMPARE(EscenariosImpresion::BarrasPdf(pdf), linea.digitos);
            const QString impreso = EscenariosImpresion::TextoPdf(pdf);
            QVERIFY2(impreso.contains(linea.legible), qPrintable(impreso));
            // Each slip's code is worked out on its premises' debt plus its account.
            const QString codigo = ClsMagico().Magico_App(
                d_->sistema().Cuit(), (deuda + Money::desdeTexto(cuenta).value()).aDouble(),
                ClsMagico::PeriodoDeclaracion(2010, 3), 0, fechaPago,
                gravamenDe(sela).formulario(clsLiquidacion::kSoloPago, 2), true);
            QVERIFY2(impreso.contains(codigo),
                     qPrintable(codigo + QStringLiteral(" en\n") + impreso));
            barras << linea.digitos;
            codigos << codigo;
        }
        barras.removeDuplicates();
        // After duplicates are removed, three bar codes and three codes must remain, so no two
        // premises share either.
        QCOMPARE(barras.size(), 3);
        codigos.removeDuplicates();
        QCOMPARE(codigos.size(), 3);
    }

    // A payment date before today is refused even with a later due date; the screen stays in
    // editing on the payment date.
    void pagoAnteriorAHoy() {
        d_ = std::make_unique<DeclaracionLiquidable>(2010, 3);
        // Two premises on the general levy, with only the first paid, leave one premises to pay.
        declarar(*d_, false, 2, 1);
        usarMensajesControles(&d_->mensajes());
        auto f = abrir(false);
        QVERIFY(f);
        QVERIFY(presionar(f->Bot, ZERTBot::Nuevo));
        // The due date comes filled in later than today and is locked.
        QVERIFY(f->TxtFechaVto->Fecha().value_or(QDate()) > Reloj::hoy());
        QVERIFY(!f->TxtFechaVto->isEnabled());
        // This payment date is one day before the fixed clock date of 1 March 2010.
        f->TxtFechaPago->setTexto(QStringLiteral("28/02/2010"));
        d_->mensajes().limpiar();
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        QCOMPARE(d_->mensajes().textos(),
                 QStringList{"La fecha de pago/presentación no puede ser anterior a la fecha "
                             "actual."});
        QVERIFY(f->editando());
        // Tab 1 is current and no settlement was added to the list.
        QCOMPARE(f->Tabs->currentIndex(), 1);
        QCOMPARE(f->LstPagos->GetCantFilas(), 1);
    }

    // Generar writes the file of the payment selected: on the demo's March, whose parking
    // was left unpaid, a new payment's records pass the checks and the destination window
    // opens.
    void generar() {
        // The demo scenario needs a 2024 clock; it is set back to the fixture's 2010 date once
        // Generar has run.
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
        Escenario e;
        usarMensajesControles(&e.mensajes());
        auto f = std::make_unique<FrmDJLiqPagos>(e.sistema(), Gravamen::VoRT());
        QVERIFY(ManejoPantalla::mostrarActiva(f.get()));
        QVERIFY(presionar(f->Bot, ZERTBot::Nuevo));
        // Accept is pressed on the screen's defaults, with no marks changed.
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        QVERIFY2(e.mensajes().cajas.isEmpty(), qPrintable(e.mensajes().ultimo()));
        // After the save, the new payment "2A" is the selected item, and it is the one Generar
        // writes.
        QCOMPARE(f->LstPagos->GetISelectedItem()->clave, QStringLiteral("2A"));
        int destinos = 0;
        // `destinos` counts the destination windows opened while Generar runs.
        contarDestinos(destinos);
        QVERIFY(presionar(f->Bot, ZERTBot::Generar));
        // An empty modal opener is put back once Generar returns, so no later modal opening
        // reaches the local counter.
        reemplazarAbridorModal({});
        Reloj::fijar(QDateTime(QDate(2010, 3, 1), QTime(10, 0)));
        QVERIFY2(e.mensajes().cajas.isEmpty(), qPrintable(e.mensajes().ultimo()));
        QCOMPARE(destinos, 1);
    }
};

// QTEST_MAIN is used because the form is a widget and needs a full application.
QTEST_MAIN(TstFrmPagos)
#include "tst_frmpagos.moc"
