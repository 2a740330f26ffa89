/*
 * Tests that each of three kinds of change to a database file first leaves a copy of the file, as
 * it was, in the program folder's "respaldos" directory. The three kinds are a migration of the
 * data file, the update of an older base, and an update of system tables from another file.
 * preparar sets up a pending change in a fresh test folder and returns the file that change will
 * touch, cambiar carries it out through a new ClsKalp, and copias lists what the backup folder
 * holds. Copy names come from the clock, so the tests fix Reloj and cleanup releases it after each
 * test. The file also checks that a copy that cannot be made stops the change, and that only ten
 * copies of a file are kept.
 */
#include "Carpetas.h"
#include "base/esquema/ActualizacionTablas.h"
#include "base/esquema/BasesMdb.h"
#include "base/esquema/Respaldos.h"
#include "base/esquema/createdb.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "startup/ClsKalp.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Lists only plain files, sorted case-sensitively, so that comparisons against expected lists do
// not depend on the order the directory returns them in.
QStringList copias(const CarpetasDePrueba& c) {
    QStringList nombres = QDir(c.programa() + QStringLiteral("/respaldos")).entryList(QDir::Files);
    nombres.sort(Qt::CaseSensitive);
    return nombres;
}

// The trailing underscore keeps the enumerator from clashing with the class ActualizacionTablas
// that cambiar names.
enum Cambio { Migracion, ArregloAnterior, ActualizacionTablas_ };

// Describes or sets up a change of the kind; gives the file it will change.
QString preparar(const CarpetasDePrueba& c, Cambio cambio) {
    switch (cambio) {
        // Marks table 4 as modified at version 9 and adds a column for it, so that migrating the
        // data file to version 9 has work to do.
        case Migracion:
            ejecutar(c.sistema(),
                     {"UPDATE DBTablas SET VersionModif = 9 WHERE CodTabla = 4",
                      "INSERT INTO DBColumnas VALUES (4, 'Agregada', 'Codigo', 930, 9)"});
            return c.datos();
        case ArregloAnterior:
            // Drops a column from the data file so that the update of the older base changes its
            // schema.
            ejecutar(c.datos(), {"ALTER TABLE VolMultas DROP COLUMN Periodo"});
            return c.datos();
        case ActualizacionTablas_:
            // The update works on a copy of the shipped system file in which province 21 is
            // changed. The system file is the one it rewrites, hence the path returned.
            QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), c.archivo(QStringLiteral("act.mdb")));
            ejecutar(c.archivo(QStringLiteral("act.mdb")),
                     {"UPDATE Provincias SET Descripcion = 'Otra' WHERE Codigo = 21"});
            return c.sistema();
    }
    // Reached only when cambio holds none of the listed values; the empty path then names no file.
    return QString();
}

// Makes the change; true when it went through.
bool cambiar(const CarpetasDePrueba& c, Cambio cambio, MsgBoxGrabador& mensajes) {
    // Each call builds a fresh ClsKalp on the program folder that reports through the caller's
    // recorder.
    ClsKalp kalp(mensajes, c.programa());
    switch (cambio) {
        case Migracion:
            // Version 9 matches the VersionModif that preparar wrote, so the migration applies the
            // added column.
            return createdb(kalp).CrearMigrarBase(c.sistema(), c.datos(), 9);
        case ArregloAnterior:
            return BasesMdb::ActualizarBaseAnterior(kalp, c.programa());
        case ActualizacionTablas_: {
            // This call signals failure with a non-empty text rather than a bool. The text is
            // passed to the recorder so the test can show it through ultimo().
            const QString error =
                kalp.ActualizarBaseSistemas(c.sistema(), c.archivo(QStringLiteral("act.mdb")),
                                            ActualizacionTablas::TablasActualizables());
            if (!error.isEmpty()) {
                mensajes.Plano(error);
            }
            return error.isEmpty();
        }
    }
    // Reached only for a value outside the enumeration; it counts as a failed change.
    return false;
}

}  // namespace

class TstRespaldos : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }
    // Releases the fixed clock after every test so that a fixed time does not carry into the next
    // one.
    void cleanup() { Reloj::liberar(); }

    // Before each change of a file the program keeps a copy of the file as it was.
    void copiaAntesDeCambiar_data() {
        QTest::addColumn<int>("cambio");
        QTest::newRow("migración") << int(Migracion);
        QTest::newRow("arreglo anterior") << int(ArregloAnterior);
        QTest::newRow("actualización de tablas") << int(ActualizacionTablas_);
    }
    void copiaAntesDeCambiar() {
        QFETCH(int, cambio);
        CarpetasDePrueba c;
        c.registrar();
        QVERIFY(primerArranque(c, false));
        // The first start must leave the backup folder empty before the real check begins.
        QVERIFY(copias(c).isEmpty());
        MsgBoxGrabador mensajes;
        // A start with nothing to change makes no copy.
        {
            ClsKalp kalp(mensajes, c.programa());
            // With no version argument the migration finds nothing to do, so no copy may appear.
            QVERIFY(createdb(kalp).CrearMigrarBase(c.sistema(), c.datos()));
            QVERIFY(copias(c).isEmpty());
        }
        // With the clock fixed, the copy is named after the file, then the date and time as
        // digits. For example, 10:11:12 gives the "101112" part.
        Reloj::fijar(QDateTime(QDate(2026, 3, 9), QTime(10, 11, 12)));
        const QString archivo = preparar(c, Cambio(cambio));
        // A schema snapshot taken before the change, later compared with the copy.
        const QStringList antes = esquema(archivo);
        // The description province 21 holds in the untouched system file; the update file changes
        // it to 'Otra'.
        const QString provinciaAntes = QStringLiteral("Olvenia");
        QVERIFY2(cambiar(c, Cambio(cambio), mensajes), qPrintable(mensajes.ultimo()));
        // completeBaseName drops only the last extension, so the copy's name starts with the
        // file's own name.
        const QString nombre = QFileInfo(archivo).completeBaseName();
        QCOMPARE(copias(c), QStringList{nombre + QStringLiteral("-20260309-101112.mdb")});
        const QString copia = c.programa() + QStringLiteral("/respaldos/") + copias(c).first();
        // The table update changes rows, not the schema, so the copy is checked by reading the old
        // value back from it.
        if (cambio == ActualizacionTablas_) {
            BaseDatos b;
            b.abrir(copia, BaseDatos::Modo::SoloLectura);
            QCOMPARE(b.leerValor(Sentencia("SELECT Descripcion FROM Provincias WHERE Codigo = 21"))
                         .toString(),
                     provinciaAntes);
        } else {
            // The copy keeps the old schema while the file itself must now differ from it.
            QCOMPARE(esquema(copia), antes);
            QVERIFY(esquema(archivo) != antes);
        }
    }

    // A copy that cannot be made stops the change, told, with the file as it was.
    void copiaFallidaDetieneElCambio_data() { copiaAntesDeCambiar_data(); }
    void copiaFallidaDetieneElCambio() {
        QFETCH(int, cambio);
        CarpetasDePrueba c;
        c.registrar();
        QVERIFY(primerArranque(c, false));
        // Something that is no folder stands where the copies go.
        escribirTodo(c.programa() + QStringLiteral("/respaldos"), "ocupado");
        MsgBoxGrabador mensajes;
        // The change is prepared only after the folder is blocked, so the copy fails at the moment
        // the change needs it.
        const QString archivo = preparar(c, Cambio(cambio));
        const QByteArray antes = leerTodo(archivo);
        QVERIFY(!cambiar(c, Cambio(cambio), mensajes));
        // The message must name the backup folder's path, telling the user where the copy could
        // not be written.
        QVERIFY2(mensajes.ultimo().contains(c.programa() + QStringLiteral("/respaldos")),
                 qPrintable(mensajes.ultimo()));
        // Byte-for-byte equality shows that nothing was written to the file before the failed copy
        // stopped the change.
        QCOMPARE(leerTodo(archivo), antes);
    }

    // Only the last ten copies of a file are kept.
    void conservaLasUltimasDiez() {
        CarpetasDePrueba c;
        BaseDatos b;
        // Respaldos::guardar is called directly on the system file opened read-only, with no
        // start-up.
        b.abrir(c.sistema(), BaseDatos::Modo::SoloLectura);
        // All twelve copies fall within the same fixed second, so their names collide. The second
        // copy gets the "_02" suffix.
        Reloj::fijar(QDateTime(QDate(2026, 3, 9), QTime(10, 0, 0)));
        QStringList hechas;
        for (int i = 0; i < 12; ++i) {
            hechas << QFileInfo(Respaldos::guardar(b)).fileName();
        }
        QCOMPARE(hechas.at(0), QStringLiteral("SI020000-20260309-100000.mdb"));
        QCOMPARE(hechas.at(1), QStringLiteral("SI020000-20260309-100000_02.mdb"));
        // After twelve copies only the last ten remain: the first two are gone, and the rest sort
        // in the order they were made.
        QCOMPARE(copias(c), hechas.mid(2));
    }
};

// Runs the tests with a core application only, without widgets.
QTEST_GUILESS_MAIN(TstRespaldos)
#include "tst_respaldos.moc"
