#include "base/mensajes/MsgBoxGrabador.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "controls/ReglasImporte.h"
#include "controls/screens/ucnXCurrency.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {
const QString kSupera =
    QStringLiteral("El número ingresado supera el máximo permitido 99999999999999,99");
}

class TstImporte : public QObject {
    Q_OBJECT
    MsgBoxGrabador mensajes_;

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        usarMensajesControles(&mensajes_);
    }
    void init() { mensajes_.limpiar(); }

    void tecleo_data() {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<bool>("negativos");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<int>("avisos");
        QTest::newRow("decimals stop when complete") << 2 << false << "1234,567"
                                                     << "1234,56" << 0;
        QTest::newRow("a point becomes a comma") << 2 << false << "12.5"
                                                 << "12,5" << 0;
        QTest::newRow("one comma only") << 2 << false << "1,,2"
                                        << "1,2" << 0;
        QTest::newRow("no decimals, no comma") << 0 << false << "12,.3"
                                               << "123" << 0;
        QTest::newRow("letters refused") << 2 << false << "1a2b"
                                         << "12" << 0;
        QTest::newRow("no sign without negatives") << 2 << false << "-5"
                                                   << "5" << 0;
        QTest::newRow("one sign with negatives") << 2 << true << "-5-"
                                                 << "-5" << 0;
        QTest::newRow("above the maximum") << 2 << false << "1234567890123456"
                                           << "12345678901234" << 2;
        QTest::newRow("exactly the maximum") << 2 << false << "99999999999999,99"
                                             << "99999999999999,99" << 0;
        QTest::newRow("four decimals") << 4 << false << "0,123456"
                                       << "0,1234" << 0;
    }
    void tecleo() {
        QFETCH(int, decimales);
        QFETCH(bool, negativos);
        QFETCH(QString, teclas);
        QFETCH(QString, resultado);
        QFETCH(int, avisos);
        ucnXCurrency campo;
        campo.setDecimales(decimales);
        campo.setSoportaNegativos(negativos);
        QTest::keyClicks(campo.caja(), teclas);
        QCOMPARE(campo.caja()->text(), resultado);
        QCOMPARE(mensajes_.cajas.size(), avisos);
        if (avisos > 0) {
            QCOMPARE(mensajes_.ultimo(), kSupera);
            QCOMPARE(mensajes_.cajas.last().titulo, QStringLiteral("Error:"));
        }
    }

    void digitoReemplazaSeleccionSinPasarDecimales() {
        ReglaImporte r;
        // "12,34" with "34" selected: a digit replaces the selection.
        QCOMPARE(r.evaluarTecla(QStringLiteral("12,34"), 3, 2, QLatin1Char('5')).tecla,
                 ReglaImporte::Tecla::Pasa);
        QCOMPARE(r.evaluarTecla(QStringLiteral("12,34"), 5, 0, QLatin1Char('5')).tecla,
                 ReglaImporte::Tecla::Rechaza);
        // Before the comma the decimals do not matter.
        QCOMPARE(r.evaluarTecla(QStringLiteral("12,34"), 0, 0, QLatin1Char('5')).tecla,
                 ReglaImporte::Tecla::Pasa);
        r.NroMax = Money::desdeEntero(100);
        QCOMPARE(r.evaluarTecla(QStringLiteral("100"), 3, 0, QLatin1Char('0')).tecla,
                 ReglaImporte::Tecla::SuperaMaximo);
        QCOMPARE(r.largoEditando(), 3 + 2 + 1);
        QCOMPARE(ReglaImporte().largoEditando(), 14 + 2 + 1);
    }

    void lecturaYEscritura() {
        ucnXCurrency campo;
        QCOMPARE(campo.Texto(), std::optional<Money>(Money()));
        campo.setSoportaNulos(true);
        QCOMPARE(campo.Texto(), std::nullopt);
        campo.setValor(Money::desdeTexto(QStringLiteral("1234567.5")));
        QCOMPARE(campo.caja()->text(), QStringLiteral("1.234.567,50"));
        QCOMPARE(campo.Valor(), *Money::desdeTexto(QStringLiteral("1234567.5")));
        campo.setTexto(QStringLiteral("abc"));
        QVERIFY(campo.caja()->text().isEmpty());
        QCOMPARE(campo.Texto(), std::nullopt);

        // A sequence field (no decimals): the text O empties it.
        ucnXCurrency secuencia;
        secuencia.setDecimales(0);
        secuencia.setTexto(3);
        QCOMPARE(secuencia.caja()->text(), QStringLiteral("3"));
        secuencia.setTexto(QStringLiteral("O"));
        QVERIFY(secuencia.caja()->text().isEmpty());
        QCOMPARE(secuencia.Valor(), Money());

        // Above the maximum the value is refused and the box keeps what it had.
        secuencia.setNroMax(Money::desdeEntero(99));
        secuencia.setTexto(100);
        QVERIFY(secuencia.caja()->text().isEmpty());
        QCOMPARE(mensajes_.ultimo(),
                 QStringLiteral("El número ingresado supera el máximo permitido 99"));

        // Five decimals are not a setting; the field keeps two.
        campo.setDecimales(5);
        QCOMPARE(campo.Decimales(), 2);
    }

    void cambio() {
        ucnXCurrency campo;
        QSignalSpy cambios(&campo, &ucnXCurrency::Change);
        campo.setTexto(5);
        QCOMPARE(cambios.count(), 1);
        campo.setTexto(5);  // the same value shown again is no change
        QCOMPARE(cambios.count(), 1);
        campo.caja()->clear();
        QCOMPARE(cambios.count(), 2);
        campo.caja()->setText(QStringLiteral("7,"));
        QCOMPARE(cambios.count(), 3);
        // A negative value without negatives allowed goes back to the last one.
        campo.setTexto(-8);
        QCOMPARE(campo.caja()->text(), QStringLiteral("7,"));
        QCOMPARE(campo.Valor(), Money::desdeEntero(7));
    }

    void focoAgrupaYDesagrupa() {
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* campo = new ucnXCurrency(&ventana);
        auto* otro = new QLineEdit(&ventana);
        capa->addWidget(campo);
        capa->addWidget(otro);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        otro->setFocus(Qt::TabFocusReason);
        campo->setTexto(1234.5);
        QCOMPARE(campo->caja()->text(), QStringLiteral("1.234,50"));
        campo->setFocus(Qt::TabFocusReason);
        QCOMPARE(campo->caja()->text(), QStringLiteral("1234,50"));
        QVERIFY(campo->caja()->hasSelectedText());
        QCOMPARE(campo->caja()->maxLength(), 17);
        QTest::keyClicks(campo->caja(), QStringLiteral("98765"));
        otro->setFocus(Qt::TabFocusReason);
        QCOMPARE(campo->caja()->text(), QStringLiteral("98.765,00"));
        QCOMPARE(campo->caja()->maxLength(), 30);

        // Leaving an empty box shows 0 unless empty is allowed.
        campo->setFocus(Qt::TabFocusReason);
        campo->caja()->clear();
        otro->setFocus(Qt::TabFocusReason);
        QCOMPARE(campo->caja()->text(), QStringLiteral("0,00"));
        campo->setSoportaNulos(true);
        campo->setFocus(Qt::TabFocusReason);
        campo->caja()->clear();
        otro->setFocus(Qt::TabFocusReason);
        QVERIFY(campo->caja()->text().isEmpty());
        QVERIFY(mensajes_.cajas.isEmpty());

        // Entering the box never cuts a negative amount of the largest size.
        campo->setSoportaNegativos(true);
        campo->setSoportaNulos(false);
        campo->setTexto(QStringLiteral("-99999999999999,99"));
        campo->setFocus(Qt::TabFocusReason);
        QCOMPARE(campo->caja()->text(), QStringLiteral("-99999999999999,99"));
        otro->setFocus(Qt::TabFocusReason);
        QCOMPARE(campo->caja()->text(), QStringLiteral("-99.999.999.999.999,99"));

        // A value above the maximum (pasted) is refused on leaving and keeps the focus.
        campo->setNroMax(Money::desdeEntero(10));
        campo->setFocus(Qt::TabFocusReason);
        campo->caja()->setText(QStringLiteral("11"));
        mensajes_.limpiar();
        otro->setFocus(Qt::TabFocusReason);
        QVERIFY(mensajes_.textos().contains(QStringLiteral("Dato incorrecto.")));
        QTRY_VERIFY(campo->caja()->hasFocus());
    }
};

QTEST_MAIN(TstImporte)
#include "tst_importe.moc"
