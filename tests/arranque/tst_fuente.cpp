/*
 * Checks FuenteSistema::construir, which builds a system database from a folder of tab-separated
 * table files into an output file. Each data row writes one file Tabla.tsv whose first line gives
 * column names and types, optionally after a #clave line. The valid row must produce a database
 * whose Tabla holds its value; every other row must throw an ErrorBase whose text starts with the
 * path of Tabla.tsv and must leave the output folder with no files.
 */
#include "Carpetas.h"
#include "base/esquema/FuenteSistema.h"

#include <QtTest>

// The readable source of the system database: a refused table names its file, and no
// database file, whole or partial, is left behind.
class TstFuente : public QObject {
    Q_OBJECT
  private slots:
    void fuenteRechazada_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::newRow("correcta") << QByteArray("Codigo:LONG\tNombre:TEXTO(20)\n1\tUno\n");
        QTest::newRow("nombre de columna inválido")
            << QByteArray("Codi!go:LONG\tNombre:TEXTO(20)\n1\tUno\n");
        QTest::newRow("columnas repetidas") << QByteArray("A:LONG\tA:LONG\n1\t2\n");
        QTest::newRow("clave repetida")
            << QByteArray("#clave: Codigo\nCodigo:LONG\tNombre:TEXTO(20)\n1\tUno\n1\tDos\n");
        QTest::newRow("valor inválido") << QByteArray("Codigo:LONG\nuno\n");
    }
    void fuenteRechazada() {
        QFETCH(QByteArray, contenido);
        CarpetasDePrueba c;
        const QString fuente = c.archivo(QStringLiteral("fuente"));
        QDir().mkpath(fuente);
        escribirTodo(fuente + QStringLiteral("/Tabla.tsv"), contenido);
        const QString salida = c.archivo(QStringLiteral("salida/SI020000.mdb"));
        QDir().mkpath(c.archivo(QStringLiteral("salida")));
        // Only the row tagged correcta must build; any other row reaching the next check after
        // construir fails the test.
        const bool correcta = QByteArray(QTest::currentDataTag()) == "correcta";
        try {
            FuenteSistema::construir(fuente, salida);
            QVERIFY(correcta);
            BaseDatos b;
            b.abrir(salida, BaseDatos::Modo::SoloLectura);
            QCOMPARE(b.leerValor(Sentencia("SELECT Nombre FROM Tabla WHERE Codigo = 1")).toString(),
                     QStringLiteral("Uno"));
        } catch (const ErrorBase& e) {
            QVERIFY2(!correcta, qPrintable(e.descripcion()));
            QVERIFY2(e.descripcion().startsWith(fuente + QStringLiteral("/Tabla.tsv")),
                     qPrintable(e.descripcion()));
            // No output file, finished or partial, may remain after a refused source.
            QCOMPARE(QDir(c.archivo(QStringLiteral("salida"))).entryList(QDir::Files),
                     QStringList());
        }
    }
};

QTEST_GUILESS_MAIN(TstFuente)
#include "tst_fuente.moc"
