/*
 * Loads the total of settlement 1 with Gravamen::VoRT. When ExisteEnTablas, it returns the result
 * of GuardarDatos; otherwise it returns true.
 */
#include "deductions/LiquidacionDeducciones.h"

#include "declarations/Gravamen.h"
#include "settlement/clsLiquidacion.h"

bool ActualizarLiquidacion(ClsSistema& sistema) {
    clsLiquidacion liquidacion(sistema, Gravamen::VoRT());
    liquidacion.CargarLiquidacionTotal(1, false);
    return !liquidacion.ExisteEnTablas || liquidacion.GuardarDatos();
}
