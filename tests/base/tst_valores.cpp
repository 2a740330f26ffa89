/*
 * Exercises the value helpers with Qt Test: generic value conversions (numbers, dates, periods,
 * text), fixed-width field formatting, the tax account and check-digit routines, amounts written
 * without a decimal separator, and path helpers. Data-driven cases pair a `_data` method that adds
 * named rows with a test method that fetches them by column name and compares the result of one
 * call. initTestCase installs the conventions once before any test runs. The expected texts use
 * comma decimals, dot thousands grouping and day/month/year display.
 */
#include "base/valores/Cifras.h"
#include "base/valores/ClsInterface.h"
#include "base/valores/Convenciones.h"
#include "base/valores/a_c_file.h"
#include "base/valores/a_c_generic.h"

#include <QtTest>

class TstValores : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }

    // Null, empty, non-numeric and date inputs all read as 0. "1.500,33" shows that dots group
    // thousands and the comma is the decimal mark. "1.50" is rejected as badly grouped instead of
    // being read as 1.5.
    void numNvl_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<double>("numero");
        QTest::newRow("nulo") << QVariant() << 0.0;
        QTest::newRow("vacio") << QVariant(QString()) << 0.0;
        QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << 0.0;
        QTest::newRow("12,5") << QVariant(QStringLiteral("12,5")) << 12.5;
        QTest::newRow("1.500,33") << QVariant(QStringLiteral("1.500,33")) << 1500.33;
        QTest::newRow("agrupado mal") << QVariant(QStringLiteral("1.50")) << 0.0;
        QTest::newRow("entero") << QVariant(42) << 42.0;
        QTest::newRow("fecha") << QVariant(QDate(2010, 1, 1)) << 0.0;
    }
    void numNvl() {
        QFETCH(QVariant, valor);
        QFETCH(double, numero);
        QCOMPARE(DarGeneric(valor).Num_NVL(), numero);
    }

    // A yyyymm integer gives the last day of that month: 201002 is 28 February and 201202 the
    // leap-year 29th. Month 00, as in 201000, falls on 31 December. Zero yields 30 December 1899.
    // A stored "yyyy-MM-dd" text is parsed before its month end is taken.
    void fechas_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QDate>("ultimoDia");
        QTest::newRow("201002") << QVariant(201002) << QDate(2010, 2, 28);
        QTest::newRow("201000") << QVariant(201000) << QDate(2010, 12, 31);
        QTest::newRow("bisiesto") << QVariant(201202) << QDate(2012, 2, 29);
        QTest::newRow("cero") << QVariant(0) << QDate(1899, 12, 30);
        QTest::newRow("fecha") << QVariant(QDate(2010, 3, 31)) << QDate(2010, 3, 31);
        QTest::newRow("fecha guardada")
            << QVariant(QStringLiteral("2010-03-05")) << QDate(2010, 3, 31);
    }
    void fechas() {
        QFETCH(QVariant, valor);
        QFETCH(QDate, ultimoDia);
        QCOMPARE(DarGeneric(valor).Fch_UltimoDia(), ultimoDia);
    }

    // 30 December 1899 and a null both display as an empty string, and an unparsable text becomes
    // that same date. Years under 1000 are zero-padded to four digits. 1234567.125 rounds half up
    // to ",13".
    void mostrarFechasYNumeros() {
        QCOMPARE(DarGeneric(QStringLiteral("2010-03-05")).Str_FechaMostrar(),
                 QStringLiteral("05/03/2010"));
        QCOMPARE(DarGeneric(QDate(1899, 12, 30)).Str_FechaMostrar(), QString());
        QCOMPARE(DarGeneric(QVariant()).Str_FechaMostrar(), QString());
        QCOMPARE(DarGeneric(QStringLiteral("xx")).Fch_Fecha(), QDate(1899, 12, 30));
        QCOMPARE(DarGeneric(QDate(2010, 3, 5)).Periodo_Fch(), 201003L);
        QCOMPARE(Convenciones::mostrarFecha(QDate(987, 11, 30)), QStringLiteral("30/11/0987"));
        QCOMPARE(Convenciones::mostrarFecha(QDate()), QString());
        QCOMPARE(Convenciones::fechaAlmacen(QDate(2026, 1, 9)), QStringLiteral("2026-01-09"));
        QCOMPARE(DarGeneric(1234567.125).Str_NumMostrar(), QStringLiteral("1.234.567,13"));
        QCOMPARE(DarGeneric(QVariant()).Str_NumMostrar(), QStringLiteral("0,00"));
    }

    // Replacement is a single pass, so replacing "a" with "aa" in "aa" gives "aaaa" instead of
    // looping. Str_Parse drops only a trailing empty field, keeps an empty middle one and gives no
    // items for an empty string.
    void textos() {
        QCOMPARE(
            DarGeneric(QStringLiteral("aa")).Str_Replace(QStringLiteral("a"), QStringLiteral("aa")),
            QStringLiteral("aaaa"));
        QCOMPARE(DarGeneric(QStringLiteral("O'Brien 'x'"))
                     .Str_Replace(QStringLiteral("'"), QStringLiteral("''")),
                 QStringLiteral("O''Brien ''x''"));
        QCOMPARE(DarGeneric(QStringLiteral("a,b,")).Str_Parse(QStringLiteral(",")),
                 QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(DarGeneric(QStringLiteral("a,,b")).Str_Parse(QStringLiteral(",")),
                 QStringList({QStringLiteral("a"), QString(), QStringLiteral("b")}));
        QCOMPARE(DarGeneric(QStringLiteral("abc")).Str_Parse(QStringLiteral(",")),
                 QStringList({QStringLiteral("abc")}));
        QVERIFY(DarGeneric(QString()).Str_Parse(QStringLiteral(",")).isEmpty());
        // Quotes, tabs and line breaks are removed outright.
        QCOMPARE(DarGeneric(QStringLiteral("D'Angelo\tSA\n")).Str_SinÑuflos(),
                 QStringLiteral("DAngeloSA"));
        QCOMPARE(DarGeneric(QVariant()).Str_NVL(), QString());
        // CadTxt turns the tab and U+0085 into single spaces instead of removing them.
        QCOMPARE(DarInterface(QStringLiteral("a\tb") + QChar(0x85) + QStringLiteral("c")).CadTxt(),
                 QStringLiteral("a b c"));
    }

    // Each row gives the width, the decimals, whether a sign digit is used and a forcing mode. A
    // signed number uses its first position for the sign: -12.5 with 2 decimals is 1250, padded to
    // the remaining 5 places as 01250 and prefixed with 1, while positive and zero values get 0.
    // Text is upper-cased, space-padded and cut to the width. A date is written yyyyMMdd even in a
    // width of 10, and 30 December 1899 as zeros. In these rows forzar 1 gives digits, 2 a date
    // and 3 text.
    void fi_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<bool>("signado");
        QTest::addColumn<int>("forzar");
        QTest::addColumn<QString>("texto");
        QTest::newRow("negativo signado")
            << QVariant(-12.5) << 6 << 2 << true << 0 << QStringLiteral("101250");
        QTest::newRow("cero signado")
            << QVariant(0) << 6 << 2 << true << 0 << QStringLiteral("000000");
        QTest::newRow("positivo signado")
            << QVariant(12.5) << 6 << 2 << true << 0 << QStringLiteral("001250");
        QTest::newRow("texto") << QVariant(QStringLiteral("abc")) << 5 << 0 << false << 0
                               << QStringLiteral("ABC  ");
        QTest::newRow("texto cortado")
            << QVariant(QStringLiteral("abcdef")) << 3 << 0 << false << 0 << QStringLiteral("ABC");
        QTest::newRow("fecha 1899")
            << QVariant(QDate(1899, 12, 30)) << 8 << 0 << false << 0 << QStringLiteral("00000000");
        QTest::newRow("fecha") << QVariant(QDate(2010, 3, 5)) << 10 << 0 << false << 0
                               << QStringLiteral("20100305");
        QTest::newRow("fecha guardada forzada") << QVariant(QStringLiteral("2010-03-05")) << 8 << 0
                                                << false << 2 << QStringLiteral("20100305");
        // A number wider than its field keeps its leading digits: 123456 in 4 places is 1234.
        QTest::newRow("numero ancho pierde digitos finales")
            << QVariant(123456) << 4 << 0 << false << 0 << QStringLiteral("1234");
        QTest::newRow("texto forzado a numero")
            << QVariant(QStringLiteral("abc")) << 3 << 0 << false << 1 << QStringLiteral("000");
        QTest::newRow("nulo forzado a texto")
            << QVariant() << 2 << 0 << false << 3 << QStringLiteral("  ");
        // -0.295 as Money rounds to 0.30, so 30 fills the four places after the sign digit as
        // 0030. The double 0.29 must still give 29 hundredths, not 28.
        QTest::newRow("importe exacto")
            << QVariant::fromValue(Money::desdeTexto(QStringLiteral("-0.295")).value()) << 5 << 2
            << true << 0 << QStringLiteral("10030");
        QTest::newRow("redondeo 0.29")
            << QVariant(0.29) << 3 << 2 << false << 0 << QStringLiteral("029");
    }
    void fi() {
        QFETCH(QVariant, valor);
        QFETCH(int, ancho);
        QFETCH(int, decimales);
        QFETCH(bool, signado);
        QFETCH(int, forzar);
        QFETCH(QString, texto);
        QCOMPARE(DarInterface(valor).FI(ancho, decimales, signado, forzar), texto);
    }

    // Each message comes back as text, and an empty string means valid. Wrong length and non-digit
    // characters (a quote counts as one) have their own messages, as does the 3.000.000 to
    // 4.000.000 range. A wrong check digit gives the generic invalid text, and "400000001" passes
    // near the top of the range.
    void cuentaContributiva_data() {
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("mensaje");
        const QString invalido = QStringLiteral("Número de Cuenta Contributiva inválido.");
        QTest::newRow("corta") << QStringLiteral("12345678")
                               << QStringLiteral("Longitud diferente a 9 caracteres.");
        QTest::newRow("letras") << QStringLiteral("30000000A")
                                << QStringLiteral("Debe ingresar únicamente números.");
        QTest::newRow("comilla") << QStringLiteral("3000000'9")
                                 << QStringLiteral("Debe ingresar únicamente números.");
        QTest::newRow("cero") << QStringLiteral("000000011") << invalido;
        QTest::newRow("valida") << QStringLiteral("300000009") << QString();
        QTest::newRow("digito malo") << QStringLiteral("300000001") << invalido;
        QTest::newRow("bajo rango") << QStringLiteral("299999990")
                                    << QStringLiteral(
                                           "El Número de Cuenta Contributiva debe ser mayor a "
                                           "3.000.000 y menor a 4.000.000.");
        QTest::newRow("tope") << QStringLiteral("400000001") << QString();
        // S = 33, a multiple of 11: the check is 11.
        QTest::newRow("control 11") << QStringLiteral("300001311") << QString();
        // When the check is 11 the account must end in the two digits 11, so writing 00 there is
        // invalid.
        QTest::newRow("control 11 escrito 00") << QStringLiteral("300001300") << invalido;
    }
    void cuentaContributiva() {
        QFETCH(QString, cuenta);
        QFETCH(QString, mensaje);
        QCOMPARE(ValidarCuentaContributiva(cuenta), mensaje);
    }

    // Each digit is multiplied by its weight and the sum is taken modulo 10: "123" gives
    // 1·1+2·2+3·3 = 14, digit 4. A 2 in the tenth place gives 22 and digit 2. A 3 in the twentieth
    // place is weighted 22, so 66 gives 6.
    void digitoModulo10() {
        QCOMPARE(DigitoModulo10(QStringLiteral("1")), 1);
        QCOMPARE(DigitoModulo10(QStringLiteral("123")), (1 + 4 + 9) % 10);
        // The tenth digit is weighted 11: weights 1..9 then 11.
        QCOMPARE(DigitoModulo10(QStringLiteral("0000000001")), 1);
        QCOMPARE(DigitoModulo10(QStringLiteral("0000000002")), 2);
        QCOMPARE(DigitoModulo10(QStringLiteral("00000000000000000003")), (3 * 22) % 10);
    }

    // The amount is written with the given integer and decimal digit counts, with no separator and
    // no sign. 1234.565 rounds to 1234.57 and fills 8+2 = 10 places as 0000123457. -12.5 loses its
    // sign as 001250. 123456.78 in 4 integer places keeps the last digits, 345678, whereas FI
    // keeps the leading ones. The double 2.125 rounds up to 213.
    void importeSinComa() {
        QCOMPARE(ImporteSinComa(Money::desdeTexto(QStringLiteral("1234.565")).value(), 8, 2),
                 QStringLiteral("0000123457"));
        QCOMPARE(ImporteSinComa(Money::desdeTexto(QStringLiteral("-12.5")).value(), 4, 2),
                 QStringLiteral("001250"));
        QCOMPARE(ImporteSinComa(Money::desdeTexto(QStringLiteral("123456.78")).value(), 4, 2),
                 QStringLiteral("345678"));
        QCOMPARE(ImporteSinComa(2.125, 3, 2), QStringLiteral("00213"));
    }

    // DarPath splits on either a slash or a backslash. agregarBarra trims trailing spaces and adds
    // one slash, and a second call leaves the text as it is. SacarUltimo cuts the text at the NUL
    // character.
    void rutas() {
        QCOMPARE(a_c_file::DarPath(QStringLiteral("/a/b/c.mdb")), QStringLiteral("/a/b"));
        QCOMPARE(a_c_file::DarPath(QStringLiteral("C:\\x\\y.mdb")), QStringLiteral("C:\\x"));
        QCOMPARE(a_c_file::DarNomArch(QStringLiteral("/a/b/c.mdb")), QStringLiteral("c.mdb"));
        QString carpeta = QStringLiteral("/opt/zert  ");
        agregarBarra(carpeta);
        QCOMPARE(carpeta, QStringLiteral("/opt/zert/"));
        agregarBarra(carpeta);
        QCOMPARE(carpeta, QStringLiteral("/opt/zert/"));
        QCOMPARE(SacarUltimo(QStringLiteral("abc") + QChar(0) + QStringLiteral("zz")),
                 QStringLiteral("abc"));
    }
};

// QTEST_GUILESS_MAIN builds a main without a GUI application, so these checks need no display.
QTEST_GUILESS_MAIN(TstValores)
#include "tst_valores.moc"
