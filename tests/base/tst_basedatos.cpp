/*
 * Checks BaseDatos and its helpers. The tests cover field-type names and declarations, refusing to
 * open or create anything that is not a database, and nested Transaccion guards with the actions
 * that wait for confirmation. They also cover parameter binding and identifier quoting, the stored
 * forms of dates, booleans and Money, schema inspection and changes, and links to reference
 * tables. Most tests build a BaseDePrueba for a fresh database. Convenciones::instalar runs once
 * before all of them.
 */
#include "BaseDePrueba.h"
#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/LeerValor.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "base/valores/a_c_generic.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

namespace {
// SHA-256 of the whole file, so two calls prove the bytes did not change.
QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
}  // namespace

class TstBaseDatos : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }

    void tiposDeCampo() {
        // Every listed type must survive both the name round trip and the declared-type round
        // trip.
        for (TipoCampo t :
             {TipoCampo::Texto, TipoCampo::Double, TipoCampo::Long, TipoCampo::Integer,
              TipoCampo::Fecha, TipoCampo::Moneda, TipoCampo::SiNo}) {
            QCOMPARE(tipoDesdeNombre(nombreDeTipo(t)), t);
            const DefinicionTipo leido = tipoDesdeDeclarado(tipoDeclarado({t, 20}));
            QCOMPARE(leido.tipo, t);
            // Only Texto keeps its length of 20; every other type reads back with length 0.
            QCOMPARE(leido.largo, t == TipoCampo::Texto ? 20 : 0);
        }
        // Outside spellings are read regardless of case; unknown ones map to Desconocido rather
        // than failing.
        QCOMPARE(tipoDesdeDeclarado(QStringLiteral("LONG")).tipo, TipoCampo::Long);
        QCOMPARE(tipoDesdeDeclarado(QStringLiteral("logical")).tipo, TipoCampo::SiNo);
        QCOMPARE(tipoDesdeDeclarado(QStringLiteral("DATE")).tipo, TipoCampo::Fecha);
        QCOMPARE(tipoDesdeDeclarado(QStringLiteral("BLOB")).tipo, TipoCampo::Desconocido);
        QCOMPARE(tipoDesdeNombre(QStringLiteral("MEMO")), TipoCampo::Desconocido);
        QVERIFY(tipoDeclarado({TipoCampo::Desconocido, 0}).isEmpty());
    }

    // A 4096-byte file of 'x' named like a database must be refused, named in the error, and left
    // byte-for-byte as it was.
    void archivoQueNoEsBaseQuedaIntacto() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Nelvar.mdb"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        const QByteArray antes = huella(ruta);
        BaseDatos base;
        try {
            base.abrir(ruta);
            QFAIL("se abrió un archivo que no es una base");
        } catch (const ErrorBase& e) {
            QVERIFY(e.descripcion().contains(ruta));
        }
        QVERIFY(!base.abierta());
        QCOMPARE(huella(ruta), antes);
    }

    // Opening a missing file read-only must throw and must not leave an empty file behind.
    void archivoFaltanteNoSeCrea() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Zert.mdb"));
        BaseDatos base;
        QVERIFY_THROWS_EXCEPTION(ErrorBase, base.abrir(ruta, BaseDatos::Modo::SoloLectura));
        QVERIFY(!QFile::exists(ruta));
    }

    void transaccionesAnidadas() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        auto cuenta = [&b] {
            return b.leerValor(Sentencia("SELECT count(*) FROM Config")).toInt();
        };
        {
            Transaccion externa(b);
            b.ejecutar(Sentencia("INSERT INTO Config (CodConfig) VALUES ('a')"));
            try {
                // The exception destroys the inner guard unconfirmed, which undoes only 'b'. 'a'
                // stays visible inside the outer guard, so the count is 1.
                Transaccion interna(b);
                b.ejecutar(Sentencia("INSERT INTO Config (CodConfig) VALUES ('b')"));
                throw ErrorBase(QStringLiteral("falla"));
            } catch (const ErrorBase&) {
            }
            QCOMPARE(cuenta(), 1);
            {
                // A confirmed inner guard keeps 'd' inside the outer one, giving 'a' and 'd', a
                // count of 2, which the outer confirmation then commits.
                Transaccion confirmada(b);
                b.ejecutar(Sentencia("INSERT INTO Config (CodConfig) VALUES ('d')"));
                confirmada.confirmar();
            }
            QCOMPARE(cuenta(), 2);
            externa.confirmar();
        }
        QCOMPARE(cuenta(), 2);
        // Leaving the scope without confirming (an early return) keeps nothing, the inner
        // confirmed guard included.
        {
            Transaccion externa(b);
            b.ejecutar(Sentencia("INSERT INTO Config (CodConfig) VALUES ('e')"));
            Transaccion interna(b);
            b.ejecutar(Sentencia("INSERT INTO Config (CodConfig) VALUES ('f')"));
            interna.confirmar();
        }
        QCOMPARE(cuenta(), 2);
        // The insert into a missing table throws before confirmar, so the guard's destructor
        // undoes 'c' as well.
        try {
            Transaccion t(b);
            b.ejecutar(Sentencia("INSERT INTO Config (CodConfig) VALUES ('c')"));
            b.ejecutar(Sentencia("INSERT INTO TablaQueNoExiste VALUES (1)"));
            t.confirmar();
        } catch (const ErrorBase&) {
        }
        QCOMPARE(cuenta(), 2);
    }

    // What waits for the confirmation runs only when the outermost guard keeps the changes,
    // and is dropped with a guard undone, an inner one included.
    void accionesTrasConfirmar() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        QStringList hechas;
        auto anotar = [&hechas](const char* que) {
            return [&hechas, que] { hechas << QString::fromUtf8(que); };
        };
        // With no transaction open, the action runs at once.
        Transaccion::trasConfirmar(b, anotar("sin transacción"));
        QCOMPARE(hechas, QStringList{QStringLiteral("sin transacción")});
        hechas.clear();
        {
            Transaccion externa(b);
            Transaccion::trasConfirmar(b, anotar("externa"));
            {
                // The inner confirmation only hands its action to the outer guard; nothing runs
                // until the outermost confirms.
                Transaccion interna(b);
                Transaccion::trasConfirmar(b, anotar("interna"));
                interna.confirmar();
            }
            {
                // Undone without confirmation, so its action is dropped.
                Transaccion deshecha(b);
                Transaccion::trasConfirmar(b, anotar("deshecha"));
            }
            QVERIFY(hechas.isEmpty());
            externa.confirmar();
        }
        // Actions run in the order they were registered, outer first here.
        QCOMPARE(hechas, (QStringList{QStringLiteral("externa"), QStringLiteral("interna")}));
        hechas.clear();
        {
            // The outer guard is undone, so the action of the confirmed inner guard is dropped
            // too.
            Transaccion externa(b);
            Transaccion interna(b);
            Transaccion::trasConfirmar(b, anotar("interna"));
            interna.confirmar();
        }
        QVERIFY(hechas.isEmpty());
        // Nothing of the undone guard is left to run with the next one.
        {
            Transaccion otra(b);
            otra.confirmar();
        }
        QVERIFY(hechas.isEmpty());
    }

    void valoresConComillasNoCambianLaSentencia() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        // Bound as parameters, the quotes stay part of the value and never alter the WHERE clause.
        const QString malicioso = QStringLiteral("x' OR '1'='1");
        b.ejecutar(Sentencia("INSERT INTO Config (CodConfig, Valor1) VALUES ('k', 'otro')"));
        b.ejecutar(Sentencia("INSERT INTO Config (CodConfig, Valor1) VALUES (?, ?)",
                             {malicioso, malicioso}));
        // A count of 1 means only the row holding the literal text matches, not the 'otro' row as
        // an injected OR would.
        QCOMPARE(b.leerValor(Sentencia("SELECT count(*) FROM Config WHERE Valor1 = ?", {malicioso}))
                     .toInt(),
                 1);
        QCOMPARE(
            b.leerValor(Sentencia("SELECT CodConfig FROM Config WHERE Valor1 = ?", {malicioso}))
                .toString(),
            malicioso);
        // Names with a semicolon, a space or a double quote are refused; an accepted name comes
        // back wrapped in double quotes.
        QVERIFY_THROWS_EXCEPTION(
            ErrorBase, BaseDatos::identificador(QStringLiteral("Config; DROP TABLE Config")));
        QVERIFY_THROWS_EXCEPTION(ErrorBase, BaseDatos::identificador(QStringLiteral("a\"b")));
        QCOMPARE(BaseDatos::identificador(QStringLiteral("CodDueño")),
                 QStringLiteral("\"CodDueño\""));
    }

    // Only plain names enter a statement's text; SQLite reads a bare name that starts with a
    // digit as a number.
    void identificador_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("aceptado");
        QTest::newRow("letras y ñ") << "CodDueño" << true;
        QTest::newRow("cifras detras") << "DifBase01" << true;
        QTest::newRow("guion bajo primero") << "_Temporal" << true;
        QTest::newRow("empieza con cifra") << "1Tabla" << false;
        QTest::newRow("solo cifras") << "2010" << false;
        QTest::newRow("vacio") << "" << false;
        QTest::newRow("espacio") << "Cod DJ" << false;
    }
    void identificador() {
        QFETCH(QString, nombre);
        QFETCH(bool, aceptado);
        // Accepted names must come back quoted. A throw is allowed only for rows marked as
        // refused, and the message must name the offending text.
        try {
            QCOMPARE(BaseDatos::identificador(nombre),
                     QLatin1Char('"') + nombre + QLatin1Char('"'));
            QVERIFY(aceptado);
        } catch (const ErrorBase& e) {
            QVERIFY(!aceptado);
            QVERIFY(e.descripcion().contains(nombre));
        }
    }

    void valoresSeGuardanEnSuForma() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        // A QDate and a bool bound as parameters.
        b.ejecutar(
            Sentencia("INSERT INTO EmpGenerales (CUIT, CodDJ, FechaInscripcion, MarcaConcursado) "
                      "VALUES (?, 0, ?, ?)",
                      {QStringLiteral("1"), QDate(2009, 12, 1), true}));
        QSqlQuery q = b.consultar(
            Sentencia("SELECT FechaInscripcion, MarcaConcursado, typeof(FechaInscripcion) "
                      "FROM EmpGenerales"));
        QVERIFY(q.next());
        // The date is kept as ISO text (typeof gives text), and true as the integer 1.
        QCOMPARE(q.value(0).toString(), QStringLiteral("2009-12-01"));
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toString(), QStringLiteral("text"));
    }

    // Amount columns read as Money, so that no caller sees ten-thousandths; an expression
    // over them has no declared type and is read with Money::desdeAlmacen.
    void leerValorDeImportes_data() {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<bool>("comoMoney");
        QTest::addColumn<qint64>("diezmilesimos");
        // 12345000 ten-thousandths is 1234.5000.
        QTest::newRow("columna de importe")
            << "SELECT Impuesto FROM DedOtrosPagos WHERE CodOtroPago = 1" << true
            << qint64(12345000);
        // -2550 ten-thousandths is -0.2550.
        QTest::newRow("negativo con centavos")
            << "SELECT Impuesto FROM DedOtrosPagos WHERE CodOtroPago = 2" << true << qint64(-2550);
        QTest::newRow("tabla de referencia vinculada")
            << "SELECT Monto FROM ActMinGeneral WHERE PeriodoDesde <= 200912 AND "
               "PeriodoHasta >= 200912 AND CantEmpleadosDesde <= 1 AND CantEmpleadosHasta >= 1"
            << true << qint64(900000);
        // The sum of rows 1 and 2: 12345000 - 2550 = 12342450, read as a plain number, not Money.
        QTest::newRow("suma sin tipo declarado")
            << "SELECT sum(Impuesto) FROM DedOtrosPagos" << false << qint64(12342450);
        // A null amount is not Money, and desdeAlmacen turns it into 0.
        QTest::newRow("importe vacio")
            << "SELECT Impuesto FROM DedOtrosPagos WHERE CodOtroPago = 3" << false << qint64(0);
    }
    void leerValorDeImportes() {
        QFETCH(QString, consulta);
        QFETCH(bool, comoMoney);
        QFETCH(qint64, diezmilesimos);
        BaseDePrueba p;
        BaseDatos& b = p.base();
        const QVariantList importes = {QVariant::fromValue(Money::desdeDiezmilesimos(12345000)),
                                       QVariant::fromValue(Money::desdeDiezmilesimos(-2550)),
                                       QVariant()};
        // Codes 1, 2 and 3 receive the three amounts in order; the third is null.
        for (int i = 0; i < importes.size(); ++i) {
            b.ejecutar(
                Sentencia("INSERT INTO DedOtrosPagos (CUIT, CodDJ, CodOtroPago, Impuesto) "
                          "VALUES ('1', 0, ?, ?)",
                          {i + 1, importes[i]}));
        }
        const QVariant v = LeerValor(b, Sentencia(consulta));
        QCOMPARE(v.metaType() == QMetaType::fromType<Money>(), comoMoney);
        // Whatever the stored form, desdeAlmacen must give the same ten-thousandths.
        QCOMPARE(Money::desdeAlmacen(v).diezmilesimos(), diezmilesimos);
        if (comoMoney) {
            // Cur_NVL(4) keeps all four decimals. Num_NVL gives the double, for example 12345000 /
            // 10000.0 = 1234.5.
            QCOMPARE(DarGeneric(v).Cur_NVL(4).diezmilesimos(), diezmilesimos);
            QCOMPARE(DarGeneric(v).Num_NVL(), diezmilesimos / 10000.0);
        }
    }

    void definicionDeTablas() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        QVERIFY(b.existeTablaLocal(QStringLiteral("EmpLocales")));
        // Provincias is reached through a link, so it exists but not as a local table.
        QVERIFY(!b.existeTablaLocal(QStringLiteral("Provincias")));
        QVERIFY(b.existeTabla(QStringLiteral("Provincias")));
        const QVector<ColumnaTabla> cols = b.columnas(QStringLiteral("EmpLocales"));
        QCOMPARE(cols.first().nombre, QStringLiteral("CUIT"));
        QCOMPARE(cols.first().tipo.tipo, TipoCampo::Texto);
        QCOMPARE(cols.first().tipo.largo, 11);
        // Column lookup ignores case.
        QVERIFY(b.existeColumna(QStringLiteral("EmpLocales"), QStringLiteral("marcacentra")));

        b.ejecutar(Sentencia("INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal) VALUES ('1', 0, 1)"));
        // The table already holds a row, which must read back the new column as a zero Money equal
        // to Money().
        b.agregarColumna(QStringLiteral("EmpLocales"),
                         {QStringLiteral("Importe"), {TipoCampo::Moneda, 0}}, 0);
        QCOMPARE(b.leerValor(Sentencia("SELECT Importe FROM EmpLocales")),
                 QVariant::fromValue(Money()));
        // The new column is appended last, with its Moneda type.
        QCOMPARE(b.columnas(QStringLiteral("EmpLocales")).last().tipo.tipo, TipoCampo::Moneda);

        QVERIFY(b.existeIndice(QStringLiteral("EmpLocales"), QStringLiteral("PrimaryKey")));
        // Index names belong to their table: two tables may have one of the same name.
        QVERIFY(b.existeIndice(QStringLiteral("DJDatos"), QStringLiteral("PrimaryKey")));
        // Dropping the index on one table leaves the same-named index on the other.
        b.borrarIndice(QStringLiteral("EmpLocales"), QStringLiteral("PrimaryKey"));
        QVERIFY(!b.existeIndice(QStringLiteral("EmpLocales"), QStringLiteral("PrimaryKey")));
        QVERIFY(b.existeIndice(QStringLiteral("DJDatos"), QStringLiteral("PrimaryKey")));
        b.crearIndice(QStringLiteral("EmpLocales"),
                      {QStringLiteral("i_EmpLocales"), {QStringLiteral("CodLocal")}, false});
        const auto indices = b.indices(QStringLiteral("EmpLocales"));
        // Only the new index remains, so PrimaryKey was the table's only other index.
        QCOMPARE(indices.size(), 1);
        QCOMPARE(indices.first().columnas, QStringList{QStringLiteral("CodLocal")});
    }

    void vinculos() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        // Reference tables read under their own names; description tables are never linked.
        QCOMPARE(b.leerValor(Sentencia("SELECT Descripcion FROM Provincias WHERE Codigo = 21"))
                     .toString(),
                 QStringLiteral("Olvenia"));
        // No DB-prefixed table may appear in the list, and each table's linked flag must match its
        // origin.
        bool hayDB = false;
        for (const TablaDefinida& t : b.tablas()) {
            hayDB = hayDB || t.nombre.startsWith(QLatin1String("DB"));
            if (t.nombre == QLatin1String("Provincias")) {
                QVERIFY(t.vinculada);
            }
            if (t.nombre == QLatin1String("Config")) {
                QVERIFY(!t.vinculada);
            }
        }
        QVERIFY(!hayDB);
        // DBTablas is not reachable in the main schema either.
        QVERIFY_THROWS_EXCEPTION(ErrorBase,
                                 b.leerValor(Sentencia("SELECT count(*) FROM main.DBTablas")));

        // A local table of a reference table's name is never replaced by a link.
        b.ejecutar(Sentencia("DROP VIEW temp.Provincias"));
        // The linked table was a temporary view, dropped just above, so a local table of the same
        // name can now be created.
        b.crearTabla(QStringLiteral("Provincias"),
                     {{QStringLiteral("Codigo"), {TipoCampo::Long, 0}},
                      {QStringLiteral("Descripcion"), {TipoCampo::Texto, 50}}});
        b.ejecutar(Sentencia("INSERT INTO Provincias VALUES (21, 'Local')"));
        // Linking again must skip the name taken by the local table, and reads must still find the
        // local row.
        QVERIFY(!b.vincularTablasDelSistema().contains(QStringLiteral("Provincias")));
        QCOMPARE(b.leerValor(Sentencia("SELECT Descripcion FROM Provincias WHERE Codigo = 21"))
                     .toString(),
                 QStringLiteral("Local"));
    }
};

QTEST_GUILESS_MAIN(TstBaseDatos)
#include "tst_basedatos.moc"
