#include "controls/screens/CajasNumero.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// A window with the boxes of an account (7 and 2 digits) and another field to leave to.
class Ventana : public QWidget {
  public:
    Ventana() : cajas(new CajasNumero({7, 2})), otra(new QLineEdit()) {
        auto* capa = new QVBoxLayout(this);
        capa->addWidget(cajas);
        capa->addWidget(otra);
    }
    CajasNumero* cajas;
    QLineEdit* otra;
};

class TstCajasNumero : public QObject {
    Q_OBJECT
    std::unique_ptr<Ventana> v_;

    QLineEdit* caja(int i) const { return v_->cajas->caja(i); }

  private slots:
    void init() {
        v_ = std::make_unique<Ventana>();
        v_->show();
        v_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v_.get()));
    }
    void cleanup() { v_.reset(); }

    // Digits typed in one go fill the first box and go on in the next; other keys are
    // refused.
    void escrituraSeguida() {
        caja(0)->setFocus();
        QTest::keyClicks(caja(0), QStringLiteral("30a0-0001 07"));
        QCOMPARE(caja(0)->text(), QStringLiteral("3000001"));
        QCOMPARE(caja(1)->text(), QStringLiteral("07"));
        QCOMPARE(v_->cajas->texto(), QStringLiteral("300000107"));
        QVERIFY(caja(1)->hasFocus());
        // A last full box keeps what it has.
        QTest::keyClick(caja(1), Qt::Key_5);
        QCOMPARE(caja(1)->text(), QStringLiteral("07"));
    }

    void flechasYRetroceso() {
        v_->cajas->setTexto(QStringLiteral("300000107"));
        caja(0)->setFocus();
        QCOMPARE(caja(0)->cursorPosition(), 7);
        QTest::keyClick(caja(0), Qt::Key_Right);
        QVERIFY(caja(1)->hasFocus());
        QCOMPARE(caja(1)->cursorPosition(), 2);
        QTest::keyClick(caja(1), Qt::Key_Left);
        QTest::keyClick(caja(1), Qt::Key_Left);
        QVERIFY(caja(1)->hasFocus());
        QTest::keyClick(caja(1), Qt::Key_Left);
        QVERIFY(caja(0)->hasFocus());
        caja(1)->setFocus();
        caja(1)->setCursorPosition(0);
        QTest::keyClick(caja(1), Qt::Key_Backspace);
        QVERIFY(caja(0)->hasFocus());
        QCOMPARE(v_->cajas->texto(), QStringLiteral("300000107"));
        // Right in the middle of a box, or at the end of one not full, stays in it.
        caja(0)->setText(QStringLiteral("30"));
        caja(0)->setCursorPosition(2);
        QTest::keyClick(caja(0), Qt::Key_Right);
        QVERIFY(caja(0)->hasFocus());
    }

    void completaAlSalir_data() {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("queda");
        QTest::newRow("control de un dígito") << 1 << "7"
                                              << "07";
        QTest::newRow("cuenta corta") << 0 << "123"
                                      << "0000123";
        QTest::newRow("vacía") << 0 << ""
                               << "0000000";
        QTest::newRow("completa") << 1 << "15"
                                  << "15";
    }
    void completaAlSalir() {
        QFETCH(int, indice);
        QFETCH(QString, escrito);
        QFETCH(QString, queda);
        caja(indice)->setFocus();
        QTest::keyClicks(caja(indice), escrito);
        v_->otra->setFocus();
        QCOMPARE(caja(indice)->text(), queda);
    }

    // Leaving a box because the boxes were disabled (the screen left editing) fills nothing.
    void deshabilitadaNoCompleta() {
        caja(1)->setFocus();
        v_->cajas->setEnabled(false);
        QVERIFY(!caja(1)->hasFocus());
        QCOMPARE(caja(1)->text(), QString());
    }

    void textoPartido() {
        v_->cajas->setTexto(QStringLiteral("3999999"));
        QCOMPARE(caja(0)->text(), QStringLiteral("3999999"));
        QCOMPARE(caja(1)->text(), QString());
        v_->cajas->Limpiar();
        QCOMPARE(v_->cajas->texto(), QString());
    }
};

QTEST_MAIN(TstCajasNumero)
#include "tst_cajasnumero.moc"
