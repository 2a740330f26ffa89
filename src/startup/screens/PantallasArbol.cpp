#include "startup/screens/PantallasArbol.h"

#include "declarations/ClsArbol.h"
#include "declarations/NodosArbol.h"
#include "declarations/screens/FrmDDJJ.h"
#include "declarations/screens/PantallasNodo.h"
#include "taxpayer/screens/FrmEmpActividades.h"
#include "taxpayer/screens/FrmEmpFirmante.h"
#include "taxpayer/screens/FrmEmpLocales.h"

void registrarPantallas(PantallasNodo& pantallas, ClsArbol& arbol) {
    pantallas.registrar<FrmEmpFirmante>(Nodo::Firmante);
    pantallas.registrar<FrmEmpLocales>(Nodo::Locales);
    pantallas.registrar<FrmEmpActividades>(Nodo::Actividades);
    pantallas.registrar(Nodo::CargaDeclaraciones, [&arbol](ClsSistema& sistema, QWidget* padre) {
        FrmDDJJ pantalla(sistema, arbol, padre);
        abrirModal(pantalla);
    });
}
