/*
 * Fills the registry from node to screen that the navigation object asks when a node is selected.
 * Each registration ties one node to a way of building the form and opening it modally. Forms
 * registered by type alone are built by the registry. Forms whose constructors need more than the
 * system and a parent, as the lambdas show, get a lambda that supplies the rest.
 */
#include "startup/screens/PantallasArbol.h"

#include "declarations/ClsArbol.h"
#include "declarations/NodosArbol.h"
#include "declarations/screens/FrmDDJJ.h"
#include "declarations/screens/PantallasNodo.h"
#include "deductions/screens/FrmDedRetenciones.h"
#include "determination/screens/FrmDJDeclaracionAct.h"
#include "determination/screens/FrmDJDeclaracionSELA.h"
#include "settlement/screens/FrmDJLiquidacionSELA.h"
#include "settlement/screens/frmDJLiquidacion.h"
#include "slips/screens/FrmDJLiqPagos.h"
#include "slips/screens/FrmVolMultas.h"
#include "taxpayer/DatosKalp.h"
#include "taxpayer/screens/FrmEmpActividades.h"
#include "taxpayer/screens/FrmEmpFirmante.h"
#include "taxpayer/screens/FrmEmpGenerales.h"
#include "taxpayer/screens/FrmEmpLocales.h"

void registrarPantallas(PantallasNodo& pantallas, ClsArbol& arbol, const DatosKalp& kalp) {
    // kalp is copied into the lambda, since the screen opens long after this call has returned.
    pantallas.registrar(Nodo::Empresa, [kalp](ClsSistema& sistema, QWidget* padre) {
        FrmEmpGenerales pantalla(sistema, kalp, padre);
        abrirModal(pantalla);
    });
    pantallas.registrar<FrmEmpFirmante>(Nodo::Firmante);
    pantallas.registrar<FrmEmpLocales>(Nodo::Locales);
    pantallas.registrar<FrmEmpActividades>(Nodo::Actividades);
    pantallas.registrar<FrmDJDeclaracionAct>(Nodo::DeclaracionVoRT);
    pantallas.registrar<FrmDedRetenciones>(Nodo::Retenciones);
    pantallas.registrar<FrmDJDeclaracionSELA>(Nodo::DeclaracionSeLA);
    pantallas.registrar<FrmVolMultas>(Nodo::Multas);
    // There is one registration per tax, each under that tax's own volantes node, and the same
    // form is built for the tax it was registered with.
    for (const Gravamen* gravamen : {&Gravamen::VoRT(), &Gravamen::SeLA()}) {
        pantallas.registrar(gravamen->nodoVolantes,
                            [gravamen](ClsSistema& sistema, QWidget* padre) {
                                FrmDJLiqPagos pantalla(sistema, *gravamen, padre);
                                abrirModal(pantalla);
                            });
    }
    pantallas.registrar<frmDJLiquidacion>(Nodo::Liquidacion);
    pantallas.registrar<FrmDJLiquidacionSELA>(Nodo::LiquidacionSeLA);
    // arbol is captured by reference, so the navigation object must outlive this registry.
    pantallas.registrar(Nodo::CargaDeclaraciones, [&arbol](ClsSistema& sistema, QWidget* padre) {
        FrmDDJJ pantalla(sistema, arbol, padre);
        abrirModal(pantalla);
    });
}
