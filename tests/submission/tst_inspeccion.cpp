/*
 * Qt Test suite for InspeccionArchivo::Inspeccionar. The golden files are read plain, behind a CD
 * header line, and as base64 internet files; each must come back readable, of the right class,
 * free of problems and with every record listed. Copies with one line altered must produce a given
 * problem message and a given verification text. Damaged or unrelated input must be refused with
 * an exact reason. The helpers in the anonymous namespace build these variants from the golden
 * bytes.
 */
#include "submission/InspeccionArchivo.h"

#include <QFile>
#include <QtTest>

// Registers Clase so it can be a data column and be compared inside std::optional by QCOMPARE.
Q_DECLARE_METATYPE(DisenosRegistro::Clase)

namespace {

using Clase = DisenosRegistro::Clase;

QByteArray dorado(const char* nombre) {
    // Golden files are read from the source tree given by VORT_FUENTE.
    QFile f(QStringLiteral(VORT_FUENTE "/tests/submission/golden/") + QLatin1String(nombre));
    // An unreadable golden file yields empty bytes, which Inspeccionar refuses as empty, so the
    // row fails instead of passing unnoticed.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records behind the CD header line.
QByteArray conCabecera(const QByteArray& registros, int cantidad) {
    // The record count is zero-filled to six digits (4 becomes "000004") and the header ends with
    // LF.
    return QByteArrayLiteral("HEAD10 01 01 ") +
           QByteArray::number(cantidad).rightJustified(6, '0') + '\n' + registros;
}

// The internet file: base64 in lines of 76 characters.
QByteArray enBase64(const QByteArray& bytes) {
    const QByteArray b = bytes.toBase64();
    QByteArray r;
    for (int i = 0; i < b.size(); i += 76) {
        // Every chunk, the last shorter one included, ends with CR LF. For example, 100 base64
        // characters become a 76-character line and a 24-character line.
        r += b.mid(i, 76) + "\r\n";
    }
    return r;
}

// The golden file with one line changed.
QByteArray cambiarLinea(const QByteArray& archivo, int indice, const QByteArray& linea) {
    // The index counts from zero. Setting a line to "" leaves an empty line in place rather than
    // removing it, and since the file ends with LF, the last element is already an empty string.
    QList<QByteArray> lineas = archivo.split('\n');
    lineas[indice] = linea;
    return lineas.join('\n');
}

}  // namespace

class TstInspeccion : public QObject {
    Q_OBJECT

  private slots:
    // Each file the generators write is read back, in every form it travels, with nothing
    // to tell and every record listed field by field.
    void archivosCorrectos_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Clase>("clase");
        QTest::addColumn<bool>("base64");
        QTest::addColumn<int>("registros");
        const struct {
            const char* nombre;
            Clase clase;
        } archivos[] = {{"declaracion_vort.dat", Clase::DeclaracionVoRT},
                        {"declaracion_sela.dat", Clase::DeclaracionSELA},
                        {"pago_vort.dat", Clase::Pago},
                        {"pago_sela.dat", Clase::Pago},
                        {"multa.dat", Clase::Multa}};
        // Each golden file gives three rows: plain, with a header, and header plus base64.
        for (const auto& a : archivos) {
            const QByteArray b = dorado(a.nombre);
            // The record count is the number of LFs, which matches the records as long as each
            // golden record ends with LF.
            const int n = int(b.count('\n'));
            QTest::addRow("%s", a.nombre) << b << a.clase << false << n;
            QTest::addRow("%s con cabecera", a.nombre)
                << conCabecera(b, n) << a.clase << false << n;
            QTest::addRow("%s de internet", a.nombre)
                << enBase64(conCabecera(b, n)) << a.clase << true << n;
        }
    }
    void archivosCorrectos() {
        QFETCH(QByteArray, bytes);
        QFETCH(Clase, clase);
        QFETCH(bool, base64);
        QFETCH(int, registros);
        const InspeccionArchivo::Resultado r = InspeccionArchivo::Inspeccionar(bytes);
        QVERIFY2(r.legible, qPrintable(r.motivo));
        QCOMPARE(r.clase, std::optional<Clase>(clase));
        QCOMPARE(r.base64, base64);
        QCOMPARE(r.problemas, QStringList());
        QCOMPARE(r.verificacion, QString());
        int listados = 0;
        // Only report lines beginning with "Línea " are counted. The count must equal the number
        // of records even with a header, so the header is never listed as one.
        for (const QString& l : r.registros) {
            listados += l.startsWith(QStringLiteral("Línea ")) ? 1 : 0;
        }
        QCOMPARE(listados, registros);
    }

    // What is wrong is told by line, record type and field.
    void problemas_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problema");
        QTest::addColumn<QString>("verificacion");
        // The multa golden file has four records, as the row about the header with a wrong count
        // expects.
        const QByteArray multa = dorado("multa.dat");
        const QByteArray declaracion = dorado("declaracion_vort.dat");
        const QList<QByteArray> lineas = declaracion.split('\n');
        // Finds the zero-based index of the first line starting with "05", the signer record;
        // messages report it one-based.
        int firmante = 0;
        while (!lineas[firmante].startsWith("05")) {
            ++firmante;
        }
        // Dropping two bytes takes the line from 111 to 109 bytes, which cuts into CuitFir at
        // positions 101 to 111.
        QTest::newRow("CUIT del firmante incompleto")
            << cambiarLinea(declaracion, firmante, lineas[firmante].chopped(2))
            << QStringLiteral(
                   "Línea %1, registro 05: longitud 109 en vez de 111; queda "
                   "incompleto el campo CuitFir (101-111 C)")
                   .arg(firmante + 1)
            << "En el registro 05 ha ocurrido un error de longitud 109";
        // Dropping eleven bytes leaves 100, so CuitFir is gone entirely, yet the message still
        // calls the field incomplete.
        QTest::newRow("firmante sin CUIT")
            << cambiarLinea(declaracion, firmante, lineas[firmante].chopped(11))
            << QStringLiteral(
                   "Línea %1, registro 05: longitud 100 en vez de 111; queda "
                   "incompleto el campo CuitFir (101-111 C)")
                   .arg(firmante + 1)
            << "En el registro 05 ha ocurrido un error de longitud 100";
        // A trailing space makes 25 bytes where 24 are expected. Length errors are the only rows
        // here that also expect a verification message.
        QTest::newRow("registro con un carácter de más")
            << cambiarLinea(multa, 2, "986052019000000000150000 ")
            << "Línea 3, registro 98: longitud 25 en vez de 24; sobran 1 caracteres tras el "
               "último campo"
            << "En el registro 98 ha ocurrido un error de longitud 25";
        // Importe spans positions 10 to 24, which is 15 characters, and its last one is the letter
        // X.
        QTest::newRow("letra en un importe")
            << cambiarLinea(multa, 2, "98605201900000000015000X")
            << "Línea 3, registro 98, campo Importe (10-24 N15.2): \"00000000015000X\" no es un "
               "número"
            << "";
        // The date field holds month 13.
        QTest::newRow("fecha imposible")
            << cambiarLinea(multa, 1,
                            "0301045670321000004587202413032000000000150000000000000003725000000000"
                            "153725")
            << "Línea 2, registro 03, campo FechaPago (23-30 D8): \"20241303\" no es una fecha "
               "válida"
            << "";
        // Blanking the only signer line leaves the 05 record present zero times.
        QTest::newRow("sin firmante")
            << cambiarLinea(declaracion, firmante, "")
            << "Registro 05 (Firmante): figura 0 veces, debe figurar por lo menos 1"
            << "El registro requerido 05 debería figurar por lo menos 1 en el diskette";
        // Every LF becomes CR LF, and the first offending line is the one reported.
        QTest::newRow("fines de línea CR LF")
            << QByteArray(multa).replace("\n", "\r\n")
            << "Línea 1: termina con CR LF; los registros terminan solo con LF"
            << "";
        QTest::newRow("sin salto final")
            << multa.chopped(1) << "El último registro no termina con un salto de línea."
            << "";
        QTest::newRow("cabecera que cuenta de más")
            << conCabecera(multa, 5) << "La cabecera declara 5 registros y el archivo tiene 4"
            << "";
        QTest::newRow("tipo ajeno") << multa + "55abc\n"
                                    << "Línea 5, registro 55: tipo que este archivo no registra; "
                                       "no se mide ni se cuenta"
                                    << "";
        // Positions 7 to 9 must hold the constant "019".
        QTest::newRow("constante cambiada")
            << cambiarLinea(multa, 2, "986052018000000000150000")
            << "Línea 3, registro 98, campo Organismo (7-9 '019'): \"018\" debería ser \"019\""
            << "";
    }
    void problemas() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problema);
        QFETCH(QString, verificacion);
        const InspeccionArchivo::Resultado r = InspeccionArchivo::Inspeccionar(bytes);
        // An altered file must still be readable: problems are reported only for a file that was
        // read.
        QVERIFY2(r.legible, qPrintable(r.motivo));
        // On failure, every problem found is printed so the expected text can be compared.
        QVERIFY2(r.problemas.contains(problema), qPrintable(r.problemas.join('\n')));
        QCOMPARE(r.verificacion, verificacion);
    }

    // A damaged or foreign file is refused with a reason, never read.
    void ilegibles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("motivo");
        // Base64 of the multa golden file, without a header.
        const QByteArray internet = enBase64(dorado("multa.dat"));
        QTest::newRow("vacío") << QByteArray() << "El archivo está vacío.";
        QTest::newRow("texto cualquiera")
            << QByteArray("Querida Olvenia:\nte escribo...\n")
            << "No es un archivo de presentación: ni empieza con un registro ni es un archivo de "
               "internet (base64).";
        // 80 characters are one 76-character line, its CR LF and two more characters, so the
        // encoding stops partway through.
        QTest::newRow("base64 cortado")
            << internet.left(80)
            << "El archivo de internet está dañado: su base64 no se puede decodificar.";
        // Valid base64 whose decoded bytes hold no records.
        QTest::newRow("base64 de otra cosa")
            << QByteArray("SG9sYSBtdW5kbw==\n")
            << "El archivo de internet no contiene registros de presentación.";
        // The size is given explicitly: 20 bytes of header plus 5 bytes that are not readable
        // records.
        QTest::newRow("cuerpo cifrado para CD")
            << QByteArray("HEAD10 01 01 000004\n\x93\xfa\x01zz", 25)
            << "Tras la cabecera no hay registros legibles (el cuerpo puede estar cifrado para "
               "CD).";
    }
    void ilegibles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        const InspeccionArchivo::Resultado r = InspeccionArchivo::Inspeccionar(bytes);
        // A refused file must not be marked readable, and its reason must match the expected text
        // exactly.
        QVERIFY(!r.legible);
        QCOMPARE(r.motivo, motivo);
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed for the Q_OBJECT class in this .cpp.
QTEST_MAIN(TstInspeccion)
#include "tst_inspeccion.moc"
