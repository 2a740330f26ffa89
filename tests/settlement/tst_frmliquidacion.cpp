/*
 * Drives the two settlement screens, general and tourism, through key presses, clicks and button
 * presses on a declaration built for each test. It checks grid texts, labels, enabled states, the
 * messages shown and the rows stored. abrir keeps the declaration in d_ and routes control
 * messages to its log; cleanup undoes both after each test. The clock is fixed at 1 March 2010 so
 * default dates and date checks give the same result on every run.
 */
#include "DeclaracionLiquidable.h"
#include "ManejoPantalla.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "declarations/screens/SelectorSecuencia.h"
#include "settlement/screens/FrmDJLiquidacionSELA.h"
#include "settlement/screens/GrillaLiquidacion.h"
#include "settlement/screens/frmDJLiquidacion.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

using ManejoPantalla::presionar;

namespace {

using Local = DeclaracionLiquidable::Local;

// Starts at column 1 to skip the hidden code column; each cell in the row must have an item, since
// item() is used without a check.
QStringList fila(const QTableWidget& g, int f) {
    QStringList textos;
    for (int c = 1; c < g.columnCount(); ++c) {
        textos << g.item(f, c)->text();
    }
    return textos;
}

// Premises levying 600 and 300 (general levy), February 2010, no due-date row: the due date
// is 10/03/2010.
std::unique_ptr<DeclaracionLiquidable> declaracion(const QString& retenciones) {
    // 201002 is the period written as year then month, February 2010.
    auto d = std::make_unique<DeclaracionLiquidable>(2010, 2);
    d->quitarVencimiento(201002);
    Local uno{1, "100000101", "200000"};
    uno.sela = true;
    // Only premises 1 is marked sela, so the tourism screen shows a single premises row.
    uno.pagosACuenta = "0";
    d->agregarLocal(uno);
    d->agregarLocal({2, "100000202", "100000"});
    // A withholding row is always added, even for "0".
    d->agregarRetencion(1, retenciones);
    return d;
}

// A mark asked for with the space bar in a cell of the grid.
void espacio(GrillaLiquidacion* g, int fila, int columna) {
    // The current cell is set before the key so the space lands on it; marcar later checks that
    // the current column is unchanged.
    g->setCurrentCell(fila, columna);
    QTest::keyClick(g, Qt::Key_Space);
}

}  // namespace

class TstFrmLiquidacion : public QObject {
    Q_OBJECT
    std::unique_ptr<DeclaracionLiquidable> d_;

    template <typename Pantalla>
    std::unique_ptr<Pantalla> abrir(const QString& retenciones) {
        d_ = declaracion(retenciones);
        // Message boxes go to the declaration's log, so tests read ultimo() and cajas instead of
        // facing a dialog.
        usarMensajesControles(&d_->mensajes());
        auto f = std::make_unique<Pantalla>(d_->sistema());
        // A window that does not become active only warns; checks that rely on focus then fail on
        // their own.
        if (!ManejoPantalla::mostrarActiva(f.get())) {
            qWarning("La ventana no quedó activa");
        }
        return f;
    }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2010, 3, 1), QTime(10, 0)));
    }
    void cleanupTestCase() { Reloj::liberar(); }
    // Runs after each test function and each data row: it unhooks the message log before the
    // declaration that owns it is destroyed.
    void cleanup() {
        usarMensajesControles(nullptr);
        d_.reset();
    }

    // A settlement not stored yet: every premises pays, the dates by default, nothing printed.
    void abreSinGuardar() {
        auto f = abrir<frmDJLiquidacion>("500");
        QCOMPARE(f->windowTitle(), QStringLiteral("Liquidación del Derecho"));
        // Help context 30 belongs to the general screen; the tourism screen uses 34.
        QCOMPARE(Ayuda::contextoDe(f.get()), 30);
        QCOMPARE(f->ssDatos->tabText(0), QStringLiteral("Saldo del derecho"));
        QCOMPARE(f->ssDatos->tabText(1), QStringLiteral("Declaración jurada"));
        QCOMPARE(f->ssDatos->currentIndex(), 0);
        QStringList encabezados;
        for (int c = 0; c < f->GrdDatos->columnCount(); ++c) {
            encabezados << f->GrdDatos->horizontalHeaderItem(c)->text();
        }
        QCOMPARE(encabezados, (QStringList{"Cod", "Nro Cuenta Contributiva", "Descripción",
                                           "Derecho", "", "Monto", "", "Monto"}));
        QVERIFY(f->GrdDatos->isColumnHidden(0));
        QVERIFY(f->GrdDatos->horizontalHeader()->height() >=
                2 * f->GrdDatos->fontMetrics().height());
        // Account 100000101 shows as 1000001/01; "X" marks Paga, the amount moves to the Paga
        // "Monto" column and No Paga holds a blank.
        QCOMPARE(fila(*f->GrdDatos, 0),
                 (QStringList{"1000001/01", "Local 1", "600,00", "X", "600,00", " ", "0,00"}));
        QCOMPARE(fila(*f->GrdDatos, 1),
                 (QStringList{"1000002/02", "Local 2", "300,00", "X", "300,00", " ", "0,00"}));
        QCOMPARE(fila(*f->GrdDatos, 2),
                 (QStringList{"Total", "", "900,00", "", "900,00", "", "0,00"}));
        QVERIFY(f->GrdDatos->item(2, 1)->font().bold());
        // The 500 of withholdings shows in brackets, and the balance is 900 − 500 = 400.
        QCOMPARE(f->Lblretenciones->text(), QStringLiteral("(500,00)"));
        QCOMPARE(f->lblFavorRentas->text(), QStringLiteral("400,00"));
        QCOMPARE(f->txtFVto->Texto(), QStringLiteral("10/03/2010"));
        QCOMPARE(f->txtFPresent->Texto(), QStringLiteral("10/03/2010"));
        // Both dates default to the due date, so no day lies between them.
        QCOMPARE(f->lblDifDias->text(), QStringLiteral("Ningún día."));
        // Before Editar the dates are locked, and nothing is stored, so printing and generating
        // are off.
        QVERIFY(!f->txtFVto->isEnabled());
        QVERIFY(!f->txtFPresent->isEnabled());
        QVERIFY(!f->Bot->boton(ZERTBot::Imprimir)->isEnabled());
        QVERIFY(!f->Bot->boton(ZERTBot::ImprimirDecla)->isEnabled());
        QVERIFY(!f->Bot->boton(ZERTBot::Generar)->isEnabled());
        QVERIFY(f->Bot->boton(ZERTBot::Editar)->isEnabled());
    }

    // The space bar in "Paga" or "No Paga" of a premises row, only while editing and only
    // while the withholdings leave part of the levy to pay; the total row follows.
    void marcar_data() {
        QTest::addColumn<QString>("retenciones");
        QTest::addColumn<bool>("editar");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QStringList>("local2");
        QTest::addColumn<QString>("favorRentas");
        // Premises 2 not paying moves its 300 to No Paga: 900 − 300 − 500 leaves 100.
        QTest::newRow("No Paga") << "500" << true << GrillaLiquidacion::kColNoPaga
                                 << QStringList{"1000002/02", "Local 2", "300,00", " ",
                                                "0,00",       "X",       "300,00"}
                                 << "100,00";
        // The row is first set to No Paga, then back to Paga, returning the balance to 400.
        QTest::newRow("Paga otra vez")
            << "500" << true << GrillaLiquidacion::kColPaga
            << QStringList{"1000002/02", "Local 2", "300,00", "X", "300,00", " ", "0,00"}
            << "400,00";
        // Without Editar both key presses are ignored and the row keeps its loaded marks.
        QTest::newRow("sin editar")
            << "500" << false << GrillaLiquidacion::kColNoPaga
            << QStringList{"1000002/02", "Local 2", "300,00", "X", "300,00", " ", "0,00"}
            << "400,00";
        // Withholdings of 1000 cover the 900, so marks are refused and the balance shows 0,00, not
        // a negative amount.
        QTest::newRow("retenciones 1000 cubren 900")
            << "1000" << true << GrillaLiquidacion::kColNoPaga
            << QStringList{"1000002/02", "Local 2", "300,00", "X", "300,00", " ", "0,00"} << "0,00";
    }
    void marcar() {
        QFETCH(QString, retenciones);
        QFETCH(bool, editar);
        QFETCH(int, columna);
        QFETCH(QStringList, local2);
        QFETCH(QString, favorRentas);
        auto f = abrir<frmDJLiquidacion>(retenciones);
        if (editar) {
            QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        }
        // Every row first presses space on No Paga and then on its own column, so "Paga otra vez"
        // goes through not paying and back.
        espacio(f->GrdDatos, 1, GrillaLiquidacion::kColNoPaga);
        espacio(f->GrdDatos, 1, columna);
        QCOMPARE(fila(*f->GrdDatos, 1), local2);
        QCOMPARE(f->lblFavorRentas->text(), favorRentas);
        // The balance on the declaration tab must match the one on the balance tab.
        QCOMPARE(f->lblFavorRentasDJ->text(), favorRentas);
        QCOMPARE(f->GrdDatos->currentColumn(), columna);
        // The total row is never marked.
        espacio(f->GrdDatos, 2, GrillaLiquidacion::kColNoPaga);
        QCOMPARE(f->GrdDatos->item(2, GrillaLiquidacion::kColNoPaga)->text(), QString());
    }

    // Aceptar checks the dates in order and puts the focus on the one to mend, on its tab;
    // once they pass the settlement is stored and can be printed.
    void aceptar_data() {
        QTest::addColumn<QString>("presentacion");
        QTest::addColumn<QString>("mensaje");
        // Typed as digits only; 28/02/2010 is the day before the fixed today.
        QTest::newRow("ayer") << "28022010"
                              << "La fecha de pago/presentación no puede ser anterior a la fecha "
                                 "actual.";
        // Four digits cannot make a full date.
        QTest::newRow("incompleta") << "2802"
                                    << "Debe cargar correctamente la fecha de pago/presentación.";
        QTest::newRow("hoy") << "01032010"
                             << "";
    }
    void aceptar() {
        QFETCH(QString, presentacion);
        QFETCH(QString, mensaje);
        auto f = abrir<frmDJLiquidacion>("500");
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        // The date is typed on tab 1, then tab 0 is shown again, so the test can check that
        // Aceptar goes back to tab 1.
        f->ssDatos->setCurrentIndex(1);
        ManejoPantalla::escribir(f->txtFPresent, presentacion);
        f->ssDatos->setCurrentIndex(0);
        // Earlier messages are cleared, so ultimo() and cajas show only what Aceptar produced.
        d_->mensajes().limpiar();
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        const long guardadas =
            d_->base().leerValor(Sentencia("SELECT COUNT(*) FROM DJLiquidacion")).toLongLong();
        if (!mensaje.isEmpty()) {
            QCOMPARE(d_->mensajes().ultimo(), mensaje);
            QVERIFY(f->editando());
            QCOMPARE(f->ssDatos->currentIndex(), 1);
            QVERIFY(ManejoPantalla::enfocado(*f, f->txtFPresent));
            QCOMPARE(guardadas, 0L);
            return;
        }
        // On success no message box may appear; the failure text quotes the last message shown.
        QVERIFY2(d_->mensajes().cajas.isEmpty(), qPrintable(d_->mensajes().ultimo()));
        QVERIFY(!f->editando());
        QCOMPARE(guardadas, 1L);
        QVERIFY(f->Bot->boton(ZERTBot::Imprimir)->isEnabled());
        QVERIFY(f->Bot->boton(ZERTBot::ImprimirDecla)->isEnabled());
        QCOMPARE(d_->filas(Sentencia("SELECT FechaPresentacion, Monto FROM DJLiquidacion")),
                 QStringList{"2010-03-01|4000000"});
    }

    // Cancelar drops the marks and dates changed; nothing was stored.
    void cancelar() {
        auto f = abrir<frmDJLiquidacion>("0");
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        // With no withholdings, premises 1 not paying leaves 900 − 600 = 300.
        espacio(f->GrdDatos, 0, GrillaLiquidacion::kColNoPaga);
        QCOMPARE(f->lblFavorRentas->text(), QStringLiteral("300,00"));
        QVERIFY(presionar(f->Bot, ZERTBot::Cancelar));
        QVERIFY(!f->editando());
        // Cancelar brings back the stored state: balance 900 and premises 1 marked Paga again.
        QCOMPARE(f->lblFavorRentas->text(), QStringLiteral("900,00"));
        QCOMPARE(f->GrdDatos->item(0, GrillaLiquidacion::kColPaga)->text(), QStringLiteral("X"));
    }

    // The carried credit: ticked and typed it lowers the balance; unticked it is 0 again.
    // "Rectificativa" shows the number field for a sequence above 9.
    void creditoArrastrado() {
        auto f = abrir<frmDJLiquidacion>("0");
        // The period field stays hidden until the credit box is ticked.
        QVERIFY(!f->TxtPeriodo->isVisible());
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        QVERIFY(!f->txtRetPeriodoAnt->isEnabled());
        f->chkRetPerAnt->click();
        QVERIFY(f->txtRetPeriodoAnt->isEnabled());
        QVERIFY(f->TxtPeriodo->isVisible());
        // A credit of 1000 against 900 gives 0,00 to Rentas and 100,00 to the taxpayer.
        ManejoPantalla::escribir(f->txtRetPeriodoAnt->caja(), "1000");
        QCOMPARE(f->lblFavorRentas->text(), QStringLiteral("0,00"));
        QCOMPARE(f->lblFavorContribuyente->text(), QStringLiteral("100,00"));
        // Picking code "O" in the sequence box shows the sequence number field.
        f->Secuencia->CboSecuencia->SeleccionarPorCodigo(QStringLiteral("O"));
        QVERIFY(f->Secuencia->TxtSecuencia->isVisible());
        // Unticking resets the credit to zero and disables its box, and both balances return.
        f->chkRetPerAnt->click();
        QCOMPARE(f->txtRetPeriodoAnt->Valor(), Money());
        QVERIFY(!f->txtRetPeriodoAnt->isEnabled());
        QCOMPARE(f->lblFavorRentas->text(), QStringLiteral("900,00"));
        QCOMPARE(f->lblFavorContribuyente->text(), QStringLiteral("0,00"));
    }

    // The tourism screen: its captions, and marks whatever the withholdings.
    void turismo() {
        // Withholdings of 1000 would block marks on the general screen; this screen must still
        // accept them.
        auto f = abrir<FrmDJLiquidacionSELA>("1000");
        QCOMPARE(f->windowTitle(), QStringLiteral("Liquidación del Derecho SeLA"));
        QCOMPARE(Ayuda::contextoDe(f.get()), 34);
        QCOMPARE(f->ssDatos->tabText(0), QStringLiteral("Saldo de la Contribución"));
        QCOMPARE(f->GrdDatos->horizontalHeaderItem(3)->text(), QStringLiteral("Contribución"));
        QCOMPARE(f->GrdDatos->Locales(), 1);
        // The contribution of premises 1 is 500.
        QCOMPARE(f->lblDerecho->text(), QStringLiteral("500,00"));
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        espacio(f->GrdDatos, 0, GrillaLiquidacion::kColNoPaga);
        // Its only premises not paying brings both the contribution and the total owed to zero.
        QCOMPARE(f->lblDerecho->text(), QStringLiteral("0,00"));
        QCOMPARE(f->lblTotalAdeudado->text(), QStringLiteral("0,00"));
    }
};

// The screens are real widgets, so a full application is needed.
QTEST_MAIN(TstFrmLiquidacion)
#include "tst_frmliquidacion.moc"
