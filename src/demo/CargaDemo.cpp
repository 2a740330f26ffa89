/*
 * Opens the data database the way the program starts, writes the demo scenario only for a taxpayer
 * with no declarations, pays the pending slips of the determined declaration, and closes the
 * database again.
 */
#include "demo/CargaDemo.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "demo/EscenarioDemo.h"
#include "startup/Inicial.h"

namespace CargaDemo {

Resultado Cargar(const QString& carpeta, const QString& cuit, clsMsgBox& mensaje) {
    Inicial inicial(carpeta, mensaje);
    // When InstanciaUnica fails, nothing is opened.
    if (!inicial.InstanciaUnica()) {
        return Resultado::Fallo;
    }
    BaseDatos base;
    Resultado resultado = Resultado::Fallo;
    try {
        if (inicial.Arrancar(cuit, base, [](const QString&) {})) {
            ClsSistema sistema(base, inicial.Kalp().Cuit, mensaje);
            EscenarioDemo escenario(sistema,
                                    {inicial.Kalp().TipoPersona, inicial.Kalp().FormaJuridica});
            if (escenario.tieneDeclaraciones()) {
                resultado = Resultado::YaTenia;
            } else {
                escenario.pagarPendientes(escenario.escribir().determinada);
                resultado = Resultado::Escrito;
            }
        }
    } catch (const ErrorBase& e) {
        mensaje.Error(e.descripcion());
    }
    // Runs on every path once InstanciaUnica has passed.
    inicial.Cerrar(base);
    return resultado;
}

}  // namespace CargaDemo
