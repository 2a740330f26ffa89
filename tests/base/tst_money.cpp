/*
 * Tests Money, an amount held as a count of ten-thousandths in a qint64. It covers conversions
 * from doubles, texts and stored values together with their rounding. It also covers Cur_NVL and
 * Redondear, display with two decimals, and exact sums. The remaining tests cover the ErrorImporte
 * thrown when a result leaves the count's range and the check for what a N15.2 field can hold. The
 * data functions feed the test of the same name one row at a time.
 */
#include "base/valores/Ayudantes.h"
#include "base/valores/Convenciones.h"
#include "base/valores/ErrorImporte.h"
#include "base/valores/Money.h"
#include "base/valores/a_c_generic.h"

#include <QtTest>
#include <array>
#include <functional>
#include <limits>

namespace {
using Operacion = std::function<Money()>;
// kMayor and kMenor bound the count. In units they are 922337203685477.5807 and
// -922337203685477.5808, as enElLimite shows.
constexpr qint64 kMayor = std::numeric_limits<qint64>::max();
constexpr qint64 kMenor = std::numeric_limits<qint64>::min();
// Builds an amount straight from ten-thousandths, so the limits can be reached exactly.
Money diez(qint64 n) {
    return Money::desdeDiezmilesimos(n);
}
}  // namespace

// Registers the callable so that each row of fueraDeRango_data can carry one and fueraDeRango can
// run it inside its try.
Q_DECLARE_METATYPE(Operacion)

class TstMoney : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }

    void desdeDouble_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<qint64>("diezmilesimos");
        QTest::newRow("exacto") << 12.5 << qint64(125000);
        // Ties go to the even count: 0.00025 is 2.5 ten-thousandths and gives 2, and 0.00035 is
        // 3.5 and gives 4.
        QTest::newRow("mitad a par abajo") << 0.00025 << qint64(2);
        QTest::newRow("mitad a par arriba") << 0.00035 << qint64(4);
        QTest::newRow("negativo mitad") << -0.00025 << qint64(-2);
        // A fifth decimal is rounded away: 1.23456 gives 1.2346.
        QTest::newRow("cinco decimales") << 1.23456 << qint64(12346);
        QTest::newRow("grande") << 123456789.1234 << qint64(1234567891234);
    }
    void desdeDouble() {
        QFETCH(double, valor);
        QFETCH(qint64, diezmilesimos);
        QCOMPARE(Money::desdeDouble(valor).diezmilesimos(), diezmilesimos);
    }

    void curNvl_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<qint64>("diezmilesimos");
        // Cur_NVL rounds to the decimals asked, half away from zero in both signs: 2.125 gives
        // 2.13 and -2.125 gives -2.13.
        QTest::newRow("2.125 a 2") << QVariant(2.125) << 2 << qint64(21300);
        QTest::newRow("-2.125 a 2 lejos de cero") << QVariant(-2.125) << 2 << qint64(-21300);
        // The double written 1.005 gives 1.01 here, while Redondear gives 1.00 for it.
        QTest::newRow("1.005 escrito") << QVariant(1.005) << 2 << qint64(10100);
        // A text is read with a comma before decimals: "12,345" is 12.345, rounded to 12.35.
        QTest::newRow("texto con coma")
            << QVariant(QStringLiteral("12,345")) << 2 << qint64(123500);
        // A null reads as zero.
        QTest::newRow("nulo") << QVariant() << 2 << qint64(0);
        QTest::newRow("importe exacto")
            << QVariant::fromValue(Money::desdeDiezmilesimos(-12345)) << 2 << qint64(-12300);
        // With zero decimals, 2.5 becomes 3 whole units, that is 30000 ten-thousandths.
        QTest::newRow("cero decimales") << QVariant(2.5) << 0 << qint64(30000);
        QTest::newRow("texto bajo la mitad")
            << QVariant(QStringLiteral("12,344")) << 2 << qint64(123400);
        QTest::newRow("texto negativo sobre la mitad")
            << QVariant(QStringLiteral("-12,346")) << 2 << qint64(-123500);
        // Four decimals are all a Money holds: 1.23456 becomes 1.2346.
        QTest::newRow("texto de cinco decimales")
            << QVariant(QStringLiteral("1,23456")) << 4 << qint64(12346);
    }
    void curNvl() {
        QFETCH(QVariant, valor);
        QFETCH(int, decimales);
        QFETCH(qint64, diezmilesimos);
        QCOMPARE(DarGeneric(valor).Cur_NVL(decimales).diezmilesimos(), diezmilesimos);
    }

    void curNvlBajaLosDecimalesDelLlamador() {
        // Asking for 7 decimals lowers the caller's variable to 4, the most Money holds, and the
        // value is rounded to four: 1.234567 gives 1.2346.
        int decimales = 7;
        const Money m = DarGeneric(1.234567).Cur_NVL(decimales);
        QCOMPARE(decimales, 4);
        QCOMPARE(m.diezmilesimos(), qint64(12346));
    }

    void redondear_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("esperado");
        // Redondear breaks ties toward plus infinity: 2.125 gives 2.13, but -2.125 gives -2.12 and
        // -2.5 gives -2.
        QTest::newRow("2.125") << 2.125 << 2 << 2.13;
        QTest::newRow("-2.125 hacia mas infinito") << -2.125 << 2 << -2.12;
        QTest::newRow("-2.5 a entero") << -2.5 << 0 << -2.0;
        // Stored slightly below the half: the double arithmetic rounds down.
        QTest::newRow("1.005") << 1.005 << 2 << 1.00;
        QTest::newRow("4.015") << 4.015 << 2 << 4.01;
        QTest::newRow("entero") << 7.0 << 2 << 7.0;
        QTest::newRow("2.126 sube") << 2.126 << 2 << 2.13;
        QTest::newRow("-2.126 baja") << -2.126 << 2 << -2.13;
        QTest::newRow("-2.124 sube") << -2.124 << 2 << -2.12;
    }
    void redondear() {
        QFETCH(double, valor);
        QFETCH(int, decimales);
        QFETCH(double, esperado);
        QCOMPARE(Redondear(valor, decimales), esperado);
    }

    void sumasExactas() {
        // Ten thousand amounts of 0.10 add to exactly 1000, where doubles drift.
        Money total;
        double enDouble = 0;
        const Money diezCentavos = Money::desdeTexto(QStringLiteral("0.10")).value();
        for (int i = 0; i < 10000; ++i) {
            total += diezCentavos;
            enDouble += 0.1;
        }
        QCOMPARE(total, Money::desdeEntero(1000));
        // Confirms that the double sum really drifted, which is what the exact Money total is
        // checked against.
        QVERIFY(enDouble != 1000.0);
    }

    void mostrar_data() {
        QTest::addColumn<qint64>("diezmilesimos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cero") << qint64(0) << QStringLiteral("0,00");
        // Two decimals, with a period between thousands and a comma before decimals: 12345678900
        // ten-thousandths is 1234567.89.
        QTest::newRow("miles") << qint64(12345678900) << QStringLiteral("1.234.567,89");
        QTest::newRow("mitad lejos de cero") << qint64(-12345) << QStringLiteral("-1,23");
        // Display rounds to two decimals: 1.2355 shows as 1,24.
        QTest::newRow("redondea") << qint64(12355) << QStringLiteral("1,24");
    }
    void mostrar() {
        QFETCH(qint64, diezmilesimos);
        QFETCH(QString, texto);
        QCOMPARE(Money::desdeDiezmilesimos(diezmilesimos).mostrar(), texto);
    }

    void desdeTexto() {
        // This text takes a period before up to four decimals. A fifth decimal, letters or an
        // empty text give no value.
        QCOMPARE(Money::desdeTexto(QStringLiteral("-12.3456"))->diezmilesimos(), qint64(-123456));
        QCOMPARE(Money::desdeTexto(QStringLiteral("7"))->diezmilesimos(), qint64(70000));
        QVERIFY(!Money::desdeTexto(QStringLiteral("1.23456")));
        QVERIFY(!Money::desdeTexto(QStringLiteral("abc")));
        QVERIFY(!Money::desdeTexto(QStringLiteral("")));
    }

    // A result the count cannot hold is an error with a message for the user, never a
    // wrapped amount.
    void fueraDeRango_data() {
        QTest::addColumn<Operacion>("operacion");
        // One past the largest count.
        QTest::newRow("suma") << Operacion([] { return diez(kMayor) + diez(1); });
        QTest::newRow("suma de negativos") << Operacion([] { return diez(kMenor + 1) + diez(-2); });
        QTest::newRow("resta") << Operacion([] { return diez(kMenor + 1) - diez(2); });
        QTest::newRow("acumulada") << Operacion([] {
            Money m = diez(kMayor - 5);
            m += diez(6);
            return m;
        });
        QTest::newRow("acumulada restando") << Operacion([] {
            Money m = diez(kMenor + 5);
            m -= diez(6);
            return m;
        });
        // The smallest count has no positive counterpart, so its negation cannot fit.
        QTest::newRow("signo del menor") << Operacion([] { return -diez(kMenor); });
        QTest::newRow("producto") << Operacion([] { return Money::maximo() * 100000; });
        // kMayor / 1000 whole units need 10000 times as many ten-thousandths, far past kMayor.
        QTest::newRow("desde entero")
            << Operacion([] { return Money::desdeEntero(kMayor / 1000); });
        // 1e15 units is 1e19 ten-thousandths, more than kMayor, which is about 9.22e18.
        QTest::newRow("desde double grande") << Operacion([] { return Money::desdeDouble(1e15); });
        QTest::newRow("desde double negativo")
            << Operacion([] { return Money::desdeDouble(-1e15); });
        QTest::newRow("desde NaN") << Operacion([] { return Money::desdeDouble(qQNaN()); });
        QTest::newRow("desde infinito") << Operacion([] { return Money::desdeDouble(qInf()); });
        // 922337203685477.5807 rounded away from zero to whole units is 922337203685478, which is
        // past the limit.
        QTest::newRow("redondeo que pasa el límite")
            << Operacion([] { return diez(kMayor).redondeadoLejosDeCero(0); });
        // Each amount is 999999999999990000 ten-thousandths and fits alone. Twelve of them make
        // about 1.2e19, past kMayor.
        QTest::newRow("suma de doce que pasa el límite") << Operacion([] {
            std::array<Money, 12> doce;
            doce.fill(Money::desdeEntero(99999999999999LL));
            return Money::suma(doce);
        });
        QTest::newRow("Cur_NVL de un double enorme")
            << Operacion([] { return DarGeneric(1e300).Cur_NVL(2); });
    }
    void fueraDeRango() {
        QFETCH(Operacion, operacion);
        try {
            const Money m = operacion();
            // Reached only if the operation returned, and the message shows what it gave.
            QFAIL(qPrintable(QStringLiteral("no error, gave ") + m.aTexto()));
        } catch (const ErrorImporte& e) {
            QVERIFY(e.descripcion().startsWith(QStringLiteral("El cálculo da un importe")));
        }
    }

    // Up to the limits every operation is exact.
    void enElLimite() {
        QCOMPARE((diez(kMayor - 1) + diez(1)).diezmilesimos(), kMayor);
        QCOMPARE((diez(kMenor + 1) - diez(0)).diezmilesimos(), kMenor + 1);
        // kMayor - 4999 is 922337203685477.0808 in units. It rounds to 922337203685477, which is
        // kMayor - 5807 ten-thousandths, without overflow.
        QCOMPARE(diez(kMayor - 4999).redondeadoLejosDeCero(0).diezmilesimos(), kMayor - 5807);
        // The smallest count still turns into its text, though its sign cannot be changed.
        QCOMPARE(diez(kMenor).aTexto(), QStringLiteral("-922337203685477.5808"));
        std::array<Money, 12> doce;
        doce.fill(Money::maximo());
        // Money::maximo shows as 9.999.999.999.999,99, and twelve of it make 119999999999999.88,
        // which still fits. Both suma and the product must give it.
        QCOMPARE(Money::suma(doce), Money::desdeTexto(QStringLiteral("119999999999999.88")));
        QCOMPARE(Money::maximo() * 12, Money::suma(doce));
        QCOMPARE(Money::maximo().mostrar(), QStringLiteral("9.999.999.999.999,99"));
        QCOMPARE(Money::desdeTexto(QStringLiteral("922337203685477.5807"))->diezmilesimos(),
                 kMayor);
        // Text one ten-thousandth past kMayor is refused, as is a whole number whose
        // ten-thousandths cannot fit.
        QVERIFY(!Money::desdeTexto(QStringLiteral("922337203685477.5808")));
        QVERIFY(!Money::desdeTexto(QStringLiteral("9223372036854769")));
        QCOMPARE(Money::desdeTexto(QStringLiteral("-922337203685477.5807"))->diezmilesimos(),
                 kMenor + 1);
    }

    // What a N15.2 field holds once rounded to two decimals.
    void enRango_data() {
        QTest::addColumn<qint64>("diezmilesimos");
        QTest::addColumn<bool>("enRango");
        // 99999999999999900 ten-thousandths is 9999999999999.99, the largest value with 13 whole
        // digits and 2 decimals.
        QTest::newRow("el máximo") << qint64(99999999999999900) << true;
        // .9949 rounds down to .99 and stays at the maximum. .9950 rounds up to 10000000000000.00,
        // one whole digit too many.
        QTest::newRow("redondea al máximo") << qint64(99999999999999949) << true;
        QTest::newRow("redondea más allá") << qint64(99999999999999950) << false;
        QTest::newRow("un centavo más") << qint64(100000000000000000) << false;
        // The minimum mirrors the maximum: the negative tie also rounds away from zero and falls
        // outside.
        QTest::newRow("el mínimo") << qint64(-99999999999999949) << true;
        QTest::newRow("bajo el mínimo") << qint64(-99999999999999950) << false;
        QTest::newRow("cero") << qint64(0) << true;
    }
    void enRango() {
        QFETCH(qint64, diezmilesimos);
        QFETCH(bool, enRango);
        QCOMPARE(diez(diezmilesimos).enRango(), enRango);
    }

    void almacen() {
        // A stored null gives no amount from desdeAlmacenOpcional and zero from desdeAlmacen. A
        // stored integer is taken as ten-thousandths, so 15000 is 1.5.
        QVERIFY(!Money::desdeAlmacenOpcional(QVariant()).has_value());
        QCOMPARE(Money::desdeAlmacen(QVariant()), Money());
        QCOMPARE(Money::desdeAlmacen(QVariant(qint64(15000))), Money::desdeDiezmilesimos(15000));
    }
};

QTEST_GUILESS_MAIN(TstMoney)
#include "tst_money.moc"
