/*
 * Runs the program from start-up to exit and carries out the main window's database commands. Main
 * sets the conventions and translations, requires a single instance, hooks termination signals and
 * calls correr. correr shows the splash, starts Inicial, builds the main window and enters the
 * event loop, and Inicial::Cerrar ends every run. ActualizarTablas, Respaldar and Restaurar each
 * pick a file through elegirArchivo, whose dialogs reemplazarElectorArchivo can replace.
 * ActualizarTablas and Restaurar return false when the data database cannot be reopened, and the
 * window then closes.
 */
#include "startup/screens/Arranque.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/contexto/ClsSistema.h"
#include "base/esquema/ActualizacionTablas.h"
#include "base/esquema/BasesMdb.h"
#include "base/esquema/Respaldos.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/DialogoArchivo.h"
#include "controls/screens/a_c_graph.h"
#include "printing/DatosImpresion.h"
#include "printing/screens/frmImpresion.h"
#include "startup/Inicial.h"
#include "startup/SalidaPorSenal.h"
#include "startup/Traducciones.h"
#include "startup/screens/Imagenes.h"
#include "startup/screens/MsgBoxArranque.h"
#include "startup/screens/frmPrincipal.h"
#include "startup/screens/frmXAcercaDe.h"
#include "startup/screens/frmXInicioMensaje.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

// Help context number passed to the start-up message box.
constexpr int kContextoAyuda = 4;
// The splash strip is 795 twips wide: 15 twips to the pixel.
constexpr int kAnchoTiraTwips = 795;
constexpr int kTwipsPorPixel = 15;

// A function-local static, so a replacement persists between calls; it stays empty until
// reemplazarElectorArchivo sets it.
ElectorArchivo& elector() {
    static ElectorArchivo e;
    return e;
}

// automaticas: the folder of the automatic copies, offered in the restore dialog's side bar.
QString elegirArchivo(QWidget* padre, Eleccion eleccion, const QString& automaticas = QString()) {
    // A replacement chooser handles every choice and is not given the automatic-copies folder.
    if (elector()) {
        return elector()(padre, eleccion);
    }
    const QString bases = QStringLiteral("Bases de datos (*.mdb)");
    // Backups and restores share their folder: a restore starts where the last backup went.
    const QString respaldos = QStringLiteral("respaldos");
    switch (eleccion) {
        case Eleccion::Actualizacion:
            return DialogoArchivo::abrir(padre, QStringLiteral("Actualización de Tablas"),
                                         QStringLiteral("Archivos Access (*.mdb)"),
                                         QStringLiteral("actualizacion"));
        case Eleccion::Respaldo:
            return DialogoArchivo::guardar(padre, QStringLiteral("Respaldar los datos"), bases,
                                           respaldos, NombreRespaldo(Reloj::ahora()));
        case Eleccion::Restauracion: {
            QFileDialog dialogo(padre, QStringLiteral("Restaurar los datos"));
            DialogoArchivo::preparar(dialogo, respaldos, false, bases);
            // The side-bar entry is added only when that folder exists.
            if (QFileInfo(automaticas).isDir()) {
                dialogo.setSidebarUrls(dialogo.sidebarUrls() << QUrl::fromLocalFile(automaticas));
            }
            return DialogoArchivo::elegir(dialogo, respaldos);
        }
    }
    return QString();
}

// The data database could not be opened again: the run ends.
void avisarCierre(const Inicial& inicial) {
    inicial.Mensaje().Error(QStringLiteral("No se pudo abrir de nuevo la base de datos «%1»: el "
                                           "sistema se cerrará.")
                                .arg(BasesMdb::DarBaseDatos(inicial.Carpeta())));
}

// Falls back to 1024×768 when there is no primary screen.
QSize tamanoPantalla() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    return pantalla != nullptr ? pantalla->size() : QSize(1024, 768);
}

}  // namespace

// The moment is written as year-month-day-hourminute, so copies sort by name in time order and two
// copies made in the same minute get the same name.
QString NombreRespaldo(const QDateTime& momento) {
    return QStringLiteral("Nelvar-respaldo-%1.mdb")
        .arg(momento.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

void reemplazarElectorArchivo(ElectorArchivo nuevo) {
    elector() = std::move(nuevo);
}

// Returns true on cancel or when the data database reopens. The connection stays closed through
// the update and its result message, and a reopen is tried whatever the outcome.
bool ActualizarTablas(Inicial& inicial, BaseDatos& base, QWidget* padre) {
    const QString archivo = elegirArchivo(padre, Eleccion::Actualizacion);
    if (archivo.isEmpty()) {
        return true;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    base.cerrar();
    const QString error =
        inicial.Kalp().ActualizarBaseSistemas(BasesMdb::DarBaseSistema(inicial.Carpeta()), archivo,
                                              ActualizacionTablas::TablasActualizables());
    clsMsgBox& mensaje = inicial.Mensaje();
    if (!error.isEmpty()) {
        mensaje.Mostrar(clsMsgBox::Icono::Critico,
                        QStringLiteral("Error en el proceso de Actualización:"), error);
    } else {
        mensaje.Mostrar(clsMsgBox::Icono::Informacion, QStringLiteral("Información:"),
                        QStringLiteral("La actualización de tablas terminó exitosamente"));
    }
    const bool reabierta = inicial.AbrirBaseDatos(base);
    // Every override cursor is popped, not just the one pushed here, so the normal cursor returns
    // even if the update pushed more.
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    if (!reabierta) {
        avisarCierre(inicial);
        return false;
    }
    // The reference tables may have changed under every view.
    base.anunciarTodo();
    return true;
}

// A cancel does nothing; copy errors are reported and the run goes on.
void Respaldar(Inicial& inicial, BaseDatos& base, QWidget* padre) {
    const QString destino = elegirArchivo(padre, Eleccion::Respaldo);
    if (destino.isEmpty()) {
        return;
    }
    try {
        Respaldos::copiar(base, destino);
        inicial.Mensaje().Informacion(
            QStringLiteral("Los datos se respaldaron en «%1».").arg(destino));
    } catch (const ErrorBase& e) {
        inicial.Mensaje().Error(e.descripcion());
    }
}

// Returns false only when the data cannot be reopened after restoring; a cancel, a declined
// confirmation or an ErrorBase all return true.
bool Restaurar(Inicial& inicial, BaseDatos& base, QWidget* padre) {
    const QString archivo =
        elegirArchivo(padre, Eleccion::Restauracion,
                      Respaldos::carpeta(BasesMdb::DarBaseDatos(inicial.Carpeta())));
    if (archivo.isEmpty()) {
        return true;
    }
    clsMsgBox& mensaje = inicial.Mensaje();
    // The temporary folder lives until the function returns, so the prepared copy in it outlasts
    // inicial.Restaurar, and it is removed on every way out.
    const QTemporaryDir trabajo;
    try {
        // The backup is prepared, and may throw, before the user is asked, so an unusable file is
        // reported without a question.
        const QString copia = inicial.PrepararRestauracion(archivo, trabajo);
        if (!mensaje.Acepta(QStringLiteral("Los datos actuales se reemplazarán por los del "
                                           "respaldo «%1». Antes se guarda una copia de los "
                                           "actuales en la carpeta «respaldos». ¿Desea "
                                           "continuar?")
                                .arg(archivo))) {
            return true;
        }
        if (!inicial.Restaurar(copia, base)) {
            avisarCierre(inicial);
            return false;
        }
        // Every open view shows the restored data.
        base.anunciarTodo();
        mensaje.Informacion(QStringLiteral("Los datos se restauraron desde «%1».").arg(archivo));
    } catch (const ErrorBase& e) {
        mensaje.Error(e.descripcion());
    }
    return true;
}

namespace {

// On a termination request the main window closes, and the databases with it, only once
// every modal loop has unwound: a screen on its way out still reads them.
void cerrarAlDesenrollar(QWidget& principal) {
    // Parented to the window so it goes with it. It checks every 10 ms, and once no modal loop is
    // running it stops and closes the window.
    auto* espera = new QTimer(&principal);
    QObject::connect(espera, &QTimer::timeout, &principal, [&principal, espera] {
        if (modalesEnCurso() == 0) {
            espera->stop();
            principal.close();
        }
    });
    espera->start(10);
}

// From the splash to the end of the run; throws ErrorBase where a step fails unexpectedly.
int correr(QApplication& app, Inicial& inicial, MsgBoxArranque& mensaje, BaseDatos& base,
           SalidaPorSenal& senal, const std::function<void(frmPrincipal&)>& alMostrar) {
    Ayuda::instalar(QDir(inicial.Carpeta()).filePath(QStringLiteral("help")));
    const QPixmap fondo = imagenFondo();
    const QSize pantalla = tamanoPantalla();
    // The splash strip is tiled from the background at 795 / 15 = 53 pixels wide and the full
    // screen height.
    frmXAcercaDe* splash = frmXAcercaDe::AcercaDe_Mostrar(
        QString(), Inicial::Version(), QString(), true, QStringLiteral("VoRT / SeLA"),
        QStringLiteral("Municipalidad de Velmora"),
        a_c_graph::DarMosaico(fondo, kAnchoTiraTwips / kTwipsPorPixel, pantalla.height(), 25));
    mensaje.setSplash(splash);
    const bool arranco =
        inicial.Arrancar(Inicial::LineaComando(app.arguments()), base,
                         [splash](const QString& estado) { splash->AcercaDe_Actualizar(estado); });
    splash->AcercaDe_Descargar();
    // A failed start, or a signal that arrived during start-up, returns 1 before any main window
    // exists.
    if (!arranco || senal.pedida()) {
        return 1;
    }

    ClsSistema sistema(base, inicial.Kalp().Cuit, mensaje);
    frmPrincipal principal(sistema, {inicial.Kalp().TipoPersona, inicial.Kalp().FormaJuridica});
    mensaje.setPadre(&principal);
    // Print jobs show their preview over the main window, with its icon.
    SalidaImpresionQt salidaImpresion(&principal);
    usarDatosImpresion({inicial.Carpeta(), inicial.Kalp().Descripcion, principal.windowIcon()});
    principal.setDescripcion(inicial.Descripcion());
    // The window's background brush repeats the tile at full size over the whole window.
    principal.setFondo(fondo);
    // These handlers run in the window's context; the two that can lose the database close the
    // window when it cannot be reopened.
    QObject::connect(&principal, &frmPrincipal::actualizarTablasPedido, &principal, [&] {
        if (!ActualizarTablas(inicial, base, &principal)) {
            principal.close();
        }
    });
    QObject::connect(&principal, &frmPrincipal::respaldarPedido, &principal,
                     [&] { Respaldar(inicial, base, &principal); });
    QObject::connect(&principal, &frmPrincipal::restaurarPedido, &principal, [&] {
        if (!Restaurar(inicial, base, &principal)) {
            principal.close();
        }
    });
    // Main also calls inicial.Cerrar after correr, so the files are closed even on paths that
    // never emit cerrado.
    QObject::connect(&principal, &frmPrincipal::cerrado, &principal, [&] { inicial.Cerrar(base); });
    // A termination signal waits for modal loops to unwind instead of closing at once.
    QObject::connect(&senal, &SalidaPorSenal::salir, &principal,
                     [&principal] { cerrarAlDesenrollar(principal); });
    principal.showMaximized();
    if (alMostrar) {
        alMostrar(principal);
    }
    const QString pantallaInicio = QStringLiteral("PantallaInicio");
    // The start box appears only while the window is still open and the stored setting asks for
    // it; its answer is saved only if the window is still open afterwards.
    if (principal.isVisible() && sistema.MostrarPantalla(pantallaInicio)) {
        const bool otraVez = frmXInicioMensaje::InicioMensaje_Mostrar(
            QStringLiteral("VoRT/SeLA de la Municipalidad de Velmora ") + Inicial::Version(),
            kContextoAyuda, &principal);
        if (principal.isVisible()) {
            sistema.MostrarPantalla(pantallaInicio, otraVez);
        }
    }
    // A window already closed at this point, for example by a signal, returns 0 without entering
    // the event loop.
    if (!principal.isVisible()) {
        return 0;
    }
    principal.marcarPantalla(sistema.MostrarPantalla(pantallaInicio));
    return app.exec();
}

}  // namespace

int Main(QApplication& app, const std::function<void(frmPrincipal&)>& alMostrar) {
    Convenciones::instalar();
    Traducciones::instalarQt(app);
    MsgBoxArranque mensaje;
    Inicial inicial(Inicial::CarpetaPrograma(QCoreApplication::applicationDirPath()), mensaje);
    // A second instance returns 1 before the signal hook or any database is touched.
    if (!inicial.InstanciaUnica()) {
        return 1;
    }
    SalidaPorSenal senal;
    // From the first box of start-up on, nothing waits for a user once a signal has come.
    QObject::connect(&senal, &SalidaPorSenal::salir, &senal, [] { terminarModales(); });
    BaseDatos base;
    // Stays 1 unless correr returns normally.
    int salida = 1;
    try {
        salida = correr(app, inicial, mensaje, base, senal, alMostrar);
    } catch (const std::exception& e) {
        // Whatever went wrong is told, and the files are left as every end leaves them.
        mensaje.setPadre(nullptr);
        // ErrorBase supplies its own description; any other exception shows what() decoded from
        // the local 8-bit encoding.
        const auto* error = dynamic_cast<const ErrorBase*>(&e);
        mensaje.Error(error != nullptr ? error->descripcion() : QString::fromLocal8Bit(e.what()));
        salida = 1;
    }
    // Reached on every way out of correr, whether it returned or threw.
    inicial.Cerrar(base);
    reanudarModales();
    return salida;
}
