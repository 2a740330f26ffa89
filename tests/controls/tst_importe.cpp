/*
 * Tests amount entry: the ucnXCurrency field and the ReglaImporte rule it applies to typed keys
 * and pasted text. The cases cover decimals, signs, grouping points, the maximum, reading and
 * writing values, the Change signal and the change of format on entering and leaving the box.
 * Refusals are recorded in mensajes_, which initTestCase installs once and init empties before
 * each test and each data row, so the counts and last texts belong to the current case. kSupera
 * and kNoEsImporte are the two refusal texts checked; a paste refusal ends with the pasted text.
 */
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "controls/ReglasImporte.h"
#include "controls/screens/ucnXCurrency.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {
// The number quoted is the default maximum: 13 integer digits and 2 decimals, matching the default
// editing length of 13 + 2 + 1 checked below.
const QString kSupera =
    QStringLiteral("El número ingresado supera el máximo permitido 9999999999999,99");
const QString kNoEsImporte =
    QStringLiteral("El texto pegado no es un importe válido para este campo: ");
}  // namespace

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
        QTest::addColumn<bool>("tecladoNumerico");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<int>("avisos");
        // Once two decimals are there, the third typed digit is refused.
        QTest::newRow("decimals stop when complete") << 2 << false << false << "1234,567"
                                                     << "1234,56" << 0;
        // The KeypadModifier marks the point as coming from the numeric keypad, and there it
        // stands for the comma.
        QTest::newRow("a keypad point becomes a comma") << 2 << false << true << "12.5"
                                                        << "12,5" << 0;
        // After the comma the keypad point is dropped and the 0 that follows is kept, giving 1,50.
        QTest::newRow("a keypad point after the comma is ignored") << 2 << false << true << "1,5.0"
                                                                   << "1,50" << 0;
        // A point from the main keyboard is never kept, so grouping typed by hand disappears.
        QTest::newRow("a point is a grouping mark, ignored") << 2 << false << false << "1.500,50"
                                                             << "1500,50" << 0;
        // Letters and grouping points are dropped, the minus is dropped because negatives are off,
        // and the third decimal is refused.
        QTest::newRow("marks and letters typed, no negatives")
            << 2 << false << false << "abc-12.345,678"
            << "12345,67" << 0;
        QTest::newRow("marks and letters typed, negatives")
            << 2 << true << false << "abc-12.345,678"
            << "-12345,67" << 0;
        // A second comma is refused, so the 2 that follows is still taken as a decimal.
        QTest::newRow("one comma only") << 2 << false << false << "1,,2"
                                        << "1,2" << 0;
        // With no decimals, both the comma and the keypad point are refused, so the digits run
        // together as 123.
        QTest::newRow("no decimals, no comma") << 0 << false << true << "12,.3"
                                               << "123" << 0;
        QTest::newRow("letters refused") << 2 << false << false << "1a2b"
                                         << "12" << 0;
        QTest::newRow("no sign without negatives") << 2 << false << false << "-5"
                                                   << "5" << 0;
        QTest::newRow("one sign with negatives") << 2 << true << false << "-5-"
                                                 << "-5" << 0;
        // The first 13 of the 16 digits pass, and each of the last three is refused with its own
        // box, giving 3.
        QTest::newRow("above the maximum") << 2 << false << false << "1234567890123456"
                                           << "1234567890123" << 3;
        // Thirteen nines and two decimals equal the maximum, which is allowed, not exceeded.
        QTest::newRow("exactly the maximum") << 2 << false << false << "9999999999999,99"
                                             << "9999999999999,99" << 0;
        // The minus does not count against the 13 digits: 13 digits pass and only the fourteenth
        // is refused, giving one box.
        QTest::newRow("a negative beyond the maximum") << 2 << true << false << "-12345678901234"
                                                       << "-1234567890123" << 1;
        // With four decimals the fifth and sixth are refused.
        QTest::newRow("four decimals") << 4 << false << false << "0,123456"
                                       << "0,1234" << 0;
    }
    void tecleo() {
        QFETCH(int, decimales);
        QFETCH(bool, negativos);
        QFETCH(bool, tecladoNumerico);
        QFETCH(QString, teclas);
        QFETCH(QString, resultado);
        QFETCH(int, avisos);
        ucnXCurrency campo;
        campo.setDecimales(decimales);
        campo.setSoportaNegativos(negativos);
        // keyClicks sends every character with the same modifier, so one flag decides whether all
        // points come from the keypad.
        QTest::keyClicks(campo.caja(), teclas,
                         tecladoNumerico ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(campo.caja()->text(), resultado);
        QCOMPARE(mensajes_.cajas.size(), avisos);
        // Only the maximum produces boxes while typing; every other refused key is dropped
        // silently.
        if (avisos > 0) {
            QCOMPARE(mensajes_.ultimo(), kSupera);
            QCOMPARE(mensajes_.cajas.last().titulo, QStringLiteral("Error:"));
        }
    }

    // A pasted text is read as written, never as a value a thousand times smaller.
    void pegado_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<bool>("negativos");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("mensaje");
        const QString nada;
        // Points in groups of three are read as thousands and removed.
        QTest::newRow("thousands separators")
            << nada << 0 << 0 << "1.500,50" << 2 << false << "1500,50" << nada;
        QTest::newRow("no separators")
            << nada << 0 << 0 << "1500,5" << 2 << false << "1500,5" << nada;
        QTest::newRow("thousands without decimals")
            << nada << 0 << 0 << "1.500" << 0 << false << "1500" << nada;
        QTest::newRow("millions, spaces around")
            << nada << 0 << 0 << " 12.345.678,9 " << 2 << false << "12345678,9" << nada;
        // A point followed by a single digit groups nothing, so the paste is refused and the 7
        // stays.
        QTest::newRow("a point that groups nothing")
            << "7" << 0 << 1 << "1.5" << 2 << false << "7" << kNoEsImporte + "1.5";
        // Groups of two digits after a point are not thousands, so the whole paste is refused.
        QTest::newRow("groups of two")
            << nada << 0 << 0 << "1.50,5" << 2 << false << nada << kNoEsImporte + "1.50,5";
        QTest::newRow("a point after the comma")
            << nada << 0 << 0 << "1,5.0" << 2 << false << nada << kNoEsImporte + "1,5.0";
        // Unlike typing, which cuts the third decimal, a paste with too many decimals is refused
        // whole.
        QTest::newRow("too many decimals")
            << nada << 0 << 0 << "12.345,678" << 2 << false << nada << kNoEsImporte + "12.345,678";
        // Letters refuse the whole paste, where typing would drop them one by one.
        QTest::newRow("letters") << nada << 0 << 0 << "abc-12.345,678" << 2 << true << nada
                                 << kNoEsImporte + "abc-12.345,678";
        QTest::newRow("negative without negatives")
            << nada << 0 << 0 << "-5" << 2 << false << nada << kNoEsImporte + "-5";
        QTest::newRow("negative with negatives")
            << nada << 0 << 0 << "-1.000" << 2 << true << "-1000" << nada;
        // Start 3 and length 2 select "34" in "12,34", and the pasted 5 takes its place.
        QTest::newRow("replaces the selection")
            << "12,34" << 3 << 2 << "5" << 2 << false << "12,5" << nada;
        // The caret is after the 1, so "3000" goes between the 1 and the 2, giving 130002.
        QTest::newRow("goes in at the caret")
            << "12" << 1 << 0 << "3.000" << 2 << false << "130002" << nada;
        // Pasting at the end of "1,5" would put a second comma in the text, so nothing changes.
        QTest::newRow("a second comma")
            << "1,5" << 3 << 0 << "2,5" << 2 << false << "1,5" << kNoEsImporte + "2,5";
        QTest::newRow("no decimals, no comma")
            << nada << 0 << 0 << "1,5" << 0 << false << nada << kNoEsImporte + "1,5";
        // Fourteen integer digits exceed the maximum, so this refusal uses kSupera rather than
        // kNoEsImporte.
        QTest::newRow("above the maximum")
            << nada << 0 << 0 << "10.000.000.000.000,00" << 2 << false << nada << kSupera;
        QTest::newRow("a negative beyond the maximum")
            << nada << 0 << 0 << "-10.000.000.000.000" << 2 << true << nada << kSupera;
    }
    void pegado() {
        QFETCH(QString, texto);
        QFETCH(int, inicio);
        QFETCH(int, largo);
        QFETCH(QString, pegado);
        QFETCH(int, decimales);
        QFETCH(bool, negativos);
        QFETCH(QString, resultado);
        QFETCH(QString, mensaje);
        ReglaImporte r;
        r.Decimales = decimales;
        r.SoportaNegativos = negativos;
        const ReglaImporte::Pegado p = r.pegar(texto, inicio, largo, pegado);
        QCOMPARE(p.mensaje, mensaje);
        // A refused paste returns the original text, so resultado is compared only in the rows
        // that expect no message.
        QCOMPARE(p.texto, mensaje.isEmpty() ? resultado : texto);
    }

    // Pasting with the keyboard goes through the same rule; the menu's Pegar is found to be
    // rerouted, and drops are not taken.
    void pegarEnElCampo() {
        ucnXCurrency campo;
        campo.setTexto(7);
        // Selecting everything lets the paste replace the 7.
        campo.caja()->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("1.500,50"));
        // Ctrl+V goes through the same rule as ReglaImporte::pegar, so the grouping points are
        // removed.
        QTest::keyClick(campo.caja(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(campo.caja()->text(), QStringLiteral("1500,50"));
        QCOMPARE(campo.Valor(), Money::desdeTexto(QStringLiteral("1500.5")));
        QVERIFY(mensajes_.cajas.isEmpty());

        campo.caja()->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
        // "1.5" is refused; the box keeps 1500,50 and the refusal names the pasted text.
        QTest::keyClick(campo.caja(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(campo.caja()->text(), QStringLiteral("1500,50"));
        QCOMPARE(mensajes_.ultimo(), kNoEsImporte + "1.5");

        std::unique_ptr<QMenu> menu(campo.caja()->createStandardContextMenu());
        // The menu is built by the line edit, so the Paste entry's label may come in either
        // language, hence the two accepted texts.
        QAction* pegar = ucnXCurrency::accionPegar(*menu);
        QVERIFY(pegar != nullptr);
        QVERIFY(pegar->text().contains(QStringLiteral("Paste")) ||
                pegar->text().contains(QStringLiteral("Pegar")));
        // Drops are switched off, so no text dragged into the box gets past the rule.
        QVERIFY(!campo.caja()->acceptDrops());
    }

    void digitoReemplazaSeleccionSinPasarDecimales() {
        ReglaImporte r;
        // "12,34" with "34" selected: a digit replaces the selection.
        QCOMPARE(r.evaluarTecla(QStringLiteral("12,34"), 3, 2, QLatin1Char('5')).tecla,
                 ReglaImporte::Tecla::Pasa);
        // With the caret after the second decimal and nothing selected, a third decimal is
        // refused.
        QCOMPARE(r.evaluarTecla(QStringLiteral("12,34"), 5, 0, QLatin1Char('5')).tecla,
                 ReglaImporte::Tecla::Rechaza);
        // Before the comma the decimals do not matter.
        QCOMPARE(r.evaluarTecla(QStringLiteral("12,34"), 0, 0, QLatin1Char('5')).tecla,
                 ReglaImporte::Tecla::Pasa);
        // A 0 after "100" would make 1000, above the new maximum of 100, so the answer is
        // SuperaMaximo rather than a plain refusal.
        r.NroMax = Money::desdeEntero(100);
        QCOMPARE(r.evaluarTecla(QStringLiteral("100"), 3, 0, QLatin1Char('0')).tecla,
                 ReglaImporte::Tecla::SuperaMaximo);
        // The editing length is the digit count of the maximum plus the decimals plus one: 3 + 2 +
        // 1 gives 6 for a maximum of 100.
        QCOMPARE(r.largoEditando(), 3 + 2 + 1);
        QCOMPARE(ReglaImporte().largoEditando(), 13 + 2 + 1);
    }

    void lecturaYEscritura() {
        ucnXCurrency campo;
        // Without SoportaNulos, an empty box reads as a zero amount rather than as no value.
        QCOMPARE(campo.Texto(), std::optional<Money>(Money()));
        campo.setSoportaNulos(true);
        QCOMPARE(campo.Texto(), std::nullopt);
        campo.setValor(Money::desdeTexto(QStringLiteral("1234567.5")));
        // Outside the box's editing state the value is shown with grouping points and two
        // decimals.
        QCOMPARE(campo.caja()->text(), QStringLiteral("1.234.567,50"));
        QCOMPARE(campo.Valor(), *Money::desdeTexto(QStringLiteral("1234567.5")));
        // Text that is not a number empties the box, and with nulls allowed it reads as no value.
        campo.setTexto(QStringLiteral("abc"));
        QVERIFY(campo.caja()->text().isEmpty());
        QCOMPARE(campo.Texto(), std::nullopt);

        // A sequence field (no decimals): the text O empties it.
        ucnXCurrency secuencia;
        secuencia.setDecimales(0);
        secuencia.setTexto(3);
        QCOMPARE(secuencia.caja()->text(), QStringLiteral("3"));
        // A field with no decimals treats the text O as empty; its value then reads as zero.
        secuencia.setTexto(QStringLiteral("O"));
        QVERIFY(secuencia.caja()->text().isEmpty());
        QCOMPARE(secuencia.Valor(), Money());

        // Above the maximum the value is refused and the box keeps what it had.
        secuencia.setNroMax(Money::desdeEntero(99));
        // 100 is above 99, so it is refused. The box stays empty from the O before, and the
        // message quotes 99 without decimals because the field has none.
        secuencia.setTexto(100);
        QVERIFY(secuencia.caja()->text().isEmpty());
        QCOMPARE(mensajes_.ultimo(),
                 QStringLiteral("El número ingresado supera el máximo permitido 99"));

        // Five decimals are not a setting; the field keeps two.
        campo.setDecimales(5);
        // A four-decimal setting is accepted, as tecleo shows, but five leave the default of two
        // in place.
        QCOMPARE(campo.Decimales(), 2);
    }

    void cambio() {
        ucnXCurrency campo;
        // The spy counts every Change emitted from here on.
        QSignalSpy cambios(&campo, &ucnXCurrency::Change);
        campo.setTexto(5);
        QCOMPARE(cambios.count(), 1);
        campo.setTexto(5);  // the same value shown again is no change
        QCOMPARE(cambios.count(), 1);
        // Clearing the box directly also raises Change.
        campo.caja()->clear();
        QCOMPARE(cambios.count(), 2);
        // Text set on the box itself counts as a change even with a trailing comma.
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
        // The window is shown and made active because focus changes, which drive the format, only
        // reach an active window.
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        // Focus starts on the other box, so the amount below is set in its shown, grouped format.
        otro->setFocus(Qt::TabFocusReason);
        campo->setTexto(1234.5);
        QCOMPARE(campo->caja()->text(), QStringLiteral("1.234,50"));
        // Entering removes the grouping and selects all, so typing replaces the old amount.
        campo->setFocus(Qt::TabFocusReason);
        QCOMPARE(campo->caja()->text(), QStringLiteral("1234,50"));
        QVERIFY(campo->caja()->hasSelectedText());
        // While editing, the length limit is the default 13 + 2 + 1; after leaving it is 30, room
        // for the grouped text.
        QCOMPARE(campo->caja()->maxLength(), 16);
        // The typed digits replace the selection; leaving adds grouping points and the two
        // decimals.
        QTest::keyClicks(campo->caja(), QStringLiteral("98765"));
        otro->setFocus(Qt::TabFocusReason);
        QCOMPARE(campo->caja()->text(), QStringLiteral("98.765,00"));
        QCOMPARE(campo->caja()->maxLength(), 30);

        // Leaving an empty box shows 0 unless empty is allowed.
        campo->setFocus(Qt::TabFocusReason);
        campo->caja()->clear();
        // An empty box left without SoportaNulos shows a zero amount with its decimals.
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
        // This text has 17 characters, one more than the 16 allowed while editing without the
        // sign.
        campo->setTexto(QStringLiteral("-9999999999999,99"));
        campo->setFocus(Qt::TabFocusReason);
        QCOMPARE(campo->caja()->text(), QStringLiteral("-9999999999999,99"));
        otro->setFocus(Qt::TabFocusReason);
        QCOMPARE(campo->caja()->text(), QStringLiteral("-9.999.999.999.999,99"));

        // A value above the maximum (pasted) is refused on leaving and keeps the focus.
        campo->setNroMax(Money::desdeEntero(10));
        campo->setFocus(Qt::TabFocusReason);
        // setText on the box skips the key rule, so 11 gets in as a paste would and only the
        // leaving check catches it.
        campo->caja()->setText(QStringLiteral("11"));
        // Clearing first means only the boxes raised by leaving are looked for.
        mensajes_.limpiar();
        otro->setFocus(Qt::TabFocusReason);
        QVERIFY(mensajes_.textos().contains(QStringLiteral("Dato incorrecto.")));
        // QTRY_VERIFY keeps polling, so the focus can come back after pending events are
        // processed.
        QTRY_VERIFY(campo->caja()->hasFocus());
    }
};

QTEST_MAIN(TstImporte)
#include "tst_importe.moc"
