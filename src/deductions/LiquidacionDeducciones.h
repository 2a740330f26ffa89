#pragma once

class ClsSistema;

// Stores the declaration's general-levy settlement (settlement 1) again with the
// withholdings it rests on, when one is stored; nothing otherwise. False when the stored
// settlement could not be brought up to date (the error was shown).
bool ActualizarLiquidacion(ClsSistema& sistema);
