/*
 * Checks the barcode lines for declarations, payment-only slips and fines, each compared as a
 * digit string and as a readable form grouped by spaces. It also checks the amount limits for
 * paying at a bank branch, and the conversion of digit text into barcode characters, including its
 * error on odd length.
 */
#include "slips/LineaBarras.h"

#include <QtTest>

namespace {
// Dereferences the parse result unchecked, so every text passed must parse.
Money pesos(const char* texto) {
    return *Money::desdeTexto(QString::fromLatin1(texto));
}
}  // namespace

class TstLineaBarras : public QObject {
    Q_OBJECT
  private slots:
    void declaracion() {
        const LineaBarras l = LineaBarrasDeclaracion(6050, QStringLiteral("123456"));
        // The readable form is the same twelve digits split into groups 6050, 123456, 0 and 2.
        QCOMPARE(l.digitos, QStringLiteral("605012345602"));
        QCOMPARE(l.legible, QStringLiteral("6050 123456 0  2"));
    }

    void soloPago_data() {
        QTest::addColumn<QString>("cuit");
        // The dashed and undashed CUIT must give the same line, so dashes are dropped.
        QTest::newRow("cuit con guiones") << "20-00000002-8";
        QTest::newRow("cuit sin guiones") << "20000000028";
    }
    void soloPago() {
        QFETCH(QString, cuit);
        const LineaBarras l =
            LineaBarrasSoloPago(6063, cuit, 2000, 5, QStringLiteral("1234567/01"), pesos("1234.56"),
                                pesos("12.34"), QDate(2000, 5, 15));
        // Traced: 6063, CUIT 20000000028, month 05, year 00, account 1234567/01 without its slash,
        // 1234.56 as 000123456, 12.34 as 001234, 15 May 2000 as 150500, and a final 7, for 50
        // digits.
        QCOMPARE(l.digitos, QStringLiteral("60632000000002805001234567010001234560012341505007"));
        QCOMPARE(l.digitos.size(), 50);
        QCOMPARE(l.legible,
                 QStringLiteral("6063 20000000028 05 00 123456701 000123456 001234 150500 7"));
    }

    void soloPagoEnElLimite() {
        const LineaBarras l = LineaBarrasSoloPago(6064, QStringLiteral("30712345671"), 2010, 12,
                                                  QStringLiteral("3000001/05"), pesos("9999999.99"),
                                                  pesos("9999.99"), QDate(2011, 1, 1));
        // The largest amounts fill their fields with nines; December 2010 gives "12" and "10", and
        // 1 January 2011 gives 010111.
        QCOMPARE(l.digitos, QStringLiteral("60643071234567112103000001059999999999999990101118"));
    }

    void multa() {
        const LineaBarras l =
            LineaBarrasMulta(6053, QStringLiteral("20-00000002-8"), 4, QStringLiteral("12345"),
                             pesos("1500"), pesos("23.45"), QDate(2010, 3, 5));
        // The 12345 argument is padded to nine digits, 1500 becomes 000150000 in cents, 23.45
        // becomes 00002345, and 5 March 2010 becomes 050310.
        QCOMPARE(l.digitos, QStringLiteral("60532000000002841000012345000150000000023450503106"));
        QCOMPARE(l.legible,
                 QStringLiteral("6053 20000000028 4 1 000012345 000150000 00002345 050310 6"));
    }

    void maximosSucursal_data() {
        QTest::addColumn<QString>("favor");
        QTest::addColumn<QString>("interes");
        QTest::addColumn<bool>("excede");
        // The limits are 9999999.99 for the balance and 9999.99 for interest; exactly at both
        // yields no message.
        QTest::newRow("en el limite") << "9999999.99"
                                      << "9999.99" << false;
        QTest::newRow("saldo excede") << "10000000"
                                      << "0" << true;
        QTest::newRow("interes excede") << "100"
                                        << "10000" << true;
        // Half a cent over the balance limit already counts as exceeding.
        QTest::newRow("saldo que redondea al limite") << "9999999.995"
                                                      << "0" << true;
    }
    void maximosSucursal() {
        QFETCH(QString, favor);
        QFETCH(QString, interes);
        QFETCH(bool, excede);
        const QString m = VerificarMaximosSucursal(
            QStringLiteral("1234567/01"), *Money::desdeTexto(favor), *Money::desdeTexto(interes));
        QCOMPARE(m, excede
                        ? QStringLiteral(
                              "Los importes que está intentando pagar para el número de Cuenta "
                              "Contributiva: 1234567/01 exceden los máximos permitidos para "
                              "pagos por sucursal bancaria. Por lo tanto,deberá realizar el mismo "
                              "electrónicamente mediante la generación de un VEP")
                        : QString());
    }

    void numeroBarras() {
        // Each pair of digits becomes one character between braces, so four digits give two
        // characters and empty text gives "{}".
        QCOMPARE(NumeroBarras(QStringLiteral("0099")),
                 QStringLiteral("{") + QChar(u'!') + QChar(0xAA) + QStringLiteral("}"));
        QCOMPARE(NumeroBarras(QStringLiteral("8990")), QStringLiteral("{z\u00A1}"));
        QCOMPARE(NumeroBarras(QString()), QStringLiteral("{}"));
        // An odd length throws ErrorNumeroBarras, number 380, naming NumeroBarras as its source.
        try {
            NumeroBarras(QStringLiteral("123"));
            QFAIL("an odd length must be refused");
        } catch (const ErrorNumeroBarras& e) {
            QCOMPARE(e.kNumero, 380);
            QCOMPARE(e.fuente(), QStringLiteral("NumeroBarras"));
            QCOMPARE(e.descripcion(), QStringLiteral("La longitud de la cadena es impar"));
        }
    }
};

QTEST_GUILESS_MAIN(TstLineaBarras)
#include "tst_lineabarras.moc"
