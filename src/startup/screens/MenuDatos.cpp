#include "startup/screens/MenuDatos.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "taxpayer/screens/FrmEmpFirmante.h"
#include "taxpayer/screens/FrmEmpGenerales.h"
#include "taxpayer/screens/FrmEmpSocios.h"

#include <QMainWindow>
#include <QMenuBar>

namespace {

template <typename Pantalla, typename... Datos>
void abrir(QMainWindow& ventana, ClsSistema& sistema, const Datos&... datos) {
    AccionProtegida(sistema.Mensaje(), [&] {
        sistema.CodDJ = 0;
        sistema.CargarDJDesdeCodDJ();
        Pantalla pantalla(sistema, datos..., &ventana);
        abrirModal(pantalla);
    });
}

}  // namespace

void agregarMenuDatos(QMainWindow& ventana, ClsSistema& sistema, const DatosKalp& kalp) {
    QMenu* datos = ventana.menuBar()->addMenu(QStringLiteral("&Datos"));
    datos->addAction(QStringLiteral("Datos &Generales"), &ventana, [&ventana, &sistema, kalp] {
        abrir<FrmEmpGenerales>(ventana, sistema, kalp);
    });
    datos->addAction(QStringLiteral("&Socios"), &ventana,
                     [&] { abrir<FrmEmpSocios>(ventana, sistema); });
    datos->addAction(QStringLiteral("&Firmantes"), &ventana,
                     [&] { abrir<FrmEmpFirmante>(ventana, sistema); });
}
