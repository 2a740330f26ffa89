#include "determination/PapelesTrabajo.h"

#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "determination/Actividades.h"
#include "determination/ActividadesSELA.h"

namespace {

const QString kTitulo = QStringLiteral("Determinación del Derecho");

}  // namespace

PapelTrabajo PapelTrabajoVoRT(ClsSistema& sistema, Actividades& motor, bool detalle,
                              const QString& LocalDescripcion) {
    Transaccion transaccion(sistema.Base());
    VaciarTablaReporte(sistema.Base());
    motor.GenerarFilasReporte(motor.Local.CodLocal);
    transaccion.confirmar();
    return {detalle ? QStringLiteral("\\vp_dj2.rpt") : QStringLiteral("\\vp_dj.rpt"), kTitulo,
            motor.FormulasPapelTrabajo(LocalDescripcion), QString()};
}

PapelTrabajo PapelTrabajoSELA(ClsSistema& sistema, ActividadesSELA& motor,
                              const QString& LocalDescripcion) {
    Transaccion transaccion(sistema.Base());
    VaciarTablaReporte(sistema.Base());
    motor.GenerarFilasReporteSELA(motor.LocalSELA.CodLocal);
    transaccion.confirmar();
    return {QStringLiteral("\\vp_DJE.rpt"), kTitulo,
            motor.FormulasPapelTrabajoSELA(LocalDescripcion), QString()};
}
