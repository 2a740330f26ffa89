#include "startup/screens/MenuDatos.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "taxpayer/ReglasLocales.h"
#include "taxpayer/screens/FrmEmpActividades.h"
#include "taxpayer/screens/FrmEmpFirmante.h"
#include "taxpayer/screens/FrmEmpLocales.h"
#include "taxpayer/screens/FrmEmpSocios.h"

#include <QMainWindow>
#include <QMenuBar>

namespace {

// falta: the message that refuses the screen when what it rests on is missing.
template <typename Pantalla>
void abrir(QMainWindow& ventana, ClsSistema& sistema,
           QString (*falta)(const ClsSistema&) = nullptr) {
    AccionProtegida(sistema.Mensaje(), [&] {
        sistema.CodDJ = 0;
        sistema.CargarDJDesdeCodDJ();
        const QString mensaje = falta != nullptr ? falta(sistema) : QString();
        if (!mensaje.isEmpty()) {
            sistema.Mensaje().Error(mensaje);
            return;
        }
        Pantalla pantalla(sistema, &ventana);
        abrirModal(pantalla);
    });
}

QString sinLocales(const ClsSistema& sistema) {
    return ReglasLocales::hayLocales(sistema)
               ? QString()
               : QStringLiteral("Debe ingresar los datos de los Locales");
}

}  // namespace

void agregarMenuDatos(QMainWindow& ventana, ClsSistema& sistema) {
    QMenu* datos = ventana.menuBar()->addMenu(QStringLiteral("&Datos"));
    datos->addAction(QStringLiteral("&Socios"), &ventana,
                     [&] { abrir<FrmEmpSocios>(ventana, sistema); });
    datos->addAction(QStringLiteral("&Firmantes"), &ventana,
                     [&] { abrir<FrmEmpFirmante>(ventana, sistema); });
    datos->addAction(QStringLiteral("&Locales"), &ventana,
                     [&] { abrir<FrmEmpLocales>(ventana, sistema); });
    datos->addAction(QStringLiteral("&Actividades"), &ventana,
                     [&] { abrir<FrmEmpActividades>(ventana, sistema, sinLocales); });
}
