#pragma once

#include "printing/PapelTrabajo.h"

class ClsSistema;

// The working paper of the withholdings and perceptions of the context's declaration: the
// template reads DedRetenciones, the selection picks the taxpayer's and the declaration's.
PapelTrabajo PapelRetenciones(const ClsSistema& sistema);
