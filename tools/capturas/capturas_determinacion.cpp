// Takes the screenshots of the determination, settlement, payment, fines and submission
// screens for the documentation, on the scenario the tests use (a taxpayer with three
// premises and the March 2024 determination declared and settled). Usage:
// capturas_determinacion <folder>; run under a window manager (tools/capturas/capturar.sh), or
// with QT_QPA_PLATFORM=offscreen for the windows without their frames.

#include "Escenario.h"
#include "ManejoPantalla.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "deductions/screens/FrmDedOtrosPagos.h"
#include "determination/screens/FrmDJDeclaracionAct.h"
#include "determination/screens/FrmDJDeclaracionSELA.h"
#include "settlement/screens/FrmDJLiquidacionSELA.h"
#include "settlement/screens/frmDJLiquidacion.h"
#include "slips/screens/FrmDJLiqPagos.h"
#include "slips/screens/FrmVolMultas.h"
#include "submission/screens/frmGenerar.h"
#include "submission/screens/frmInspeccion.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

namespace {

// Lets the window system show and decorate what was drawn.
void esperar(int ms) {
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec();
}

bool guardar(QWidget& ventana, const QString& carpeta, const QString& nombre) {
    ventana.show();
    ventana.activateWindow();
    for (int i = 0; i < 50 && !(ventana.windowHandle() && ventana.windowHandle()->isExposed());
         ++i) {
        esperar(20);
    }
    esperar(300);
    const QString ruta = QDir(carpeta).filePath(nombre);
    // Under a window manager the picture takes the frame and title bar too.
    const QRect marco = ventana.frameGeometry();
    const QPixmap imagen =
        marco != ventana.geometry()
            ? ventana.screen()->grabWindow(0, marco.x(), marco.y(), marco.width(), marco.height())
            : ventana.grab();
    if (!imagen.save(ruta)) {
        QTextStream(stderr) << "No se pudo escribir " << ruta << '\n';
        return false;
    }
    QTextStream(stdout) << ruta << '\n';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "Uso: capturas_determinacion <carpeta>\n";
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(carpeta)) {
        QTextStream(stderr) << "No se pudo crear " << carpeta << '\n';
        return 1;
    }
    Convenciones::instalar();
    Escenario e;
    usarMensajesControles(&e.mensajes());
    e.usarDeclaracion(e.CodDJDeterminada());
    bool bien = true;

    // The general levy of the parking, editing its double-treatment activity.
    FrmDJDeclaracionAct vort(e.sistema());
    vort.CboLocal->SeleccionarPorCodigo(QString::number(Escenario::kLocalPlaya));
    vort.Bot->presionar(ZERTBot::Editar);
    bien = guardar(vort, carpeta, QStringLiteral("determinacion-vort.png")) && bien;

    // The hotel's base adjustments, as the adjustment button shows them.
    vort.Bot->presionar(ZERTBot::Cancelar);
    vort.CboLocal->SeleccionarPorCodigo(QString::number(Escenario::kLocalHotel));
    vort.Bot->presionar(ZERTBot::Editar);
    reemplazarAbridorModal([&](QDialog& d) {
        bien = guardar(d, carpeta, QStringLiteral("determinacion-ajuste.png")) && bien;
        return int(QDialog::Rejected);
    });
    vort.CmdAjuste->click();

    // The hardware store's other payments.
    reemplazarAbridorModal([&](QDialog& d) {
        d.resize(620, 480);
        d.show();
        QApplication::processEvents();
        ManejoPantalla::seleccionar(static_cast<FrmDedOtrosPagos&>(d).lista(),
                                    QStringLiteral("A3"));
        bien = guardar(d, carpeta, QStringLiteral("otros-pagos.png")) && bien;
        return int(QDialog::Rejected);
    });
    vort.Bot->presionar(ZERTBot::Cancelar);
    vort.CboLocal->SeleccionarPorCodigo(QString::number(Escenario::kLocalFerreteria));
    vort.Bot->presionar(ZERTBot::Editar);
    vort.CmdOtrosPagos->click();
    reemplazarAbridorModal({});
    vort.Bot->presionar(ZERTBot::Cancelar);
    vort.hide();

    FrmDJDeclaracionSELA sela(e.sistema());
    sela.Bot->presionar(ZERTBot::Editar);
    bien = guardar(sela, carpeta, QStringLiteral("determinacion-sela.png")) && bien;
    sela.Bot->presionar(ZERTBot::Cancelar);
    sela.hide();

    frmDJLiquidacion liquidacion(e.sistema());
    liquidacion.Bot->presionar(ZERTBot::Editar);
    bien = guardar(liquidacion, carpeta, QStringLiteral("liquidacion-vort.png")) && bien;
    liquidacion.ssDatos->setCurrentIndex(1);
    bien = guardar(liquidacion, carpeta, QStringLiteral("liquidacion-vort-dj.png")) && bien;
    liquidacion.Bot->presionar(ZERTBot::Cancelar);
    liquidacion.hide();

    FrmDJLiquidacionSELA liquidacionSela(e.sistema());
    bien = guardar(liquidacionSela, carpeta, QStringLiteral("liquidacion-sela.png")) && bien;
    liquidacionSela.hide();

    // Where the settlement's submission file goes.
    reemplazarAbridorModal([&](QDialog& d) {
        if (qobject_cast<frmGenerar*>(&d) == nullptr) {
            return d.exec();
        }
        bien = guardar(d, carpeta, QStringLiteral("generar-destino.png")) && bien;
        return int(QDialog::Rejected);
    });
    liquidacion.show();
    liquidacion.Bot->presionar(ZERTBot::Generar);
    reemplazarAbridorModal({});
    liquidacion.hide();

    // A later payment of the parking, which the settlement left unpaid.
    FrmDJLiqPagos pagos(e.sistema(), Gravamen::VoRT());
    pagos.Bot->presionar(ZERTBot::Nuevo);
    bien = guardar(pagos, carpeta, QStringLiteral("volantes-pago.png")) && bien;
    pagos.Bot->presionar(ZERTBot::Cancelar);
    pagos.hide();

    FrmVolMultas multas(e.sistema());
    bien = guardar(multas, carpeta, QStringLiteral("multas.png")) && bien;
    multas.hide();

    frmInspeccion inspeccion;
    inspeccion.Inspeccionar(QStringLiteral(VORT_FUENTE "/tests/submission/golden/pago_vort.dat"));
    bien = guardar(inspeccion, carpeta, QStringLiteral("inspeccion.png")) && bien;

    const QStringList avisos = e.mensajes().textos();
    if (!avisos.isEmpty()) {
        QTextStream(stderr) << "Mensajes inesperados: " << avisos.join(QStringLiteral(" | "))
                            << '\n';
        bien = false;
    }
    usarMensajesControles(nullptr);
    return bien ? 0 : 1;
}
