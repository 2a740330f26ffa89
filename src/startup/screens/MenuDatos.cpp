#include "startup/screens/MenuDatos.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "declarations/screens/ElegirDeclaracion.h"
#include "deductions/screens/FrmDedRetenciones.h"
#include "determination/screens/FrmDJDeclaracionAct.h"
#include "determination/screens/FrmDJDeclaracionSELA.h"
#include "taxpayer/ReglasLocales.h"
#include "taxpayer/screens/FrmEmpActividades.h"
#include "taxpayer/screens/FrmEmpFirmante.h"
#include "taxpayer/screens/FrmEmpGenerales.h"
#include "taxpayer/screens/FrmEmpLocales.h"
#include "taxpayer/screens/FrmEmpSocios.h"

#include <QMainWindow>
#include <QMenuBar>

namespace {

// falta: the message that refuses the screen when what it rests on is missing.
template <typename Pantalla, typename... Datos>
void abrirSi(QMainWindow& ventana, ClsSistema& sistema, QString (*falta)(const ClsSistema&),
             const Datos&... datos) {
    AccionProtegida(sistema.Mensaje(), [&] {
        sistema.CodDJ = 0;
        sistema.CargarDJDesdeCodDJ();
        const QString mensaje = falta != nullptr ? falta(sistema) : QString();
        if (!mensaje.isEmpty()) {
            sistema.Mensaje().Error(mensaje);
            return;
        }
        Pantalla pantalla(sistema, datos..., &ventana);
        abrirModal(pantalla);
    });
}

template <typename Pantalla, typename... Datos>
void abrir(QMainWindow& ventana, ClsSistema& sistema, const Datos&... datos) {
    abrirSi<Pantalla>(ventana, sistema, nullptr, datos...);
}

// A screen of one declaration, chosen first among the taxpayer's.
template <typename Pantalla>
void abrirEnDeclaracion(QMainWindow& ventana, ClsSistema& sistema) {
    AccionProtegida(sistema.Mensaje(), [&] {
        const std::optional<long> codDJ = ElegirDeclaracion::Elegir(
            sistema, QStringLiteral("Elegir Declaración Jurada"), &ventana);
        if (!codDJ) {
            return;
        }
        sistema.CodDJ = *codDJ;
        sistema.CargarDJDesdeCodDJ();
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

void agregarMenuDatos(QMainWindow& ventana, ClsSistema& sistema, const DatosKalp& kalp) {
    QMenu* datos = ventana.menuBar()->addMenu(QStringLiteral("&Datos"));
    datos->addAction(QStringLiteral("Datos &Generales"), &ventana, [&ventana, &sistema, kalp] {
        abrir<FrmEmpGenerales>(ventana, sistema, kalp);
    });
    datos->addAction(QStringLiteral("&Socios"), &ventana,
                     [&] { abrir<FrmEmpSocios>(ventana, sistema); });
    datos->addAction(QStringLiteral("&Firmantes"), &ventana,
                     [&] { abrir<FrmEmpFirmante>(ventana, sistema); });
    datos->addAction(QStringLiteral("&Locales"), &ventana,
                     [&] { abrir<FrmEmpLocales>(ventana, sistema); });
    datos->addAction(QStringLiteral("&Actividades"), &ventana,
                     [&] { abrirSi<FrmEmpActividades>(ventana, sistema, sinLocales); });
    datos->addAction(QStringLiteral("&Determinación VoRT…"), &ventana,
                     [&] { abrirEnDeclaracion<FrmDJDeclaracionAct>(ventana, sistema); });
    datos->addAction(QStringLiteral("Determinación &SELA…"), &ventana,
                     [&] { abrirEnDeclaracion<FrmDJDeclaracionSELA>(ventana, sistema); });
    datos->addAction(QStringLiteral("&Retenciones y Percepciones…"), &ventana,
                     [&] { abrirEnDeclaracion<FrmDedRetenciones>(ventana, sistema); });
}
