/*
 * Exercises the submission-file checks: ClsPlainText's line reading and ClsFileValid's length,
 * group-count, minimum, record-count and base64 checks. Each test writes its bytes to a new
 * numbered file in the object's temporary directory. It then builds a validator around a
 * MsgBoxGrabador that records message boxes, and compares the returned text or flag with the
 * expected one. Data-driven tests pair a _data method, which declares columns and rows, with a
 * test method that fetches them. Together the rows pin down how line breaks, block sizes, groups
 * and error priority behave.
 */
#include "base/mensajes/MsgBoxGrabador.h"
#include "submission/ClsFileValid.h"
#include "submission/ClsPlainText.h"

#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

namespace {

// Builds a record of total length largo: the type followed by largo - 2 fill characters, so
// linea("01", 50) is "01" plus 48 'X'. The arithmetic assumes a two-character type.
QString linea(const char* tipo, int largo, char relleno = 'X') {
    return QString::fromLatin1(tipo) + QString(largo - 2, QLatin1Char(relleno));
}

}  // namespace

class TstValidacion : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Numbers the files so each call of escribir gets a new name (f1.dat, f2.dat, ...) and no
    // written file is overwritten by a later one.
    int archivos_ = 0;

    // Writes the bytes unchanged, with no line-break translation, so rows can test CR, LF and CR
    // LF exactly; the result of open is not checked.
    QString escribir(const QByteArray& contenido) {
        const QString ruta = dir_.filePath(QStringLiteral("f%1.dat").arg(++archivos_));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return ruta;
    }
    // Every line, the last included, gets the terminator, so {"a", "b"} with "\r\n" becomes
    // "a\r\nb\r\n"; lines are converted to Latin-1.
    QString escribirLineas(const QStringList& lineas, const char* fin = "\n") {
        QByteArray b;
        for (const QString& l : lineas) {
            b += l.toLatin1() + fin;
        }
        return escribir(b);
    }

    // The record types of a declaration file, as a generator would register them.
    static void registrar(ClsFileValid& v) {
        // The third argument acts as a minimum: a missing 01 or 05 is reported as required at
        // least 1. The fourth is the most groups of consecutive lines of the type: ten 11 lines in
        // a row pass with 1, but split into two runs they fail. With -1, the 02 rows below accept
        // three groups.
        v.AgregarReg(QStringLiteral("01"), 50, 1, 1);
        v.AgregarReg(QStringLiteral("05"), 111, 1, 1);
        v.AgregarReg(QStringLiteral("11"), 80, 0, 1);
        v.AgregarReg(QStringLiteral("02"), 40, 0, -1);
    }

  private slots:
    // The rows fix the reader's rules: LF, CR LF and a lone CR each end a line, also when mixed in
    // one file, and an empty line between breaks is kept. A break at the very end yields a final
    // empty line, and an empty file yields one empty line. The block column is the read size
    // passed to AbrirArchivo.
    void leerLineas_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("bloque");
        QTest::addColumn<QStringList>("lineas");
        const QStringList abc = {"abc", "de", "", "f"};
        QTest::newRow("LF") << QByteArray("abc\nde\n\nf") << 5000 << abc;
        QTest::newRow("CR LF") << QByteArray("abc\r\nde\r\n\r\nf") << 5000 << abc;
        QTest::newRow("CR") << QByteArray("abc\rde\r\rf") << 5000 << abc;
        QTest::newRow("mezcla") << QByteArray("abc\nde\r\n\rf") << 5000 << abc;
        // With blocks of 4 bytes the first block ends at "abc\r" and the '\n' opens the next, so
        // the reader must join them into one break and not report an extra empty line.
        QTest::newRow("CR LF partido por el bloque")
            << QByteArray("abc\r\nde\r\n\r\nf") << 4 << abc;
        // Blocks of 2 bytes are far shorter than the 12-character first line, so that line must be
        // assembled across several reads.
        QTest::newRow("bloques que crecen") << QByteArray("abcdefghijkl\r\nde\r\n\r\nf") << 2
                                            << QStringList{"abcdefghijkl", "de", "", "f"};
        // A trailing CR LF gives "abc" and then an empty last line.
        QTest::newRow("salto al final") << QByteArray("abc\r\n") << 5000 << QStringList{"abc", ""};
        QTest::newRow("vacio") << QByteArray() << 5000 << QStringList{""};
    }
    // Reads until LeerLinea returns false and compares all lines read; no row may open a message
    // box.
    void leerLineas() {
        QFETCH(QByteArray, contenido);
        QFETCH(int, bloque);
        QFETCH(QStringList, lineas);
        MsgBoxGrabador mensajes;
        ClsPlainText texto(mensajes);
        QVERIFY(texto.AbrirArchivo(escribir(contenido), bloque));
        QStringList leidas;
        QString l;
        while (texto.LeerLinea(l)) {
            leidas << l;
        }
        QCOMPARE(leidas, lineas);
        // Past the end, further calls keep returning false and set the output string to empty.
        QVERIFY(!texto.LeerLinea(l));
        QVERIFY(l.isEmpty());
        QVERIFY(mensajes.cajas.isEmpty());
    }

    // A line too long for the reader is an error of its own: the check returns a fixed text and,
    // unlike every other result in these tests, also shows it as a message box.
    void lineaDemasiadoLarga() {
        MsgBoxGrabador mensajes;
        ClsFileValid v(mensajes);
        registrar(v);
        // A last line of 40000 characters fits the second block; one of 60000 fits none.
        const QString larga = v.VerificarLongitudes(escribir(QByteArray(60000, 'A') + "\n01"));
        QCOMPARE(larga, QStringLiteral(
                            "Hay una línea error en el archivo seleccionado, verifique el mismo"));
        // The box text equals the returned text, and only one box is recorded.
        QCOMPARE(mensajes.textos(), QStringList{larga});
        // Clears the recorded boxes so the next assertion sees only what the second check shows.
        mensajes.limpiar();
        // The 40000-character line is of the unregistered type 99, so once read it is neither
        // measured nor counted; the only fault left is that 01, with minimum 1, never appears.
        QCOMPARE(v.VerificarLongitudes(escribir("99" + QByteArray(40000, 'A'))),
                 QStringLiteral(
                     "El registro requerido 01 debería figurar por lo menos 1 en el diskette"));
        QVERIFY(mensajes.cajas.isEmpty());
    }

    void verificarArchivo_data() {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("resultado");
        // r96 and r99 have types registrar does not register, so their lengths are never checked
        // and they only separate runs of registered types.
        const QString r01 = linea("01", 50), r05 = linea("05", 111), r11 = linea("11", 80),
                      r02 = linea("02", 40), r96 = linea("96", 30), r99 = linea("99", 7);
        QTest::newRow("correcto") << QStringList{r01, r05, r11, r99} << "";
        // Consecutive lines of a type form one group, so ten 11 lines in a row count once against
        // 11's maximum of 1.
        QTest::newRow("diez 11 seguidos")
            << QStringList{r01, r05, r11, r11, r11, r11, r11, r11, r11, r11, r11, r11, r99} << "";
        // The 99 between them splits the 11 lines into two groups; the message carries the count,
        // 2.
        QTest::newRow("11 en dos grupos")
            << QStringList{r01, r05, r11, r99, r11}
            << "El registro 11 se encuentra mas veces de las permitidas (2)";
        // Three 02 groups separated by 96 lines pass with 02's limit of -1.
        QTest::newRow("02 y 96 alternados")
            << QStringList{r01, r05, r02, r96, r02, r96, r02, r96} << "";
        // A wrong length names the type and the length found, 100 instead of 111.
        QTest::newRow("05 corto") << QStringList{r01, linea("05", 100), r99}
                                  << "En el registro 05 ha ocurrido un error de longitud 100";
        // Each 02 is measured on its own, so one short line inside an otherwise valid run is still
        // caught.
        QTest::newRow("02 corto dentro de su grupo")
            << QStringList{r01, r05, r02, linea("02", 39), r02}
            << "En el registro 02 ha ocurrido un error de longitud 39";
        // The first line is measured like any other, and no minimum is reported because both 01
        // and 05 are present.
        QTest::newRow("primer registro corto")
            << QStringList{linea("01", 49), r05}
            << "En el registro 01 ha ocurrido un error de longitud 49";
        // The minimum of 05 is unmet; the lone 11 is within its limits.
        QTest::newRow("sin firmante")
            << QStringList{r01, r11}
            << "El registro requerido 05 debería figurar por lo menos 1 en el diskette";
        // A one-character line, an empty line and a short line of the unregistered type 77 all
        // pass, because only registered types are measured and counted. 11 may be absent since its
        // minimum is 0.
        QTest::newRow("no registrados ni medidos ni contados")
            << QStringList{r01, "9", "", r05, linea("77", 3)} << "";
        // This file breaks three rules: 11 forms two groups, 01 and 05 are missing, and the last
        // 11 is 79 long. Only the length error is reported, although it comes after the second
        // group, so lengths are checked over the whole file before counts and minimums are judged.
        QTest::newRow("longitud antes que cantidades")
            << QStringList{r11, r99, r11, linea("11", 79)}
            << "En el registro 11 ha ocurrido un error de longitud 79";
        // An empty file reports 01, registered first, although 05 is missing as well.
        QTest::newRow("vacio")
            << QStringList{}
            << "El registro requerido 01 debería figurar por lo menos 1 en el diskette";
    }
    // Runs each row with LF, CR LF and lone CR terminators on one validator that is registered
    // only once.
    void verificarArchivo() {
        QFETCH(QStringList, lineas);
        QFETCH(QString, resultado);
        MsgBoxGrabador mensajes;
        ClsFileValid v(mensajes);
        registrar(v);
        const QString lf = escribirLineas(lineas);
        QCOMPARE(v.VerificarLongitudes(lf), resultado);
        // Line breaks of any kind read the same, and a second check counts afresh.
        QCOMPARE(v.VerificarLongitudes(escribirLineas(lineas, "\r\n")), resultado);
        QCOMPARE(v.VerificarLongitudes(escribirLineas(lineas, "\r")), resultado);
        // None of these results opens a message box; the outcome comes back only as returned text.
        QVERIFY(mensajes.cajas.isEmpty());
    }

    // A payment-only file: each premises' 02 follows a 96 that is not registered there, so
    // every 02 starts a group and the count equals the premises.
    void gruposPorLocal() {
        MsgBoxGrabador mensajes;
        ClsFileValid v(mensajes);
        // Minimum 1, at most 2 groups.
        v.AgregarReg(QStringLiteral("02"), 40, 1, 2);
        const QString r02 = linea("02", 40), r96 = linea("96", 30);
        QCOMPARE(v.VerificarLongitudes(escribirLineas({r02, r96, r02, r96})), QString());
        // After a check, the descriptor's Opcional holds the number of groups counted, as text:
        // two 02 groups give "2".
        QCOMPARE(v.Datos().Descriptores().first().Opcional, QStringLiteral("2"));
        // A third premises makes three groups, one more than allowed.
        QCOMPARE(v.VerificarLongitudes(escribirLineas({r02, r96, r02, r96, r02, r96})),
                 QStringLiteral("El registro 02 se encuentra mas veces de las permitidas (3)"));
    }

    // An empty file passes when no registered type has a minimum. A path that does not exist
    // returns some error text, whose wording the test leaves open.
    void archivoVacioSinMinimos() {
        MsgBoxGrabador mensajes;
        ClsFileValid v(mensajes);
        v.AgregarReg(QStringLiteral("11"), 80, 0, 1);
        QCOMPARE(v.VerificarLongitudes(escribir(QByteArray())), QString());
        QVERIFY(!v.VerificarLongitudes(dir_.filePath(QStringLiteral("no existe"))).isEmpty());
    }

    // Registering a type twice throws std::invalid_argument and leaves the first descriptor as it
    // was: there is still one, and its Opcional is still "0" because no check has run.
    void registroDuplicado() {
        MsgBoxGrabador mensajes;
        ClsFileValid v(mensajes);
        v.AgregarReg(QStringLiteral("11"), 80, 0, 1);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 v.AgregarReg(QStringLiteral("11"), 80, 0, 1));
        QCOMPARE(v.Datos().Descriptores().size(), 1);
        QCOMPARE(v.Datos().Descriptores().first().Opcional, QStringLiteral("0"));
    }

    void cantidadDeRegistros() {
        MsgBoxGrabador mensajes;
        ClsFileValid v(mensajes);
        QByteArray grande;
        // 300 lines of nine characters; odd lines end in CR LF and even lines in LF.
        for (int i = 0; i < 300; ++i) {
            grande += QByteArray(9, 'x') + (i % 2 ? "\r\n" : "\n");
        }
        const QString ruta = escribir(grande);
        // Both kinds of break contain a line feed, so all 300 count.
        QCOMPARE(ClsFileValid::DarCantEnters(ruta), 300);
        QVERIFY(v.VerificarCantRegistros(ruta, 300));
        // VerificarCantRegistros holds only for the exact count; 299 fails.
        QVERIFY(!v.VerificarCantRegistros(ruta, 299));
        // Lone CR breaks contain no line feed, so they count 0.
        QCOMPARE(ClsFileValid::DarCantEnters(escribir("a\rb\r")), 0);
        // A missing file gives -1, and the count check then fails even when 0 is expected.
        QCOMPARE(ClsFileValid::DarCantEnters(dir_.filePath(QStringLiteral("no existe"))), -1);
        QVERIFY(!v.VerificarCantRegistros(dir_.filePath(QStringLiteral("no existe")), 0));
    }

    void base64_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("valido");
        // Line breaks of both kinds and '=' padding are accepted; an empty file is also valid.
        QTest::newRow("correcto") << QByteArray("QUJD+/09\r\nZGVm==\n") << true;
        QTest::newRow("vacio") << QByteArray() << true;
        QTest::newRow("espacio") << QByteArray("QUJD ZGVm") << false;
        QTest::newRow("guion") << QByteArray("QUJD-ZGVm") << false;
        QTest::newRow("acento") << QByteArray("QUJD\xe1") << false;
        // The bad character comes after 3000 valid ones, past the first block read, so the check
        // must read on to the end of the file.
        QTest::newRow("error tras el primer bloque") << QByteArray(3000, 'A') + '_' << false;
    }
    void base64() {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, valido);
        MsgBoxGrabador mensajes;
        ClsFileValid v(mensajes);
        QCOMPARE(v.VerificarB64Arch(escribir(contenido)), valido);
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstValidacion)
#include "tst_validacion.moc"
