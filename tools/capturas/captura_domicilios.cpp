// Saves a picture of the address dialog filled in, as a taxpayer sees it, for the
// documentation. It needs a real display: the build target "capturas" runs it under xvfb-run.
// Usage: captura_domicilios <system database> <picture.png>

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/contexto/ClsSistema.h"
#include "base/esquema/createdb.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "startup/ClsKalp.h"
#include "taxpayer/ConfiguracionDomicilio.h"
#include "taxpayer/screens/frmDomicilios.h"
#include "taxpayer/screens/ucnDom.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

namespace {

// Lets the window system show what was drawn.
void esperar(int ms) {
    // A local event loop runs until the single-shot timer quits it after ms milliseconds. Paint
    // and window-system events keep being handled during the pause, which a sleep would block.
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec();
}

// Builds a throwaway pair of databases from the given system database and opens the address
// control's dialog through a replaced modal opener that fills and photographs it. Returns 0 once
// the picture is written; every failure is thrown as ErrorBase for main to print.
int capturar(const QString& rutaSistema, const QString& destino) {
    // The folder and both databases in it are deleted when carpeta leaves scope, so the given
    // system database is only read, through the copy.
    QTemporaryDir carpeta;
    const QString sistema = carpeta.filePath(QStringLiteral("SI020000.mdb"));
    const QString datos = carpeta.filePath(QStringLiteral("Nelvar.mdb"));
    if (!QFile::copy(rutaSistema, sistema)) {
        throw ErrorBase(
            QStringLiteral("No se pudo copiar la base de sistema «%1».").arg(rutaSistema));
    }
    MsgBoxGrabador mensajes;
    ClsKalp kalp(mensajes, carpeta.path());
    // The reason shown is whatever the recorder captured last, since messages go to mensajes
    // rather than to a box.
    if (!createdb(kalp).CrearMigrarBase(sistema, datos)) {
        throw ErrorBase(mensajes.ultimo());
    }
    // Order matters: the data database is opened, the system one attached and its tables linked,
    // and only then is the context built on the base.
    BaseDatos base;
    base.abrir(datos);
    base.adjuntarSistema(sistema);
    base.vincularTablasDelSistema();
    ClsSistema contexto(base, QStringLiteral("30712345671"), mensajes);

    ucnDom dom;
    dom.Configurar(ConfiguracionDomicilioVelmora(contexto, 0, 1, 0, QStringLiteral("1"), true));
    dom.DescFormulario = QStringLiteral("Carga del domicilio Fiscal en el Municipio");
    // Written only inside the opener. If the dialog never reaches it, the flag stays false and the
    // error below is thrown.
    bool guardada = false;
    // abrirDialogo's dialog comes here instead of running modally. The lambda assumes it is a
    // frmDomicilios.
    reemplazarAbridorModal([&](QDialog& d) {
        auto& f = static_cast<frmDomicilios&>(d);
        f.caja(2)->setText(QStringLiteral("Av. San Martín"));
        f.caja(3)->setText(QStringLiteral("1250"));
        f.caja(8)->setText(QStringLiteral("2"));
        f.caja(9)->setText(QStringLiteral("B"));
        f.caja(11)->setText(QStringLiteral("Centro"));
        // Shown by hand because the replaced opener never runs the dialog's own loop.
        f.show();
        f.caja(2)->setFocus();
        // Polls at most 50 times every 20 ms, about one second, for the native window to exist and
        // be exposed. It goes on to grab even if that never happens.
        for (int i = 0; i < 50 && !(f.windowHandle() && f.windowHandle()->isExposed()); ++i) {
            esperar(20);
        }
        // A further 300 ms lets the window manager draw the frame and title bar.
        esperar(300);
        const QRect marco = f.frameGeometry();
        // frameGeometry includes the decorations, so the area is read from the screen (window id
        // 0) rather than from the widget.
        guardada = f.screen()
                       ->grabWindow(0, marco.x(), marco.y(), marco.width(), marco.height())
                       .save(destino);
        // The dialog ends as if cancelled.
        return int(QDialog::Rejected);
    });
    dom.abrirDialogo();
    // An empty function restores the default opening before the result is checked.
    reemplazarAbridorModal({});
    if (!guardada) {
        throw ErrorBase(QStringLiteral("No se pudo guardar la imagen «%1».").arg(destino));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream error(stderr);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() != 3) {
        error << "Uso: captura_domicilios <base de sistema> <imagen.png>\n";
        return 2;
    }
    // The offscreen platform has no screen to grab from, so it is refused with the same code 2 as
    // bad usage.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        error << "Hace falta una pantalla real: ejecutar con xvfb-run.\n";
        return 2;
    }
    Convenciones::instalar();
    try {
        // Exit codes: 0 when saved, 1 on an ErrorBase, 2 for usage or platform problems.
        return capturar(argumentos[1], argumentos[2]);
    } catch (const ErrorBase& e) {
        error << e.descripcion() << '\n';
        return 1;
    }
}
