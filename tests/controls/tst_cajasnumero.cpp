/*
 * Tests CajasNumero, a row of digit boxes whose lengths come from a vector such as {3, 6, 1}.
 * Typing runs on into the next box when one fills, and only digits are kept. Arrows and Backspace
 * cross between boxes at their edges, and leaving a box pads it with leading zeros. A joined text
 * is split over the boxes by their lengths. Most slots show the widget through mostrar and wait
 * until it is active, because focus changes and key clicks need an active window. The paste and
 * joined-text checks run on a widget that is never shown.
 */
#include "controls/screens/CajasNumero.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The window's focused box, by number; -1 when the focus is elsewhere.
int enfocada(const CajasNumero& c) {
    for (int i = 0; i < c.cantidad(); ++i) {
        if (c.caja(i)->hasFocus()) {
            return i;
        }
    }
    return -1;
}

}  // namespace

class TstCajasNumero : public QObject {
    Q_OBJECT

    // The inscription number's three boxes, shown and ready for the keyboard.
    std::unique_ptr<CajasNumero> mostrar(const QVector<int>& largos) {
        // Returns nullptr when the window never becomes active, so the caller's QVERIFY(c) fails
        // the slot rather than sending keys to an inactive window.
        auto c = std::make_unique<CajasNumero>(largos);
        c->show();
        c->activateWindow();
        if (!QTest::qWaitForWindowActive(c.get())) {
            return nullptr;
        }
        return c;
    }

  private slots:
    // Traced with {3, 6, 1}: "0211234563" fills "021", "123456", "3". A trailing extra 4 is
    // dropped because the last box is full, and the letters, dashes, spaces, slashes and commas
    // are discarded.
    void escribirDeCorridoLlenaCadaCaja_data() {
        QTest::addColumn<QVector<int>>("largos");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QStringList>("cajas");
        QTest::newRow("inscripción")
            << QVector<int>{3, 6, 1} << "0211234563" << QStringList{"021", "123456", "3"};
        QTest::newRow("sobra un dígito")
            << QVector<int>{3, 6, 1} << "02112345634" << QStringList{"021", "123456", "3"};
        QTest::newRow("cuenta del local")
            << QVector<int>{7, 2} << "300000107" << QStringList{"3000001", "07"};
        QTest::newRow("letras y signos descartados")
            << QVector<int>{3, 6, 1} << "0a2-1 12/3456,3" << QStringList{"021", "123456", "3"};
    }
    void escribirDeCorridoLlenaCadaCaja() {
        QFETCH(QVector<int>, largos);
        QFETCH(QString, teclas);
        QFETCH(QStringList, cajas);
        auto c = mostrar(largos);
        QVERIFY(c);
        c->caja(0)->setFocus();
        QTest::keyClicks(c->caja(0), teclas);
        QStringList textos;
        for (int i = 0; i < c->cantidad(); ++i) {
            textos << c->texto(i);
        }
        QCOMPARE(textos, cajas);
        // Focus ends in the last box once every box is full.
        QCOMPARE(enfocada(*c), c->cantidad() - 1);
    }

    // An insert holding any non-digit is refused whole ("12ab" leaves the box empty), while an
    // all-digit insert longer than the box is cut to its length: "1234567" keeps "123456".
    void pegarSoloTomaDigitos() {
        CajasNumero c({3, 6, 1});
        c.caja(1)->insert(QStringLiteral("12ab"));
        QCOMPARE(c.texto(1), QString());
        c.caja(1)->insert(QStringLiteral("1234567"));
        QCOMPARE(c.texto(1), QStringLiteral("123456"));
    }

    // Right moves on only at the end of a full box, and Left and Backspace move back only at
    // position 0. A hidden box is skipped as a target, so Backspace at the start of box 1 stays
    // there when box 0 is hidden. Nothing moves past either end.
    void flechasYRetrocesoCruzanCajas_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("primeraOculta");
        QTest::addColumn<int>("destino");
        QTest::newRow("derecha al final de una caja llena")
            << 0 << "021" << 3 << int(Qt::Key_Right) << false << 1;
        QTest::newRow("derecha en una caja sin llenar")
            << 0 << "02" << 2 << int(Qt::Key_Right) << false << 0;
        QTest::newRow("derecha antes del final")
            << 1 << "123456" << 3 << int(Qt::Key_Right) << false << 1;
        QTest::newRow("derecha en la última") << 2 << "3" << 1 << int(Qt::Key_Right) << false << 2;
        QTest::newRow("izquierda al principio")
            << 1 << "123456" << 0 << int(Qt::Key_Left) << false << 0;
        QTest::newRow("izquierda en medio")
            << 1 << "123456" << 2 << int(Qt::Key_Left) << false << 1;
        QTest::newRow("retroceso al principio")
            << 2 << "3" << 0 << int(Qt::Key_Backspace) << false << 1;
        QTest::newRow("retroceso con la anterior oculta")
            << 1 << "123456" << 0 << int(Qt::Key_Backspace) << true << 1;
        QTest::newRow("izquierda en la primera")
            << 0 << "021" << 0 << int(Qt::Key_Left) << false << 0;
    }
    void flechasYRetrocesoCruzanCajas() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(int, posicion);
        QFETCH(int, tecla);
        QFETCH(bool, primeraOculta);
        QFETCH(int, destino);
        auto c = mostrar({3, 6, 1});
        QVERIFY(c);
        c->setTexto(0, QStringLiteral("021"));
        c->setTexto(1, QStringLiteral("123456"));
        c->setTexto(2, QStringLiteral("3"));
        // Every box is filled first, then the box under test gets the row's own text, which may
        // leave it short.
        c->setTexto(caja, texto);
        c->caja(0)->setVisible(!primeraOculta);
        c->caja(caja)->setFocus();
        c->caja(caja)->setCursorPosition(posicion);
        QTest::keyClick(c->caja(caja), Qt::Key(tecla));
        QCOMPARE(enfocada(*c), destino);
        // Crossing deletes nothing.
        if (destino != caja) {
            QCOMPARE(c->texto(caja), texto);
        }
    }

    // Tab into a box puts the cursor at the end with nothing selected: position 6 for "123456".
    void entrarPoneElCursorAlFinal() {
        auto c = mostrar({3, 6, 1});
        QVERIFY(c);
        c->setTexto(1, QStringLiteral("123456"));
        c->caja(0)->setFocus();
        QTest::keyClick(c->caja(0), Qt::Key_Tab);
        QCOMPARE(enfocada(*c), 1);
        QVERIFY(!c->caja(1)->hasSelectedText());
        QCOMPARE(c->caja(1)->cursorPosition(), 6);
    }

    // Leaving a box pads it on the left with zeros to its length: "1234" in a 6-digit box becomes
    // "001234", empty becomes all zeros, and "7" in the 2-digit box becomes "07".
    void salirRellenaConCeros_data() {
        QTest::addColumn<QVector<int>>("largos");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::newRow("número vacío") << QVector<int>{3, 6, 1} << 1 << ""
                                      << "000000";
        QTest::newRow("prefijo vacío") << QVector<int>{3, 6, 1} << 0 << ""
                                       << "000";
        QTest::newRow("verificador vacío") << QVector<int>{3, 6, 1} << 2 << ""
                                           << "0";
        QTest::newRow("número corto") << QVector<int>{3, 6, 1} << 1 << "1234"
                                      << "001234";
        QTest::newRow("completo sin cambio") << QVector<int>{3, 6, 1} << 1 << "123456"
                                             << "123456";
        QTest::newRow("verificador de la cuenta") << QVector<int>{7, 2} << 1 << "7"
                                                  << "07";
    }
    void salirRellenaConCeros() {
        QFETCH(QVector<int>, largos);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        auto c = mostrar(largos);
        QVERIFY(c);
        c->setTexto(caja, texto);
        c->caja(caja)->setFocus();
        // No padding happens while the box still has focus.
        QCOMPARE(c->texto(caja), texto);
        // Focus goes to another box (box 1 when testing box 0, box 0 otherwise) so the tested box
        // is left.
        c->caja(caja == 0 ? 1 : 0)->setFocus();
        QCOMPARE(c->texto(caja), queda);
    }

    // Leaving a box because the boxes were disabled (the screen left editing) fills nothing;
    // a digit typed into a full box does not go on into a disabled one.
    void deshabilitadaNoCompletaNiRecibe() {
        auto c = mostrar({7, 2});
        QVERIFY(c);
        c->caja(1)->setFocus();
        c->setEnabled(false);
        QVERIFY(!c->caja(1)->hasFocus());
        QCOMPARE(c->texto(1), QString());

        auto otra = mostrar({7, 2});
        QVERIFY(otra);
        otra->caja(1)->setEnabled(false);
        otra->caja(0)->setFocus();
        // Box 0 fills with "3000001"; the 7 is not carried into the disabled box 1, so the joined
        // text has only box 0 and focus stays there.
        QTest::keyClicks(otra->caja(0), QStringLiteral("30000017"));
        QCOMPARE(otra->texto(), QStringLiteral("3000001"));
        QCOMPARE(enfocada(*otra), 0);
    }

    // The joined text is split over the boxes by their lengths, a short one leaving the last
    // boxes empty; clearing empties every box.
    void textoUnido_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("cajas");
        QTest::newRow("cuenta entera") << "300000107" << QStringList{"3000001", "07"};
        QTest::newRow("sin control") << "3999999" << QStringList{"3999999", ""};
        QTest::newRow("vacía") << "" << QStringList{"", ""};
    }
    void textoUnido() {
        QFETCH(QString, texto);
        QFETCH(QStringList, cajas);
        // The checks on texto() below show the joined text with no "/" in it.
        CajasNumero c({7, 2}, QStringLiteral("/"));
        QSignalSpy cambios(&c, &CajasNumero::Change);
        c.setTexto(texto);
        QCOMPARE((QStringList{c.texto(0), c.texto(1)}), cajas);
        QCOMPARE(c.texto(), texto);
        c.Limpiar();
        QCOMPARE(c.texto(), QString());
        // Change is emitted for a non-empty text; setting and clearing an empty one emits nothing.
        QCOMPARE(cambios.isEmpty(), texto.isEmpty());
    }
};

QTEST_MAIN(TstCajasNumero)
#include "tst_cajasnumero.moc"
