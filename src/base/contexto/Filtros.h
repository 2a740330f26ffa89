#pragma once

#include "base/almacen/Sentencia.h"

class ClsSistema;

// Reference rows valid in the context's period; "1 = 1" outside any declaration.
Sentencia FiltroVigencia(const ClsSistema& sistema);
// " AND ..." for rows open during the context's period (start on or before its last day,
// end on or after its first day or no end); empty outside any declaration.
Sentencia FiltroAltaBaja(const ClsSistema& sistema);
