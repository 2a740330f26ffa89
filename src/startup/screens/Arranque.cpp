#include "startup/screens/Arranque.h"
#include "base/esquema/ActualizacionTablas.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/esquema/BasesMdb.h"
#include "base/mensajes/screens/MsgBoxQt.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/a_c_graph.h"
#include "printing/screens/frmImpresion.h"
#include "startup/Inicial.h"
#include "startup/screens/Ayuda.h"
#include "startup/screens/Imagenes.h"
#include "startup/screens/frmPrincipal.h"
#include "startup/screens/frmXAcercaDe.h"
#include "startup/screens/frmXInicioMensaje.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QScreen>

namespace {

constexpr int kContextoAyuda = 4;
// The splash strip is 795 twips wide: 15 twips to the pixel.
constexpr int kAnchoTiraTwips = 795;
constexpr int kTwipsPorPixel = 15;

ElectorArchivo& elector() {
    static ElectorArchivo e;
    return e;
}

QString elegirArchivo(QWidget* padre) {
    if (elector()) {
        return elector()(padre);
    }
    return QFileDialog::getOpenFileName(padre, QString(), QString(),
                                        QStringLiteral("Archivos Access (*.mdb)"));
}

QSize tamanoPantalla() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    return pantalla != nullptr ? pantalla->size() : QSize(1024, 768);
}

}  // namespace

void reemplazarElectorArchivo(ElectorArchivo nuevo) {
    elector() = std::move(nuevo);
}

void ActualizarTablas(Inicial& inicial, BaseDatos& base, QWidget* padre) {
    const QString archivo = elegirArchivo(padre);
    if (archivo.isEmpty()) {
        return;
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
    inicial.AbrirBaseDatos(base);
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

int Main(QApplication& app, const std::function<void(frmPrincipal&)>& alMostrar) {
    Convenciones::instalar();
    const QString carpeta = Inicial::CarpetaPrograma(QCoreApplication::applicationDirPath());
    MsgBoxQt mensaje;
    Inicial inicial(carpeta, mensaje);
    if (!inicial.InstanciaUnica()) {
        return 1;
    }
    Ayuda::instalar(QDir(carpeta).filePath(QStringLiteral("help")));

    const QPixmap fondo = imagenFondo();
    const QSize pantalla = tamanoPantalla();
    frmXAcercaDe* splash = frmXAcercaDe::AcercaDe_Mostrar(
        QString(), Inicial::Version(), QString(), true, QStringLiteral("VoRT / SeLA"),
        QStringLiteral("Municipalidad de Velmora"),
        a_c_graph::DarMosaico(fondo, kAnchoTiraTwips / kTwipsPorPixel, pantalla.height(), 25));
    BaseDatos base;
    const bool arranco =
        inicial.Arrancar(Inicial::LineaComando(app.arguments()), base,
                         [splash](const QString& estado) { splash->AcercaDe_Actualizar(estado); });
    splash->AcercaDe_Descargar();
    if (!arranco) {
        return 1;
    }

    ClsSistema sistema(base, inicial.Kalp().Cuit, mensaje);
    frmPrincipal principal(sistema);
    mensaje.setPadre(&principal);
    // Print jobs show their preview over the main window.
    SalidaImpresionQt salidaImpresion(&principal);
    principal.setDescripcion(inicial.Descripcion());
    // The window's background brush repeats the tile at full size over the whole window.
    principal.setFondo(fondo);
    QObject::connect(&principal, &frmPrincipal::actualizarTablasPedido, &principal,
                     [&] { ActualizarTablas(inicial, base, &principal); });
    QObject::connect(&principal, &frmPrincipal::cerrado, &principal, [&] { inicial.Cerrar(base); });
    principal.showMaximized();
    if (alMostrar) {
        alMostrar(principal);
    }
    if (principal.isVisible() && sistema.MostrarPantalla(QStringLiteral("PantallaInicio"))) {
        const bool otraVez = frmXInicioMensaje::InicioMensaje_Mostrar(
            QStringLiteral("VoRT/SeLA de la Municipalidad de Velmora ") + Inicial::Version(),
            kContextoAyuda, &principal);
        sistema.MostrarPantalla(QStringLiteral("PantallaInicio"), otraVez);
    }
    if (principal.isVisible()) {
        principal.marcarPantalla(sistema.MostrarPantalla(QStringLiteral("PantallaInicio")));
        return app.exec();
    }
    return 0;
}
