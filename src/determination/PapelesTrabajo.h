#pragma once

#include "printing/PapelTrabajo.h"
#include "printing/TablaReporte.h"

#include <QString>
#include <QVector>

class Actividades;
class ActividadesSELA;
class ClsSistema;

// The general levy's working-paper rows of the loaded premises, one per activity, after
// computing.
QVector<FilaReporte> FilasPapelVoRT(const ClsSistema& sistema, Actividades& motor);
// The tourism levy's working-paper rows of the loaded premises, one per activity.
QVector<FilaReporte> FilasPapelSELA(const ClsSistema& sistema, ActividadesSELA& motor);

// The general levy's working paper of the loaded premises, the detailed template or the
// plain one, with its rows written into the report table.
PapelTrabajo PapelTrabajoVoRT(ClsSistema& sistema, Actividades& motor, bool detalle,
                              const QString& LocalDescripcion);
// The tourism levy's working paper of the loaded premises, with its rows written into the
// report table.
PapelTrabajo PapelTrabajoSELA(ClsSistema& sistema, ActividadesSELA& motor,
                              const QString& LocalDescripcion);
