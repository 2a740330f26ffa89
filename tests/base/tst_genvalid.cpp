/*
 * Tests ClsGenValid's checks for CUIT numbers, CBU account codes and legajo numbers. It also tests
 * ClsTablaCuits, a sorted list of numbers with prefixes 50, 51 and 55 consulted when a list is
 * passed, and BusquedaBinaria on ascending and descending lists. In these rows the type is a bit
 * set: 1 accepts prefixes 20, 23, 24 and 27, 2 accepts 30 and 34, 4 accepts 50, 8 accepts 55, 16
 * accepts 51, and 31 accepts all. A check-digit helper computed apart from the class verifies the
 * list's entries.
 */
#include "base/valores/ClsGenValid.h"
#include "base/valores/ClsTablaCuits.h"

#include <QSet>
#include <QtTest>

namespace {

// The published CUIT check digit, written independently of the class under test.
int digitoCuit(const QString& diez) {
    static const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i) {
        suma += diez[i].digitValue() * pesos[i];
    }
    // For example, 2000000002 gives 2*5 + 2*2 = 14, and 14 % 11 = 3, so the digit is 8, as in
    // 20-00000002-8. A remainder of 1 would give 10, which no single digit can match.
    const int resto = suma % 11;
    return resto == 0 ? 0 : 11 - resto;
}

}  // namespace

class TstGenValid : public QObject {
    Q_OBJECT
  private slots:
    void validarCuit_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("conLista");
        QTest::addColumn<bool>("valido");
        QTest::newRow("persona con guiones") << "20-00000002-8" << 1 << false << true;
        QTest::newRow("persona pedida como empresa") << "20-00000002-8" << 2 << false << false;
        QTest::newRow("persona, digito errado") << "20000000027" << 1 << false << false;
        QTest::newRow("persona entre varias clases") << "27000000014" << 31 << true << true;
        QTest::newRow("persona 23") << "23000000019" << 1 << false << true;
        QTest::newRow("persona 24") << "24000000015" << 1 << false << true;
        QTest::newRow("persona 24 pedida como empresa") << "24000000015" << 2 << false << false;
        QTest::newRow("empresa") << "30712345671" << 2 << false << true;
        QTest::newRow("empresa 34") << "34000000010" << 2 << false << true;
        QTest::newRow("empresa 34 pedida como persona") << "34000000010" << 1 << false << false;
        QTest::newRow("empresa 33") << "33000000014" << 3 << false << true;
        // 2000000001 leaves remainder 1, so no last digit passes, and the list does not rescue it.
        QTest::newRow("resto 1, toda clase") << "20000000010" << 31 << true << false;
        QTest::newRow("resto 1, otro digito") << "20000000019" << 31 << false << false;
        QTest::newRow("prefijo ajeno") << "40000000016" << 31 << false << false;
        QTest::newRow("corto") << "2000000002" << 1 << false << false;
        QTest::newRow("letras") << "2000000002X" << 1 << false << false;
        QTest::newRow("vacio") << "" << 31 << false << false;
        QTest::newRow("50 listado") << "50000000016" << 4 << true << true;
        QTest::newRow("50 no listado") << "50000000059" << 4 << true << false;
        // Without a list, a 50 number with a right check digit passes on the digit alone.
        QTest::newRow("50 no listado sin lista") << "50000000059" << 4 << false << true;
        QTest::newRow("50 listado sin lista") << "50000000016" << 4 << false << true;
        QTest::newRow("50 pedido como 55") << "50000000016" << 8 << true << false;
        QTest::newRow("50 listado, digito errado") << "50000002882" << 4 << true << false;
        // The listed entry for this number carries digit 2, so the right digit 4 is not found in
        // the list. With the listed digit 2, the modulo check fails instead.
        QTest::newRow("50 numero listado, digito bien") << "50000002884" << 4 << true << false;
        QTest::newRow("55 listado") << "55000000018" << 8 << true << true;
        QTest::newRow("55 listado, digito errado") << "55000005069" << 8 << true << false;
        QTest::newRow("51 listado") << "51600000016" << 16 << true << true;
        QTest::newRow("51 pedido como 50") << "51600000016" << 4 << true << false;
        // 15 is 1|2|4|8, lacking the 16 that 51 needs.
        QTest::newRow("51 sin su bit") << "51600000016" << 15 << true << false;
        QTest::newRow("51 no listado") << "51000000012" << 16 << true << false;
    }
    void validarCuit() {
        QFETCH(QString, cuit);
        QFETCH(int, tipo);
        QFETCH(bool, conLista);
        QFETCH(bool, valido);
        ClsTablaCuits tabla;
        tabla.Inicializar();
        ClsGenValid v;
        v.Valor = cuit;
        QCOMPARE(v.ValidarCUIT(tipo, conLista ? &tabla : nullptr), valido);
        // The validated value is left without hyphens, whether it passed or not.
        QCOMPARE(v.Valor.toString(), QString(cuit).remove(QLatin1Char('-')));
    }

    void verifModulo11Ceros() {
        ClsGenValid v;
        // 30000000000: remainder 15 mod 11 = 4 gives 7; with 4 among the zero values, 0.
        v.Valor = QStringLiteral("30000000007");
        QVERIFY(v.VerifModulo11(QStringLiteral("5432765432"), QStringLiteral("0")));
        v.Valor = QStringLiteral("30000000000");
        QVERIFY(!v.VerifModulo11(QStringLiteral("5432765432"), QStringLiteral("0")));
        QVERIFY(v.VerifModulo11(QStringLiteral("5432765432"), QStringLiteral("04")));
        // The value still holds 30000000000, whose prefix is of type 2.
        QVERIFY(v.EsCUITTipo(2));
        QVERIFY(!v.EsCUITTipo(1 | 4 | 8));
        v.Valor = QStringLiteral("5");
        // A single digit belongs to no type.
        QVERIFY(!v.EsCUITTipo(31));
    }

    void tablaDeCuits() {
        ClsTablaCuits tabla;
        tabla.Inicializar();
        const QVector<QString>& e = tabla.Entradas();
        // Three classes of 259 entries each.
        QCOMPARE(e.size(), 777);
        // Each entry is the 11-digit CUIT plus one class digit. For example, 5000000001 gives 5*5
        // + 1*2 = 27, and 27 % 11 = 5, so the check digit is 6.
        QCOMPARE(e.first(), QStringLiteral("500000000161"));
        QCOMPARE(e.mid(0, 3), (QVector<QString>{"500000000161", "500000000241", "500000000321"}));
        QCOMPARE(e.mid(259, 3), (QVector<QString>{"516000000162", "516000000242", "516000000322"}));
        QCOMPARE(e.mid(518, 3), (QVector<QString>{"550000000180", "550000000260", "550000000340"}));
        QCOMPARE(e.last(), QStringLiteral("550000099960"));

        const QStringList cabezas = {"500", "516", "550"};
        const QStringList tipos = {"1", "2", "0"};
        QSet<QString> errados;
        QVector<QSet<QString>> numeros(3);
        for (int i = 0; i < e.size(); ++i) {
            const QString& x = e[i];
            // The entries run in three blocks of 259, one per prefix, each ending in its own class
            // digit.
            const int clase = i / 259;
            QCOMPARE(x.size(), 12);
            QVERIFY2(i == 0 || e[i - 1] < x, qPrintable(x));
            QCOMPARE(x.left(3), cabezas[clase]);
            QCOMPARE(x.right(1), tipos[clase]);
            const int n = x.mid(3, 7).toInt();
            QVERIFY(n >= 1 && n <= 999);
            // The middle seven digits hold a number from 1 to 999, and every class lists the same
            // numbers.
            numeros[clase].insert(x.mid(3, 7));
            if (x[10].digitValue() != digitoCuit(x.left(10))) {
                errados.insert(x);
            }
        }
        QCOMPARE(numeros[0], numeros[1]);
        QCOMPARE(numeros[0], numeros[2]);
        // Exactly three listed entries carry a check digit that differs from the formula.
        QCOMPARE(errados, (QSet<QString>{"500000028821", "550000028840", "550000050690"}));
    }

    void buscarCuit() {
        ClsTablaCuits tabla;
        // Before Inicializar the list is empty and nothing is found.
        QVERIFY(!tabla.BuscarCUIT(QStringLiteral("50000000016"), 1));
        tabla.Inicializar();
        for (const QString& x : tabla.Entradas()) {
            // The twelfth digit picks the class: 1 for '1', 2 for '0', and 3 otherwise.
            const long tipo = x.endsWith(QLatin1Char('1'))   ? 1
                              : x.endsWith(QLatin1Char('0')) ? 2
                                                             : 3;
            QVERIFY2(tabla.BuscarCUIT(x.left(11), tipo), qPrintable(x));
            // tipo % 3 + 1 gives another class, 1→2, 2→3, 3→1, which must not match.
            QVERIFY(!tabla.BuscarCUIT(x.left(11), tipo % 3 + 1));
        }
        // 4 is none of the list's classes.
        QVERIFY(!tabla.BuscarCUIT(QStringLiteral("50000000016"), 4));
        QVERIFY(!tabla.BuscarCUIT(QStringLiteral("50000000000"), 1));
        QVERIFY(!tabla.BuscarCUIT(QStringLiteral("99999999999"), 2));
    }

    void busquedaBinaria() {
        // The same search must work whichever way the list is sorted, giving the index or -1.
        const QVector<QString> asc = {"a", "c", "e", "g"};
        const QVector<QString> desc = {"g", "e", "c", "a"};
        QCOMPARE(BusquedaBinaria(asc, "a"), 0);
        QCOMPARE(BusquedaBinaria(asc, "g"), 3);
        QCOMPARE(BusquedaBinaria(asc, "d"), -1);
        QCOMPARE(BusquedaBinaria(asc, "z"), -1);
        QCOMPARE(BusquedaBinaria(desc, "c"), 2);
        QCOMPARE(BusquedaBinaria(desc, "g"), 0);
        QCOMPARE(BusquedaBinaria(desc, "b"), -1);
        // A third argument of 2 stops the search short of g at index 3, while c at index 1 is
        // still found.
        QCOMPARE(BusquedaBinaria(asc, "g", 2), -1);
        QCOMPARE(BusquedaBinaria(asc, "c", 2), 1);
        QCOMPARE(BusquedaBinaria({}, "c"), -1);
    }

    void cbu_data() {
        QTest::addColumn<QString>("cbu");
        QTest::addColumn<QString>("mensaje");
        // 22 digits: a first block of 8 and a second of 14, each checked on its own.
        QTest::newRow("valida") << "2850590940090418135201"
                                << "";
        QTest::newRow("21") << "285059094009041813520"
                            << "Longitud diferente a 22 caracteres.";
        QTest::newRow("vacia") << ""
                               << "Longitud diferente a 22 caracteres.";
        QTest::newRow("letras") << "28505909400904181352A1"
                                << "Debe ingresar únicamente números.";
        // The hyphen counts as a non-digit even though the length is 22.
        QTest::newRow("letras bloque 1") << "2850-59094009041813520"
                                         << "Debe ingresar únicamente números.";
        // An all-zero block gets the general message, not the one for its block.
        QTest::newRow("bloque 1 cero") << "0000000040090418135201"
                                       << "CBU inválida.";
        QTest::newRow("bloque 2 cero") << "2850590900000000000000"
                                       << "CBU inválida.";
        // One digit of the first block changed.
        QTest::newRow("bloque 1 errado") << "2850590840090418135201"
                                         << "CBU Inválida en sus primeros 8 dígitos.";
        // Only the last digit changed, so the second block fails.
        QTest::newRow("bloque 2 errado") << "2850590940090418135202"
                                         << "CBU Inválida en sus últimos 14 dígitos.";
    }
    void cbu() {
        QFETCH(QString, cbu);
        QFETCH(QString, mensaje);
        ClsGenValid v;
        v.Valor = cbu;
        QCOMPARE(v.CBU_EsValida(), mensaje);
    }

    void legajo_data() {
        QTest::addColumn<QVariant>("legajo");
        QTest::addColumn<bool>("valido");
        // Seven digits with a check. A changed last digit or two swapped digits fail, and so do
        // all nines, all zeros, six digits, a letter or a null value.
        QTest::newRow("1234586") << QVariant("1234586") << true;
        QTest::newRow("1234587") << QVariant("1234587") << false;
        QTest::newRow("1234568") << QVariant("1234568") << false;
        QTest::newRow("0000131") << QVariant("0000131") << true;
        QTest::newRow("9999999") << QVariant("9999999") << false;
        QTest::newRow("0000000") << QVariant("0000000") << false;
        QTest::newRow("6 cifras") << QVariant("123458") << false;
        QTest::newRow("letras") << QVariant("12345a6") << false;
        QTest::newRow("nulo") << QVariant() << false;
    }
    void legajo() {
        QFETCH(QVariant, legajo);
        QFETCH(bool, valido);
        ClsGenValid v;
        v.Valor = legajo;
        QCOMPARE(v.ValidarLegajoRTQ(), valido);
    }
};

// No GUI application is needed for these checks.
QTEST_GUILESS_MAIN(TstGenValid)
#include "tst_genvalid.moc"
