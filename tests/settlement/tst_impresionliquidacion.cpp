// The settlement's printed documents of both levies, from a small settled declaration: the
// PDF's text and the bank bar code read back from the printed page by a real decoder.
#include "DeclaracionLiquidable.h"
#include "EscenariosImpresion.h"
#include "SalidaGrabadora.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "declarations/Gravamen.h"
#include "printing/DatosImpresion.h"
#include "printing/PintorReporte.h"
#include "settlement/clsLiquidacion.h"
#include "settlement/screens/ImprimirLiquidacion.h"
#include "slips/ClsMagico.h"
#include "slips/LineaBarras.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kPrograma = QStringLiteral(VORT_PROGRAMA);
// This is the opening of the signatory's statement. Its presence on the form is compared against
// the `firmante` column, which is false on both later-payment rows.
const QString kFirmante = QStringLiteral(
    "El que suscribe Juan Carlos Pérez, CUIT Nro.: 20123456786 en carácter de Titular declara "
    "que los datos consignados en");

// Premises n has the account 100000n/0n.
QString cuenta(long local) {
    // For example, premises 2 gives "100000202", shown as "1000002/02".
    return QStringLiteral("100000%1%2").arg(local).arg(local, 2, 10, QLatin1Char('0'));
}

// By default two premises: 1 (account 1000001/01) and 2 (1000002/02); under the general levy
// they levy 600 and 300, under the tourism levy 400 (500 less 100 paid on account) and 250.
// The taxpayer has a fiscal address with a quote, and a main signatory.
void declaracion(DeclaracionLiquidable& d, bool sela, const QString& retenciones,
                 const QStringList& ingresos = {"200000", "100000"}) {
    for (int i = 0; i < ingresos.size(); ++i) {
        // Only the first premises gets the "100" amount; every other premises gets an empty string
        // there.
        d.agregarLocal({i + 1, cuenta(i + 1), ingresos[i], true, sela, i == 0 ? "100" : QString()});
    }
    // Withholdings are added, under 1, only when given; an empty string adds none.
    if (!retenciones.isEmpty()) {
        d.agregarRetencion(1, retenciones);
    }
    const QString cuit = d.sistema().Cuit();
    // The street holds an apostrophe and is bound as a parameter, so the SQL needs no quoting. The
    // form must show it as "Av. O'Higgins 450".
    d.base().ejecutar(Sentencia(
        "INSERT INTO Domicilios (CUIT, CodDJ, CodDueño, CodReferencia, CodDomicilio, Calle, "
        "Numero, Localidad, CodPostal, CodProvincia) VALUES (?, ?, ?, ?, 1, ?, '450', 'Velmora', "
        "'4650', 21)",
        {cuit, qlonglong(DeclaracionLiquidable::kCodDJ), 1, 0, QStringLiteral("Av. O'Higgins")}));
    // This second address row has owner code 4 and reference 1. The presentation-and-payment row
    // of the general levy expects its "Costanera 12" on the form.
    d.base().ejecutar(Sentencia(
        "INSERT INTO Domicilios (CUIT, CodDJ, CodDueño, CodReferencia, CodDomicilio, Calle, "
        "Numero, Localidad, CodPostal, CodProvincia) VALUES (?, ?, 4, 1, 1, 'Costanera', '12', "
        "'Velmora', '4650', 21)",
        {cuit, qlonglong(DeclaracionLiquidable::kCodDJ)}));
    // The signatory is marked as main, which is what puts the statement on presentation forms.
    d.base().ejecutar(Sentencia(
        "INSERT INTO EmpFirmante (CUIT, CodDJ, CodFirmante, Apellido, Nombre, CaracterDe, CuitFir, "
        "MarcaPrincipal) VALUES (?, ?, 1, 'Pérez', 'Juan Carlos', 1, '20123456786', 1)",
        {cuit, qlonglong(DeclaracionLiquidable::kCodDJ)}));
}

// Stores settlement 1 with the premises `noPagan` left unpaid (unless the withholdings make
// every premises pay), and with `pago` the later payment of those premises. The number of what
// is printed.
long liquidar(DeclaracionLiquidable& d, const Gravamen& g, bool pago,
              const QList<long>& noPagan = {2}) {
    clsLiquidacion liq(d.sistema(), g);
    liq.CargarLiquidacionTotal(1, false);
    // Premises are marked unpaid only when tax covers the withholdings. With 1000 of withholdings
    // against 600 + 300 = 900 of tax, nothing is marked and settlement 1 is stored as loaded.
    if (liq.TotImpuesto >= liq.Retenciones) {
        for (long local : noPagan) {
            // Items are found by "A" plus the premises number; for example, premises 2 is "A2".
            liq.Item(QStringLiteral("A%1").arg(local))->Paga = false;
        }
        liq.CalcularTotalesLiq();
    }
    // −1 means saving failed; callers then show the last message.
    if (!liq.GuardarDatos()) {
        return -1;
    }
    if (!pago) {
        return 1;
    }
    // Loading settlement 2 in full gathers what settlement 1 left unpaid. Its own number is
    // returned once it is saved.
    clsLiquidacion posterior(d.sistema(), g);
    posterior.CargarLiquidacionTotal(2, false);
    return posterior.GuardarDatos() ? posterior.CodLiq : -1;
}

// The verification code of a debt of the declaration of March 2010; a premises' slip adds its
// account (local > 0).
QString codigoDe(DeclaracionLiquidable& d, Money deuda, long local, const QDate& fecha,
                 long formulario) {
    // An account is added only for a premises slip (local > 0); otherwise the code rests on the
    // debt alone.
    const Money nroCta = local > 0 ? Money::desdeTexto(cuenta(local)).value() : Money();
    return ClsMagico().Magico_App(d.sistema().Cuit(), (deuda + nroCta).aDouble(), 20103, 0, fecha,
                                  formulario, true);
}

}  // namespace

class TstImpresionLiquidacion : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2010, 3, 1), QTime(10, 0)));
        usarDatosImpresion({kPrograma, QStringLiteral("LIQUIDABLE SA"), QIcon()});
    }
    void cleanupTestCase() { Reloj::liberar(); }

    void formulario_data() {
        QTest::addColumn<bool>("sela");
        QTest::addColumn<QString>("retenciones");
        QTest::addColumn<bool>("pago");
        // Both form numbers match on presentation rows and differ on later payments: 6063 versus
        // 6052, and 6064 versus 6056.
        QTest::addColumn<long>("impreso");       // form number printed and on the bar code
        QTest::addColumn<long>("verificacion");  // form number of the verification code
        QTest::addColumn<QString>("monto");      // what the code is computed on
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<bool>("firmante");
        // Here 500 of withholdings against premises 1's 600 leave the 100 the code is computed on,
        // and premises 2 is marked as not paid.
        QTest::newRow("derecho: presentación y pago")
            << false << "500" << false << 6050L << 6050L << "100"
            << QStringList{"Presentación y Pago",
                           "03-2010",
                           "Original",
                           "( 500,00)",
                           "600,00",
                           "1000001/01",
                           "1000002/02",
                           "Paga en este formulario",
                           "No paga en este formulario",
                           "Costanera 12",
                           "471300",
                           "3,0000"}
            << true;
        // The 1000 of withholdings exceed the 900 of tax, so nothing is paid (amount 0) and 100 is
        // left in the taxpayer's favour.
        QTest::newRow("derecho: solo presentación")
            << false << "1000" << false << 6062L << 6062L << "0"
            << QStringList{"Solo Presentación", "( 1.000,00)", "900,00", "100,00"} << true;
        // The later payment covers only premises 2's 300. It prints 6063 but computes its code
        // with 6052, and the signatory's statement is absent.
        QTest::newRow("derecho: pago posterior")
            << false << "500" << true << 6063L << 6052L << "300"
            << QStringList{"Solo Pago", "300,00", "1000002/02", "Paga en este formulario"} << false;
        // Under the tourism levy, with no withholdings, premises 1 pays 400 and premises 2's 250
        // is left unpaid.
        QTest::newRow("contribución: presentación y pago")
            << true << "" << false << 6054L << 6054L << "400"
            << QStringList{"Presentación y Pago",       "400,00", "500,00", "250,00", "2,5000",
                           "No paga en este formulario"}
            << true;
        QTest::newRow("contribución: pago posterior")
            << true << "" << true << 6064L << 6056L << "250"
            << QStringList{"Solo Pago", "250,00", "1000002/02"} << false;
    }
    void formulario() {
        QFETCH(bool, sela);
        QFETCH(QString, retenciones);
        QFETCH(bool, pago);
        QFETCH(long, impreso);
        QFETCH(long, verificacion);
        QFETCH(QString, monto);
        QFETCH(QStringList, textos);
        QFETCH(bool, firmante);
        const Gravamen& g = sela ? Gravamen::SeLA() : Gravamen::VoRT();
        DeclaracionLiquidable d(2010, 3);
        declaracion(d, sela, retenciones);
        const long codLiq = liquidar(d, g, pago);
        QVERIFY2(codLiq > 0, qPrintable(d.mensajes().ultimo()));
        clsLiquidacion liq(d.sistema(), g);
        // Reloading the settlement that will be printed gives the date used for both code and bar
        // code.
        liq.CargarLiquidacionTotal(codLiq, false);
        const QDate fechaPago = liq.FechaPresentacion();

        SalidaGrabadora salida;
        QVERIFY2(RptGenerarImprimirDJ(d.sistema(), g, codLiq), qPrintable(d.mensajes().ultimo()));
        QVERIFY2(d.mensajes().cajas.isEmpty(), qPrintable(d.mensajes().ultimo()));
        // Printing leaves exactly one view and an empty TablaReporte.
        QCOMPARE(salida.vistas.size(), 1);
        QCOMPARE(d.base().leerValor(Sentencia("SELECT count(*) FROM TablaReporte")).toInt(), 0);

        // The code and the bar-code line worked out here from the settlement's facts.
        const QString cuenta = QStringLiteral("100000202");
        const Money deuda = Money::desdeTexto(monto).value();
        const QString codigo = ClsMagico().Magico_App(
            d.sistema().Cuit(),
            (deuda + (pago ? Money::desdeTexto(cuenta).value() : Money())).aDouble(), 20103, 0,
            fechaPago, verificacion, true);
        // A later payment's line is built from the settlement's facts, while a presentation's line
        // is built from the form number and the code.
        const LineaBarras linea = pago ? LineaBarrasSoloPago(impreso, d.sistema().Cuit(), 2010, 3,
                                                             cuenta, deuda, Money(), fechaPago)
                                       : LineaBarrasDeclaracion(impreso, codigo);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("formulario.pdf"));
        GuardarPdf(salida.vistas.first().documento, pdf);
        const QString texto = EscenariosImpresion::TextoPdf(pdf);
        // The expected list is extended with what every row prints: the form number, the code, the
        // readable line, the shown debt, the company, the fiscal address and the program version.
        textos << QString::number(impreso) << codigo << linea.legible << deuda.mostrar()
               << QStringLiteral("LIQUIDABLE SA") << QStringLiteral("Av. O'Higgins 450")
               << QStringLiteral("Versión: ") + QStringLiteral(VORT_VERSION);
        for (const QString& esperado : textos) {
            // Only the expected text is simplified, so runs of spaces inside a data row still
            // match the PDF's text.
            QVERIFY2(texto.contains(esperado.simplified()),
                     qPrintable(esperado + QStringLiteral(" en\n") + texto));
        }
        QCOMPARE(texto.contains(kFirmante), firmante);
        // The bar code decoded from the page must equal the expected line's digits.
        QCOMPARE(EscenariosImpresion::BarrasPdf(pdf), linea.digitos);
    }

    // A later payment of premises 1 and 2 prints one slip per premises, each with its own
    // share, code and bar code; withholdings left by settlement 1 go to the first premises.
    // Amounts a bank slip cannot carry send the taxpayer to electronic payment instead.
    void pagoPorLocal_data() {
        QTest::addColumn<QStringList>("ingresos");
        QTest::addColumn<QString>("retenciones");
        QTest::addColumn<QList<long>>("locales");  // of the slips printed
        QTest::addColumn<QStringList>("deudas");
        QTest::addColumn<QString>("mensaje");
        // Settlement 1 pays premises 3 (300) and leaves 500 of 800 in the taxpayer's favour.
        QTest::newRow("retenciones usadas local por local")
            << QStringList{"200000", "100000", "100000"} << "800" << QList<long>{1, 2}
            << QStringList{"100", "300"} << QString();
        // An income of 4000000000 gives premises 1 an amount over the bank-branch maximum. Only
        // premises 2's slip (300) prints, and the last message sends premises 1 to electronic
        // payment.
        QTest::newRow("importes que exceden la sucursal bancaria")
            << QStringList{"4000000000", "100000", "100000"} << "" << QList<long>{2}
            << QStringList{"300"}
            << "Los importes que está intentando pagar para el número de Cuenta Contributiva: "
               "1000001/01 exceden los máximos permitidos para pagos por sucursal bancaria. Por "
               "lo tanto,deberá realizar el mismo electrónicamente mediante la generación de un "
               "VEP";
    }
    void pagoPorLocal() {
        QFETCH(QStringList, ingresos);
        QFETCH(QString, retenciones);
        QFETCH(QList<long>, locales);
        QFETCH(QStringList, deudas);
        QFETCH(QString, mensaje);
        DeclaracionLiquidable d(2010, 3);
        declaracion(d, false, retenciones, ingresos);
        // Premises 1 and 2 are left unpaid so that settlement 3 alone pays in settlement 1, and
        // the later payment covers both.
        const long codLiq = liquidar(d, Gravamen::VoRT(), true, {1, 2});
        // A number above 1 shows that the later payment itself was saved, not only settlement 1.
        QVERIFY2(codLiq > 1, qPrintable(d.mensajes().ultimo()));
        clsLiquidacion liq(d.sistema(), Gravamen::VoRT());
        liq.CargarLiquidacionTotal(codLiq, false);
        const QDate fechaPago = liq.FechaPresentacion();

        SalidaGrabadora salida;
        d.mensajes().limpiar();
        // The result is not checked, because the refused premises makes printing report a message.
        // The first row expects no message at all.
        RptGenerarImprimirDJ(d.sistema(), Gravamen::VoRT(), codLiq);
        QCOMPARE(d.mensajes().ultimo(), mensaje);
        QCOMPARE(salida.vistas.size(), locales.size());
        QTemporaryDir dir;
        QStringList codigos;
        for (int i = 0; i < locales.size(); ++i) {
            const Money deuda = Money::desdeTexto(deudas[i]).value();
            // As in the formulario rows, the code uses form 6052 while the bar code uses 6063.
            const QString codigo = codigoDe(d, deuda, locales[i], fechaPago, 6052);
            const LineaBarras linea = LineaBarrasSoloPago(
                6063, d.sistema().Cuit(), 2010, 3, cuenta(locales[i]), deuda, Money(), fechaPago);
            const QString pdf = dir.filePath(QStringLiteral("volante%1.pdf").arg(i));
            GuardarPdf(salida.vistas[i].documento, pdf);
            const QString texto = EscenariosImpresion::TextoPdf(pdf);
            for (const QString& esperado : {codigo, linea.legible, deuda.mostrar()}) {
                QVERIFY2(texto.contains(esperado),
                         qPrintable(esperado + QStringLiteral(" en\n") + texto));
            }
            // Each slip's decoded bar code must match its premises' line.
            QCOMPARE(EscenariosImpresion::BarrasPdf(pdf), linea.digitos);
            codigos << codigo;
        }
        codigos.removeDuplicates();
        // Each printed premises gets its own code.
        QCOMPARE(codigos.size(), locales.size());
    }

    // A premises without activities is told about and prints no rows; the form still prints
    // with the others.
    void localSinActividades() {
        DeclaracionLiquidable d(2010, 3);
        declaracion(d, false, QString());
        // Removing premises 2's activities still lets settlement 1 be stored, as number 1.
        d.base().ejecutar(Sentencia("DELETE FROM EmpActividades WHERE CodLocal = 2"));
        QCOMPARE(liquidar(d, Gravamen::VoRT(), false), 1L);
        SalidaGrabadora salida;
        d.mensajes().limpiar();
        QVERIFY(RptGenerarImprimirDJ(d.sistema(), Gravamen::VoRT(), 1));
        QCOMPARE(d.mensajes().textos(),
                 QStringList{"El Local 1000002/02 no posee actividades. Debe ingresarlas en la "
                             "pantalla de Actividades"});
        QCOMPARE(salida.vistas.size(), 1);
        // The texts are read straight from the document, with no PDF in between.
        const QStringList textos = textosDe(salida.vistas.first().documento);
        QVERIFY(textos.contains(QStringLiteral("1000001/01")));
        // Premises 2 prints no rows, so its account appears nowhere.
        QVERIFY(!textos.contains(QStringLiteral("1000002/02")));
    }

    void papel_data() {
        QTest::addColumn<bool>("sela");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("ausentes");
        QTest::newRow("derecho") << false
                                 << QStringList{"Periodo: 2010-03 - Original",
                                                "LIQUIDABLE SA",
                                                "1000001/01",
                                                "Local 1",
                                                "Local 2",
                                                "600,00",
                                                "300,00",
                                                "( 500,00)",
                                                "100,00"}
                                 << QStringList{"400,00"};
        // Both rows store 500 of withholdings, yet the tourism paper must show no parenthesised
        // amount and no 600.
        QTest::newRow("contribución")
            << true
            << QStringList{"Periodo: 2010-03 - Original", "Local 1", "Local 2", "400,00", "250,00"}
            << QStringList{"600,00", "( "};
    }
    void papel() {
        QFETCH(bool, sela);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, ausentes);
        const Gravamen& g = sela ? Gravamen::SeLA() : Gravamen::VoRT();
        DeclaracionLiquidable d(2010, 3);
        declaracion(d, sela, QStringLiteral("500"));
        QCOMPARE(liquidar(d, g, false), 1L);

        SalidaGrabadora salida;
        // The working paper is printed from settlement 1 and, like the form, leaves one view and
        // an empty TablaReporte.
        QVERIFY2(RptGenerarPapelTrabajo(d.sistema(), g, 1), qPrintable(d.mensajes().ultimo()));
        QCOMPARE(salida.vistas.size(), 1);
        QCOMPARE(d.base().leerValor(Sentencia("SELECT count(*) FROM TablaReporte")).toInt(), 0);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("papel.pdf"));
        GuardarPdf(salida.vistas.first().documento, pdf);
        const QString texto = EscenariosImpresion::TextoPdf(pdf);
        for (const QString& esperado : textos) {
            QVERIFY2(texto.contains(esperado),
                     qPrintable(esperado + QStringLiteral(" en\n") + texto));
        }
        for (const QString& ausente : ausentes) {
            // Each absent text is checked against the whole page, so it must not appear anywhere
            // on it.
            QVERIFY2(!texto.contains(ausente),
                     qPrintable(ausente + QStringLiteral(" en\n") + texto));
        }
    }
};

QTEST_MAIN(TstImpresionLiquidacion)
#include "tst_impresionliquidacion.moc"
