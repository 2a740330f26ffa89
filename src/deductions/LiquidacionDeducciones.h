#pragma once

class ClsSistema;

// Stores the declaration's settlement (settlement 1) again with the deductions it rests on,
// when one is stored. The program keeps no settlement yet, so there is nothing to bring up to
// date and the call does nothing; the screens whose deductions change call it already.
void ActualizarLiquidacion(ClsSistema& sistema);
