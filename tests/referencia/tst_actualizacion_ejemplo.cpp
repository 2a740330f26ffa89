// The example update file built beside the system database, applied as the menu entry
// "Actualización de Tablas" applies it.
#include "base/almacen/BaseDatos.h"
#include "base/esquema/ActualizacionTablas.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/valores/Convenciones.h"
#include "startup/ClsKalp.h"

#include <QTemporaryDir>
#include <QtTest>

class TstActualizacionEjemplo : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }

    // Every reference table the program ships can be replaced by an update.
    void todasLasTablasSonActualizables() {
        // Opened read-only, since only the list of tables is needed.
        BaseDatos sistema;
        sistema.abrir(QStringLiteral(VORT_SISTEMA_MDB), BaseDatos::Modo::SoloLectura);
        const QStringList permitidas = ActualizacionTablas::TablasActualizables();
        for (const TablaDefinida& t : sistema.tablas()) {
            // A table whose name starts with DB may stay out of the list; any other table added to
            // the system database has to be added to TablasActualizables or this fails.
            QVERIFY2(t.nombre.startsWith(QLatin1String("DB")) || permitidas.contains(t.nombre),
                     qPrintable(t.nombre));
        }
    }

    // The update brings the 2026 rates and a year more of due dates, and leaves every other
    // table as shipped.
    void aplicaElArchivoDeEjemplo() {
        QTemporaryDir dir;
        // A copy in a temporary folder, so the update never touches the shipped database; its name
        // is the one the update is applied to.
        const QString ruta = dir.filePath(QStringLiteral("SI020000.mdb"));
        QVERIFY(QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), ruta));
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, dir.path());
        // An empty text means the update succeeded; any other value is the error, and QCOMPARE
        // shows it.
        QCOMPARE(kalp.ActualizarBaseSistemas(ruta, QStringLiteral(VORT_ACTUALIZACION_MDB),
                                             ActualizacionTablas::TablasActualizables()),
                 QString());
        // No Sistema1.mdb may be left in the folder once the update is done.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Sistema1.mdb"))));

        BaseDatos s;
        s.abrir(ruta, BaseDatos::Modo::SoloLectura);
        // Rate of activity code 3 in the row whose period range contains the period.
        auto alicuota = [&s](long periodo) {
            return s
                .leerValor(Sentencia("SELECT Alicuota FROM ActAlicuota WHERE Codigo = 3 AND "
                                     "PeriodoDesde <= ? AND PeriodoHasta >= ?",
                                     {qlonglong(periodo), qlonglong(periodo)}))
                .toDouble();
        };
        QCOMPARE(alicuota(202512), 6.0);
        QCOMPARE(alicuota(202603), 6.5);
        // An old period keeps its rate, so the update added rows and did not overwrite earlier
        // ones.
        QCOMPARE(alicuota(201005), 5.0);
        QCOMPARE(s.leerValor(Sentencia("SELECT max(Periodo) FROM FechaVencimiento")).toLongLong(),
                 203612LL);
        // The due date is compared as the text that the database returns.
        QCOMPARE(s.leerValor(Sentencia("SELECT VtoContrib FROM FechaVencimiento WHERE Periodo = "
                                       "203606"))
                     .toString(),
                 QStringLiteral("2036-07-10"));

        BaseDatos original;
        original.abrir(QStringLiteral(VORT_SISTEMA_MDB), BaseDatos::Modo::SoloLectura);
        // Tables outside the update must match the shipped file: two by row count, the general
        // minimums by their amounts concatenated in one string.
        for (const char* consulta :
             {"SELECT count(*) FROM InteresMensual", "SELECT count(*) FROM Actividades",
              "SELECT group_concat(Monto) FROM ActMinGeneral"}) {
            QCOMPARE(s.leerValor(Sentencia(consulta)), original.leerValor(Sentencia(consulta)));
        }
    }
};

QTEST_GUILESS_MAIN(TstActualizacionEjemplo)
#include "tst_actualizacion_ejemplo.moc"
