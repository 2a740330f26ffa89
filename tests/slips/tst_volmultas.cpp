// The fines screen as a user works it: the account boxes, the MFI rule, saving with its
// notice, deleting, and the slip printed from the values on screen, its bar code read back
// from the printed page.
#include "DestinosPresentacion.h"
#include "EscenariosImpresion.h"
#include "ManejoPantalla.h"
#include "PruebaPantalla.h"
#include "SalidaGrabadora.h"
#include "base/valores/Reloj.h"
#include "controls/screens/CajasNumero.h"
#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "printing/DatosImpresion.h"
#include "printing/PintorReporte.h"
#include "slips/ClsMagico.h"
#include "slips/LineaBarras.h"
#include "slips/ReglasMultas.h"
#include "slips/screens/FrmVolMultas.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using ManejoPantalla::presionar;

namespace {

// The program name handed to the print settings in initTestCase.
const QString kPrograma = QStringLiteral(VORT_PROGRAMA);

// What the user types into a fine; today is 01/03/2010.
struct Tecleo {
    // Each field holds the text a user would type, and tests change only the fields a case is
    // about.
    QString cuenta7 = QStringLiteral("3000001");
    QString cuenta2 = QStringLiteral("07");
    QString tributo = QStringLiteral("1");
    QString tipo = QStringLiteral("2");
    QString periodo = QStringLiteral("201002");
    QString referencia = QStringLiteral("12345");
    QString vencimiento = QStringLiteral("10/02/2010");
    QString pago = QStringLiteral("10/03/2010");
    QString monto = QStringLiteral("1500");
};

// The account boxes and the reference are filled by simulated typing, the period by setText, the
// dates through their own text setter and the combos by code. The fine type is chosen last, after
// both dates.
void escribir(FrmVolMultas& f, const Tecleo& t) {
    ManejoPantalla::escribir(f.TxtNroCuenta->caja(0), t.cuenta7);
    ManejoPantalla::escribir(f.TxtNroCuenta->caja(1), t.cuenta2);
    f.CboTipoImpuesto->SeleccionarPorCodigo(t.tributo);
    f.TxtPeriodo->setText(t.periodo);
    ManejoPantalla::escribir(f.TxtReferencia, t.referencia);
    f.TxtFechaVto->setTexto(t.vencimiento);
    f.TxtFechaPago->setTexto(t.pago);
    f.CboTipoMulta->SeleccionarPorCodigo(t.tipo);
    f.TxtMonto->setTexto(t.monto);
}

}  // namespace

class TstVolMultas : public PruebaPantalla {
    Q_OBJECT

    void prepararBase() override {
        Reloj::fijar(QDateTime(QDate(2010, 3, 1), QTime(10, 0)));
        p_->crearDeclaracion(1, 2010, 2);
        // Registration on 01/06/2009 precedes every date the cases type, so none of them fails a
        // registration check.
        p_->inscribir(QDate(2009, 6, 1));
    }

    void abrir(std::unique_ptr<FrmVolMultas>& f) {
        f = std::make_unique<FrmVolMultas>(p_->sistema());
        // The form must be the active window, because later tests check which box has focus.
        QVERIFY(ManejoPantalla::mostrarActiva(f.get()));
    }

    QStringList filas() {
        // Each row comes back with its fields joined by |. Dates are in ISO form, and the amount
        // 1500 is stored as 15000000.
        return p_->filas(Sentencia(
            "SELECT NroCuenta, TipoImpuesto, TipoMulta, Periodo, Referencia, FechaVencimiento, "
            "FechaPago, MontoIngresar FROM VolMultas ORDER BY CodMUlta"));
    }

    // Types the fine and accepts it; the messages shown.
    QStringList guardar(FrmVolMultas& f, const Tecleo& t) {
        p_->mensajes().limpiar();
        if (!presionar(f.barra(), ZERTBot::Nuevo)) {
            // If Nuevo could not be pressed, this marker replaces the messages, so any comparison
            // of the returned list fails.
            return {QStringLiteral("sin Nuevo")};
        }
        escribir(f, t);
        presionar(f.barra(), ZERTBot::Aceptar);
        return p_->mensajes().textos();
    }

  private slots:
    void initTestCase() { usarDatosImpresion({kPrograma, QStringLiteral("MULTADA SA"), QIcon()}); }

    // Leaving an account box fills it with zeros on the left.
    void cuentaRellena_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("cuenta") << 0 << "123"
                                << "0000123";
        QTest::newRow("control") << 1 << "7"
                                 << "07";
        QTest::newRow("vacía") << 0 << ""
                               << "0000000";
    }
    void cuentaRellena() {
        QFETCH(int, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        std::unique_ptr<FrmVolMultas> f;
        abrir(f);
        QVERIFY(presionar(f->barra(), ZERTBot::Nuevo));
        QVERIFY(ManejoPantalla::enfocado(*f, f->TxtNroCuenta->caja(0)));
        ManejoPantalla::escribir(f->TxtNroCuenta->caja(caja), tecleado);
        // Moving focus to the reference box makes the account box lose focus and pad itself; an
        // empty box becomes seven zeros.
        f->TxtReferencia->setFocus();
        QCOMPARE(f->TxtNroCuenta->texto(caja), queda);
    }

    // Saved with the notice about the reference; an MFI fine is due on its payment day and
    // its due date cannot be typed.
    void guardar_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("vencimiento");
        QTest::addColumn<bool>("vencimientoHabilitado");
        QTest::addColumn<QString>("fila");
        QTest::newRow("omisión") << "2"
                                 << "10/02/2010" << true
                                 << "300000107|1|2|201002|12345|2010-02-10|2010-03-10|15000000";
        QTest::newRow("MFI") << "4"
                             << "15/01/2010" << false
                             << "300000107|1|4|201002|12345|2010-03-10|2010-03-10|15000000";
    }
    void guardar() {
        QFETCH(QString, tipo);
        QFETCH(QString, vencimiento);
        QFETCH(bool, vencimientoHabilitado);
        QFETCH(QString, fila);
        std::unique_ptr<FrmVolMultas> f;
        abrir(f);
        Tecleo t;
        t.tipo = tipo;
        t.vencimiento = vencimiento;
        QVERIFY(presionar(f->barra(), ZERTBot::Nuevo));
        escribir(*f, t);
        // After typing, the due-date box is enabled only for the non-MFI type, and the owed label
        // already shows text.
        QCOMPARE(f->TxtFechaVto->isEnabled(), vencimientoHabilitado);
        QCOMPARE(f->LblAdeudado->text().isEmpty(), false);
        p_->mensajes().limpiar();
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        // Accepting shows exactly one message, the reference notice, and stores the fine. For MFI,
        // the typed 15/01/2010 is replaced by the payment date 2010-03-10.
        QCOMPARE(p_->mensajes().textos(), QStringList{ReglasMultas::AvisoReferencia()});
        QCOMPARE(filas(), QStringList{fila});
        // Once out of editing, the list holds the row, the due-date box is disabled again, and the
        // account reads as its nine digits joined.
        QVERIFY(!f->editando());
        QCOMPARE(f->lista()->GetCantFilas(), 1);
        QVERIFY(!f->TxtFechaVto->isEnabled());
        QCOMPARE(f->TxtNroCuenta->texto(), QStringLiteral("300000107"));
    }

    // A refused fine stays in editing with what was typed; nothing is stored.
    void rechazada() {
        std::unique_ptr<FrmVolMultas> f;
        abrir(f);
        Tecleo t;
        t.pago = QStringLiteral("20/12/2009");
        t.vencimiento = QStringLiteral("01/11/2009");
        QCOMPARE(guardar(*f, t),
                 QStringList{"La fecha de Vencimiento debe ser mayor al 01/12/2009"});
        QVERIFY(f->editando());
        // Focus lands on the due-date box, which is the field the message names.
        QVERIFY(ManejoPantalla::enfocado(*f, f->TxtFechaVto));
        QVERIFY(filas().isEmpty());
    }

    void eliminar() {
        std::unique_ptr<FrmVolMultas> f;
        abrir(f);
        Tecleo otra;
        otra.referencia = QStringLiteral("777");
        guardar(*f, Tecleo());
        guardar(*f, otra);
        QCOMPARE(filas().size(), 2);
        p_->mensajes().limpiar();
        // The queued answer is consumed by the confirmation: false keeps both rows, and the later
        // true deletes one.
        p_->mensajes().respuestas = {false};
        QVERIFY(presionar(f->barra(), ZERTBot::EliminarDato));
        QCOMPARE(p_->mensajes().textos(),
                 QStringList{"Confirma eliminación de la multa seleccionada?"});
        QCOMPARE(filas().size(), 2);
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(f->barra(), ZERTBot::EliminarDato));
        QCOMPARE(filas().size(), 1);
        // The row left holds reference 12345, so the deleted fine was the one with reference 777.
        QVERIFY(filas().first().contains(QStringLiteral("|12345|")));
        p_->mensajes().limpiar();
        p_->mensajes().respuestas = {true};
        // EliminarTodos asks once and, on a yes, empties both the table and the on-screen list.
        QVERIFY(presionar(f->barra(), ZERTBot::EliminarTodos));
        QCOMPARE(p_->mensajes().textos(), QStringList{"Confirma eliminación de todas las multas?"});
        QVERIFY(filas().isEmpty());
        QCOMPARE(f->lista()->GetCantFilas(), 0);
    }

    // The slip shows the values on screen, also those being typed, with the fine's code and
    // its 50-digit bar code; a tourism fine carries form 6061.
    void imprimir_data() {
        QTest::addColumn<QString>("tributo");
        QTest::addColumn<long>("formulario");
        QTest::addColumn<QString>("texto");
        QTest::newRow("VoRT") << "1" << 6053L << "VoRT";
        QTest::newRow("SeLA") << "2" << 6061L << "SeLA";
    }
    void imprimir() {
        QFETCH(QString, tributo);
        QFETCH(long, formulario);
        QFETCH(QString, texto);
        std::unique_ptr<FrmVolMultas> f;
        abrir(f);
        guardar(*f, Tecleo());
        // The fine is saved first and then edited on screen without accepting, so the print must
        // use the typed levy, reference and amount of 2000.
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        Tecleo t;
        t.tributo = tributo;
        t.referencia = QStringLiteral("98765");
        t.monto = QStringLiteral("2000");
        escribir(*f, t);
        const Multa::Interes interes = f->InteresEnPantalla();
        QVERIFY(interes.Monto > Money());

        // It is created before the print button is pressed so that the preview produced by the
        // press is captured.
        SalidaGrabadora salida;
        p_->mensajes().limpiar();
        QVERIFY(presionar(f->barra(), ZERTBot::ImprimirDecla));
        QVERIFY(f->editando());
        QVERIFY2(p_->mensajes().cajas.isEmpty(), qPrintable(p_->mensajes().ultimo()));
        QCOMPARE(salida.vistas.size(), 1);
        // Printing leaves no rows behind in TablaReporte.
        QCOMPARE(p_->base().leerValor(Sentencia("SELECT count(*) FROM TablaReporte")).toInt(), 0);

        const Money monto = *Money::desdeTexto(QStringLiteral("2000"));
        const QDate pago(2010, 3, 10);
        // The code takes the amount 2000, period 201003 from the payment on 10/03/2010, and
        // sequence 0.
        const QString codigo =
            ClsMagico().Magico_App(p_->sistema().Cuit(), 2000, 201003, 0, pago, formulario, true);
        const LineaBarras linea =
            LineaBarrasMulta(formulario, p_->sistema().Cuit(), 2, QStringLiteral("98765"), monto,
                             interes.Monto, pago);
        QCOMPARE(linea.digitos.size(), 50);
        // The preview is written to a PDF in a temporary folder, and its text and bar code are
        // read back, so the checks cover the page as printed.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("multa.pdf"));
        GuardarPdf(salida.vistas.first().documento, pdf);
        const QString impreso = EscenariosImpresion::TextoPdf(pdf);
        for (const QString& esperado :
             {QString::number(formulario), codigo, linea.legible, texto,
              QStringLiteral("3000001-07"), QStringLiteral("02 - 2010"), QStringLiteral("98765"),
              QStringLiteral("2.000,00"), interes.Total.mostrar(), QStringLiteral("Omisión")}) {
            QVERIFY2(impreso.contains(esperado),
                     qPrintable(esperado + QStringLiteral(" en\n") + impreso));
        }
        QCOMPARE(EscenariosImpresion::BarrasPdf(pdf), linea.digitos);
        // The submission file takes the same values.
        const DatosMulta datos = f->DatosEnPantalla();
        QCOMPARE(datos.NroFormulario, formulario);
        QCOMPARE(datos.NroMagico, codigo);
        QCOMPARE(datos.Referencia, QStringLiteral("98765"));
        QCOMPARE(datos.Monto, monto);
        QCOMPARE(datos.Interes, interes.Monto);
        QCOMPARE(datos.Total, monto + interes.Monto);
        // What was typed is still being edited, and nothing of it was stored.
        QVERIFY(f->editando());
        // The stored row still has the first reference 12345.
        QVERIFY(filas().first().contains(QStringLiteral("|12345|")));
    }

    // Generar writes the fine on screen, also while it is being typed: its records pass the
    // checks and the destination window opens.
    void generar() {
        std::unique_ptr<FrmVolMultas> f;
        abrir(f);
        guardar(*f, Tecleo());
        int destinos = 0;
        // contarDestinos increments this counter each time the destination window opens.
        contarDestinos(destinos);
        p_->mensajes().limpiar();
        QVERIFY(presionar(f->barra(), ZERTBot::Generar));
        QVERIFY2(p_->mensajes().cajas.isEmpty(), qPrintable(p_->mensajes().ultimo()));
        QCOMPARE(destinos, 1);
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        Tecleo t;
        t.tributo = QStringLiteral("2");
        escribir(*f, t);
        // This is called directly while editing with levy 2; it must produce no message boxes and
        // open the window a second time.
        f->Generar();
        QVERIFY2(p_->mensajes().cajas.isEmpty(), qPrintable(p_->mensajes().ultimo()));
        QCOMPARE(destinos, 2);
    }
};

QTEST_MAIN(TstVolMultas)
#include "tst_volmultas.moc"
