#include "deductions/LiquidacionDeducciones.h"

void ActualizarLiquidacion(ClsSistema&) {}
