/*
 * Qt test cases for ClsSistema, run through a BaseDePrueba fixture. Each test builds a fresh
 * fixture, seeds tables with SQL through BaseDatos, then checks the context fields, the SQL
 * filters, the per-declaration counters kept in Config, and helpers that read the current
 * declaration. The counters are inspected directly with valor3 instead of going through the class.
 * Convenciones::instalar runs once, before every test.
 */
#include "BaseDePrueba.h"
#include "base/contexto/Filtros.h"
#include "base/valores/Ayudantes.h"
#include "base/valores/Convenciones.h"
#include "declarations/Declaraciones.h"
#include "taxpayer/ConfiguracionDomicilio.h"

#include <QSqlQuery>
#include <QtTest>

namespace {
// Reads Valor3 of the Config row keyed by table name (CodConfig), CUIT (Valor1) and declaration
// code as text (Valor2); numeradores expects an empty string here while no counter row exists yet.
QString valor3(BaseDatos& b, const QString& tabla, const QString& cuit, const QString& dj) {
    return b
        .leerValor(
            Sentencia("SELECT Valor3 FROM Config WHERE CodConfig = ? AND Valor1 = ? AND Valor2 = ?",
                      {tabla, cuit, dj}))
        .toString();
}
}  // namespace

class TstSistema : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before the first test, so conventions such as Convenciones::fechaCero are in place
    // for every case.
    void initTestCase() { Convenciones::instalar(); }

    void filtroSeleccionaElContexto() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        ClsSistema& s = p.sistema();
        // Seeds declaration codes 0, 1 and -1 for the context CUIT and for another CUIT, with
        // CodLocal = dj + 10, so the concatenated codes show which rows a filter picked: 10, 11 or
        // 9.
        for (const QString& cuit : {s.Cuit(), QStringLiteral("20111111112")}) {
            for (int dj : {0, 1, -1}) {
                b.ejecutar(
                    Sentencia("INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal) VALUES (?, ?, ?)",
                              {cuit, dj, dj + 10}));
            }
        }
        // Appends the filter fragment after WHERE and joins the matched CodLocal values with
        // commas.
        auto locales = [&](const Sentencia& filtro) {
            return b
                .leerValor(Sentencia("SELECT group_concat(CodLocal) FROM EmpLocales WHERE ") +
                           filtro)
                .toString();
        };
        // With declaration 0 only the context CUIT's row 10 matches, never the other CUIT's;
        // SQLFiltroMenosUno picks the dj -1 row (9), and after CodDJ = 1 SQLFiltro yields 11, so
        // the filter reads CodDJ each time it is built.
        QCOMPARE(locales(s.SQLFiltro()), QStringLiteral("10"));
        QCOMPARE(locales(s.SQLFiltroMenosUno()), QStringLiteral("9"));
        s.CodDJ = 1;
        QCOMPARE(locales(s.SQLFiltro()), QStringLiteral("11"));
    }

    void cuitConComillasNoEscapaDelFiltro() {
        // The fixture's CUIT carries quotes; if the filter pasted it into the SQL text, the OR
        // would match the inserted row with a different CUIT and the count would not be 0.
        BaseDePrueba p(QStringLiteral("1' OR '1'='1"));
        BaseDatos& b = p.base();
        b.ejecutar(Sentencia(
            "INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal) VALUES ('30712345675', 0, 1)"));
        QCOMPARE(b.leerValor(Sentencia("SELECT count(*) FROM EmpLocales WHERE ") +
                             p.sistema().SQLFiltro())
                     .toInt(),
                 0);
        // Taking a counter under the quoted CUIT returns 1 and stores 2 in a Config row found
        // again by that exact CUIT, so the counter queries also keep it as a value.
        QCOMPARE(p.sistema().DevolverMaximo(QStringLiteral("EmpLocales"), true), 1L);
        QCOMPARE(valor3(b, QStringLiteral("EmpLocales"), QStringLiteral("1' OR '1'='1"),
                        QStringLiteral("0")),
                 QStringLiteral("2"));
    }

    void cargarDeclaracion() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        ClsSistema& s = p.sistema();
        // Called before any declaration exists, it leaves the period at zero.
        s.CargarDJDesdeCodDJ();  // outside any declaration there is no period
        QCOMPARE(s.AñoDJ, 0L);
        // General data for declaration 3: inscription 2005-04-01, category 2, the concursado mark
        // set with a concurso date, and the fallido mark clear; the checks after crearDeclaracion
        // expect these to fill the context.
        b.ejecutar(
            Sentencia("INSERT INTO EmpGenerales (CUIT, CodDJ, FechaInscripcion, CodCategoria, "
                      "MarcaConcursado, "
                      "FechaConcurso, MarcaFallido) VALUES (?, 3, ?, 2, 1, ?, 0)",
                      {s.Cuit(), QDate(2005, 4, 1), QDate(2011, 1, 10)}));
        // A local with MarcaCentra 1 under declaration 3, which the CentalizaIngresosDJ check
        // below expects to see.
        b.ejecutar(Sentencia(
            "INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal, MarcaCentra) VALUES (?, 3, 1, 1)",
            {s.Cuit()}));
        // Creates declaration 3 for 2011, month 2, sequence 1, and the checks that follow expect
        // the context to hold its period and the facts seeded above.
        p.crearDeclaracion(3, 2011, 2, 1);
        QCOMPARE(s.AñoDJ, 2011L);
        QCOMPARE(s.MesDJ, 2L);
        QCOMPARE(s.SecDJ, 1L);
        QCOMPARE(s.FechaInscripcion, QDate(2005, 4, 1));
        QCOMPARE(s.FechaInicioActs, QDate(2005, 4, 1));
        QCOMPARE(s.FechaMinima(), QDate(2005, 4, 1));
        QCOMPARE(s.FechaConcurso, QDate(2011, 1, 10));
        QVERIFY(s.EsConcursado);
        QVERIFY(!s.EstaEnQuiebra);
        QVERIFY(s.EsConvenio);
        QVERIFY(s.CentalizaIngresosDJ);

        // A declaration without general data has no facts of another context.
        p.crearDeclaracion(4, 2012, 0);
        // Declaration 4 has no EmpGenerales row, so the flags are false and the inscription date
        // falls back to Convenciones::fechaCero.
        QCOMPARE(s.AñoDJ, 2012L);
        QCOMPARE(s.MesDJ, 0L);
        QVERIFY(!s.EsConvenio);
        QVERIFY(!s.EsConcursado);
        QVERIFY(!s.CentalizaIngresosDJ);
        QCOMPARE(s.FechaInscripcion, Convenciones::fechaCero());

        // Moving the context to a declaration brings its facts along.
        s.UsarDJ(3);
        // UsarDJ(3) brings back the code, year and month of declaration 3 after declaration 4 was
        // loaded.
        QCOMPARE(s.CodDJ, 3L);
        QCOMPARE(s.AñoDJ, 2011L);
        QCOMPARE(s.MesDJ, 2L);
        // Moving to context 0 changes CodDJ but keeps the period of the last declaration, 2011.
        s.UsarDJ(0);
        QCOMPARE(s.CodDJ, 0L);
        QCOMPARE(s.AñoDJ, 2011L);
    }

    // The taxpayer's own data (context 0) has its own inscription date, also after a
    // declaration with another one was visited.
    void cargarDatosPropios() {
        BaseDePrueba p;
        ClsSistema& s = p.sistema();
        // Inscription 2010-01-01 is set while in context 0, so it belongs to the taxpayer's own
        // data.
        p.inscribir(QDate(2010, 1, 1));
        QCOMPARE(s.FechaInscripcion, QDate(2010, 1, 1));
        QCOMPARE(s.FechaInicioActs, QDate(2010, 1, 1));
        QCOMPARE(s.FechaMinima(), QDate(2010, 1, 1));
        p.crearDeclaracion(3, 2011, 2);
        // Inside declaration 3 this inscription changes only that declaration's start date.
        p.inscribir(QDate(2005, 4, 1));
        QCOMPARE(s.FechaInicioActs, QDate(2005, 4, 1));
        // Returning to context 0 must restore the own 2010 dates rather than keep the 2005 ones of
        // declaration 3.
        s.UsarDJ(0);
        QCOMPARE(s.FechaInscripcion, QDate(2010, 1, 1));
        QCOMPARE(s.FechaInicioActs, QDate(2010, 1, 1));
    }

    void numeradores() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        ClsSistema& s = p.sistema();
        // Counters are keyed per declaration, so all the numbers below belong to declaration 5.
        s.CodDJ = 5;
        // With false the call only peeks: it returns the next number, 1, twice, and writes no row,
        // as the empty Valor3 shows.
        QCOMPARE(s.DevolverMaximo(QStringLiteral("EmpLocales"), false), 1L);
        QCOMPARE(s.DevolverMaximo(QStringLiteral("EmpLocales"), false), 1L);
        QCOMPARE(valor3(b, QStringLiteral("EmpLocales"), s.Cuit(), QStringLiteral("5")), QString());
        // With true it hands out 1 and stores 2, so Valor3 always holds the next number to give.
        QCOMPARE(s.DevolverMaximo(QStringLiteral("EmpLocales"), true), 1L);
        QCOMPARE(valor3(b, QStringLiteral("EmpLocales"), s.Cuit(), QStringLiteral("5")),
                 QStringLiteral("2"));
        QCOMPARE(s.DevolverMaximo(QStringLiteral("EmpLocales"), true), 2L);
        // After taking 1 and 2 the peek returns 3 and leaves it there on a repeated peek.
        QCOMPARE(s.DevolverMaximo(QStringLiteral("EmpLocales"), false), 3L);
        QCOMPARE(s.DevolverMaximo(QStringLiteral("EmpLocales"), false), 3L);
        // Other declarations start again at 1.
        s.CodDJ = 6;
        // Declaration 6 has no row yet, so its first take is 1, independent of declaration 5.
        QCOMPARE(s.DevolverMaximo(QStringLiteral("EmpLocales"), true), 1L);

        // CopiarMaximo gives another declaration the same next numbers.
        s.CopiarMaximo(5, 9);
        // CopiarMaximo(5, 9) writes declaration 5's stored next value, 3, into declaration 9.
        QCOMPARE(valor3(b, QStringLiteral("EmpLocales"), s.Cuit(), QStringLiteral("9")),
                 QStringLiteral("3"));
        s.CodDJ = 9;
        // Taking 3 under declaration 9 advances only that row; declaration 5 still holds 3.
        QCOMPARE(s.DevolverMaximo(QStringLiteral("EmpLocales"), true), 3L);
        QCOMPARE(valor3(b, QStringLiteral("EmpLocales"), s.Cuit(), QStringLiteral("5")),
                 QStringLiteral("3"));

        // A Valor3 that is not a number makes the peek return 0.
        b.ejecutar(Sentencia("UPDATE Config SET Valor3 = 'x' WHERE Valor2 = '9'"));
        QCOMPARE(s.DevolverMaximo(QStringLiteral("EmpLocales"), false), 0L);
    }

    // A batch takes its numbers at once: the same ones as that many single calls.
    void reservaDeNumeros() {
        BaseDePrueba p;
        ClsSistema& s = p.sistema();
        s.CodDJ = 4;
        // Reserving 3 hands out 1, 2 and 3 in one step, returns the first, and stores 4.
        QCOMPARE(s.ReservarNumeros(QStringLiteral("DedRetenciones"), 3), 1L);
        QCOMPARE(valor3(p.base(), QStringLiteral("DedRetenciones"), s.Cuit(), QStringLiteral("4")),
                 QStringLiteral("4"));
        QCOMPARE(s.DevolverMaximo(QStringLiteral("DedRetenciones"), true), 4L);
        // Reserving 2 after the single take of 4 returns 5 and moves the stored value to 7.
        QCOMPARE(s.ReservarNumeros(QStringLiteral("DedRetenciones"), 2), 5L);
        // A zero-sized reservation returns the next number, 7, without advancing it, as the peek
        // after it confirms.
        QCOMPARE(s.ReservarNumeros(QStringLiteral("DedRetenciones"), 0), 7L);
        QCOMPARE(s.DevolverMaximo(QStringLiteral("DedRetenciones"), false), 7L);
    }

    void numeradorDeDeclaraciones() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        ClsSistema& s = p.sistema();
        // Taken outside any declaration it is found again.
        QCOMPARE(s.DevolverMaximo(QStringLiteral("DJDatos"), true), 1L);
        QVERIFY(s.ExisteNumerador(s.Cuit()));
        QCOMPARE(s.DevolverMaximo(QStringLiteral("DJDatos"), true), 2L);

        // Taken first inside a declaration, the row lands under that declaration and is lost.
        b.ejecutar(Sentencia("DELETE FROM Config"));
        // After clearing Config, takes inside declaration 4 return 1 twice and ExisteNumerador
        // finds nothing for the CUIT.
        s.CodDJ = 4;
        QCOMPARE(s.DevolverMaximo(QStringLiteral("DJDatos"), true), 1L);
        QVERIFY(!s.ExisteNumerador(s.Cuit()));
        QCOMPARE(s.DevolverMaximo(QStringLiteral("DJDatos"), true), 1L);

        // The repair numbers after the highest declaration and ignores the settings rows.
        for (int dj = 1; dj <= 7; ++dj) {
            // Declarations 1 to 7 exist for the context CUIT, so the repair must set its next
            // number to 8.
            b.ejecutar(Sentencia(
                "INSERT INTO DJDatos (CUIT, CodDJ, Año, mes, Secuencia) VALUES (?, ?, 2010, ?, 0)",
                {s.Cuit(), dj, dj}));
        }
        // Adds a screen setting row to Config; the last check makes sure the repair gives it no
        // DJDatos counter.
        s.MostrarPantalla(QStringLiteral("PantallaInicio"), false);
        // An EmpLocales counter for a CUIT with no declarations; the repair must still give that
        // CUIT a declaration counter of 1.
        b.ejecutar(Sentencia(
            "INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES ('EmpLocales', "
            "'20111111112', '3', '4')"));
        // Declarations numbered with gaps: the repair goes past the highest, never onto a
        // number in use.
        const QString conHuecos = QStringLiteral("27333333334");
        for (int dj : {2, 5, 9}) {
            b.ejecutar(Sentencia(
                "INSERT INTO DJDatos (CUIT, CodDJ, Año, mes, Secuencia) VALUES (?, ?, 2010, 1, 0)",
                {conHuecos, dj}));
        }
        b.ejecutar(
            Sentencia("INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES "
                      "('EmpLocales', ?, '5', '2')",
                      {conHuecos}));
        // Rebuilds the declaration counters from DJDatos: highest code 9 plus 1 gives 10 for the
        // CUIT with gaps, not the 4 that counting its declarations would give.
        s.ActualizaNumerador();
        QCOMPARE(valor3(b, QStringLiteral("DJDatos"), conHuecos, QStringLiteral("0")),
                 QStringLiteral("10"));
        QVERIFY(s.ExisteNumerador(s.Cuit()));
        // The own CUIT's highest declaration is 7, so its next number is 8.
        QCOMPARE(valor3(b, QStringLiteral("DJDatos"), s.Cuit(), QStringLiteral("0")),
                 QStringLiteral("8"));
        // Exactly one DJDatos counter row remains for the CUIT, so the row left under declaration
        // 4 is not kept beside it.
        QCOMPARE(
            b.leerValor(
                 Sentencia("SELECT count(*) FROM Config WHERE CodConfig = 'DJDatos' AND Valor1 = ?",
                           {s.Cuit()}))
                .toInt(),
            1);
        // A taxpayer without declarations gets 1; settings rows get nothing.
        QCOMPARE(valor3(b, QStringLiteral("DJDatos"), QStringLiteral("20111111112"),
                        QStringLiteral("0")),
                 QStringLiteral("1"));
        QCOMPARE(
            b
                .leerValor(Sentencia(
                    "SELECT count(*) FROM Config WHERE CodConfig = 'DJDatos' AND Valor1 = '0'"))
                .toInt(),
            0);
    }

    void ajustesDePantalla() {
        BaseDePrueba p;
        ClsSistema& s = p.sistema();
        // With no Config row the screen counts as shown.
        QVERIFY(s.MostrarPantalla(QStringLiteral("PantallaInicio")));
        s.MostrarPantalla(QStringLiteral("PantallaInicio"), false);
        QVERIFY(!s.MostrarPantalla(QStringLiteral("PantallaInicio")));
        s.MostrarPantalla(QStringLiteral("PantallaInicio"), true);
        QVERIFY(s.MostrarPantalla(QStringLiteral("PantallaInicio")));
        // Setting the flag twice updates the same Config row instead of adding a second one.
        QCOMPARE(p.base()
                     .leerValor(Sentencia(
                         "SELECT count(*) FROM Config WHERE CodConfig = 'PantallaInicio'"))
                     .toInt(),
                 1);
    }

    void filtrosDePeriodo() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        ClsSistema& s = p.sistema();
        // With no declaration loaded the validity filter is the always-true "1 = 1" and the
        // start/end filter is empty.
        QCOMPARE(FiltroVigencia(s).texto().trimmed(), QStringLiteral("1 = 1"));
        QVERIFY(FiltroAltaBaja(s).vacia());
        struct Local {
            int dj;
            int empleados;
            QVariant alta;
            QVariant baja;
        };
        // Both 1899-12-30 and a null FechaBaja stand for "no end date" in these rows.
        const QList<Local> locales = {
            {7, 3, QDate(2009, 1, 1), QDate(1899, 12, 30)},  // open, no end
            {7, 5, QDate(2010, 3, 31), QVariant()},          // opens on the last day
            {7, 7, QDate(2010, 4, 1), QDate(1899, 12, 30)},  // opens later
            {7, 11, QDate(2008, 1, 1), QDate(2010, 3, 1)},   // ends on the first day
            {7, 13, QDate(2008, 1, 1), QDate(2010, 2, 28)},  // ended before
        };
        int codigo = 0;
        for (const Local& l : locales) {
            b.ejecutar(
                Sentencia("INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal, CantEmpleados, "
                          "FechaAlta, FechaBaja) "
                          "VALUES (?, ?, ?, ?, ?, ?)",
                          {s.Cuit(), l.dj, ++codigo, l.empleados, l.alta, l.baja}));
        }
        // For March 2010 the locals counted are those open on some day of the month: 3 (no end), 5
        // (opens 31st) and 11 (ends 1st) give 19, while 7 opens later and 13 ended in February.
        p.crearDeclaracion(7, 2010, 3);
        QCOMPARE(CantidadEmpleados(s), 3L + 5 + 11);

        // The same code 3 describes differently in the 2010 and 2016 declarations, so the
        // description follows the declaration's period; an unknown code gives an empty string.
        QCOMPARE(DescripcionCaracter(s, 3), QStringLiteral("Apoderado"));
        p.crearDeclaracion(8, 2016, 5);
        QCOMPARE(DescripcionCaracter(s, 3), QStringLiteral("Apoderado legal"));
        QCOMPARE(DescripcionCaracter(s, 99), QString());
        // Declaration 8 has no locals, so the count is 0.
        QCOMPARE(CantidadEmpleados(s), 0L);
    }

    void resumenDomicilio() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        ClsSistema& s = p.sistema();
        // Without a matching Domicilios row the summary is empty.
        QCOMPARE(ResumenDomicilio(s, 4, 1), QString());
        b.ejecutar(Sentencia(
            "INSERT INTO Domicilios (CUIT, CodDJ, CodDueño, CodReferencia, CodDomicilio, Calle, "
            "Numero, "
            "Torre, Piso, DeptoOficina, Localidad, CodPostal, CodProvincia) VALUES (?, 0, 4, 1, 1, "
            "'Avenida de los Constituyentes Norte', '1234', 'A', '3', 'B', 'Velmora', '4650', 21)",
            {s.Cuit()}));
        // The street is cut to its first 25 characters, the parts are joined with single spaces,
        // province 21 appears as its name, and the text ends with a space.
        QCOMPARE(ResumenDomicilio(s, 4, 1),
                 QStringLiteral("Avenida de los Constituye 1234 A 3 B Velmora 4650 Olvenia "));
    }

    void configuracionDelDomicilio() {
        BaseDePrueba p;
        ClsSistema& s = p.sistema();
        s.CodDJ = 2;
        const ConfiguracionDomicilio c =
            ConfiguracionDomicilioVelmora(s, 7, 4, 1, QStringLiteral("3"), false);
        // The configuration has 21 fields and copies the current CodDJ, 2, rather than a fixed
        // one.
        QCOMPARE(c.campos.size(), 21);
        QCOMPARE(c.codDJ, 2L);
        QCOMPARE(c.tabla, QStringLiteral("Domicilios"));
        QCOMPARE(c.provinciaPorDefecto, QStringLiteral("21"));
        QCOMPARE(c.tituloError, QStringLiteral("Atención:"));
        // The fourth argument becomes the hidden first field's default, and the postal code
        // default has exactly 4 characters.
        QCOMPARE(c.campos[0].porDefecto, QStringLiteral("3"));
        QVERIFY(!c.campos[0].visible);
        QCOMPARE(c.campos[11].porDefecto, QStringLiteral("Velmora"));
        QCOMPARE(c.campos[12].titulo, QStringLiteral("Código Postal"));
        QCOMPARE(c.campos[12].porDefecto.size(), 4);
        QVERIFY(c.campos[3].columna.isEmpty());
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TstSistema)
#include "tst_sistema.moc"
