/*
 * Qt Test suite for record output and line reading. It checks that FormatoRegistro writes a
 * fixed-width line whose every field equals what the program's own conversions make of the value.
 * It checks that values reach fields by the caller's list of names, whatever their case, with
 * unnamed fields left empty. It also checks that ClsPlainText reads a file of several mebibytes
 * line by line exactly as a single split of the whole text would.
 */
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/valores/ClsInterface.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "base/valores/a_c_generic.h"
#include "submission/ClsPlainText.h"
#include "submission/DisenoRegistros.h"
#include "submission/FormatoRegistro.h"
#include "submission/TextoRegistro.h"

#include <QTemporaryDir>
#include <QtTest>

// Registering Id as a metatype lets it be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(DisenosRegistro::Id)

namespace {

using Id = DisenosRegistro::Id;

// What a value makes in its field by the program's own conversions (ClsInterface::FI and
// the generic value), cleaned and encoded as a line leaves for the file.
QByteArray porConversion(const CampoRegistro& c, const QVariant& v) {
    // The text is built per field form, and the switch has no default, so a form with no case
    // leaves it empty.
    QString texto;
    switch (c.forma) {
        case FormaCampo::Numero:
            // Numbers keep the field's own decimals. Text and dates pass zero decimals and a
            // different final argument to the same FI call.
            texto = DarInterface(v).FI(c.ancho, c.decimales, false, 1);
            break;
        case FormaCampo::Texto:
            texto = DarInterface(v).FI(c.ancho, 0, false, 3);
            break;
        case FormaCampo::Fecha:
            texto = DarInterface(v).FI(c.ancho, 0, false, 2);
            break;
        case FormaCampo::Cuit:
            // A CUIT does not go through FI at all: it is the value's string with every hyphen
            // dropped, so the field width plays no part here.
            texto = DarGeneric(v).Str_NVL().remove(QLatin1Char('-'));
            break;
        case FormaCampo::Marca:
        case FormaCampo::Signo:
            texto = QStringLiteral("0");  // only empty ones here
            break;
        case FormaCampo::Constante:
            // A constant field yields its fixed text whatever value was passed.
            texto = c.constante;
            break;
    }
    // Each field's bytes from here are concatenated in design order to build the line the test
    // expects.
    return TextoRegistro(texto);
}

}  // namespace

// Each private slot is a test function; a slot ending in _data supplies the rows for the slot of
// the same name.
class TstFormatoRegistro : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs initTestCase once, before the first test function, so the conventions are in
    // place for every row.
    void initTestCase() { Convenciones::instalar(); }

    // Whatever the kind of value (a column as stored, a value of the settlement), the field
    // holds what the program's conversions make of it.
    void comoLaConversion_data() {
        QTest::addColumn<Id>("id");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        // Wraps a raw qint64 count in a Money so rows stay short; small counts such as 51 and -50
        // exercise rounding and sign at the field's decimals.
        const auto m = [](qint64 diezmilesimos) {
            return QVariant::fromValue(Money::desdeDiezmilesimos(diezmilesimos));
        };
        // Rows are kept in a plain table first and only then fed to newRow, so that each value can
        // be any QVariant.
        struct Fila {
            const char* nombre;
            Id id;
            const char* campo;
            QVariant valor;
        };
        // Each row names a design, a field of that design and a value. The cases cover Money,
        // integers of several widths, numeric and non-numeric strings, reals, booleans, null and
        // invalid variants, dates, and CUITs with stray characters.
        const Fila filas[] = {
            {"importe", Id::Retencion13, "Importe", m(12345600)},
            {"importe negativo", Id::Retencion13, "Importe", m(-50)},
            {"importe que redondea", Id::Retencion13, "Importe", m(51)},
            {"coeficiente de cuatro decimales", Id::Convenio03, "CoefOlvenia", m(1235)},
            {"el mayor importe", Id::Retencion13, "Importe", QVariant::fromValue(Money::maximo())},
            {"entero", Id::Retencion13, "Importe", QVariant(qlonglong(977))},
            {"entero int", Id::Habilitacion07, "CodRubro", QVariant(4180)},
            {"entero negativo", Id::Habilitacion07, "CodRubro", QVariant(-4180)},
            {"entero más largo que el campo", Id::Habilitacion07, "CodRubro",
             QVariant(qlonglong(123456789))},
            {"entero de 15 cifras", Id::Retencion13, "Importe",
             QVariant(qlonglong(999999999999999))},
            {"entero de 16 cifras", Id::Habilitacion07, "CodRubro",
             QVariant(qlonglong(1234567890123456))},
            {"cifras en texto", Id::Habilitacion07, "NroCuenta", QVariant(QString("010456703"))},
            {"cifras en texto con decimales", Id::Retencion13, "Importe", QVariant(QString("12"))},
            {"texto con espacios", Id::Habilitacion07, "NroCuenta", QVariant(QString(" 12 "))},
            {"texto con signo", Id::Habilitacion07, "NroCuenta", QVariant(QString("-12"))},
            {"texto con separadores", Id::Retencion13, "Importe", QVariant(QString("1.234,5"))},
            {"texto no numérico", Id::Habilitacion07, "NroCuenta", QVariant(QString("abc"))},
            {"texto vacío", Id::Habilitacion07, "NroCuenta", QVariant(QString(""))},
            {"real", Id::DeterminacionActividad11, "Alicuota", QVariant(3.5)},
            {"real entero", Id::DeterminacionActividad11, "Alicuota", QVariant(35.0)},
            {"real entero negativo", Id::Retencion13, "Importe", QVariant(-977.0)},
            {"real entero de 15 cifras", Id::Retencion13, "Importe", QVariant(999999999999999.0)},
            {"real entero de 16 cifras", Id::Retencion13, "Importe", QVariant(1234567890123456.0)},
            {"real casi entero", Id::Retencion13, "Importe", QVariant(976.9999999999999)},
            {"lógico", Id::Habilitacion07, "CodRubro", QVariant(true)},
            {"nulo", Id::Habilitacion07, "CodRubro", QVariant(QMetaType::fromType<QString>())},
            {"ninguno", Id::Retencion13, "Importe", QVariant()},
            {"texto ASCII", Id::Retencion13, "AgenteDenom", QVariant(QString("Banco del Lago"))},
            {"texto más largo", Id::Exencion09, "NroResolucion", QVariant(QString("abcdefg"))},
            {"texto con saltos", Id::Retencion13, "AgenteDenom", QVariant(QString("a\r\nb\tc"))},
            {"texto con eñe", Id::Retencion13, "AgenteDenom", QVariant(QString("Añasco"))},
            {"texto con ÿ", Id::Retencion13, "AgenteDenom", QVariant(QString("ÿes"))},
            {"texto con ß", Id::Exencion09, "NroResolucion", QVariant(QString("aßcde"))},
            {"texto con euro", Id::Retencion13, "AgenteDenom", QVariant(QString("5 €"))},
            {"texto fuera de la página", Id::Retencion13, "AgenteDenom",
             QVariant(QString("Ωmega"))},
            {"número como texto", Id::Retencion13, "NroConstancia", QVariant(qlonglong(42))},
            {"texto nulo", Id::Retencion13, "AgenteDenom",
             QVariant(QMetaType::fromType<QString>())},
            {"fecha", Id::Retencion13, "Fecha", QVariant(QDate(2024, 3, 15))},
            {"fecha de 1899", Id::Retencion13, "Fecha", QVariant(QDate(1899, 12, 31))},
            {"fecha inválida", Id::Retencion13, "Fecha", QVariant(QDate())},
            {"fecha y hora", Id::Retencion13, "Fecha", QVariant(QDateTime(QDate(2024, 3, 15), {}))},
            {"fecha guardada", Id::Retencion13, "Fecha", QVariant(QString("2024-03-15"))},
            {"fecha guardada con hora", Id::Retencion13, "Fecha",
             QVariant(QString("2024-03-15 10:11:12"))},
            {"fecha guardada imposible", Id::Retencion13, "Fecha", QVariant(QString("2024-02-30"))},
            {"fecha guardada de 1850", Id::Retencion13, "Fecha", QVariant(QString("1850-01-01"))},
            {"fecha con espacio", Id::Retencion13, "Fecha", QVariant(QString(" 2024-03-15"))},
            {"fecha con barras", Id::Retencion13, "Fecha", QVariant(QString("15/03/2024"))},
            {"fecha guardada y una barra", Id::Retencion13, "Fecha",
             QVariant(QString("2024-03-15 1/2"))},
            {"fecha guardada y espacios", Id::Retencion13, "Fecha",
             QVariant(QString("2024-03-15  "))},
            {"fecha corta", Id::Retencion13, "Fecha", QVariant(QString("2024-3-15"))},
            {"fecha vacía", Id::Retencion13, "Fecha", QVariant(QString(""))},
            {"fecha de número", Id::Retencion13, "Fecha", QVariant(20240315)},
            {"cuit con guiones", Id::Retencion13, "AgenteCuit", QVariant(QString("30-50001091-2"))},
            {"cuit con salto", Id::Retencion13, "AgenteCuit", QVariant(QString("30\n5"))},
            {"cuit con eñe", Id::Retencion13, "AgenteCuit", QVariant(QString("3ñ-5"))},
            {"cuit numérico", Id::Retencion13, "AgenteCuit", QVariant(qlonglong(30500010912))},
        };
        // The row's name becomes its QTest tag and appears in failure reports.
        for (const Fila& f : filas) {
            QTest::newRow(f.nombre) << f.id << QString::fromUtf8(f.campo) << f.valor;
        }
    }
    void comoLaConversion() {
        QFETCH(Id, id);
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        // Both the written line and the expected line are built from the same design, so a change
        // in the design cannot make them differ.
        const DisenoRegistro& d = DisenosRegistro::diseno(id);
        const CampoRegistro* c = d.campo(campo);
        // A row naming a field the design lacks fails here rather than comparing two lines of
        // empty fields.
        QVERIFY(c);
        // Only the tested field is named, so every other field of the design receives no value.
        const FormatoRegistro formato(d, {campo});
        QByteArray linea;
        // agregar takes a pointer to the first of the values, one per name given to the format,
        // and appends the finished line.
        formato.agregar(&valor, linea);
        QByteArray esperada;
        // The address comparison picks out the named field only because c points into d.campos;
        // every other field is expected in its empty form.
        for (const CampoRegistro& otro : d.campos) {
            esperada += porConversion(otro, &otro == c ? valor : QVariant());
        }
        QCOMPARE(linea, esperada);
    }

    // Values are found by the caller's order, whatever its case; a field nobody names is
    // empty.
    void porLugar() {
        // Names are given out of field order, in mixed case and with one unknown name, and the
        // values are matched by position in the list.
        const DisenoRegistro& d = DisenosRegistro::diseno(Id::DeterminacionLocal12);
        const FormatoRegistro formato(d, {"PAGA", "nrocuenta", "Otro"});
        const QVariant valores[] = {true, QString("7"), QString("x")};
        QByteArray linea;
        formato.agregar(valores, linea);
        // Whatever is given, the line always has the design's full length.
        QCOMPARE(linea.size(), qsizetype(d.longitud));
        // The expected bytes are "12" followed by the account value "7" filled with zeros to nine
        // places.
        QCOMPARE(linea.left(11), QByteArray("12000000007"));
        // The last byte comes from true for the field named "PAGA".
        QCOMPARE(linea.right(1), QByteArray("1"));
        // The sixteen bytes from offset 14 are expected to be zeros, which is the empty form of a
        // field that no name reaches.
        QCOMPARE(linea.mid(14, 16), QByteArray(16, '0'));
    }

    // A file larger than what is read ahead at once reads line by line as a small one: every
    // kind of break, lines across the pieces, and a last line as long as the largest block.
    void lineasEnVariasPiezas() {
        QByteArray contenido;
        // The loop stops at the first length of at least 3·2^20 = 3,145,728 bytes.
        for (int i = 0; contenido.size() < 3 * (1 << 20); ++i) {
            // Line lengths run from 1 to 700 bytes and the letter cycles A to Z. For example, i=1
            // gives 1 + 7919 % 700 = 220 bytes of 'B'.
            const QByteArray l(1 + (i * 7919) % 700, char('A' + i % 26));
            // Breaks rotate through CR LF, LF and CR, so every kind of break falls at many
            // different offsets.
            contenido += l + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        }
        // The final line has 49,999 bytes and then an LF.
        contenido += QByteArray(49999, 'L') + "\n";
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("f.dat"));
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenido);
        }
        // The expected lines, split by the same rule on the whole text at once.
        QStringList esperadas;
        QString actual;
        for (int i = 0; i < contenido.size(); ++i) {
            const char b = contenido[i];
            if (b == '\r' || b == '\n') {
                esperadas << actual;
                actual.clear();
                // A CR directly followed by LF counts as one break; a lone CR or a lone LF each
                // ends a line on its own.
                if (b == '\r' && i + 1 < contenido.size() && contenido[i + 1] == '\n') {
                    ++i;
                }
            } else {
                actual += QLatin1Char(b);
            }
        }
        // The text ends with LF, so the string appended here is empty: the reader must also give
        // one final empty line.
        esperadas << actual;
        // The recorder collects every message box the reader would show; the test requires it to
        // stay empty.
        MsgBoxGrabador mensajes;
        ClsPlainText texto(mensajes);
        QVERIFY(texto.AbrirArchivo(ruta, 5000));
        QStringList leidas;
        QString l;
        // LeerLinea returns false once nothing is left to read.
        while (texto.LeerLinea(l)) {
            leidas << l;
        }
        // Fallo() must report no failure, so the loop ended at the end of the file rather than on
        // an error.
        QVERIFY(!texto.Fallo());
        // The sizes are compared first so that a lost or extra line shows up as a short count
        // mismatch before the full list comparison.
        QCOMPARE(leidas.size(), esperadas.size());
        QCOMPARE(leidas, esperadas);
        QVERIFY(mensajes.cajas.isEmpty());
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because a Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstFormatoRegistro)
#include "tst_formatoregistro.moc"
