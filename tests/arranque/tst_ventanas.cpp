/*
 * Drives the program's windows and its whole Main start-up inside the test process. Modal dialogs
 * and file choices go through replaceable functions (reemplazarAbridorModal,
 * reemplazarElectorArchivo), which init and cleanup reset for every test. Message boxes that real
 * start-up shows are caught by timers that scan the top-level widgets, both in ObservadorCajas and
 * in one inline observer. The tests check the outcome in the files afterwards: the Mezcla state of
 * the data and system files, whether the lock file is gone, and the fingerprints of the program
 * folder. Signals are raised with ::raise from inside dialog callbacks, so each run ends through
 * the program's own closing path.
 */
#include "Carpetas.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/ZERTTree.h"
#include "declarations/NodosArbol.h"
#include "startup/Inicial.h"
#include "startup/Mezcla.h"
#include "startup/Traducciones.h"
#include "startup/screens/Arranque.h"
#include "startup/screens/frmDatosEmp.h"
#include "startup/screens/frmPrincipal.h"
#include "startup/screens/frmXAcercaDe.h"
#include "startup/screens/frmXInicioMensaje.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <csignal>

namespace {

// An update file with one changed province.
QString archivoActualizacion(const CarpetasDePrueba& c) {
    // QFile::copy does not overwrite an existing file, so a second call in the same folder keeps
    // the earlier act.mdb.
    const QString ruta = c.archivo(QStringLiteral("act.mdb"));
    QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), ruta);
    BaseDatos b;
    b.abrir(ruta);
    b.ejecutar(Sentencia("UPDATE Provincias SET Descripcion = 'Actualizada' WHERE Codigo = 21"));
    return ruta;
}

// Reads province 21 through whichever base it is given. In actualizacionDeTablas this is the data
// base, read through its links to the system file.
QString provincia21(const BaseDatos& base) {
    return base.leerValor(Sentencia("SELECT Descripcion FROM Provincias WHERE Codigo = 21"))
        .toString();
}

// Every message box shown while it runs: its text, its decorations and whether the splash was
// on screen with it. Each box is answered with its first button.
class ObservadorCajas : public QObject {
  public:
    // One record per box seen; splashVisible tells whether a visible frmXAcercaDe was on screen at
    // that moment.
    struct Vista {
        QString texto;
        Qt::WindowFlags banderas;
        bool splashVisible;
    };
    QList<Vista> vistas;

    // Every 10 ms the timer scans the top-level widgets. Modal boxes run their own event loop, so
    // the timer also fires while a box waits. Clicking the first button closes the box, so the
    // same box is not recorded twice.
    ObservadorCajas() {
        connect(&reloj_, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* caja = qobject_cast<QMessageBox*>(w);
                if (caja == nullptr || !caja->isVisible()) {
                    continue;
                }
                bool splash = false;
                for (QWidget* otra : QApplication::topLevelWidgets()) {
                    splash = splash || (qobject_cast<frmXAcercaDe*>(otra) && otra->isVisible());
                }
                vistas.push_back({caja->text(), caja->windowFlags(), splash});
                caja->buttons().first()->click();
            }
        });
        // Starting in the constructor means every box shown during the observer's lifetime is
        // seen; the member timer stops when the observer is destroyed.
        reloj_.start(10);
    }
    QStringList textos() const {
        QStringList t;
        for (const Vista& v : vistas) {
            t << v.texto;
        }
        return t;
    }

  private:
    QTimer reloj_;
};

// True only when neither the minimize nor the maximize hint is set and the close hint is.
bool sinMinimizarNiMaximizar(Qt::WindowFlags banderas) {
    return !banderas.testFlag(Qt::WindowMinimizeButtonHint) &&
           !banderas.testFlag(Qt::WindowMaximizeButtonHint) &&
           banderas.testFlag(Qt::WindowCloseButtonHint);
}

// Garbage over the schema page: the file keeps its header but no longer opens.
void danarEsquema(const QString& ruta) {
    // Overwrites bytes 100 to 499 and leaves the first 100 untouched.
    QByteArray bytes = leerTodo(ruta);
    for (int i = 100; i < 500; ++i) {
        bytes[i] = char(0xA5 ^ i);
    }
    escribirTodo(ruta, bytes);
}

}  // namespace

class TstVentanas : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Convenciones::instalar();
        // By default every modal dialog counts as accepted at once and is never shown.
        reemplazarAbridorModal([](QDialog&) { return int(QDialog::Accepted); });
    }
    void cleanup() {
        // Empty functions bring back the real dialogs and file choice; the environment variable is
        // unset so the next Main does not find this test's folder.
        reemplazarAbridorModal({});
        reemplazarElectorArchivo({});
        qunsetenv("VORT_CARPETA");
    }

    void actualizacionDeTablas_data() {
        QTest::addColumn<bool>("valida");
        QTest::newRow("correcta") << true;
        QTest::newRow("no es base") << false;
    }
    void actualizacionDeTablas() {
        QFETCH(bool, valida);
        CarpetasDePrueba c;
        c.registrar();
        Corrida corrida(c);
        QVERIFY(corrida.arrancar());
        MsgBoxGrabador& mensajes = corrida.mensajes;
        Inicial& inicial = corrida.inicial;
        BaseDatos& base = corrida.base;
        ClsSistema& sistema = *corrida.sistema;
        frmPrincipal principal(sistema);
        // The window's request is routed to ActualizarTablas with this window as parent, so the
        // action's trigger runs the update.
        QObject::connect(&principal, &frmPrincipal::actualizarTablasPedido, &principal,
                         [&] { ActualizarTablas(inicial, base, &principal); });

        // Choosing nothing does nothing.
        reemplazarElectorArchivo([](QWidget*, Eleccion) { return QString(); });
        // With no file chosen, no message box may appear.
        principal.accionActualizarTablas()->trigger();
        QVERIFY(mensajes.cajas.isEmpty());

        QString archivo = c.archivo(QStringLiteral("roto.mdb"));
        if (valida) {
            archivo = archivoActualizacion(c);
        } else {
            // 3000 bytes of 'r' make a file that cannot be opened as a database.
            escribirTodo(archivo, QByteArray(3000, 'r'));
        }
        // A snapshot of the system file shows that a failed update leaves it byte-identical.
        const QByteArray sistemaAntes = leerTodo(c.sistema());
        reemplazarElectorArchivo([archivo](QWidget*, Eleccion) { return archivo; });
        // Whatever shows data is told that everything may have changed.
        int todo = 0;
        QObject::connect(&base.avisos(), &AvisoCambios::cambiaron, &principal,
                         [&todo](const Cambios& cambios) { todo += cambios.todo ? 1 : 0; });
        principal.accionActualizarTablas()->trigger();
        QCOMPARE(todo, 1);
        // The last box recorded is the outcome of the update.
        const MsgBoxGrabador::Caja caja = mensajes.cajas.last();
        if (valida) {
            QCOMPARE(caja.icono, clsMsgBox::Icono::Informacion);
            QCOMPARE(caja.titulo, QStringLiteral("Información:"));
            QCOMPARE(caja.texto, QStringLiteral("La actualización de tablas terminó exitosamente"));
        } else {
            QCOMPARE(caja.icono, clsMsgBox::Icono::Critico);
            QCOMPARE(caja.titulo, QStringLiteral("Error en el proceso de Actualización:"));
            QCOMPARE(caja.texto,
                     QStringLiteral("No se pudo abrir la base de datos de actualización"));
            QVERIFY(leerTodo(c.sistema()) == sistemaAntes);
        }
        // The data database is open again, its links reading the system database as it is.
        QVERIFY(base.abierta());
        // After the failed update the province keeps its shipped value, showing that the system
        // file read through the data base is unchanged.
        QCOMPARE(provincia21(base),
                 valida ? QStringLiteral("Actualizada") : QStringLiteral("Olvenia"));
        // The system object still reads its settings after the data base is reopened.
        QVERIFY(sistema.MostrarPantalla(QStringLiteral("PantallaInicio")));
        // No wait cursor may stay pushed once the update returns, whichever way it ended.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A failure anywhere in start-up is told in a box the splash does not cover, with
    // dialog decorations; the files are left as they were and the lock released.
    void falloDelArranqueSeMuestra_data() {
        QTest::addColumn<bool>("danada");
        QTest::newRow("base dañada") << true;
        QTest::newRow("error al mostrar la ventana") << false;
    }
    void falloDelArranqueSeMuestra() {
        QFETCH(bool, danada);
        CarpetasDePrueba c;
        c.registrar();
        QVERIFY(primerArranque(c, true));
        if (danada) {
            // The damage is applied between two calls of Mezcla::alternar, so it lands on the
            // toggled form of the file. The file then goes back to the form it had before.
            Mezcla::alternar(c.datos());
            danarEsquema(c.datos());
            Mezcla::alternar(c.datos());
        }
        // Fingerprints of the program folder, compared after Main to show that nothing was changed
        // or left behind.
        const auto antes = huellas(c.programa());
        // Main finds the program folder through VORT_CARPETA.
        qputenv("VORT_CARPETA", c.programa().toUtf8());
        const QString falla = QStringLiteral("La base de datos «x» está ocupada.");
        ObservadorCajas cajas;
        // The callback throws once the main window is up. In the damaged case start-up fails
        // earlier, and the single expected text is the damage message, not the thrown one.
        const int salida = Main(*qApp, [&](frmPrincipal&) { throw ErrorBase(falla); });
        QCOMPARE(salida, 1);
        QCOMPARE(cajas.textos(), QStringList{danada ? BaseDatos::mensajeDanado(c.datos()) : falla});
        // Only in the damaged case must the splash be hidden while the box is shown.
        QVERIFY(!cajas.vistas.first().splashVisible || !danada);
        QVERIFY(sinMinimizarNiMaximizar(cajas.vistas.first().banderas));
        QCOMPARE(huellas(c.programa()), antes);
    }

    // Ctrl+C or a termination request closes the program as "Salir" does, also from inside a
    // modal window.
    void senalCierraComoSalir_data() {
        QTest::addColumn<int>("senal");
        QTest::addColumn<bool>("enDialogo");
        QTest::newRow("SIGINT") << SIGINT << false;
        QTest::newRow("SIGTERM") << SIGTERM << false;
        QTest::newRow("SIGTERM en la bienvenida") << SIGTERM << true;
    }
    void senalCierraComoSalir() {
        QFETCH(int, senal);
        QFETCH(bool, enDialogo);
        CarpetasDePrueba c;
        c.registrar();
        qputenv("VORT_CARPETA", c.programa().toUtf8());
        QStringList abiertas;
        // Records each modal class. In the enDialogo case the signal is raised while the welcome
        // window is open and that window then really runs, so the signal must be what closes it.
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.metaObject()->className();
            if (enDialogo && qobject_cast<frmXInicioMensaje*>(&d)) {
                ::raise(senal);
                return d.exec();
            }
            return int(QDialog::Accepted);
        });
        // Without a dialog involved, the signal is raised once the main window is ready.
        const int salida = Main(*qApp, [&](frmPrincipal&) {
            if (!enDialogo) {
                ::raise(senal);
            }
        });
        // Ending by signal must look like "Salir": exit code 0, frmXCerrando as the last modal,
        // both files scrambled and the lock file gone.
        QCOMPARE(salida, 0);
        QCOMPARE(abiertas.last(), QStringLiteral("frmXCerrando"));
        QCOMPARE(Mezcla::estado(c.datos()), Mezcla::Estado::Mezclado);
        QCOMPARE(Mezcla::estado(c.sistema()), Mezcla::Estado::Mezclado);
        QVERIFY(!QFile::exists(c.programa() + QStringLiteral("/vort.lock")));
    }

    // A termination request ends the run within two seconds wherever it comes: over a
    // start-up box (here the one for a taxpayer the host does not know) and over a screen
    // opened from the tree. No box waits for an answer; the lock is released and, once
    // started, the files are left scrambled.
    void senalTerminaSinEsperar_data() {
        QTest::addColumn<bool>("enPantalla");
        QTest::newRow("caja del arranque") << false;
        QTest::newRow("pantalla del árbol") << true;
    }
    void senalTerminaSinEsperar() {
        QFETCH(bool, enPantalla);
        CarpetasDePrueba c;
        if (enPantalla) {
            c.registrar();
        }
        qputenv("VORT_CARPETA", c.programa().toUtf8());
        // The timer is invalid until the signal is raised, and it measures from that moment to the
        // return of Main.
        QElapsedTimer reloj;
        // The first box of start-up gets the signal; a box still up three seconds after it
        // is answered, so that a run that waits ends late instead of never.
        QStringList cajas;
        QTimer observador;
        connect(&observador, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* caja = qobject_cast<QMessageBox*>(w);
                if (caja == nullptr || !caja->isVisible()) {
                    continue;
                }
                // The first visible box starts the timer and raises SIGTERM. Later boxes are
                // answered only after 3000 ms, and any answered box makes the empty-list check
                // fail.
                if (!reloj.isValid()) {
                    reloj.start();
                    ::raise(SIGTERM);
                } else if (reloj.elapsed() > 3000) {
                    cajas << caja->text();
                    caja->buttons().first()->click();
                }
            }
        });
        observador.start(10);
        QStringList abiertas;
        // The screen's way out still finds the databases open.
        ClsSistema* sistema = nullptr;
        bool abiertaAlVolver = false;
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.metaObject()->className();
            // When the company screen opens, the signal is raised and the dialog really runs.
            // After it returns the test records whether the data base was still open.
            if (d.metaObject()->className() == QByteArray("FrmEmpGenerales")) {
                reloj.start();
                ::raise(SIGTERM);
                const int resultado = d.exec();
                abiertaAlVolver = sistema->Base().abierta();
                return resultado;
            }
            return int(QDialog::Accepted);
        });
        const int salida = Main(*qApp, [&](frmPrincipal& f) {
            // The system pointer is taken before any dialog can need it in the opener above.
            sistema = &f.navegacion()->navegacion().sistema();
            if (enPantalla) {
                // A zero-delay shot defers the tree selection until the event loop runs. Setting
                // the keys to the company node and emitting the selection opens its screen.
                QTimer::singleShot(0, &f, [&f] {
                    ZERTTree* arbol = f.navegacion()->arbol();
                    arbol->ARB_ClavesArbol = {Nodo::Empresa};
                    emit arbol->ArbolSeleccion();
                });
            }
        });
        // A valid timer shows that the signal was raised at all, and the elapsed time must stay
        // under two seconds.
        QVERIFY(reloj.isValid());
        QVERIFY2(reloj.elapsed() < 2000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(cajas, QStringList());
        QVERIFY(!QFile::exists(c.programa() + QStringLiteral("/vort.lock")));
        if (enPantalla) {
            QVERIFY(abiertaAlVolver);
            QCOMPARE(salida, 0);
            QCOMPARE(abiertas.last(), QStringLiteral("frmXCerrando"));
            QCOMPARE(Mezcla::estado(c.datos()), Mezcla::Estado::Mezclado);
            QCOMPARE(Mezcla::estado(c.sistema()), Mezcla::Estado::Mezclado);
        } else {
            // Without a registered taxpayer start-up does not finish, so the run ends with exit
            // code 1.
            QCOMPARE(salida, 1);
        }
    }

    // The data database cannot be opened again after a table update: the user is told and
    // the program ends as it ends from "Salir".
    void reaperturaFallidaCierraElPrograma() {
        CarpetasDePrueba c;
        c.registrar();
        QVERIFY(primerArranque(c, true));
        qputenv("VORT_CARPETA", c.programa().toUtf8());
        const QString actualizacion = archivoActualizacion(c);
        ObservadorCajas cajas;
        QStringList abiertas;
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.metaObject()->className();
            return int(QDialog::Accepted);
        });
        bool siguioAbierta = true;
        const int salida = Main(*qApp, [&](frmPrincipal& f) {
            // The data file is damaged at the moment the update file is chosen. The update itself
            // succeeds, but reopening the data base afterwards fails.
            reemplazarElectorArchivo([&](QWidget*, Eleccion) {
                danarEsquema(c.datos());
                return actualizacion;
            });
            f.accionActualizarTablas()->trigger();
            // The window must already be hidden when trigger returns, showing that the program
            // began closing from within the update.
            siguioAbierta = f.isVisible();
        });
        QCOMPARE(salida, 0);
        QVERIFY(!siguioAbierta);
        QCOMPARE(cajas.textos(),
                 (QStringList{QStringLiteral("La actualización de tablas terminó exitosamente"),
                              BaseDatos::mensajeDanado(c.datos()),
                              QStringLiteral("No se pudo abrir de nuevo la base de datos «%1»: el "
                                             "sistema se cerrará.")
                                  .arg(c.datos())}));
        // The only modal opened in the whole run is the closing window.
        QCOMPARE(abiertas, QStringList{QStringLiteral("frmXCerrando")});
        QCOMPARE(Mezcla::estado(c.sistema()), Mezcla::Estado::Mezclado);
        QVERIFY(!QFile::exists(c.programa() + QStringLiteral("/vort.lock")));
    }

    // A copy made with "Respaldar…" brings the data back with "Restaurar…", scrambled or not;
    // what is not a sound data database of the program, or not confirmed, changes nothing.
    // The backup's suggested name carries date and time, so daily (and hourly) backups do
    // not overwrite each other; the dialog offers it outside the working folder.
    void nombreDelRespaldo() {
        // Hours and minutes are both zero-padded, so 9:05 gives "0905" in the name.
        QCOMPARE(NombreRespaldo(QDateTime(QDate(2024, 3, 15), QTime(10, 30))),
                 QStringLiteral("Nelvar-respaldo-2024-03-15-1030.mdb"));
        QCOMPARE(NombreRespaldo(QDateTime(QDate(2024, 3, 16), QTime(9, 5))),
                 QStringLiteral("Nelvar-respaldo-2024-03-16-0905.mdb"));

        CarpetasDePrueba c;
        c.registrar();
        Corrida corrida(c);
        QVERIFY(corrida.arrancar());
        // The clock is fixed only around Respaldar and released right after, since this class's
        // cleanup does not release it.
        Reloj::fijar(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        QString sugerido;
        QString carpeta;
        // The default file choice lets the real QFileDialog pass through the modal opener, where
        // its suggestion can be read.
        reemplazarElectorArchivo({});
        // Reads the suggested file name and folder, then rejects the dialog so nothing is written
        // and no box is shown.
        reemplazarAbridorModal([&](QDialog& d) {
            if (auto* dialogo = qobject_cast<QFileDialog*>(&d)) {
                sugerido = QFileInfo(dialogo->selectedFiles().value(0)).fileName();
                carpeta = dialogo->directory().absolutePath();
            }
            return int(QDialog::Rejected);
        });
        Respaldar(corrida.inicial, corrida.base, nullptr);
        Reloj::liberar();
        QCOMPARE(sugerido, QStringLiteral("Nelvar-respaldo-2024-03-15-1030.mdb"));
        QVERIFY(!carpeta.isEmpty());
        QVERIFY(carpeta != QDir::currentPath());
        QVERIFY(corrida.mensajes.cajas.isEmpty());
        corrida.inicial.Cerrar(corrida.base);
    }

    void respaldarYRestaurar_data() {
        QTest::addColumn<QString>("copia");  // "copia", "mezclada", "sistema", "basura"
        QTest::addColumn<bool>("confirmar");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("copia") << "copia" << true << "Los datos se restauraron desde «%1».";
        QTest::newRow("copia mezclada")
            << "mezclada" << true << "Los datos se restauraron desde «%1».";
        QTest::newRow("no confirmada") << "copia" << false << "";
        QTest::newRow("base de sistema")
            << "sistema" << true << "El archivo «%1» no es una base de datos de VoRT / SeLA.";
        QTest::newRow("no es base")
            << "basura" << true << "El archivo «%1» no es una base de datos o está dañado.";
    }
    void respaldarYRestaurar() {
        QFETCH(QString, copia);
        QFETCH(bool, confirmar);
        QFETCH(QString, mensaje);
        CarpetasDePrueba c;
        c.registrar();
        Corrida corrida(c);
        QVERIFY(corrida.arrancar());
        MsgBoxGrabador& mensajes = corrida.mensajes;
        Inicial& inicial = corrida.inicial;
        BaseDatos& base = corrida.base;
        ClsSistema& sistema = *corrida.sistema;
        const QString pantalla = QStringLiteral("PantallaInicio");
        // The backup is made with the welcome screen turned off, and the setting is then turned
        // on. A restore of the copy therefore brings back "off", while no restore leaves it "on".
        sistema.MostrarPantalla(pantalla, false);

        QString archivo = c.archivo(QStringLiteral("copia.mdb"));
        // Only the backup and restore choices receive the file; any other choice gets an empty
        // path.
        reemplazarElectorArchivo([&](QWidget*, Eleccion e) {
            return e == Eleccion::Respaldo || e == Eleccion::Restauracion ? archivo : QString();
        });
        Respaldar(inicial, base, nullptr);
        QCOMPARE(mensajes.ultimo(),
                 QStringLiteral("Los datos se respaldaron en «%1».").arg(archivo));
        sistema.MostrarPantalla(pantalla, true);
        // Each variant replaces or alters the chosen file after the backup was written.
        if (copia == QLatin1String("mezclada")) {
            Mezcla::alternar(archivo);
        } else if (copia == QLatin1String("sistema")) {
            archivo = c.sistema();
        } else if (copia == QLatin1String("basura")) {
            escribirTodo(archivo, QByteArray(4096, 'b'));
        }
        const QByteArray elegida = leerTodo(archivo);
        mensajes.limpiar();
        // The recorder answers the restore's confirmation question with this value.
        mensajes.respuestas = {confirmar};
        // Restaurar returns true in every row, and the data base must be open afterwards either
        // way.
        QVERIFY(Restaurar(inicial, base, nullptr));
        QVERIFY(base.abierta());
        const bool restaurada = mensaje.startsWith(QLatin1String("Los datos se restauraron"));
        if (mensaje.isEmpty()) {
            QCOMPARE(mensajes.cajas.last().icono, clsMsgBox::Icono::Pregunta);
        } else {
            QCOMPARE(mensajes.ultimo(), mensaje.arg(archivo));
        }
        QCOMPARE(sistema.MostrarPantalla(pantalla), !restaurada);
        // A successful restore leaves exactly one copy in the backup folder, that of the data
        // before it was overwritten; the other rows leave none.
        QCOMPARE(QDir(c.programa() + QStringLiteral("/respaldos")).entryList(QDir::Files).size(),
                 restaurada ? 1 : 0);
        // The chosen file is only read.
        QCOMPARE(leerTodo(archivo), elegida);
        inicial.Cerrar(base);
    }

    // After a restore the tree shows the declarations of the copy, not those of before.
    void restaurarRefrescaElArbol() {
        CarpetasDePrueba c;
        c.registrar();
        Corrida corrida(c);
        QVERIFY(corrida.arrancar());
        BaseDatos& base = corrida.base;
        frmPrincipal principal(*corrida.sistema);
        ZERTTree* arbol = principal.navegacion()->arbol();
        // Inserts a monthly declaration row for the test CUIT with sequence 0; each call adds one
        // node under Mensuales.
        auto declarar = [&](long codDJ, int mes) {
            base.ejecutar(Sentencia(
                "INSERT INTO DJDatos (CUIT, CodDJ, Año, mes, Secuencia) VALUES (?, ?, 2010, ?, 0)",
                {QString::fromLatin1(CarpetasDePrueba::kCuit), qlonglong(codDJ), mes}));
        };
        declarar(1, 3);
        const QString archivo = c.archivo(QStringLiteral("copia.mdb"));
        reemplazarElectorArchivo([&](QWidget*, Eleccion) { return archivo; });
        Respaldar(corrida.inicial, base, nullptr);
        // The second declaration is made after the backup, so it appears in the tree now and must
        // be gone after the restore.
        declarar(2, 4);
        QCOMPARE(arbol->ARB_NodoCaption({Nodo::Mensuales, 2}), QStringLiteral("2010-04- Original"));
        corrida.mensajes.respuestas = {true};
        QVERIFY(Restaurar(corrida.inicial, base, nullptr));
        QCOMPARE(corrida.mensajes.ultimo(),
                 QStringLiteral("Los datos se restauraron desde «%1».").arg(archivo));
        QCOMPARE(arbol->ARB_NodoCaption({Nodo::Mensuales, 1}), QStringLiteral("2010-03- Original"));
        QCOMPARE(arbol->ARB_NodoCaption({Nodo::Mensuales, 2}), QString());
        corrida.inicial.Cerrar(base);
    }

    // Qt's own dialogs and buttons speak Spanish.
    void textosDeQtEnCastellano() {
        // Installs Qt's translations; the platform theme's "Cancel" must then come back in
        // Spanish.
        QVERIFY(Traducciones::instalarQt(*qApp));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Cancelar"));
        QFileDialog dialogo(nullptr, QString(), QString(),
                            QStringLiteral("Archivos Access (*.mdb)"));
        // The non-native dialog takes its labels from Qt's own translations, so they can be
        // compared.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(dialogo.labelText(QFileDialog::LookIn),
                 QCoreApplication::translate("QFileDialog", "Look in:"));
        QVERIFY(dialogo.labelText(QFileDialog::LookIn) != QStringLiteral("Look in:"));
        QVERIFY(dialogo.labelText(QFileDialog::Reject) != QStringLiteral("Cancel"));
    }

    // The splash takes the height of its texts and stays on the screen, however tall the
    // strip it is given.
    void splashCabeEnLaPantalla() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // A strip 53 pixels wide and 500 pixels taller than the available area.
        QPixmap tira(53, area.height() + 500);
        tira.fill(Qt::blue);
        frmXAcercaDe* splash = frmXAcercaDe::AcercaDe_Mostrar(
            QString(), QStringLiteral("2.0.1"), QString(), true, QStringLiteral("VoRT / SeLA"),
            QStringLiteral("Municipalidad de Velmora"), tira);
        splash->AcercaDe_Actualizar(QStringLiteral("Cargando contribuyente...."));
        QVERIFY(area.contains(splash->frameGeometry()));
        // Whatever the strip's height, the splash stays at most 300 pixels tall and every visible
        // label lies inside it.
        QVERIFY2(splash->height() <= 300, qPrintable(QString::number(splash->height())));
        for (QLabel* l : splash->findChildren<QLabel*>()) {
            if (l->isVisible()) {
                QVERIFY(splash->rect().contains(l->geometry()));
            }
        }
        splash->AcercaDe_Descargar();
    }

    // The welcome window has dialog decorations only.
    void bienvenidaSinMinimizarNiMaximizar() {
        Qt::WindowFlags banderas;
        reemplazarAbridorModal([&](QDialog& d) {
            banderas = d.windowFlags();
            return int(QDialog::Accepted);
        });
        // The welcome window is shown through the modal opener, which records its flags instead of
        // running it.
        frmXInicioMensaje::InicioMensaje_Mostrar(QStringLiteral("VoRT/SeLA"), 4);
        QVERIFY(sinMinimizarNiMaximizar(banderas));
    }

    // The whole program in this process: start, main window, welcome window, closing.
    void programaCompleto() {
        CarpetasDePrueba c;
        c.registrar();
        qputenv("VORT_CARPETA", c.programa().toUtf8());
        QString titulo;
        const int salida = Main(*qApp, [&](frmPrincipal& f) {
            titulo = f.descripcion();
            QVERIFY(f.isVisible());
            // The welcome window will answer "do not show again"; the window closes after it.
            reemplazarAbridorModal([&f](QDialog& d) {
                if (auto* bienvenida = qobject_cast<frmXInicioMensaje*>(&d)) {
                    bienvenida->chkNoMostrar->setChecked(true);
                    bienvenida->findChild<QPushButton*>(QStringLiteral("btnInicio"))->click();
                    QTimer::singleShot(0, &f, [&f] {
                        reemplazarAbridorModal([](QDialog&) { return int(QDialog::Accepted); });
                        f.close();
                    });
                }
                return int(QDialog::Accepted);
            });
        });
        QCOMPARE(salida, 0);
        // The title joins the CUIT and the company name with twenty spaces between them.
        QCOMPARE(titulo, QStringLiteral("CUIT: 30712345675") + QString(20, QLatin1Char(' ')) +
                             QStringLiteral("Hotel del Lago S.A."));
        // The answer was stored: the next start shows no welcome window.
        BaseDatos base;
        MsgBoxGrabador mensajes;
        // A second start after Main must read the stored answer, so the welcome screen is no
        // longer to be shown.
        Inicial inicial(c.programa(), mensajes);
        QVERIFY(inicial.AbrirBaseDatos(base));
        ClsSistema sistema(base, inicial.Kalp().Cuit, mensajes);
        QVERIFY(!sistema.MostrarPantalla(QStringLiteral("PantallaInicio")));
        inicial.Cerrar(base);
        QCOMPARE(Mezcla::estado(c.datos()), Mezcla::Estado::Mezclado);
        QCOMPARE(Mezcla::estado(c.sistema()), Mezcla::Estado::Mezclado);
        QVERIFY(!QFile::exists(c.programa() + QStringLiteral("/vort.lock")));
    }
};

// The program reads the CUIT from its command line: the application gets one.
int main(int argc, char* argv[]) {
    // The application gets the program name plus the CUIT as its only argument. QTest::qExec still
    // receives the real argc and argv, so test-runner options keep working. cantidad must outlive
    // the QApplication, which keeps a reference to it.
    QByteArray cuit(CarpetasDePrueba::kCuit);
    char* argumentos[] = {argv[0], cuit.data(), nullptr};
    int cantidad = 2;
    QApplication app(cantidad, argumentos);
    TstVentanas prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_ventanas.moc"
