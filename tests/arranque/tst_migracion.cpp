/*
 * Checks createdb::CrearMigrarBase, which builds or updates the data database from the table,
 * column and index descriptions held in the system database, and BasesMdb::ActualizarBaseAnterior,
 * which fixes a data database of the earlier layout. Helpers in the anonymous namespace add
 * description rows of a later revision and run one migration through a ClsKalp built on the test
 * program folder. Tests compare the resulting schema against the descriptions, compare file bytes
 * or huellas before and after, and check the messages that MsgBoxGrabador records. Failed runs
 * must leave both databases as they were.
 */
#include "Carpetas.h"
#include "base/esquema/BasesMdb.h"
#include "base/esquema/createdb.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/ClsKalp.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Rows of a later revision: a new table with two indexes, new columns of every kind for an
// existing table, an index above the revision and one at it.
void describirRevisionPosterior(const QString& rutaSistema) {
    BaseDatos s;
    s.abrir(rutaSistema);
    // The last value of each row is its revision, which is 2 here. Hereda is 0, so PruebaNueva
    // also receives the columns described for table 0, which the test expects first as CUIT and
    // CodDJ.
    s.ejecutar(Sentencia("INSERT INTO DBTablas VALUES (901, 'PruebaNueva', 0, 2)"));
    // Table 4 is the one read back as EmpLocales; its new columns take order numbers 907 to 912,
    // so they come after the existing ones in that order.
    s.ejecutar(Sentencia(
        "INSERT INTO DBColumnas VALUES (901, 'CodLocal', 'Codigo', 1, 2), (901, 'CodActividad', "
        "'Texto6', 2, 2), (901, 'Importe', 'Importe', 3, 2), "
        "(4, 'Superficie', 'Numero', 907, 2), (4, 'Observacion', 'Texto20', 908, 2), "
        "(4, 'FechaHabilitacion', 'Fecha', 909, 2), (4, 'MarcaSELA2', 'Marca', 910, 2), "
        "(4, 'Monto', 'Importe', 911, 2), (4, 'Mesas', 'Entero', 912, 2)"));
    // Index 904 has PK set to 1, so it is unique. Index 903 carries revision 1 and is expected not
    // to be created on the existing table.
    s.ejecutar(Sentencia(
        "INSERT INTO DBIndices VALUES (901, 901, 'i_PruebaNueva', 0, 2), (902, 4, 'i_Cuenta', 0, "
        "2), (903, 4, 'i_Igual', 0, 1), (904, 901, 'PrimaryKey', 1, 2)"));
    // Each index lists its columns with their position; PrimaryKey spans four columns, two of
    // which come through Hereda.
    s.ejecutar(Sentencia(
        "INSERT INTO DBColIndices VALUES (901, 'CodLocal', 1), (901, 'CodActividad', 2), (902, "
        "'NroCuenta', 1), (903, 'FechaAlta', 1), (904, 'CUIT', 1), (904, 'CodDJ', 2), (904, "
        "'CodLocal', 3), (904, 'CodActividad', 4)"));
}

QStringList nombresColumnas(const BaseDatos& b, const QString& tabla) {
    QStringList n;
    for (const ColumnaTabla& c : b.columnas(tabla)) {
        n << c.nombre;
    }
    return n;
}

// A new ClsKalp is built for each call, while the boxes keep collecting in the caller's recorder
// across calls; the result is CrearMigrarBase's own.
bool migrar(const CarpetasDePrueba& c, MsgBoxGrabador& mensajes) {
    ClsKalp kalp(mensajes, c.programa());
    return createdb(kalp).CrearMigrarBase(c.sistema(), c.datos());
}

}  // namespace

class TstMigracion : public QObject {
    Q_OBJECT
  private slots:
    void primerArranqueCreaTodo() {
        CarpetasDePrueba c;
        MsgBoxGrabador mensajes;
        QVERIFY(migrar(c, mensajes));
        QVERIFY(mensajes.cajas.isEmpty());
        BaseDatos d;
        d.abrir(c.datos());
        BaseDatos s;
        s.abrir(c.sistema(), BaseDatos::Modo::SoloLectura);
        int tablas = 0;
        // For each described table, the expected columns are its own plus those of its Hereda
        // table, sorted by table code and then by order, with the types resolved through DBTipos.
        QSqlQuery t = s.consultar(Sentencia("SELECT CodTabla, Nombre, Hereda FROM DBTablas"));
        while (t.next()) {
            ++tablas;
            const QString nombre = t.value(1).toString();
            QVERIFY2(d.existeTablaLocal(nombre), qPrintable(nombre));
            QVector<ColumnaTabla> esperadas;
            QSqlQuery col = s.consultar(
                Sentencia("SELECT C.NombreCampo, Ti.Type, Ti.Size FROM DBColumnas C JOIN DBTipos "
                          "Ti ON Ti.TypeName = C.TipoDatos WHERE C.CodTabla IN (?, ?) ORDER BY "
                          "C.CodTabla, C.Orden",
                          {t.value(0), t.value(2)}));
            while (col.next()) {
                esperadas.push_back(
                    {col.value(0).toString(),
                     {tipoDesdeNombre(col.value(1).toString()), col.value(2).toInt()}});
            }
            const QVector<ColumnaTabla> reales = d.columnas(nombre);
            QCOMPARE(reales.size(), esperadas.size());
            for (int i = 0; i < reales.size(); ++i) {
                QCOMPARE(reales[i].nombre, esperadas[i].nombre);
                QCOMPARE(reales[i].tipo.tipo, esperadas[i].tipo.tipo);
                // Length is compared only for text columns; for other types the described size is
                // not checked.
                if (reales[i].tipo.tipo == TipoCampo::Texto) {
                    QCOMPARE(reales[i].tipo.largo, esperadas[i].tipo.largo);
                }
            }
            // Every described index must exist by name, with the same columns in the same order
            // and with uniqueness matching PK.
            QSqlQuery ind = s.consultar(
                Sentencia("SELECT CodIndice, NombreIndice, PK FROM DBIndices WHERE CodTabla = ?",
                          {t.value(0)}));
            while (ind.next()) {
                QStringList cols;
                QSqlQuery ci = s.consultar(Sentencia(
                    "SELECT NombreCampo FROM DBColIndices WHERE CodIndice = ? ORDER BY Orden",
                    {ind.value(0)}));
                while (ci.next()) {
                    cols << ci.value(0).toString();
                }
                bool hallado = false;
                for (const IndiceTabla& i : d.indices(nombre)) {
                    if (i.nombre == ind.value(1).toString()) {
                        hallado = true;
                        QCOMPARE(i.columnas, cols);
                        QCOMPARE(i.unico, ind.value(2).toInt() != 0);
                    }
                }
                QVERIFY2(hallado, qPrintable(ind.value(1).toString()));
            }
        }
        // Requiring at least five tables makes sure the loop above had something to check.
        QVERIFY(tablas >= 5);
        // Only described tables: nothing of the system database is copied in.
        QCOMPARE(d.tablas().size(), tablas);

        // Opened for a run, the reference tables read under their own names; the
        // description tables are never linked.
        d.adjuntarSistema(c.sistema());
        // Once the system file is attached, the reference tables become readable in the data
        // database; Provincias code 21 comes back with the system file's text.
        d.vincularTablasDelSistema();
        QCOMPARE(d.leerValor(Sentencia("SELECT Descripcion FROM Provincias WHERE Codigo = 21"))
                     .toString(),
                 QStringLiteral("Olvenia"));
        for (const TablaDefinida& td : d.tablas()) {
            QVERIFY(!td.nombre.startsWith(QLatin1String("DB")));
        }
    }

    void segundoArranqueNoCambiaNada() {
        CarpetasDePrueba c;
        MsgBoxGrabador mensajes;
        QVERIFY(migrar(c, mensajes));
        // The second run must leave the bytes identical, so an up-to-date file is not rewritten at
        // all.
        const QByteArray antes = leerTodo(c.datos());
        QVERIFY(migrar(c, mensajes));
        QVERIFY(mensajes.cajas.isEmpty());
        QVERIFY(leerTodo(c.datos()) == antes);
    }

    void revisionPosteriorAgregaLoNuevo() {
        CarpetasDePrueba c;
        MsgBoxGrabador mensajes;
        QVERIFY(migrar(c, mensajes));
        // Two EmpLocales rows exist before the revision, so the new columns must be filled in for
        // rows that already exist.
        ejecutar(c.datos(), {"INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal, NroCuenta) "
                             "VALUES ('1', 0, 1, '123456789'), ('1', 0, 2, NULL)"});
        const QStringList antes = esquema(c.datos());
        // The column count is taken first, so that the new columns can be read as everything after
        // it.
        int columnasLocales = 0;
        {
            BaseDatos d;
            d.abrir(c.datos());
            columnasLocales = d.columnas(QStringLiteral("EmpLocales")).size();
        }
        describirRevisionPosterior(c.sistema());
        QVERIFY(migrar(c, mensajes));
        QVERIFY(mensajes.cajas.isEmpty());

        BaseDatos d;
        d.abrir(c.datos());
        QCOMPARE(nombresColumnas(d, QStringLiteral("PruebaNueva")),
                 (QStringList{"CUIT", "CodDJ", "CodLocal", "CodActividad", "Importe"}));
        QVERIFY(d.existeIndice(QStringLiteral("PruebaNueva"), QStringLiteral("i_PruebaNueva")));
        QVERIFY(d.existeIndice(QStringLiteral("PruebaNueva"), QStringLiteral("PrimaryKey")));
        QCOMPARE(nombresColumnas(d, QStringLiteral("EmpLocales")).mid(columnasLocales),
                 (QStringList{"Superficie", "Observacion", "FechaHabilitacion", "MarcaSELA2",
                              "Monto", "Mesas"}));
        // Existing rows get a default by type: a number is 0 stored as real, text is an empty
        // string stored as text, a date or mark is NULL, and an amount or integer is 0.
        QSqlQuery q = d.consultar(Sentencia(
            "SELECT Superficie, Observacion, FechaHabilitacion, MarcaSELA2, Monto, Mesas, "
            "typeof(Superficie), typeof(Observacion) FROM EmpLocales"));
        int filas = 0;
        while (q.next()) {
            ++filas;
            QCOMPARE(q.value(0).toDouble(), 0.0);
            QCOMPARE(q.value(6).toString(), QStringLiteral("real"));
            QCOMPARE(q.value(7).toString(), QStringLiteral("text"));
            QCOMPARE(q.value(1).toString(), QString());
            QVERIFY(q.value(2).isNull());
            QVERIFY(q.value(3).isNull());
            QCOMPARE(q.value(4).toLongLong(), 0LL);
            QCOMPARE(q.value(5).toInt(), 0);
        }
        QCOMPARE(filas, 2);
        QVERIFY(d.existeIndice(QStringLiteral("EmpLocales"), QStringLiteral("i_Cuenta")));
        // An index at the revision is not created on an existing table.
        QVERIFY(!d.existeIndice(QStringLiteral("EmpLocales"), QStringLiteral("i_Igual")));
        // Every other table is exactly as it was.
        QStringList despues = esquema(c.datos());
        // Entries naming EmpLocales are skipped here because that table does change; every other
        // entry must still be present.
        for (const QString& e : antes) {
            if (!e.contains(QLatin1String("EmpLocales"))) {
                QVERIFY2(despues.contains(e), qPrintable(e));
            }
        }
        QCOMPARE(despues.size(), antes.size() + 4);  // table, two indexes, one index
    }

    // A failure part-way leaves the data database as it was; a first start that fails
    // leaves no file behind.
    void fallaNoDejaNadaAMedias() {
        CarpetasDePrueba c;
        // A valid new column for table 4 is described together with a table holding a column named
        // "Mal Nombre", and the failure message must name that column.
        ejecutar(c.sistema(), {"INSERT INTO DBTablas VALUES (999, 'Mala', 0, 1)",
                               "INSERT INTO DBColumnas VALUES (4, 'Nueva', 'Codigo', 920, 1), "
                               "(999, 'Mal Nombre', 'Codigo', 1, 1)"});
        MsgBoxGrabador mensajes;
        QVERIFY(!migrar(c, mensajes));
        QVERIFY(mensajes.ultimo().contains(QLatin1String("Mal Nombre")));
        QVERIFY(!QFile::exists(c.datos()));

        // Removing the bad rows lets a clean migration create the file that later runs are
        // compared against.
        ejecutar(c.sistema(),
                 {"DELETE FROM DBColumnas WHERE CodTabla = 999 OR NombreCampo = 'Nueva'",
                  "DELETE FROM DBTablas WHERE CodTabla = 999"});
        QVERIFY(migrar(c, mensajes));
        const QByteArray bien = leerTodo(c.datos());
        // The same failure on an existing file: another good column is described before the bad
        // table, yet afterwards the bytes equal the good copy, so the good column was not kept
        // either.
        ejecutar(c.sistema(),
                 {"INSERT INTO DBColumnas VALUES (4, 'Otra', 'Codigo', 921, 1)",
                  "INSERT INTO DBTablas VALUES (999, 'Mala', 0, 1)",
                  "INSERT INTO DBColumnas VALUES (999, 'Mal Nombre', 'Codigo', 1, 1)"});
        QVERIFY(!migrar(c, mensajes));
        QVERIFY(leerTodo(c.datos()) == bien);
    }

    // A reference table that cannot be linked fails the migration with one message and leaves
    // the data database as it was: the run cannot read that table.
    void vinculoFallidoDetieneLaMigracion_data() {
        QTest::addColumn<bool>("existia");
        QTest::newRow("primer arranque") << false;
        QTest::newRow("base existente") << true;
    }
    void vinculoFallidoDetieneLaMigracion() {
        QFETCH(bool, existia);
        CarpetasDePrueba c;
        MsgBoxGrabador mensajes;
        if (existia) {
            QVERIFY(migrar(c, mensajes));
        }
        // The program folder is fingerprinted before the bad rows are added to the system file.
        const auto antes = huellas(c.programa());
        // The column is described at revision 9, the revision passed to CrearMigrarBase below; the
        // single message is expected to name "Tabla Rara".
        ejecutar(c.sistema(), {"CREATE TABLE \"Tabla Rara\" (x INTEGER)",
                               "INSERT INTO DBColumnas VALUES (4, 'Agregada', 'Codigo', 930, 9)"});
        const QByteArray sistemaAntes = leerTodo(c.sistema());
        // limpiar drops any boxes left by the setup migration, so exactly one new box is counted.
        mensajes.limpiar();
        ClsKalp kalp(mensajes, c.programa());
        QVERIFY(!createdb(kalp).CrearMigrarBase(c.sistema(), c.datos(), 9));
        QCOMPARE(mensajes.cajas.size(), 1);
        QVERIFY(mensajes.ultimo().contains(QLatin1String("Tabla Rara")));
        // The data file exists afterwards only if it existed before, so a failed first start
        // leaves none.
        QCOMPARE(QFile::exists(c.datos()), existia);
        if (existia) {
            QCOMPARE(huellas(c.programa()).value(QStringLiteral("Nelvar.mdb")),
                     antes.value(QStringLiteral("Nelvar.mdb")));
        }
        // The system file stays byte-identical too.
        QCOMPARE(leerTodo(c.sistema()), sistemaAntes);
    }

    void baseDanadaSeNombraYNoSeToca_data() {
        QTest::addColumn<bool>("sistema");
        QTest::addColumn<QByteArray>("contenido");
        // Each row overwrites either the data file or the system file with the given bytes.
        QTest::newRow("datos no es base") << false << QByteArray(8192, 'q');
        QTest::newRow("datos vacía") << false << QByteArray();
        QTest::newRow("datos cortada")
            << false << leerTodo(QStringLiteral(VORT_SISTEMA_MDB)).left(5000);
        QTest::newRow("sistema no es base") << true << QByteArray(8192, 'q');
        QTest::newRow("sistema cortada")
            << true << leerTodo(QStringLiteral(VORT_SISTEMA_MDB)).left(5000);
    }
    void baseDanadaSeNombraYNoSeToca() {
        QFETCH(bool, sistema);
        QFETCH(QByteArray, contenido);
        CarpetasDePrueba c;
        const QString ruta = sistema ? c.sistema() : c.datos();
        escribirTodo(ruta, contenido);
        const auto antes = huellas(c.programa());
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, c.programa());
        // ActualizarBaseAnterior fails on a damaged data file but reports true when only the
        // system file is bad; CrearMigrarBase refuses both cases.
        QVERIFY(BasesMdb::ActualizarBaseAnterior(kalp, c.programa()) == sistema);
        QVERIFY(!createdb(kalp).CrearMigrarBase(c.sistema(), c.datos()));
        // The message names the damaged path, and nothing in the program folder changes.
        QVERIFY(mensajes.ultimo().contains(ruta));
        QCOMPARE(huellas(c.programa()), antes);
    }

    void localNuncaSeReemplazaPorVinculo() {
        CarpetasDePrueba c;
        MsgBoxGrabador mensajes;
        QVERIFY(migrar(c, mensajes));
        {
            BaseDatos d;
            d.abrir(c.datos());
            // A local Provincias table with its own row is created in the data file, and the
            // migration that follows keeps it.
            d.crearTabla(QStringLiteral("Provincias"),
                         {{QStringLiteral("Codigo"), {TipoCampo::Long, 0}},
                          {QStringLiteral("Descripcion"), {TipoCampo::Texto, 50}}});
            d.ejecutar(Sentencia("INSERT INTO Provincias VALUES (21, 'Local')"));
        }
        QVERIFY(migrar(c, mensajes));
        BaseDatos d;
        d.abrir(c.datos());
        // Provincias exists locally and FirCaracter does not: the local table keeps its "Local"
        // row, and FirCaracter reads the same number of rows as the system table.
        createdb::VincularTabla(QStringLiteral("Provincias"), c.sistema(), d);
        createdb::VincularTabla(QStringLiteral("FirCaracter"), c.sistema(), d);
        QCOMPARE(d.leerValor(Sentencia("SELECT Descripcion FROM Provincias")).toString(),
                 QStringLiteral("Local"));
        BaseDatos s;
        s.abrir(c.sistema(), BaseDatos::Modo::SoloLectura);
        QCOMPARE(d.leerValor(Sentencia("SELECT count(*) FROM FirCaracter")).toInt(),
                 s.leerValor(Sentencia("SELECT count(*) FROM FirCaracter")).toInt());
        // existetabla counts only local tables, so the linked FirCaracter does not count.
        QVERIFY(createdb::existetabla(d, QStringLiteral("Provincias")));
        QVERIFY(!createdb::existetabla(d, QStringLiteral("FirCaracter")));
    }

    // A data database of the earlier layout: the activity table lacks its occurrence
    // number and VolMultas its period.
    void arregloCodActividad2() {
        CarpetasDePrueba c;
        MsgBoxGrabador mensajes;
        QVERIFY(migrar(c, mensajes));
        {
            BaseDatos d;
            d.abrir(c.datos());
            // Both tables are dropped and rebuilt in the earlier shape, with the old index
            // i_EmpActividades and an unrelated index "otro".
            d.ejecutar(Sentencia("DROP TABLE EmpActividades"));
            d.ejecutar(Sentencia("DROP TABLE VolMultas"));
            d.crearTabla(QStringLiteral("EmpActividades"),
                         {{QStringLiteral("CUIT"), {TipoCampo::Texto, 11}},
                          {QStringLiteral("CodDJ"), {TipoCampo::Long, 0}},
                          {QStringLiteral("CodLocal"), {TipoCampo::Long, 0}},
                          {QStringLiteral("CodActividad"), {TipoCampo::Texto, 6}},
                          {QStringLiteral("Importe"), {TipoCampo::Moneda, 0}}});
            d.crearIndice(QStringLiteral("EmpActividades"),
                          {QStringLiteral("i_EmpActividades"),
                           {QStringLiteral("CUIT"), QStringLiteral("CodActividad")},
                           false});
            d.crearIndice(QStringLiteral("EmpActividades"),
                          {QStringLiteral("otro"), {QStringLiteral("CodLocal")}, false});
            // Rows in two locals, one with a NULL Importe, show that existing values are carried
            // across the fix-up.
            d.ejecutar(
                Sentencia("INSERT INTO EmpActividades VALUES ('1', 0, 1, '011111', "
                          "50000), ('1', 3, 2, '022222', NULL)"));
            d.crearTabla(QStringLiteral("VolMultas"),
                         {{QStringLiteral("CUIT"), {TipoCampo::Texto, 11}},
                          {QStringLiteral("CodDJ"), {TipoCampo::Long, 0}}});
            d.ejecutar(Sentencia("INSERT INTO VolMultas VALUES ('1', 0)"));
        }
        ClsKalp kalp(mensajes, c.programa());
        // The fix-up inserts CodActividad2 after CodActividad and fills the existing rows with 1,
        // giving "1:1:50000 2:1:n".
        QVERIFY(BasesMdb::ActualizarBaseAnterior(kalp, c.programa()));
        QVERIFY(mensajes.cajas.isEmpty());
        {
            BaseDatos d;
            d.abrir(c.datos());
            QCOMPARE(nombresColumnas(d, QStringLiteral("EmpActividades")),
                     (QStringList{"CUIT", "CodDJ", "CodLocal", "CodActividad", "CodActividad2",
                                  "Importe"}));
            QCOMPARE(d.leerValor(Sentencia("SELECT group_concat(CodLocal || ':' || CodActividad2 "
                                           "|| ':' || ifnull(Importe, 'n'), ' ') FROM "
                                           "EmpActividades"))
                         .toString(),
                     QStringLiteral("1:1:50000 2:1:n"));
            // The old index on CUIT and CodActividad is dropped, while "otro" survives.
            QVERIFY(!d.existeIndice(QStringLiteral("EmpActividades"),
                                    QStringLiteral("i_EmpActividades")));
            QVERIFY(d.existeIndice(QStringLiteral("EmpActividades"), QStringLiteral("otro")));
            // The new column is required, yet an insert that leaves it out reads back 0, so it
            // carries a default.
            QVERIFY(d.columnas(QStringLiteral("EmpActividades"))[4].requerido);
            d.ejecutar(Sentencia("INSERT INTO EmpActividades (CUIT, CodDJ) VALUES ('2', 0)"));
            QCOMPARE(d.leerValor(Sentencia("SELECT CodActividad2 FROM EmpActividades WHERE CUIT = "
                                           "'2'"))
                         .toInt(),
                     0);
            // VolMultas gains Periodo, and its existing row reads back 190001.
            QCOMPARE(d.leerValor(Sentencia("SELECT Periodo FROM VolMultas")).toInt(), 190001);
        }
        // Run again, the fix-ups find nothing to do.
        const QByteArray arreglada = leerTodo(c.datos());
        QVERIFY(BasesMdb::ActualizarBaseAnterior(kalp, c.programa()));
        QVERIFY(leerTodo(c.datos()) == arreglada);
        // The migration creates the index again only when it is described above the revision.
        QVERIFY(migrar(c, mensajes));
        {
            BaseDatos d;
            d.abrir(c.datos());
            QVERIFY(!d.existeIndice(QStringLiteral("EmpActividades"),
                                    QStringLiteral("i_EmpActividades")));
        }
        // Raising the index's VersionModif to 2 places it above the revision, so the next
        // migration creates it.
        ejecutar(c.sistema(), {"UPDATE DBIndices SET VersionModif = 2 WHERE NombreIndice = "
                               "'i_EmpActividades'"});
        QVERIFY(migrar(c, mensajes));
        BaseDatos d;
        d.abrir(c.datos());
        QVERIFY(
            d.existeIndice(QStringLiteral("EmpActividades"), QStringLiteral("i_EmpActividades")));
        // The described columns the earlier layout lacked come after its own.
        QCOMPARE(nombresColumnas(d, QStringLiteral("EmpActividades")).mid(6),
                 (QStringList{"FechaInicio", "MarcaPrincipal", "Tratamiento"}));
    }
};

QTEST_GUILESS_MAIN(TstMigracion)
#include "tst_migracion.moc"
