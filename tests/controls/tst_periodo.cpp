/*
 * Tests the period rules and the two-combo period field: the messages each rule returns, the
 * zero-padded text each accepted value is normalized to, how the field joins and splits its text
 * in four layouts, the size and bounds of its lists, and what typing and leaving the field do to
 * focus. One recording message box is installed for the whole case and emptied before each test
 * function. Every check on messages therefore sees only what that function raised, read back
 * through textos(), ultimo() and cajas.
 */
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "controls/ReglasPeriodo.h"
#include "controls/screens/TextPF.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The exact out-of-range year text, blank line included, shared by the validation rows and the
// typing test; the two rows just outside 1950–2999 must produce it verbatim.
const QString kRango = QStringLiteral("Año no permitido\n\nAño máximo : 2999\nAño mínimo : 1950");
}

// The recorder is a member, so the pointer handed to usarMensajesControles stays valid for as long
// as the test object runs every slot.
class TstPeriodo : public QObject {
    Q_OBJECT
    MsgBoxGrabador mensajes_;

  private slots:
    // Runs once before any test function, so every control built later reports its boxes to the
    // recorder instead of showing them.
    void initTestCase() {
        Convenciones::instalar();
        usarMensajesControles(&mensajes_);
    }
    // Without this, exact list comparisons and counts such as cajas.size() would include boxes
    // left over from earlier functions.
    void init() { mensajes_.limpiar(); }

    // Each row gives the text fed to one rule, the message it must return (empty means accepted)
    // and the normalized text it must write back (empty when rejected or blank). A month "3"
    // becomes "03". "00" is refused here because these rows call validarMes with the 00 allowance
    // off.
    void revisarCaja_data() {
        QTest::addColumn<bool>("esMes");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("normal");
        QTest::newRow("month 3") << true << "3"
                                 << ""
                                 << "03";
        QTest::newRow("month 12") << true << "12"
                                  << ""
                                  << "12";
        QTest::newRow("month 13") << true << "13"
                                  << "Mes inválido: 13"
                                  << "";
        QTest::newRow("month 00 without 00") << true << "00"
                                             << "Mes inválido: 00"
                                             << "";
        QTest::newRow("month -1") << true << "-1"
                                  << "Mes inválido: -1"
                                  << "";
        // A blank month returns no message and no result, so blank counts as not entered rather
        // than invalid.
        QTest::newRow("empty month") << true << ""
                                     << ""
                                     << "";
        QTest::newRow("year 2010") << false << "2010"
                                   << ""
                                   << "2010";
        QTest::newRow("year 2999, the maximum") << false << "2999"
                                                << ""
                                                << "2999";
        QTest::newRow("year 1950, the minimum") << false << "1950"
                                                << ""
                                                << "1950";
        // 1949 and 3000 lie one outside each bound handed to validarAnio, while the 1950 and 2999
        // rows show both bounds are inclusive.
        QTest::newRow("year 1949") << false << "1949" << QString(kRango) << "";
        QTest::newRow("year 3000") << false << "3000" << QString(kRango) << "";
        // Text that is not a usable year gets "Año inválido" instead of the range text; "0" lands
        // here too rather than being compared with the minimum.
        QTest::newRow("year -") << false << "-"
                                << "Año inválido: -"
                                << "";
        QTest::newRow("year 0") << false << "0"
                                << "Año inválido: 0"
                                << "";
    }
    // One table serves both rules: esMes picks validarMes with 00 refused, or validarAnio bounded
    // to 1950–2999. Either way resultado must stay empty on rejection.
    void revisarCaja() {
        QFETCH(bool, esMes);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, normal);
        QString resultado;
        const QString m = esMes ? ReglasPeriodo::validarMes(texto, false, &resultado)
                                : ReglasPeriodo::validarAnio(texto, 1950, 2999, &resultado);
        QCOMPARE(m, mensaje);
        QCOMPARE(resultado, normal);
        // Checked on every row, independent of the data: with the 00 allowance on, "0" is accepted
        // and normalized to "00", the counterpart of the "month 00 without 00" row.
        QString cero;
        QVERIFY(ReglasPeriodo::validarMes(QStringLiteral("0"), true, &cero).isEmpty());
        QCOMPARE(cero, QStringLiteral("00"));
    }

    // formato is the value given to setFormatoCampo: 0 puts year before month, 1 month before
    // year, and 2 and 3 do the same with a hyphen. In every layout an empty month leaves just the
    // four-digit year.
    void formatos_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("completo");
        QTest::addColumn<QString>("soloAnio");
        QTest::newRow("year and month") << 0 << "201003"
                                        << "2010";
        QTest::newRow("month and year") << 1 << "032010"
                                        << "2010";
        QTest::newRow("year-month") << 2 << "2010-03"
                                    << "2010";
        QTest::newRow("month-year") << 3 << "03-2010"
                                    << "2010";
    }
    // Trace for formato 2: month "3" and year "2010" read as "2010-03". Clearing the month gives
    // "2010", and setText("2010-03") splits back into "03" and "2010".
    void formatos() {
        QFETCH(int, formato);
        QFETCH(QString, completo);
        QFETCH(QString, soloAnio);
        TextPF campo;
        campo.setFormatoCampo(formato);
        campo.cajaMes()->setEditText(QStringLiteral("3"));
        campo.cajaAnio()->setEditText(QStringLiteral("2010"));
        QCOMPARE(campo.Text(), completo);
        campo.cajaMes()->setEditText(QString());
        QCOMPARE(campo.Text(), soloAnio);
        // setText must parse the same layout Text produced, so this round trip has to restore the
        // zero-padded month.
        campo.setText(completo);
        QCOMPARE(campo.cajaMes()->currentText(), QStringLiteral("03"));
        QCOMPARE(campo.cajaAnio()->currentText(), QStringLiteral("2010"));
        campo.setText(QString());
        // An empty setText leaves DataTexto null, not merely empty, which is what isNull
        // distinguishes.
        QVERIFY(campo.DataTexto().isNull());
        // A month-only field never shows a year.
        campo.setEstilo(TextPF::SoloMes);
        campo.setText(completo);
        // The full text carries a year, yet the year box stays empty, so setText drops that part
        // under this style.
        QVERIFY(campo.cajaAnio()->currentText().isEmpty());
    }

    // The month list holds twelve entries starting at "01" until 00 is allowed, which puts "00"
    // first. The year list spans the default bounds inclusively: 2999 − 1950 + 1 = 1050 entries.
    void listasYRango() {
        TextPF campo;
        QCOMPARE(campo.cajaMes()->count(), 12);
        QCOMPARE(campo.cajaMes()->itemText(0), QStringLiteral("01"));
        campo.setAceptarMes00(true);
        QCOMPARE(campo.cajaMes()->itemText(0), QStringLiteral("00"));
        QCOMPARE(campo.cajaAnio()->count(), 2999 - 1950 + 1);
        // A maximum below the current minimum is refused: AñoMax stays 2999 and a box titled "Dato
        // incorrecto" says why.
        campo.setAñoMax(1940);
        QCOMPARE(campo.AñoMax(), 2999);
        QCOMPARE(mensajes_.ultimo(), QStringLiteral("El año máximo no puede ser menor al mínimo"));
        QCOMPARE(mensajes_.cajas.last().titulo, QStringLiteral("Dato incorrecto"));
        campo.setAñoMin(2000);
        campo.setAñoMax(2010);
        // With bounds 2000 and 2010 the year list is rebuilt to 2010 − 2000 + 1 = 11 entries.
        QCOMPARE(campo.cajaAnio()->count(), 11);
    }

    // Focus moves and focus-out prompts need a shown, active window; the second line edit gives
    // focus somewhere to go when leaving the field.
    void tecleoYSalida() {
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* campo = new TextPF(&ventana);
        auto* otro = new QLineEdit(&ventana);
        capa->addWidget(campo);
        capa->addWidget(otro);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));

        // Typing a third digit or a letter into the month does nothing.
        campo->cajaMes()->setFocus(Qt::TabFocusReason);
        // The month message names 13, so the letter never got in while "1" and "3" did. The
        // rejected month is cleared and focus stays for another try.
        QTest::keyClicks(campo->cajaMes(), QStringLiteral("1x3"));
        QVERIFY(mensajes_.textos().contains(QStringLiteral("Mes inválido: 13")));
        QVERIFY(campo->cajaMes()->currentText().isEmpty());
        QVERIFY(campo->cajaMes()->hasFocus());

        // A valid month moves on to the year.
        mensajes_.limpiar();
        // "0" alone keeps focus in the month since a second digit may follow; "7" completes 07 and
        // focus moves to the year. QTRY_VERIFY polls because that move is not required to happen
        // before keyClicks returns.
        QTest::keyClicks(campo->cajaMes(), QStringLiteral("0"));
        QVERIFY(campo->cajaMes()->hasFocus());
        QTest::keyClicks(campo->cajaMes(), QStringLiteral("7"));
        QTRY_VERIFY(campo->cajaAnio()->hasFocus());
        // 1949 is one below the default minimum, so exactly the range message is raised and the
        // year box is emptied.
        QTest::keyClicks(campo->cajaAnio(), QStringLiteral("1949"));
        QCOMPARE(mensajes_.textos(), QStringList{kRango});
        QVERIFY(campo->cajaAnio()->currentText().isEmpty());

        // Leaving with a month and no year asks for the year.
        mensajes_.limpiar();
        // Leaving with a month but no year prompts for the year and pulls focus back into the year
        // box.
        otro->setFocus(Qt::TabFocusReason);
        QCOMPARE(mensajes_.textos(), QStringList{QStringLiteral("Debe ingresar el año")});
        QVERIFY(campo->cajaAnio()->hasFocus());
        // A fifth digit is not accepted, so "20104" leaves "2010".
        QTest::keyClicks(campo->cajaAnio(), QStringLiteral("20104"));
        QCOMPARE(campo->cajaAnio()->currentText(), QStringLiteral("2010"));
        otro->setFocus(Qt::TabFocusReason);
        // Leaving now raises nothing new: the one box is the earlier prompt. The joined text uses
        // the default year-then-month layout.
        QCOMPARE(mensajes_.cajas.size(), 1);
        QCOMPARE(campo->Text(), QStringLiteral("201007"));

        // A year without a month asks for the month.
        campo->cajaMes()->setFocus(Qt::TabFocusReason);
        // Clearing the month with a year present and leaving gives the mirror prompt and returns
        // focus to the month.
        campo->cajaMes()->setEditText(QString());
        otro->setFocus(Qt::TabFocusReason);
        QCOMPARE(mensajes_.ultimo(), QStringLiteral("Debe ingresar el mes"));
        QVERIFY(campo->cajaMes()->hasFocus());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstPeriodo)
#include "tst_periodo.moc"
