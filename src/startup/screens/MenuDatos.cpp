/*
 * Builds the Datos menu of the main window from three kinds of action. Record screens outside a
 * declaration send a one-key selection to the navigation object, as a click on their tree node
 * would. Determination and settlement screens first ask for a declaration, then send the node
 * together with its code. The partners entry checks the general data and the taxpayer's rules
 * itself before it opens its screen modally. Each handler does its work through AccionProtegida
 * with the system's messages.
 */
#include "startup/screens/MenuDatos.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "declarations/ClsArbol.h"
#include "declarations/NodosArbol.h"
#include "declarations/screens/ElegirDeclaracion.h"
#include "taxpayer/ReglasGenerales.h"
#include "taxpayer/screens/FrmEmpSocios.h"

#include <QMainWindow>
#include <QMenuBar>

namespace {

// A screen of the data outside any declaration, opened as its node of the tree opens it.
void abrirNodo(ClsArbol& arbol, long nodo) {
    AccionProtegida(arbol.sistema().Mensaje(), [&] { arbol.Arbol_ArbolSeleccion({nodo}); });
}

// A screen of one declaration, chosen first among the taxpayer's, opened as the node of that
// declaration opens it.
void abrirEnDeclaracion(QMainWindow& ventana, ClsArbol& arbol, long nodo) {
    ClsSistema& sistema = arbol.sistema();
    AccionProtegida(sistema.Mensaje(), [&] {
        const std::optional<long> codDJ = ElegirDeclaracion::Elegir(
            sistema, QStringLiteral("Elegir Declaración Jurada"), &ventana);
        // Nothing is opened when no declaration comes back; otherwise the node and the chosen code
        // form a two-key selection, with the node first.
        if (codDJ) {
            arbol.Arbol_ArbolSeleccion({nodo, *codDJ});
        }
    });
}

// The partners are opened from the general data, which must exist, and only for a legal
// person, as the general data screen allows.
void abrirSocios(QMainWindow& ventana, ClsArbol& arbol, const DatosKalp& kalp) {
    ClsSistema& sistema = arbol.sistema();
    AccionProtegida(sistema.Mensaje(), [&] {
        sistema.UsarDJ(0);
        // Both checks below stop without opening the screen, and only the second of them writes
        // its own error here.
        if (!arbol.ExigirEmpresa()) {
            return;
        }
        if (!ReglasGenerales(sistema, kalp).llevaSocios()) {
            sistema.Mensaje().Error(
                QStringLiteral("Los socios se cargan sólo para una persona jurídica."));
            return;
        }
        FrmEmpSocios pantalla(sistema, &ventana);
        abrirModal(pantalla);
    });
}

}  // namespace

// Every action uses the window as its context object, so its handler is no longer called once the
// window is gone; the navigation object is captured by reference and must live at least as long as
// the window.
void agregarMenuDatos(QMainWindow& ventana, ClsArbol& arbol, const DatosKalp& kalp) {
    QMenu* datos = ventana.menuBar()->addMenu(QStringLiteral("&Datos"));
    datos->addAction(QStringLiteral("Datos &Generales"), &ventana,
                     [&arbol] { abrirNodo(arbol, Nodo::Empresa); });
    // kalp is captured by value because the argument may be the default temporary, which would not
    // outlive this call.
    datos->addAction(QStringLiteral("&Socios"), &ventana,
                     [&ventana, &arbol, kalp] { abrirSocios(ventana, arbol, kalp); });
    datos->addAction(QStringLiteral("&Firmantes"), &ventana,
                     [&arbol] { abrirNodo(arbol, Nodo::Firmante); });
    datos->addAction(QStringLiteral("&Locales"), &ventana,
                     [&arbol] { abrirNodo(arbol, Nodo::Locales); });
    datos->addAction(QStringLiteral("&Actividades"), &ventana,
                     [&arbol] { abrirNodo(arbol, Nodo::Actividades); });
    datos->addAction(QStringLiteral("&Determinación VoRT…"), &ventana, [&ventana, &arbol] {
        abrirEnDeclaracion(ventana, arbol, Nodo::DeclaracionVoRT);
    });
    datos->addAction(QStringLiteral("Determinación &SELA…"), &ventana, [&ventana, &arbol] {
        abrirEnDeclaracion(ventana, arbol, Nodo::DeclaracionSeLA);
    });
    datos->addAction(QStringLiteral("&Retenciones y Percepciones…"), &ventana,
                     [&ventana, &arbol] { abrirEnDeclaracion(ventana, arbol, Nodo::Retenciones); });
    datos->addAction(QStringLiteral("Li&quidación VoRT…"), &ventana,
                     [&ventana, &arbol] { abrirEnDeclaracion(ventana, arbol, Nodo::Liquidacion); });
    datos->addAction(QStringLiteral("Liquidación S&eLA…"), &ventana, [&ventana, &arbol] {
        abrirEnDeclaracion(ventana, arbol, Nodo::LiquidacionSeLA);
    });
}
