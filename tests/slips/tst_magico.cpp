/*
 * Checks the fifteen-character fields that ClsMagico builds from a CUIT, an amount, a period with
 * form and sequence, and a date, and the six-character codes that Magico_App makes from them. The
 * data-driven tests feed each formatter through QFETCH. codigoFijo then ties the whole chain to
 * fixed results, so a change in any formatter or in the mixing shows up as a different code. The
 * last tests check properties over many inputs rather than exact values: hyphens do not matter,
 * account-laden amounts give distinct codes, and every code has six characters within a fixed
 * bound.
 */
#include "base/valores/Convenciones.h"
#include "slips/ClsMagico.h"
#include "slips/RutinaVerificacion.h"

#include <QSet>
#include <QtTest>

class TstMagico : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }

    // Hyphens are dropped, and the eleven digits sit between two leading and two trailing zeros.
    // Any non-digit left over, as in 20-ABC, gives all zeros rather than a partial field.
    void textoCuit_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("texto");
        QTest::newRow("con guiones") << "20-00000002-8"
                                     << "002000000002800";
        QTest::newRow("sin guiones") << "20000000028"
                                     << "002000000002800";
        QTest::newRow("vacio") << ""
                               << "000000000000000";
        QTest::newRow("letras") << "20-ABC"
                                << "000000000000000";
    }
    void textoCuit() {
        QFETCH(QString, cuit);
        QFETCH(QString, texto);
        QCOMPARE(ClsMagico::TextoCuit(cuit), texto);
    }

    // The sign is dropped and the amount is written in cents, left-padded to fifteen, so 1234.56
    // becomes 123456. When the cents need more digits, the leftmost fifteen are kept: 1e13 is
    // 1000000000000000 cents and loses its last zero.
    void textoMonto_data() {
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1234,56") << 1234.56 << "000000000123456";
        QTest::newRow("cero") << 0.0 << "000000000000000";
        QTest::newRow("negativo") << -1234.56 << "000000000123456";
        // 1000 plus account 123456701 is 123457701.00, or 12345770100 cents, which is padded with
        // four zeros.
        QTest::newRow("con cuenta") << 1000.0 + 123456701 << "000012345770100";
        QTest::newRow("10 billones") << 1e13 << "100000000000000";
        QTest::newRow("mas de 15 cifras") << 98765432109876.0 << "987654321098760";
    }
    void textoMonto() {
        QFETCH(double, monto);
        QFETCH(QString, texto);
        QCOMPARE(ClsMagico::TextoMonto(monto), texto);
    }

    // The month is appended to the year without padding (2000 and 5 give 20005), and that period
    // is left-padded to nine digits. The last six digits are form × 100 + sequence: 6052 with
    // sequence 12 gives 605212, and 6050 with sequence 100 carries into 605100.
    void textoPeriodo_data() {
        QTest::addColumn<int>("anio");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("formulario");
        QTest::addColumn<int>("secuencia");
        QTest::addColumn<QString>("texto");
        QTest::newRow("mayo, secuencia 1") << 2000 << 5 << 6050 << 1 << "000020005605001";
        QTest::newRow("septiembre") << 2010 << 9 << 6062 << 0 << "000020109606200";
        QTest::newRow("octubre") << 2010 << 10 << 6054 << 0 << "000201010605400";
        QTest::newRow("diciembre, rectificativa 12")
            << 2000 << 12 << 6052 << 12 << "000200012605212";
        QTest::newRow("secuencia 100") << 2000 << 5 << 6050 << 100 << "000020005605100";
        QTest::newRow("secuencia 123") << 2000 << 5 << 6050 << 123 << "000020005605123";
    }
    void textoPeriodo() {
        QFETCH(int, anio);
        QFETCH(int, mes);
        QFETCH(int, formulario);
        QFETCH(int, secuencia);
        QFETCH(QString, texto);
        QCOMPARE(ClsMagico::TextoPeriodo(ClsMagico::PeriodoDeclaracion(anio, mes), formulario,
                                         secuencia),
                 texto);
    }

    void periodos() {
        QCOMPARE(ClsMagico::PeriodoDeclaracion(2000, 5), 20005L);
        QCOMPARE(ClsMagico::PeriodoDeclaracion(2000, 12), 200012L);
        // Fines: year × 100 + month, always six digits.
        QCOMPARE(ClsMagico::TextoPeriodo(200005, 6053, 0), QStringLiteral("000200005605300"));
    }

    // The day without a leading zero, the two-digit month and the four-digit year are written from
    // the left and zero-filled on the right. 05/05/2000 gives 5052000 followed by eight zeros, and
    // a null date gives all zeros.
    void textoFecha_data() {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("texto");
        QTest::newRow("15/05/2000") << QDate(2000, 5, 15) << "150520000000000";
        QTest::newRow("10/12/2010") << QDate(2010, 12, 10) << "101220100000000";
        QTest::newRow("05/05/2000") << QDate(2000, 5, 5) << "505200000000000";
        QTest::newRow("01/01/2010") << QDate(2010, 1, 1) << "101201000000000";
        QTest::newRow("09/11/2011") << QDate(2011, 11, 9) << "911201100000000";
        QTest::newRow("sin fecha") << QDate() << "000000000000000";
    }
    void textoFecha() {
        QFETCH(QDate, fecha);
        QFETCH(QString, texto);
        QCOMPARE(ClsMagico::TextoFecha(fecha), texto);
    }

    // The scheme is fixed: codes made here must match those verified elsewhere.
    void codigoFijo() {
        ClsMagico m;
        // The member call and the object from DarMagico must give the same code, with or without
        // hyphens in the CUIT.
        QCOMPARE(m.Magico_App("20-00000002-8", 1234.56, 20005, 1, QDate(2000, 5, 15), 6050, true),
                 QStringLiteral("905793"));
        QCOMPARE(DarMagico().Magico_App("20000000028", 1234.56, 20005, 1, QDate(2000, 5, 15), 6050,
                                        true),
                 QStringLiteral("905793"));
        // These are the four fields the formatters produce for the inputs above. The comparisons
        // after the call require Magico_Basico to leave the strings passed to it unchanged.
        QString p1 = "002000000002800", p2 = "000000000123456", p3 = "000020005605001",
                p4 = "150520000000000";
        QCOMPARE(m.Magico_Basico(p1, p2, p3, p4, false), QStringLiteral("-11711"));
        QCOMPARE(p1, QStringLiteral("002000000002800"));
        QCOMPARE(p4, QStringLiteral("150520000000000"));
        // Empty inputs still yield a fixed six-character code.
        QCOMPARE(m.Magico_App(QString(), 0, 0, 0, QDate(), 0, true), QStringLiteral("290933"));
        QByteArray a("123456789"), b, c, d;
        // The verification routine is also held to a fixed result for a fixed input.
        QCOMPARE(RutinaVerificacion(a.data(), b.data(), c.data(), d.data()), qint16(0x0df6));
    }

    void guionesNoCambianElCodigo() {
        ClsMagico m;
        const QDate pago(2010, 6, 3);
        QCOMPARE(m.Magico_App("30-71234567-1", 52310.75, 20105, 0, pago, 6050, true),
                 m.Magico_App("30712345671", 52310.75, 20105, 0, pago, 6050, true));
    }

    // A payment-only settlement: each premises adds its account number to the same debt.
    void localesDeUnPagoTienenCodigosDistintos() {
        ClsMagico m;
        const QDate pago(2010, 6, 3);
        QSet<QString> codigos;
        // Each amount is 1500 plus an account number, so only the account part differs between
        // calls.
        const double cuentas[] = {300000105, 300000210, 300000318, 300000426, 310000102};
        for (double cuenta : cuentas) {
            const QString c =
                m.Magico_App("30712345671", 1500.0 + cuenta, 20105, 0, pago, 6052, true);
            QCOMPARE(c.size(), 6);
            codigos.insert(c);
        }
        QCOMPARE(codigos.size(), 5);
    }

    void seisCifrasSiempre() {
        ClsMagico m;
        // Across 2000 inputs, the CUIT, amount, month, sequence, payment date and form all vary
        // together. Every code must have six characters and stay within the fixed numeric bound.
        for (int i = 0; i < 2000; ++i) {
            const QString c = m.Magico_App(QString::number(20000000000LL + i * 7919LL), i * 13.37,
                                           200000 + i % 12 + 1, i % 3, QDate(2010, 1, 1).addDays(i),
                                           6050 + i % 7, true);
            QCOMPARE(c.size(), 6);
            QVERIFY(c.toInt() <= 983039);
        }
    }
};

QTEST_GUILESS_MAIN(TstMagico)
#include "tst_magico.moc"
