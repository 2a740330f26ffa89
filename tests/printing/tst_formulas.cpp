/*
 * Tests the formula and bar-code helpers of the printing code. ClsPrint::ARFormula builds
 * name='value' entries, and LeerFormulaPasada reads them back. The bar-code functions turn digits
 * into the bar-code font's text and back, or into a symbol made of bars. LeerSeleccion parses a
 * record-selection formula into conditions. Each test makes its own BaseDePrueba and ClsPrint, so
 * no state passes from one test to the next, and parse errors are checked through the numeric code
 * that ErrorImpresion carries.
 */
#include "BaseDePrueba.h"
#include "printing/ClsPrint.h"
#include "printing/CodigoBarras.h"
#include "printing/ErrorImpresion.h"
#include "printing/Formulas.h"
#include "slips/LineaBarras.h"

#include <QtTest>

namespace {

// Runs the action and returns the code of the ErrorImpresion it throws, or 0 if nothing is thrown;
// any other exception goes on to the test framework.
int codigoDeError(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const ErrorImpresion& e) {
        return e.codigo();
    }
    return 0;
}

}  // namespace

class TstFormulas : public QObject {
    Q_OBJECT
  private slots:
    void comillasProtegidas_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("formula");
        // With replace on, each quote leaves the literal and comes back through ToText wrapped in
        // the other kind of quote, so O'Brien becomes 'O' + ToText("'") + 'Brien'.
        QTest::newRow("apostrofo") << "O'Brien" << true << "Nombre='O'+ToText(\"'\")+'Brien'";
        QTest::newRow("comilla doble") << "Av. \"9 de Julio\"" << true
                                       << "Nombre='Av. '+ToText('\"')+'9 de Julio'+ToText('\"')+''";
        // A value made only of quotes still gets empty literals around each ToText piece, and a
        // value that ends in a quote ends the formula with +''.
        QTest::newRow("las dos") << "'\"" << true << "Nombre=''+ToText(\"'\")+''+ToText('\"')+''";
        // Without replace the value goes in as it is, quote included.
        QTest::newRow("sin proteger") << "O'Brien" << false << "Nombre='O'Brien'";
        QTest::newRow("sin comillas") << "Velmora" << true << "Nombre='Velmora'";
    }
    void comillasProtegidas() {
        QFETCH(QString, valor);
        QFETCH(bool, replace);
        QFETCH(QString, formula);
        BaseDePrueba base;
        ClsPrint print(base.base(), base.mensajes());
        // value(0) gives an empty string when no entry was added, so the compare fails instead of
        // crashing.
        print.ARFormula(QStringLiteral("Nombre"), valor, replace);
        QCOMPARE(print.Formulas().value(0), formula);
        // What the template receives is the value itself.
        QCOMPARE(LeerFormulaPasada(formula).valor, valor);
    }

    // The cut comes after the quotes are protected.
    void corteA254() {
        BaseDePrueba base;
        ClsPrint print(base.base(), base.mensajes());
        // 250 x's, a quote and two y's make 253 characters, and protecting the quote takes them
        // past 254. The cut therefore falls on the protected text, not on the raw value.
        const QString largo = QString(250, QLatin1Char('x')) + QStringLiteral("'yy");
        print.ARFormula(QStringLiteral("Domicilio"), largo, true);
        // Without protection the 300 z's are simply cut to 254.
        print.ARFormula(QStringLiteral("Corto"), QString(300, QLatin1Char('z')), false);
        const QString protegido = ProtegerComillas(largo);
        QVERIFY(protegido.size() > 254);
        QCOMPARE(print.Formulas()[0],
                 QStringLiteral("Domicilio='") + protegido.left(254) + QLatin1Char('\''));
        QCOMPARE(print.Formulas()[1],
                 QStringLiteral("Corto='") + QString(254, QLatin1Char('z')) + QLatin1Char('\''));
    }

    void contador() {
        BaseDePrueba base;
        ClsPrint print(base.base(), base.mensajes());
        // Inicializar starts a new job. The second call shows that it also empties the list of
        // formulas.
        print.Inicializar(QStringLiteral("\\F_VORT.rpt"), QString(), base.rutaDatos(),
                          base.rutaSistema(), QStringLiteral("Multa"), QIcon(), 0, 0, 0);
        QCOMPARE(print.Contador(), 0);
        // A number is quoted like any other value, giving A='1'.
        print.ARFormula(QStringLiteral("A"), 1, false);
        print.ARFormula(QStringLiteral("B"), QStringLiteral("dos"), false);
        QCOMPARE(print.Contador(), 2);
        QCOMPARE(print.Formulas(), QStringList({"A='1'", "B='dos'"}));
        print.Inicializar(QStringLiteral("\\F_VORT.rpt"), QString(), base.rutaDatos(),
                          base.rutaSistema(), QStringLiteral("Multa"), QIcon(), 0, 0, 0);
        QCOMPARE(print.Contador(), 0);
    }

    void formulaIlegible_data() {
        QTest::addColumn<QString>("definicion");
        QTest::newRow("sin igual") << "Nombre";
        QTest::newRow("sin nombre") << "='a'";
        QTest::newRow("sin comillas") << "Nombre=abc";
        // Each row lacks one part of name='value': the equals sign, the name, the opening quote or
        // the closing quote. All four give code 20515.
        QTest::newRow("comilla sin cerrar") << "Nombre='abc";
    }
    void formulaIlegible() {
        QFETCH(QString, definicion);
        QCOMPARE(codigoDeError([&] { LeerFormulaPasada(definicion); }), 20515);
    }

    void numeroBarras() {
        // Four digits form two pairs and give a text in braces; an odd number of digits throws
        // ErrorNumeroBarras.
        QCOMPARE(ClsPrint::NumeroBarras(QStringLiteral("0099")), QStringLiteral("{!\u00AA}"));
        QVERIFY_THROWS_EXCEPTION(ErrorNumeroBarras, ClsPrint::NumeroBarras(QStringLiteral("123")));
    }

    // The bar-code element reads the bar-code font's text back into its digits, quotes
    // included once they went through the formula with their protection.
    void barrasDeIdaYVuelta() {
        QString todos;
        // Builds "00" through "99", which is 200 digits, so every pair value goes through
        // NumeroBarras and back once.
        for (int n = 0; n < 100; ++n) {
            todos += QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        }
        QCOMPARE(DigitosDeBarras(NumeroBarras(todos)).value_or(QString()), todos);

        BaseDePrueba base;
        ClsPrint print(base.base(), base.mensajes());
        const QString conComillas = QStringLiteral("0106605012");  // pairs 01 and 06: " and '
        // The font text holds quotes here, so reading it back checks that LeerFormulaPasada joins
        // the ToText pieces into the value again.
        print.ARFormula(QStringLiteral("Barras"), NumeroBarras(conComillas), true);
        const QString valor = LeerFormulaPasada(print.Formulas()[0]).valor;
        QCOMPARE(DigitosDeBarras(valor).value_or(QString()), conComillas);

        // Plain digits are accepted too and come back unchanged.
        QCOMPARE(DigitosDeBarras(QStringLiteral("605012345602")).value_or(QString()),
                 QStringLiteral("605012345602"));
        // A space makes the text unreadable, and DigitosDeBarras returns an empty optional.
        QVERIFY(!DigitosDeBarras(QStringLiteral("6050 1234")));
        QVERIFY(!DigitosDeBarras(QStringLiteral("{\u00B0}")));
    }

    void codificarBarras() {
        // Twelve digits make six pairs: 4 + 108 + 5 = 117 modules. The first bar starts at module
        // 0, and the last bar ends exactly at the symbol's width.
        const SimboloBarras s = CodificarBarras(QStringLiteral("605012345602"));
        // Start (4 modules), six pairs of 18 and stop (5).
        QCOMPARE(s.modulos, 4 + 6 * 18 + 5);
        QCOMPARE(s.barras.first().inicio, 0);
        QCOMPARE(s.barras.first().ancho, 1);
        QCOMPARE(s.barras.last().inicio + s.barras.last().ancho, s.modulos);
        // An odd count of digits or a non-digit throws.
        QVERIFY_THROWS_EXCEPTION(ErrorImpresion, CodificarBarras(QStringLiteral("123")));
        QVERIFY_THROWS_EXCEPTION(ErrorImpresion, CodificarBarras(QStringLiteral("12a4")));
    }

    void seleccion() {
        // Conditions are joined by "and". A quoted value stays text, and a bare number becomes a
        // qlonglong.
        const QVector<CondicionSeleccion> c = LeerSeleccion(
            QStringLiteral("{DedRetenciones.CUIT} = '30712345675' and {DedRetenciones.CodDJ} = 3"));
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[0].tabla, QStringLiteral("DedRetenciones"));
        QCOMPARE(c[0].columna, QStringLiteral("CUIT"));
        QCOMPARE(c[0].operador, QStringLiteral("="));
        QCOMPARE(c[0].valor, QVariant(QStringLiteral("30712345675")));
        QCOMPARE(c[1].columna, QStringLiteral("CodDJ"));
        QCOMPARE(c[1].valor, QVariant(qlonglong(3)));
        // A quote inside the text stays in the value.
        const QVector<CondicionSeleccion> d =
            LeerSeleccion(QStringLiteral("{T.C} <> 'x'' or ''1''=''1'"));
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].operador, QStringLiteral("<>"));
        QCOMPARE(d[0].valor, QVariant(QStringLiteral("x' or '1'='1")));
        // Blank input gives no conditions rather than an error.
        QVERIFY(LeerSeleccion(QStringLiteral("  ")).isEmpty());
    }

    void seleccionIlegible_data() {
        QTest::addColumn<QString>("formula");
        // Every row breaks the accepted shape in one way: no braces, no table, no operator, an
        // "or", a trailing "and", a bare word, or a trailing statement. Each row must give 20515.
        QTest::newRow("sin llaves") << "DedRetenciones.CUIT = '1'";
        QTest::newRow("sin tabla") << "{CUIT} = '1'";
        QTest::newRow("sin operador") << "{T.CUIT} '1'";
        QTest::newRow("con or") << "{T.A} = 1 or {T.B} = 2";
        QTest::newRow("y colgando") << "{T.A} = 1 and";
        QTest::newRow("valor que no es numero") << "{T.A} = uno";
        QTest::newRow("sql pegado") << "{T.A} = 1; DROP TABLE T";
    }
    void seleccionIlegible() {
        QFETCH(QString, formula);
        QCOMPARE(codigoDeError([&] { LeerSeleccion(formula); }), 20515);
    }
};

QTEST_MAIN(TstFormulas)
#include "tst_formulas.moc"
