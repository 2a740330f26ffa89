#include "base/valores/Ayudantes.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "base/valores/a_c_generic.h"

#include <QtTest>

class TstMoney : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }

    void desdeDouble_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<qint64>("diezmilesimos");
        QTest::newRow("exacto") << 12.5 << qint64(125000);
        QTest::newRow("mitad a par abajo") << 0.00025 << qint64(2);
        QTest::newRow("mitad a par arriba") << 0.00035 << qint64(4);
        QTest::newRow("negativo mitad") << -0.00025 << qint64(-2);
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
        QTest::newRow("2.125 a 2") << QVariant(2.125) << 2 << qint64(21300);
        QTest::newRow("-2.125 a 2 lejos de cero") << QVariant(-2.125) << 2 << qint64(-21300);
        QTest::newRow("1.005 escrito") << QVariant(1.005) << 2 << qint64(10100);
        QTest::newRow("texto con coma")
            << QVariant(QStringLiteral("12,345")) << 2 << qint64(123500);
        QTest::newRow("nulo") << QVariant() << 2 << qint64(0);
        QTest::newRow("importe exacto")
            << QVariant::fromValue(Money::desdeDiezmilesimos(-12345)) << 2 << qint64(-12300);
        QTest::newRow("cero decimales") << QVariant(2.5) << 0 << qint64(30000);
        QTest::newRow("texto bajo la mitad")
            << QVariant(QStringLiteral("12,344")) << 2 << qint64(123400);
        QTest::newRow("texto negativo sobre la mitad")
            << QVariant(QStringLiteral("-12,346")) << 2 << qint64(-123500);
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
        int decimales = 7;
        const Money m = DarGeneric(1.234567).Cur_NVL(decimales);
        QCOMPARE(decimales, 4);
        QCOMPARE(m.diezmilesimos(), qint64(12346));
    }

    void redondear_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("esperado");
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
        QVERIFY(enDouble != 1000.0);
    }

    void mostrar_data() {
        QTest::addColumn<qint64>("diezmilesimos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cero") << qint64(0) << QStringLiteral("0,00");
        QTest::newRow("miles") << qint64(12345678900) << QStringLiteral("1.234.567,89");
        QTest::newRow("mitad lejos de cero") << qint64(-12345) << QStringLiteral("-1,23");
        QTest::newRow("redondea") << qint64(12355) << QStringLiteral("1,24");
    }
    void mostrar() {
        QFETCH(qint64, diezmilesimos);
        QFETCH(QString, texto);
        QCOMPARE(Money::desdeDiezmilesimos(diezmilesimos).mostrar(), texto);
    }

    void desdeTexto() {
        QCOMPARE(Money::desdeTexto(QStringLiteral("-12.3456"))->diezmilesimos(), qint64(-123456));
        QCOMPARE(Money::desdeTexto(QStringLiteral("7"))->diezmilesimos(), qint64(70000));
        QVERIFY(!Money::desdeTexto(QStringLiteral("1.23456")));
        QVERIFY(!Money::desdeTexto(QStringLiteral("abc")));
        QVERIFY(!Money::desdeTexto(QStringLiteral("")));
    }

    void almacen() {
        QVERIFY(!Money::desdeAlmacenOpcional(QVariant()).has_value());
        QCOMPARE(Money::desdeAlmacen(QVariant()), Money());
        QCOMPARE(Money::desdeAlmacen(QVariant(qint64(15000))), Money::desdeDiezmilesimos(15000));
    }
};

QTEST_GUILESS_MAIN(TstMoney)
#include "tst_money.moc"
