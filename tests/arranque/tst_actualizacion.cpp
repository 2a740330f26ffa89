/*
 * Checks ClsKalp::ActualizarBaseSistemas, which copies the permitted tables of an update file into
 * the system database of a CarpetasDePrueba. prepararActualizacion builds each update file from a
 * fresh copy of the real system database and then alters it as its Caso asks; every test makes its
 * own folders, so no case sees another's files. A successful update returns an empty text, changes
 * only permitted tables and leaves the update file untouched. A failing one returns the exact
 * message, leaves the system file byte for byte as it was and leaves no Sistema1.mdb in the
 * program folder.
 */
#include "Carpetas.h"
#include "base/esquema/ActualizacionTablas.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/ClsKalp.h"
#include "startup/Mezcla.h"

#include <QtTest>

namespace {

// Correcta is a valid update; each other value names the one defect prepararActualizacion gives
// the update or the system database, matched by a row of fallaSinCambios_data.
enum Caso { Correcta, MismaBase, NoEsBase, FaltaColumna, ColumnaDeMas, TipoCambiado, SinTabla };

// An update file: a copy of the system database with new rows, changed as the case asks.
QString prepararActualizacion(const CarpetasDePrueba& c, Caso caso) {
    // The update path is the system database itself, so the call must refuse before reading or
    // writing anything.
    if (caso == MismaBase) {
        return c.sistema();
    }
    const QString ruta = c.archivo(QStringLiteral("actualizacion.mdb"));
    // 5000 bytes of one repeated value are not a database at all, so opening it must fail.
    if (caso == NoEsBase) {
        escribirTodo(ruta, QByteArray(5000, '\x01'));
        return ruta;
    }
    QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), ruta);
    BaseDatos b;
    b.abrir(ruta);
    // Three kinds of change the update must carry over: every FirCaracter row changed, Provincias
    // row 21 changed and row 99 added.
    b.ejecutar(Sentencia("UPDATE FirCaracter SET Descripcion = 'Cambiada'"));
    b.ejecutar(Sentencia("UPDATE Provincias SET Descripcion = 'Nueva' WHERE Codigo = 21"));
    b.ejecutar(Sentencia("INSERT INTO Provincias VALUES (99, 'Agregada')"));
    // Tables outside the permitted list are ignored, whatever they hold.
    b.ejecutar(Sentencia("DELETE FROM DBTablas"));
    b.crearTabla(QStringLiteral("Ajena"), {{QStringLiteral("X"), {TipoCampo::Long, 0}}});
    // Each failing case changes the update file after the valid rows are in, so only the named
    // defect differs from Correcta.
    switch (caso) {
        case FaltaColumna:
            b.ejecutar(Sentencia("ALTER TABLE Provincias DROP COLUMN Descripcion"));
            break;
        case ColumnaDeMas:
            b.agregarColumna(QStringLiteral("Provincias"),
                             {QStringLiteral("Extra"), {TipoCampo::Texto, 5}});
            break;
        case TipoCambiado:
            b.ejecutar(Sentencia("DROP TABLE Provincias"));
            b.crearTabla(QStringLiteral("Provincias"),
                         {{QStringLiteral("Codigo"), {TipoCampo::Texto, 5}},
                          {QStringLiteral("Descripcion"), {TipoCampo::Texto, 50}}});
            break;
        // This case changes the system database, not the update: the update still has Rubros,
        // which the system no longer has to replace.
        case SinTabla: {
            BaseDatos sistema;
            sistema.abrir(c.sistema());
            sistema.ejecutar(Sentencia("DROP TABLE Rubros"));
            break;
        }
        default:
            break;
    }
    return ruta;
}

}  // namespace

class TstActualizacion : public QObject {
    Q_OBJECT
  private slots:
    void reemplazaLasTablasPermitidas() {
        CarpetasDePrueba c;
        const QString nueva = prepararActualizacion(c, Correcta);
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, c.programa());
        QCOMPARE(kalp.ActualizarBaseSistemas(c.sistema(), nueva,
                                             ActualizacionTablas::TablasActualizables()),
                 QString());
        // Sistema1.mdb must not be left in the program folder after a successful update.
        QVERIFY(!QFile::exists(c.programa() + QStringLiteral("/Sistema1.mdb")));
        BaseDatos s;
        s.abrir(c.sistema());
        // Row 1 keeps its text, row 21 takes the update's text and row 99 is new, so rows are
        // replaced and added, not only inserted.
        QCOMPARE(s.leerValor(Sentencia("SELECT group_concat(Codigo || '=' || Descripcion, '|') "
                                       "FROM (SELECT * FROM Provincias WHERE Codigo IN (1, 21, "
                                       "99) ORDER BY Codigo)"))
                     .toString(),
                 QStringLiteral("1=Capital Federal|21=Nueva|99=Agregada"));
        QVERIFY(s.leerValor(Sentencia("SELECT count(*) FROM FirCaracter")).toInt() > 0);
        // No FirCaracter row may keep its old text, while the count above shows the table was not
        // emptied.
        QCOMPARE(s.leerValor(Sentencia("SELECT count(*) FROM FirCaracter WHERE Descripcion <> "
                                       "'Cambiada'"))
                     .toInt(),
                 0);
        // DBTablas was emptied in the update file, yet keeps rows here, so it is not among the
        // permitted tables; likewise Ajena must not be created.
        QVERIFY(s.leerValor(Sentencia("SELECT count(*) FROM DBTablas")).toInt() > 0);
        QVERIFY(!s.existeTablaLocal(QStringLiteral("Ajena")));
    }

    // The update file is only read, scrambled or not: it stays as it was and nothing appears
    // beside it.
    void archivoDeActualizacionSoloSeLee_data() {
        QTest::addColumn<bool>("mezclado");
        QTest::newRow("plano") << false;
        QTest::newRow("mezclado") << true;
    }
    void archivoDeActualizacionSoloSeLee() {
        QFETCH(bool, mezclado);
        CarpetasDePrueba c;
        const QString nueva = prepararActualizacion(c, Correcta);
        if (mezclado) {
            Mezcla::alternar(nueva);
        }
        // Fingerprints of every file in the host folder, the update file included, taken before
        // the call.
        const auto antes = huellas(c.archivo(QString()));
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, c.programa());
        QCOMPARE(kalp.ActualizarBaseSistemas(c.sistema(), nueva,
                                             ActualizacionTablas::TablasActualizables()),
                 QString());
        // Same names and hashes: the update file was not rewritten, unscrambled in place, or
        // joined by any new file.
        QCOMPARE(huellas(c.archivo(QString())), antes);
        BaseDatos s;
        s.abrir(c.sistema(), BaseDatos::Modo::SoloLectura);
        // The update's text arrived even when the file was scrambled.
        QCOMPARE(s.leerValor(Sentencia("SELECT Descripcion FROM Provincias WHERE Codigo = 21"))
                     .toString(),
                 QStringLiteral("Nueva"));
    }

    // Every failure leaves the system database byte for byte as it was.
    void fallaSinCambios_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("misma base")
            << int(MismaBase)
            << QStringLiteral(
                   "La base de datos de actualización no puede ser la misma que la de sistema");
        QTest::newRow("no es base")
            << int(NoEsBase)
            << QStringLiteral("No se pudo abrir la base de datos de actualización");
        // The expected messages are compared whole, including the trailing space some of them end
        // with.
        QTest::newRow("falta columna")
            << int(FaltaColumna)
            << QStringLiteral(
                   "El campo 'Descripcion' no existe en la tabla de origen 'Provincias'. ");
        QTest::newRow("columna de más")
            << int(ColumnaDeMas)
            << QStringLiteral("El campo 'Extra' no existe en la tabla de destino 'Provincias'. ");
        QTest::newRow("tipo cambiado")
            << int(TipoCambiado)
            << QStringLiteral("El campo 'Codigo' no se corresponde con el tipo original");
        QTest::newRow("tabla inexistente")
            << int(SinTabla) << QStringLiteral("La tabla Rubros no existe para ser reemplazada");
    }
    void fallaSinCambios() {
        QFETCH(int, caso);
        QFETCH(QString, mensaje);
        CarpetasDePrueba c;
        const QString nueva = prepararActualizacion(c, Caso(caso));
        // The whole system file as it was before the failing call, to compare byte for byte
        // afterwards.
        const QByteArray antes = leerTodo(c.sistema());
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, c.programa());
        QCOMPARE(kalp.ActualizarBaseSistemas(c.sistema(), nueva,
                                             ActualizacionTablas::TablasActualizables()),
                 mensaje);
        QVERIFY(leerTodo(c.sistema()) == antes);
        QVERIFY(!QFile::exists(c.programa() + QStringLiteral("/Sistema1.mdb")));
    }
};

QTEST_GUILESS_MAIN(TstActualizacion)
#include "tst_actualizacion.moc"
