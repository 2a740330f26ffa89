/*
 * Tests ClsIter, a cursor loaded from a query. It checks the row count, the 1-based position after
 * loading, the search BuscarDatos and the values Fields gives by column name. A search's
 * conditions apply in order to the query's leading columns, and the first row meeting them all
 * becomes current. busquedas builds a 15-row table whose order makes each expected position easy
 * to derive. tablaVacia checks the same calls on a query with no rows.
 */
#include "BaseDePrueba.h"
#include "base/almacen/ClsIter.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "base/valores/a_c_generic.h"

#include <QtTest>

class TstIter : public QObject {
    Q_OBJECT
  private slots:
    // Installs the conventions once, before any test. The texts compared below, such as
    // "1.200,00", are written with a period between thousands and a comma before decimals.
    void initTestCase() { Convenciones::instalar(); }

    void busquedas() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        b.crearTabla(QStringLiteral("Minimos"),
                     {{QStringLiteral("Tipo"), {TipoCampo::Long, 0}},
                      {QStringLiteral("Desde"), {TipoCampo::Double, 0}},
                      {QStringLiteral("Hasta"), {TipoCampo::Double, 0}},
                      {QStringLiteral("Minimo"), {TipoCampo::Moneda, 0}},
                      {QStringLiteral("Descripcion"), {TipoCampo::Texto, 50}},
                      {QStringLiteral("Vigencia"), {TipoCampo::Fecha, 0}}});
        // n counts the rows inserted, so row n gets Minimo n*100 and Descripcion "fila n". Under
        // the ORDER BY below, row n also lands at position n: type 1 at 1-5, type 2 at 6-10 and
        // type 3 at 11-15.
        int n = 0;
        for (int tipo = 1; tipo <= 3; ++tipo) {
            for (int desde = 0; desde < 50000; desde += 10000) {
                b.ejecutar(Sentencia("INSERT INTO Minimos VALUES (?, ?, ?, ?, ?, ?)",
                                     {tipo, desde, desde + 9999.99,
                                      QVariant::fromValue(Money::desdeEntero(++n * 100)),
                                      QStringLiteral("fila %1").arg(n), QDate(2010, 1, 1)}));
            }
        }
        ClsIter it;
        // The three leading columns repeat the sort keys, so each condition of a search lines up
        // with one of them. The * brings in Minimo and the rest by name.
        it.Cargar(
            b,
            Sentencia(" SELECT Tipo, Desde, Hasta, * FROM Minimos ORDER BY Tipo, Desde, Hasta "));
        QCOMPARE(it.RecordCount(), 15);
        QCOMPARE(it.Pos(), 1);
        QVERIFY(it.EncontradoTabla());
        QCOMPARE(it.tipo(QStringLiteral("Minimo")), TipoCampo::Moneda);

        // The conditions fall on Tipo, Desde and Hasta in turn. Position 6 meets type 2 and Desde
        // 0 <= 15000 but has Hasta 9999.99 < 15000. Position 7 has Desde 10000 and Hasta 19999.99,
        // so it is the first that meets all three.
        QVERIFY(it.BuscarDatos({{QStringLiteral("="), 2},
                                {QStringLiteral("<="), 15000},
                                {QStringLiteral(">="), 15000}}));
        QCOMPARE(it.Pos(), 7);
        QCOMPARE(Money::desdeAlmacen(it.Fields(QStringLiteral("Minimo"))), Money::desdeEntero(700));
        // Column names are found regardless of case.
        QCOMPARE(it.Fields(QStringLiteral("descripcion")).toString(), QStringLiteral("fila 7"));
        // An amount column reads as the amount, never as its stored ten-thousandths.
        QCOMPARE(DarGeneric(it.Fields(QStringLiteral("Minimo"))).Cur_NVL(2),
                 Money::desdeEntero(700));
        QCOMPARE(DarGeneric(it.Fields(QStringLiteral("Minimo"))).Num_NVL(), 700.0);
        // An amount searched for compares with a plain number in units.
        const QVariant quinceMil = QVariant::fromValue(Money::desdeEntero(15000));
        QVERIFY(it.BuscarDatos({{QStringLiteral("="), 2},
                                {QStringLiteral("<="), quinceMil},
                                {QStringLiteral(">="), quinceMil}}));
        QCOMPARE(it.Pos(), 7);

        // The first row of the final block: every type-3 row has Desde >= 0.
        QVERIFY(it.BuscarDatos({{QStringLiteral("="), 3}, {QStringLiteral(">="), 0}}));
        QCOMPARE(it.Pos(), 11);
        // An empty value is skipped, except with "=".
        QVERIFY(it.BuscarDatos({{QStringLiteral("="), 1},
                                {QStringLiteral(">="), QString()},
                                {QStringLiteral(">="), 25000}}));
        // The empty value keeps its place on Desde, so 25000 is tested against Hasta: row 2 has
        // Hasta 19999.99 and row 3 has 29999.99. Had it been dropped altogether, 25000 would fall
        // on Desde and give position 4.
        QCOMPARE(it.Pos(), 3);
        QVERIFY(it.BuscarDatos({{QStringLiteral(">"), 2}}));
        // The first row past type 2 is the first of type 3.
        QCOMPARE(it.Pos(), 11);
        QVERIFY(it.BuscarDatos({{QStringLiteral("<"), 2}, {QStringLiteral(">="), 40000}}));
        // Among the type-1 rows only the last, position 5, has Desde 40000.
        QCOMPARE(it.Pos(), 5);

        // Failed searches give neutral values by the column's type, whatever row is current.
        for (const QVector<ClsIter::Condicion>& fallida :
             {QVector<ClsIter::Condicion>{{QStringLiteral("="), 4}},
              QVector<ClsIter::Condicion>{{QStringLiteral("="), 2}, {QStringLiteral(">"), 90000}},
              QVector<ClsIter::Condicion>{{QStringLiteral("="), QString()}},
              QVector<ClsIter::Condicion>{{QStringLiteral("<>"), 2}}}) {
            // None of these matches a row: there is no type 4 and no Desde above 90000, an empty
            // value with "=" is tested rather than skipped, and "<>" 2 is expected to find nothing
            // as well.
            QVERIFY(!it.BuscarDatos(fallida));
            QVERIFY(!it.EncontradoTabla());
            // A failed search moves the position back to 1, whatever the previous success left,
            // such as 5 on the first pass.
            QCOMPARE(it.Pos(), 1);
            QCOMPARE(it.Fields(QStringLiteral("Minimo")), QVariant::fromValue(Money()));
            QCOMPARE(it.Fields(QStringLiteral("Descripcion")), QVariant(QString()));
            QVERIFY(it.Fields(QStringLiteral("Vigencia")).isNull());
        }

        // Searching an amount column by a number or a text means units.
        ClsIter porMinimo;
        porMinimo.Cargar(b, Sentencia(" SELECT Minimo, * FROM Minimos ORDER BY Minimo "));
        // Minimo is the leading column here, so 650 is compared with amounts in units. 600 fails,
        // and 700, row 7's amount, is the first match.
        QVERIFY(porMinimo.BuscarDatos({{QStringLiteral(">="), 650}}));
        QCOMPARE(porMinimo.Fields(QStringLiteral("Descripcion")).toString(),
                 QStringLiteral("fila 7"));
        // The text is read as 1200 units, the amount of row 12.
        QVERIFY(porMinimo.BuscarDatos({{QStringLiteral("="), QStringLiteral("1.200,00")}}));
        QCOMPARE(porMinimo.Fields(QStringLiteral("Descripcion")).toString(),
                 QStringLiteral("fila 12"));
    }

    void tablaVacia() {
        BaseDePrueba p;
        ClsIter it;
        it.Cargar(p.base(),
                  Sentencia("SELECT Codigo, Descripcion FROM Provincias WHERE Codigo < 0"));
        // An empty result has position -1. Fields still answers with each column type's neutral
        // value: an empty text for Descripcion and 0 for the numeric Codigo.
        QCOMPARE(it.RecordCount(), 0);
        QCOMPARE(it.Pos(), -1);
        QVERIFY(!it.BuscarDatos({{QStringLiteral(">="), 0}}));
        QCOMPARE(it.Fields(QStringLiteral("Descripcion")), QVariant(QString()));
        QCOMPARE(it.Fields(QStringLiteral("Codigo")), QVariant(0));
    }
};

QTEST_GUILESS_MAIN(TstIter)
#include "tst_iter.moc"
