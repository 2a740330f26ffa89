/*
 * Checks LectorFilas against QSqlQuery, one column at a time. Each data row names a column of a
 * table whose rows mix nulls, an integer too large for a double and values of another kind than
 * the column declares. Both readers then step together over the same bound query, and each value
 * must match in type, nullness and content. sentenciaErrada checks how a statement SQLite refuses
 * is reported.
 */
#include "BaseDePrueba.h"
#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/LectorFilas.h"
#include "base/valores/Money.h"

#include <QtTest>

// The direct reader gives every value as QSqlQuery and BaseDatos::valorLeido give it: the
// record generator reads with one what the rest of the program reads with the other.
class TstLectorFilas : public QObject {
    Q_OBJECT

  private slots:
    void comoQSqlQuery_data() {
        QTest::addColumn<QString>("columna");
        // One test row per column of Prueba. Libre is declared with no type.
        for (const char* c : {"Entero", "Real", "Texto", "Importe", "Dato", "Libre", "Fecha"}) {
            QTest::newRow(c) << QString::fromLatin1(c);
        }
    }
    void comoQSqlQuery() {
        QFETCH(QString, columna);
        BaseDePrueba p;
        BaseDatos& b = p.base();
        b.ejecutar(
            Sentencia("CREATE TABLE Prueba (Clave TEXT, Orden INTEGER, Entero LONG, "
                      "Real DOUBLE, Texto TEXT(20), Importe CURRENCY, Dato BLOB, Libre, "
                      "Fecha DATETIME)"));
        // Each list binds Orden, then the seven typed columns in order. Row 2 is all nulls. Row 3
        // holds -(2^53+1), which a double cannot hold exactly. Row 4 gives most columns a value of
        // another kind than the column declares.
        const QVariantList filas[] = {
            {1, 977, 3.5, QStringLiteral("Añasco ÿ €"),
             QVariant::fromValue(Money::desdeDiezmilesimos(-12345)), QByteArray("\x01\x02", 2),
             QStringLiteral("x"), QStringLiteral("2024-03-15")},
            {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {3, qlonglong(-9007199254740993), 35.0, QString(), 0, QByteArray(), 7, 20240315},
            {4, 5, QStringLiteral("no es número"), 12, QStringLiteral("1.5"), 9,
             QStringLiteral("汉字"), QDate(2019, 7, 4)},
        };
        for (const QVariantList& f : filas) {
            b.ejecutar(
                Sentencia("INSERT INTO Prueba (Clave, Orden, Entero, Real, Texto, Importe, "
                          "Dato, Libre, Fecha) VALUES ('k', ?, ?, ?, ?, ?, ?, ?, ?)",
                          f));
        }
        // One row of another key, which the bound value leaves out.
        b.ejecutar(Sentencia("INSERT INTO Prueba (Clave, Orden, Entero) VALUES ('otra', 9, 1)"));
        // The column name goes in through identificador and the key as a bound value, so the same
        // statement serves every column.
        const Sentencia consulta = Sentencia("SELECT ")
                                   << BaseDatos::identificador(columna)
                                   << Sentencia(" FROM Prueba WHERE Clave = ? ORDER BY Orden",
                                                {QStringLiteral("k")});
        QSqlQuery q = b.consultar(consulta);
        // The declared types decide how valorLeido converts each raw value on the expected side.
        const QVector<TipoCampo> tipos = BaseDatos::tiposDeclarados(q);
        LectorFilas lector(b, consulta);
        QCOMPARE(lector.columnas(), 1);
        int leidas = 0;
        while (q.next()) {
            QVERIFY(lector.siguiente());
            const QVariant esperado = BaseDatos::valorLeido(q.value(0), tipos.value(0));
            const QVariant leido = lector.valor(0);
            // The type and nullness are compared besides the value, so the two readers must agree
            // on all three.
            QCOMPARE(leido.metaType(), esperado.metaType());
            QCOMPARE(leido.isNull(), esperado.isNull());
            QCOMPARE(leido, esperado);
            ++leidas;
        }
        // The reader must run out together with QSqlQuery. The row of key 'otra' is excluded by
        // the bound key, which leaves 4.
        QVERIFY(!lector.siguiente());
        QCOMPARE(leidas, 4);
    }

    // A statement SQLite refuses is told as every statement's failure is.
    void sentenciaErrada() {
        BaseDePrueba p;
        try {
            LectorFilas lector(p.base(), Sentencia("SELECT Nada FROM TablaQueNoExiste"));
            // Reached only if the constructor did not throw.
            QFAIL("no falló");
        } catch (const ErrorBase& e) {
            QVERIFY2(e.descripcion().startsWith(QStringLiteral("Error en la sentencia: ")),
                     qPrintable(e.descripcion()));
            QVERIFY(e.descripcion().contains(QStringLiteral("TablaQueNoExiste")));
        }
    }
};

QTEST_MAIN(TstLectorFilas)
#include "tst_lectorfilas.moc"
