/*
 * Checks the record files the writers produce: the layout table, single fields formatted alone,
 * whole declaration, payment and fine files, failures while loading or writing, and byte-for-byte
 * agreement with stored golden files. Most tests build an ArchivoEscenario, pass its sistema() to
 * a GeneradorLiquidacion or GeneradorMulta, and let e.generar fill a SalidaMemoria with the
 * written lines, the types registered with its validator and the progress calls. The
 * anonymous-namespace helpers read that output: campo cuts a field by its layout position,
 * registrados and registrosDeClase render descriptors in one comparable form, and problemaDeChecks
 * and longitudesErradas re-run count and length checks. initTestCase freezes the clock so header
 * times are predictable, and cleanupTestCase releases it.
 */
#include "ArchivoEscenario.h"
#include "base/valores/ClsInterface.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "settlement/clsLiquidacion.h"
#include "submission/DisenoRegistros.h"
#include "submission/ErrorNumerado.h"
#include "submission/GeneradorLiquidacion.h"
#include "submission/GeneradorMulta.h"
#include "submission/TextoRegistro.h"

#include <QTemporaryDir>
#include <QtTest>

// Registers Id with Qt's meta-type system, which addColumn<Id> and QFETCH(Id, ...) need in order
// to carry it as a data column.
Q_DECLARE_METATYPE(DisenosRegistro::Id)

namespace {

using Id = DisenosRegistro::Id;

// The declaration of the demo scenario is created at this moment.
const QDateTime kCreacion(QDate(2024, 5, 20), QTime(9, 5, 7));

// The field of a record line, by the layout's positions.
QString campo(const QString& linea, Id id, const QString& nombre) {
    // Positions in a layout start at 1 while QString::mid starts at 0, hence the minus one; a
    // field at position 49 with width 6 is mid(48, 6).
    const CampoRegistro* c = DisenosRegistro::diseno(id).campo(nombre);
    // An unknown name yields a marker text rather than an empty string, so a misspelt field name
    // fails the comparison instead of matching an expected empty value.
    return c ? linea.mid(c->posicion - 1, c->ancho) : QStringLiteral("<sin campo>");
}

// The lines of one type.
QStringList deTipo(const SalidaMemoria& s, const QString& tipo) {
    QStringList r;
    for (const QString& l : s.lineas()) {
        // Matches by prefix and keeps the written order, so callers may index the result as the
        // file's order for that type.
        if (l.startsWith(tipo)) {
            r << l;
        }
    }
    return r;
}

QString registro(const QString& tipo, long longitud, long minima, long maxima) {
    // Joins the four values with slashes, for example "98/24/1/2"; a maximum of -1 is kept as
    // written.
    return QStringLiteral("%1/%2/%3/%4").arg(tipo).arg(longitud).arg(minima).arg(maxima);
}

// The record types registered, each with its length and limits, in the order registered.
QStringList registrados(const SalidaMemoria& s) {
    QStringList r;
    // Descriptors come back in the order the writer registered them, so the result checks order as
    // well as content.
    for (const ClsDescriptor& d : s.valid.Datos().Descriptores()) {
        r << registro(d.Identificador, d.Longitud, d.CantMinima, d.CantMaxima);
    }
    return r;
}

// The same for the layouts a kind of file registers.
QStringList registrosDeClase(DisenosRegistro::Clase clase) {
    QStringList r;
    // Built from the layout table alone, so comparing it with registrados shows that the writer
    // registered exactly the layouts deArchivo lists for that kind of file, in the same order.
    for (const Id id : DisenosRegistro::deArchivo(clase)) {
        const DisenoRegistro& d = DisenosRegistro::diseno(id);
        r << registro(d.tipo, d.longitud, d.cantMinima, d.cantMaxima);
    }
    return r;
}

// Empty when the written file passes the checks the writer runs, else what fails.
QString problemaDeChecks(const SalidaMemoria& s) {
    // The temporary folder and the saved file are removed when the function returns.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("archivo.dat"));
    s.guardar(ruta);
    // s arrives as const, so the validator's checks run on a copy of it.
    SalidaMemoria copia = s;
    // The record count is checked before the lengths; a count failure returns a fixed label,
    // otherwise the function returns whatever VerificarLongitudes reports, empty when the lengths
    // pass.
    if (!copia.valid.VerificarCantRegistros(ruta, s.cantidad)) {
        return QStringLiteral("cantidad de registros");
    }
    return copia.valid.VerificarLongitudes(ruta);
}

// Every line has the length its type was registered with (lines of types left unregistered,
// as 96 in a payment, are measured by their layout).
QString longitudesErradas(const SalidaMemoria& s) {
    QStringList errores;
    for (const QString& l : s.lineas()) {
        // The type is the line's first two characters; a negative length means the writer did not
        // register that type.
        long esperada = s.longitud(l.left(2));
        if (esperada < 0) {
            esperada = DisenosRegistro::diseno(Id::ImpuestoLocal96).longitud;
        }
        // A mismatch is reported as type, actual and expected length, as "02: 29 en vez de 30",
        // one per line.
        if (l.size() != esperada) {
            errores
                << QStringLiteral("%1: %2 en vez de %3").arg(l.left(2)).arg(l.size()).arg(esperada);
        }
    }
    return errores.join(QLatin1Char('\n'));
}

// The golden files: the fixed scenario's files as the generators write them, byte for byte.
// Run with VORT_REGENERAR_DORADOS=1 to write them again into tests/submission/golden after a
// deliberate change of the records (the header carries the program's version numbers).
QString carpetaDorados() {
    // VORT_FUENTE is joined to the literal at compile time, so the golden files are read from and
    // written to the source tree, not the build folder.
    return QStringLiteral(VORT_FUENTE "/tests/submission/golden/");
}

// The five files of the scenario: both levies' declarations with every optional row, both
// levies' later payments, and a fine.
QMap<QString, QByteArray> archivosDelEscenario() {
    QMap<QString, QByteArray> archivos;
    // One scenario serves all five files, and the optional rows are added once before any
    // generation.
    ArchivoEscenario e;
    e.agregarOpcionales();
    const struct {
        const char* nombre;
        const Gravamen& gravamen;
    } gravamenes[] = {{"vort", Gravamen::VoRT()}, {"sela", Gravamen::SeLA()}};
    for (const auto& g : gravamenes) {
        // Settlement 1 is the declaration; the declaration tests below use the same code.
        GeneradorLiquidacion declaracion(e.sistema(), g.gravamen, 1);
        archivos[QStringLiteral("declaracion_%1.dat").arg(QLatin1String(g.nombre))] =
            e.generar(declaracion).contenido;
    }
    for (const auto& g : gravamenes) {
        // The payment's settlement code comes from pagarLuego, which soloPago shows is above 1 and
        // is treated as a payment-only form.
        GeneradorLiquidacion pago(e.sistema(), g.gravamen, e.pagarLuego(g.gravamen));
        archivos[QStringLiteral("pago_%1.dat").arg(QLatin1String(g.nombre))] =
            e.generar(pago).contenido;
    }
    // The payment date 2024-06-03 is the one for which the multa test shows "20240603" in the
    // header's FechaPago and "202406" as its period.
    GeneradorMulta multa(e.sistema(), ArchivoEscenario::Multa(QDate(2024, 6, 3)));
    archivos[QStringLiteral("multa.dat")] = e.generar(multa).contenido;
    return archivos;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TstArchivoRegistros : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Convenciones::instalar runs once before every test; freezing the clock at kCreacion is
        // what lets declaracion expect "090507" in the header.
        Convenciones::instalar();
        Reloj::fijar(kCreacion);
    }
    void cleanupTestCase() { Reloj::liberar(); }

    // Each layout's fields follow one another from position 1 and end at its registered
    // length; its first field is its type.
    void disenos_data() {
        QTest::addColumn<int>("indice");
        const QVector<DisenoRegistro>& todos = DisenosRegistro::todos();
        for (int i = 0; i < todos.size(); ++i) {
            QTest::newRow(qPrintable(todos[i].nombre)) << i;
        }
    }
    void disenos() {
        QFETCH(int, indice);
        const DisenoRegistro& d = DisenosRegistro::todos()[indice];
        // The next expected start position; for fields of width 2 and then 9 it goes 1, 3, 12, and
        // after the last field siguiente - 1 must equal the layout's length.
        int siguiente = 1;
        QStringList nombres;
        for (const CampoRegistro& c : d.campos) {
            QVERIFY2(c.posicion == siguiente, qPrintable(c.nombre));
            // Names must be unique regardless of case, since fields are looked up by name.
            QVERIFY2(!nombres.contains(c.nombre, Qt::CaseInsensitive), qPrintable(c.nombre));
            nombres << c.nombre;
            siguiente += c.ancho;
        }
        QCOMPARE(siguiente - 1, d.longitud);
        // The first field holds a constant, and that constant must be the record's type code.
        QCOMPARE(d.campos.first().constante, d.tipo);
        // Formatting a record with no values must still fill every field except the CUIT ones; a
        // layout of length 83 with one CUIT field of width 11 would give 72 characters.
        QCOMPARE(
            FormatearRegistro(d, ValoresRegistro()).size(), d.longitud - [&] {
                int cuits = 0;  // an empty CUIT is written empty
                for (const CampoRegistro& c : d.campos) {
                    cuits += c.forma == FormaCampo::Cuit ? c.ancho : 0;
                }
                return cuits;
            }());
    }

    // The identifiers name the layouts of the registered table.
    void identificadores_data() {
        QTest::addColumn<Id>("id");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<long>("longitud");
        QTest::addColumn<long>("minima");
        QTest::addColumn<long>("maxima");
        // Layouts share type codes, as 02 for the declaration and for a payment, or 03 for the
        // agreement and for a fine, so each is named by Id and not by its type.
        QTest::newRow("01") << Id::Encabezado01 << "01" << 83L << 1L << 1L;
        QTest::newRow("02") << Id::Generales02 << "02" << 114L << 1L << 1L;
        QTest::newRow("02 pago") << Id::PagoLocal02 << "02" << 30L << 1L << -1L;
        QTest::newRow("03") << Id::Convenio03 << "03" << 40L << 0L << 1L;
        QTest::newRow("03 multa") << Id::Multa03 << "03" << 76L << 1L << 1L;
        QTest::newRow("09") << Id::Exencion09 << "09" << 47L << 0L << -1L;
        QTest::newRow("15") << Id::TotalesLiquidacion15 << "15" << 138L << 1L << 1L;
        QTest::newRow("18") << Id::TotalesSELA18 << "18" << 69L << 0L << 1L;
        QTest::newRow("20") << Id::Domicilio20 << "20" << 198L << 1L << -1L;
        QTest::newRow("96") << Id::ImpuestoLocal96 << "96" << 30L << 1L << -1L;
        QTest::newRow("98") << Id::TotalPagar98 << "98" << 24L << 1L << 2L;
    }
    void identificadores() {
        QFETCH(Id, id);
        QFETCH(QString, tipo);
        QFETCH(long, longitud);
        QFETCH(long, minima);
        QFETCH(long, maxima);
        // Each row checks the type, length and minimum and maximum counts of one layout against
        // the values in the table.
        const DisenoRegistro& d = DisenosRegistro::diseno(id);
        QCOMPARE(d.tipo, tipo);
        QCOMPARE(d.longitud, longitud);
        QCOMPARE(d.cantMinima, minima);
        QCOMPARE(d.cantMaxima, maxima);
    }

    // One value through its field, as the line leaves for the file.
    void campos_data() {
        QTest::addColumn<Id>("id");
        // The value's name can differ from the field written: AjusteBase fills both
        // SignoAjusteBase and AjusteBase.
        QTest::addColumn<QString>("nombre");  // the field written
        QTest::addColumn<QString>("valor");   // the value's name
        QTest::addColumn<QVariant>("dato");
        QTest::addColumn<QString>("esperado");
        // Builds an amount variant from its text through Escenario::importe, so amounts enter
        // exactly as the scenario stores them.
        const auto m = [](const char* t) { return QVariant::fromValue(Escenario::importe(t)); };
        // A negative adjustment puts its sign in a field of its own and writes the absolute value
        // with two implied decimals: -1234.5 gives "1" and 123450 padded to 15 digits.
        QTest::newRow("ajuste negativo: signo") << Id::DeterminacionActividad11 << "SignoAjusteBase"
                                                << "AjusteBase" << m("-1234.5") << "1";
        QTest::newRow("ajuste negativo: su valor absoluto")
            << Id::DeterminacionActividad11 << "AjusteBase"
            << "AjusteBase" << m("-1234.5") << "000000000123450";
        QTest::newRow("ajuste positivo: signo") << Id::DeterminacionActividad11 << "SignoAjusteBase"
                                                << "AjusteBase" << m("0.01") << "0";
        // -700.456 is rounded to two decimals, 700.46, and written as 70046 with no sign anywhere.
        QTest::newRow("DifBase negativa pierde el signo")
            << Id::AjustesBase14 << "DifBase03"
            << "DifBase03" << m("-700.456") << "000000000070046";
        // The written value is not the zone number itself: zone 3 gives "1" and zone 0 gives "0".
        QTest::newRow("zona 3: 1 al final del local") << Id::Local06 << "Radio"
                                                      << "Radio" << QVariant(3) << "1";
        QTest::newRow("sin zona") << Id::Local06 << "Radio"
                                  << "Radio" << QVariant(0) << "0";
        // A date of 1899-12-30 is written as eight zeros, exactly as a missing date is.
        QTest::newRow("fecha de 1899")
            << Id::Local06 << "FechaAlta"
            << "FechaAlta" << QVariant(QStringLiteral("1899-12-30")) << "00000000";
        QTest::newRow("fecha vacía") << Id::Local06 << "FechaAlta"
                                     << "FechaAlta" << QVariant() << "00000000";
        // Only the date part of a stored date-time reaches the field.
        QTest::newRow("fecha guardada con hora")
            << Id::Local06 << "FechaAlta"
            << "FechaAlta" << QVariant(QStringLiteral("2019-07-04 10:11:12")) << "20190704";
        // Carriage return and line feed each turn into a space, hence two spaces; the text is
        // upper-cased and padded to the field's 50 characters.
        QTest::newRow("texto en mayúsculas, salto de línea como espacio")
            << Id::Local06 << "NombreFantasia"
            << "NombreFantasia" << QVariant(QStringLiteral("Hotel\r\nCostañera"))
            << QStringLiteral("HOTEL  COSTAÑERA").leftJustified(50);
        // Text longer than the field keeps its first characters: six digits into a width of 5
        // gives "12345".
        QTest::newRow("texto largo cortado")
            << Id::Exencion09 << "NroResolucion"
            << "NroResolucion" << QVariant(QStringLiteral("123456")) << "12345";
        // A number wider than its field of 7 keeps the leading digits: 123456789 becomes
        // "1234567".
        QTest::newRow("número largo pierde sus últimas cifras")
            << Id::Habilitacion07 << "CodRubro"
            << "CodRubro" << QVariant(123456789) << "1234567";
        QTest::newRow("número no numérico es cero")
            << Id::Habilitacion07 << "CodRubro"
            << "CodRubro" << QVariant(QStringLiteral("abc")) << "0000000";
        // Hyphens are removed and, unlike other numeric fields, nothing is padded.
        QTest::newRow("cuit sin guiones, sin relleno")
            << Id::Firmante05 << "CuitFir"
            << "CuitFir" << QVariant(QStringLiteral("20-1234567-3")) << "2012345673";
        QTest::newRow("marca verdadera") << Id::DeterminacionLocal12 << "Paga"
                                         << "Paga" << QVariant(true) << "1";
        QTest::newRow("marca vacía") << Id::DeterminacionLocal12 << "Paga"
                                     << "Paga" << QVariant() << "0";
        // 3.5 is written with two implied decimals in a width of 4: "0350".
        QTest::newRow("alícuota por mil") << Id::DeterminacionActividad11 << "Alicuota"
                                          << "Alicuota" << QVariant(3.5) << "0350";
        // A character outside Windows-1252 becomes "?", while the euro sign, which is in the page,
        // becomes a space.
        QTest::newRow("carácter fuera de la página ANSI como signo de pregunta")
            << Id::Local06 << "NombreFantasia"
            << "NombreFantasia" << QVariant(QStringLiteral("Ωmega"))
            << QStringLiteral("?MEGA").leftJustified(50);
        QTest::newRow("euro de la página ANSI como espacio")
            << Id::Local06 << "NombreFantasia"
            << "NombreFantasia" << QVariant(QStringLiteral("A€B"))
            << QStringLiteral("A B").leftJustified(50);
    }
    void campos() {
        QFETCH(Id, id);
        QFETCH(QString, nombre);
        QFETCH(QString, valor);
        QFETCH(QVariant, dato);
        QFETCH(QString, esperado);
        ValoresRegistro v;
        // Only the named value is set; every other field of the layout is formatted from an empty
        // value.
        v.poner(valor, dato);
        // The line is encoded to the file's bytes and decoded back as Windows-1252, so the check
        // sees the characters the file would hold.
        const QString linea = Windows1252::decodificar(
            TextoRegistro(FormatearRegistro(DisenosRegistro::diseno(id), v)));
        QCOMPARE(campo(linea, id, nombre), esperado);
        // No line break from the value may survive into the line, which would split one record
        // into two.
        QVERIFY(!linea.contains(QLatin1Char('\n')) && !linea.contains(QLatin1Char('\r')));
    }

    // A declaration file of either levy passes the checks, holds its types in order and
    // notes the declaration's creation time in its header.
    void declaracion_data() {
        QTest::addColumn<bool>("vort");
        QTest::addColumn<bool>("opcionales");
        QTest::addColumn<QStringList>("tipos");
        const QStringList vort{"01", "02", "03", "04", "05", "06", "07", "08", "09",
                               "10", "11", "12", "13", "14", "15", "20", "96", "98"};
        const QStringList sela{"01", "02", "03", "04", "05", "06", "07", "08",
                               "09", "16", "17", "18", "20", "96", "98"};
        // Removes the optional types from the full list, leaving what a file without optional rows
        // must hold.
        const auto sin = [](QStringList t) {
            // Record 14 goes with every activity, adjusted or not.
            for (const char* q : {"03", "04", "09", "10", "13"}) {
                t.removeAll(QLatin1String(q));
            }
            return t;
        };
        QTest::newRow("VoRT con todo") << true << true << vort;
        QTest::newRow("VoRT sin opcionales") << true << false << sin(vort);
        QTest::newRow("SeLA con todo") << false << true << sela;
        QTest::newRow("SeLA sin opcionales") << false << false << sin(sela);
    }
    void declaracion() {
        QFETCH(bool, vort);
        QFETCH(bool, opcionales);
        QFETCH(QStringList, tipos);
        ArchivoEscenario e;
        if (opcionales) {
            e.agregarOpcionales();
        } else {
            // Optional rows are removed explicitly rather than relying on the scenario's starting
            // state.
            e.quitarOpcionales();
        }
        GeneradorLiquidacion g(e.sistema(), vort ? Gravamen::VoRT() : Gravamen::SeLA(), 1);
        bool ok = false;
        const SalidaMemoria s = e.generar(g, &ok);
        QVERIFY2(ok, qPrintable(e.mensajes().textos().join('\n')));
        // No message box may be raised while generating.
        QVERIFY(e.mensajes().cajas.isEmpty());
        QCOMPARE(problemaDeChecks(s), QString());
        QCOMPARE(longitudesErradas(s), QString());
        QCOMPARE(registrados(s), registrosDeClase(vort ? DisenosRegistro::Clase::DeclaracionVoRT
                                                       : DisenosRegistro::Clase::DeclaracionSELA));
        // removeDuplicates keeps each type's first occurrence, so vistos lists the distinct types
        // in the order they first appear and the comparison also checks their order.
        QStringList vistos = s.tipos();
        vistos.removeDuplicates();
        QCOMPARE(vistos, tipos);
        QCOMPARE(s.cantidad, long(s.lineas().size()));
        // The progress bar's top is 21, and its first and last steps must be 1 and 21.
        QCOMPARE(s.tope, 21);
        QCOMPARE(s.textoBarra, QStringLiteral("Generando Información"));
        QCOMPARE(s.avances.last(), 21);
        QCOMPARE(s.avances.first(), 1);

        const QString cabecera = s.lineas().first();
        // The six characters from offset 48 hold the creation time as hours, minutes and seconds:
        // kCreacion's 09:05:07 gives "090507".
        QCOMPARE(cabecera.mid(48, 6), QStringLiteral("090507"));
        QCOMPARE(campo(cabecera, Id::Encabezado01, "Periodo"), QStringLiteral("202403"));
        QCOMPARE(campo(cabecera, Id::Encabezado01, "CodImpuesto"),
                 vort ? QStringLiteral("6050") : QStringLiteral("6053"));
        QCOMPARE(campo(cabecera, Id::Encabezado01, "NroMagico"), g.NroMagico());
        // The header stores the form number without the leading "F" that NombreFormulario carries.
        QCOMPARE(QStringLiteral("F") + campo(cabecera, Id::Encabezado01, "NroFormulario"),
                 g.NombreFormulario());
        QCOMPARE(campo(cabecera, Id::Encabezado01, "Cuit"),
                 QString::fromLatin1(BaseDePrueba::kCuit));
        // A zone-1 hotel and two premises without zone.
        QStringList zonas;
        for (const QString& l : deTipo(s, "06")) {
            // The zone mark is the last character of each 06 line.
            zonas << l.right(1);
        }
        QCOMPARE(zonas, (QStringList{"1", "0", "0"}));
        // One pair per premises of the levy: three under the general levy, the hotel alone
        // under the tourism levy.
        QCOMPARE(deTipo(s, "96").size(), vort ? 6 : 2);
        QCOMPARE(deTipo(s, "98").size(), 2);
    }

    // A payment holds one header, a 02 and 96 pair for every premises loaded into it (those
    // not paying with nothing to pay) and the two totals.
    void soloPago_data() {
        QTest::addColumn<bool>("vort");
        QTest::addColumn<QVector<long>>("locales");  // in account order
        QTest::addColumn<QVector<bool>>("pagan");
        QTest::newRow("VoRT: el hotel paga, la playa no")
            << true << QVector<long>{Escenario::kLocalHotel, Escenario::kLocalPlaya}
            << QVector<bool>{true, false};
        QTest::newRow("SeLA: el hotel")
            << false << QVector<long>{Escenario::kLocalHotel} << QVector<bool>{true};
    }
    void soloPago() {
        QFETCH(bool, vort);
        QFETCH(QVector<long>, locales);
        QFETCH(QVector<bool>, pagan);
        const Gravamen& gravamen = vort ? Gravamen::VoRT() : Gravamen::SeLA();
        const QString impuesto = vort ? "6050" : "6053";
        const QString interes = vort ? "6059" : "6054";
        ArchivoEscenario e;
        // A code above 1 separates the later payment from the declaration, which is settlement 1.
        const long codLiq = e.pagarLuego(gravamen);
        QVERIFY(codLiq > 1);
        GeneradorLiquidacion g(e.sistema(), gravamen, codLiq);
        // The generator must see the settlement as a payment-only form.
        QCOMPARE(g.TipoForm(), clsLiquidacion::kSoloPago);
        bool ok = false;
        const SalidaMemoria s = e.generar(g, &ok);
        QVERIFY2(ok, qPrintable(e.mensajes().textos().join('\n')));
        QCOMPARE(problemaDeChecks(s), QString());
        QCOMPARE(longitudesErradas(s), QString());
        QCOMPARE(registrados(s), registrosDeClase(DisenosRegistro::Clase::Pago));
        QStringList tipos{"01"};
        for (int i = 0; i < locales.size(); ++i) {
            tipos << "02"
                  << "96";
        }
        // Appending to tipos inside the comparison adds the two totals after the pairs: for two
        // premises, 01 02 96 02 96 98 98.
        QCOMPARE(s.tipos(), tipos << "98"
                                  << "98");
        // A payment reports three progress steps.
        QCOMPARE(s.avances, (QVector<int>{1, 2, 3}));
        const QStringList l = s.lineas();
        Money total;
        for (int i = 0; i < locales.size(); ++i) {
            // Accounts are written with 9 digits, padded with leading zeros.
            const QString cuenta = e.cuenta(locales[i]).rightJustified(9, '0');
            const QString pago = l[1 + 2 * i], intereses = l[2 + 2 * i];
            // The first 15 characters are the type, the 9-digit account and the 4-digit tax or
            // interest code.
            QCOMPARE(pago.left(15), "02" + cuenta + impuesto);
            QCOMPARE(intereses.left(15), "96" + cuenta + interes);
            // The last 15 characters are the amount; it is non-zero exactly when that premises
            // pays.
            QCOMPARE(pago.right(15) != QString(15, '0'), pagan[i]);
            if (!pagan[i]) {
                QCOMPARE(intereses.right(15), QString(15, '0'));
            }
            // The amount has two implied decimals, and multiplying by 100 converts it to
            // ten-thousandths: "000000000012345" is 12345, giving 1234500, that is 123.45.
            total += Money::desdeDiezmilesimos(pago.right(15).toLongLong() * 100);
        }
        // The first of the two 98 totals carries the tax code and the sum of the payments,
        // formatted by FI with width 15 and 2 decimals.
        QCOMPARE(l[l.size() - 2],
                 "98" + impuesto + "019" + DarInterface(QVariant::fromValue(total)).FI(15, 2));
    }

    // The previous period of record 15: the month and the year as plain numbers.
    void periodoAnterior_data() {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<QString>("esperado");
        // The month is written without padding, followed by the four-digit year, left-justified in
        // six characters: January 2001 gives "12001 ", December 2000 gives "122000".
        QTest::newRow("enero de 2001") << 1 << 2001 << "12001 ";
        QTest::newRow("mayo de 2000") << 5 << 2000 << "52000 ";
        QTest::newRow("diciembre de 2000") << 12 << 2000 << "122000";
    }
    void periodoAnterior() {
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(QString, esperado);
        ArchivoEscenario e;
        // The settlement is made first without payments, so the update below finds its row.
        e.liquidarSinPagos(Gravamen::VoRT());
        // Sets the previous-period retention, with 80.5 as its amount, and SQLFiltro limits the
        // update to the scenario's rows.
        e.ejecutar(Sentencia(" UPDATE DJLiquidacion SET RetAño = ?, RetMes = ?, RetSecuencia = 1, "
                             "RetImporte = ? WHERE ",
                             {anio, mes, QVariant::fromValue(Escenario::importe("80.5"))})
                   << e.sistema().SQLFiltro());
        GeneradorLiquidacion g(e.sistema(), Gravamen::VoRT(), 1);
        const SalidaMemoria s = e.generar(g);
        const QStringList r15 = deTipo(s, "15");
        QCOMPARE(r15.size(), 1);
        QCOMPARE(campo(r15[0], Id::TotalesLiquidacion15, "PeriodoAnterior"), esperado);
        QCOMPARE(campo(r15[0], Id::TotalesLiquidacion15, "ConPeriodoAnterior"),
                 QStringLiteral("1"));
        // 80.5 is written with two implied decimals as 8050 in 15 digits.
        QCOMPARE(campo(r15[0], Id::TotalesLiquidacion15, "RetPeriodoAnt"),
                 QStringLiteral("000000000008050"));
    }

    // Determination records of a premises with a negative adjustment, and a name typed with
    // a line break, through the whole file.
    void determinacionDesdeLaBase() {
        ArchivoEscenario e;
        // Gives activity 551010 of premises 1 a March base difference of -30000.
        e.ejecutar(Sentencia(" UPDATE DJDeclaracionAct SET DifBase03 = ? WHERE ",
                             {QVariant::fromValue(Escenario::importe("-30000"))})
                   << e.sistema().SQLFiltro() << " AND CodLocal = 1 AND CodActividad = '551010'");
        // The name is stored with a bare line feed, which must reach the file as a space.
        e.ejecutar(Sentencia(" UPDATE EmpLocales SET NombreFantasia = 'Hotel\nCostanera' WHERE ")
                   << e.sistema().SQLFiltro() << " AND CodLocal = 1");
        GeneradorLiquidacion g(e.sistema(), Gravamen::VoRT(), 1);
        const SalidaMemoria s = e.generar(g);
        QCOMPARE(problemaDeChecks(s), QString());
        QString r11, r14;
        for (const QString& l : deTipo(s, "11")) {
            // Activity codes are written with 7 digits, so 551010 appears as "0551010".
            if (campo(l, Id::DeterminacionActividad11, "CodActividad") == "0551010") {
                r11 = l;
            }
        }
        for (const QString& l : deTipo(s, "14")) {
            if (campo(l, Id::AjustesBase14, "CodActividad") == "0551010") {
                r14 = l;
            }
        }
        // -30000 in March and -5000 in May.
        QCOMPARE(r11.mid(48, 16), QStringLiteral("1000000003500000"));
        // Record 14 keeps each month's difference apart, written without its sign.
        QCOMPARE(campo(r14, Id::AjustesBase14, "DifBase03"), QStringLiteral("000000003000000"));
        QCOMPARE(campo(r14, Id::AjustesBase14, "DifBase05"), QStringLiteral("000000000500000"));
        // The stored line feed has become a single space, and the name has been upper-cased.
        QCOMPARE(campo(deTipo(s, "06").first(), Id::Local06, "NombreFantasia").trimmed(),
                 QStringLiteral("HOTEL COSTANERA"));
    }

    // A settlement that cannot be loaded writes nothing and says so.
    void liquidacionQueNoCarga_data() {
        QTest::addColumn<bool>("vort");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("VoRT") << true << "No se pudo generar la Liquidación";
        QTest::newRow("SeLA") << false << "No se pudo generar la Liquidación SeLA";
    }
    void liquidacionQueNoCarga() {
        QFETCH(bool, vort);
        QFETCH(QString, mensaje);
        ArchivoEscenario e;
        const Gravamen& gravamen = vort ? Gravamen::VoRT() : Gravamen::SeLA();
        // The whole of settlement 1 is loaded, every premises is marked, totals are computed and
        // saved.
        clsLiquidacion liq(e.sistema(), gravamen);
        liq.CargarLiquidacionTotal(1, false);
        liq.MarcaTodos(true);
        liq.CalcularTotalesLiq();
        QVERIFY(liq.GuardarDatos());
        // No premises is left for a later payment.
        GeneradorLiquidacion g(e.sistema(), gravamen, 2);
        // ok starts true so the test shows that generar sets it to false.
        bool ok = true;
        const SalidaMemoria s = e.generar(g, &ok);
        QVERIFY(!ok);
        QCOMPARE(s.cantidad, 0L);
        QVERIFY(s.contenido.isEmpty());
        // Exactly one message is given, in a box titled "Error", and the file stays empty.
        QCOMPARE(e.mensajes().textos(), QStringList{mensaje});
        QCOMPARE(e.mensajes().cajas.first().titulo, QStringLiteral("Error"));
    }

    // A failure while writing stops the file and is told by its number; the stop numbered
    // 10000 is relayed without a word.
    void errorAlEscribir_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("unidad no lista")
            << 52 << QStringList{"La unidad especificada no está lista", "Disco ausente"};
        QTest::newRow("otro error")
            << 61 << QStringList{"Ha ocurrido el error 61  Disco ausente", "Disco ausente"};
        QTest::newRow("detenido") << 10000 << QStringList{};
    }
    void errorAlEscribir() {
        QFETCH(int, numero);
        QFETCH(QStringList, mensajes);
        // Lets the first two lines through and throws on the third, so the count stops at 2.
        struct SalidaQueFalla : SalidaMemoria {
            using SalidaMemoria::SalidaMemoria;
            int numero = 0;
            void Escribir(const QString& r) override {
                if (cantidad == 2) {
                    throw ErrorNumerado(numero, QStringLiteral("Disco ausente"));
                }
                SalidaMemoria::Escribir(r);
            }
        };
        BaseDePrueba b;
        // The failing output uses the base's message recorder, which is what the test reads
        // afterwards.
        SalidaQueFalla s(b.mensajes());
        s.numero = numero;
        GeneradorMulta g(b.sistema(), ArchivoEscenario::Multa(QDate(2024, 6, 3)));
        // GenerarDiskette must report the failure with false instead of letting the exception
        // escape.
        QVERIFY(!g.GenerarDiskette(s));
        QCOMPARE(s.cantidad, 2L);
        // Error 52 gets its own text, any other number a generic text with the number, each
        // followed by the thrown description; number 10000 leaves no message.
        QCOMPARE(b.mensajes().textos(), mensajes);
    }

    void dorados_data() {
        QTest::addColumn<QString>("nombre");
        for (const char* n : {"declaracion_vort.dat", "declaracion_sela.dat", "pago_vort.dat",
                              "pago_sela.dat", "multa.dat"}) {
            QTest::newRow(n) << QString::fromLatin1(n);
        }
    }
    void dorados() {
        QFETCH(QString, nombre);
        // Held in a static, so the five files are generated once for all rows.
        static const QMap<QString, QByteArray> archivos = archivosDelEscenario();
        const QByteArray escrito = archivos.value(nombre);
        // An empty result means the row's name matches none of the generated files.
        QVERIFY(!escrito.isEmpty());
        QFile dorado(carpetaDorados() + nombre);
        // With the variable set, the file is rewritten and no comparison is made.
        if (qEnvironmentVariableIsSet("VORT_REGENERAR_DORADOS")) {
            QVERIFY(dorado.open(QIODevice::WriteOnly));
            dorado.write(escrito);
            return;
        }
        // The failure message names the golden file that could not be opened.
        QVERIFY2(dorado.open(QIODevice::ReadOnly), qPrintable(dorado.fileName()));
        QCOMPARE(escrito, dorado.readAll());
    }

    // A fine's file: header, the fine and its two totals.
    void multa_data() {
        QTest::addColumn<QDate>("fechaPago");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("periodo");
        QTest::newRow("3 de junio de 2024") << QDate(2024, 6, 3) << "20240603"
                                            << "202406";
        // FechaPago of 1899-12-30 is written as zeros, while the period still shows 189912.
        QTest::newRow("año 1899") << QDate(1899, 12, 30) << "00000000"
                                  << "189912";
        // An invalid date leaves both FechaPago and the period as zeros.
        QTest::newRow("sin fecha") << QDate() << "00000000"
                                   << "000000";
    }
    void multa() {
        QFETCH(QDate, fechaPago);
        QFETCH(QString, fecha);
        QFETCH(QString, periodo);
        BaseDePrueba b;
        GeneradorMulta g(b.sistema(), ArchivoEscenario::Multa(fechaPago));
        QCOMPARE(g.NombreFormulario(), QStringLiteral("F6051"));
        QCOMPARE(g.NroMagico(), QStringLiteral("042317"));
        QCOMPARE(g.TipoForm(), 1);
        // A fine is written without an ArchivoEscenario, straight into a SalidaMemoria.
        SalidaMemoria s(b.mensajes());
        QVERIFY(g.GenerarDiskette(s));
        QCOMPARE(s.tipos(), (QStringList{"01", "03", "98", "98"}));
        QCOMPARE(registrados(s), registrosDeClase(DisenosRegistro::Clase::Multa));
        QCOMPARE(problemaDeChecks(s), QString());
        QCOMPARE(longitudesErradas(s), QString());
        const QStringList l = s.lineas();
        // A fine's header carries zeros where a declaration has its creation time.
        QCOMPARE(l[0].mid(48, 6), QStringLiteral("000000"));
        QCOMPARE(campo(l[0], Id::Encabezado01, "FechaPago"), fecha);
        QCOMPARE(campo(l[0], Id::Encabezado01, "Periodo"), periodo);
        QCOMPARE(l[0].mid(5, 8), QStringLiteral("60516052"));
        // The fine line has the payment date in the middle; its last amount is the sum of the two
        // before it, 150000 + 3725 = 153725.
        QCOMPARE(l[1], QStringLiteral("03") + "010456703" + "2" + "1" + "000004587" + fecha + "2" +
                           "000000000150000" + "000000000003725" + "000000000153725");
        // Each 98 total repeats one of the fine's amounts: 150000 for the first, 3725 for the
        // second.
        QCOMPARE(l[2], QStringLiteral("986052019000000000150000"));
        QCOMPARE(l[3], QStringLiteral("986059019000000000003725"));
        QCOMPARE(s.avances, (QVector<int>{1, 2, 3}));
    }
};

// QTEST_MAIN supplies main; the .moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TstArchivoRegistros)
#include "tst_archivoregistros.moc"
