#pragma once

#include "determination/Actividades.h"

#include <QString>

class ActividadesSELA;
class ClsSistema;

// A working paper ready to print: its template in the program's folder, its title and its
// formulas; its rows wait in TablaReporte.
struct PapelTrabajo {
    QString plantilla;
    QString titulo;
    FormulasReporte formulas;
};

// The general levy's working paper of the loaded premises: the detailed template or the
// plain one.
PapelTrabajo PapelTrabajoVoRT(ClsSistema& sistema, Actividades& motor, bool detalle,
                              const QString& LocalDescripcion);
// The tourism levy's working paper of the loaded premises.
PapelTrabajo PapelTrabajoSELA(ClsSistema& sistema, ActividadesSELA& motor,
                              const QString& LocalDescripcion);
