#pragma once

#include "printing/PapelTrabajo.h"

#include <QString>

class Actividades;
class ActividadesSELA;
class ClsSistema;

// The general levy's working paper of the loaded premises, the detailed template or the
// plain one, with its rows written into TablaReporte.
PapelTrabajo PapelTrabajoVoRT(ClsSistema& sistema, Actividades& motor, bool detalle,
                              const QString& LocalDescripcion);
// The tourism levy's working paper of the loaded premises, with its rows written into
// TablaReporte.
PapelTrabajo PapelTrabajoSELA(ClsSistema& sistema, ActividadesSELA& motor,
                              const QString& LocalDescripcion);
