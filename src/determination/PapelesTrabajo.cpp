#include "determination/PapelesTrabajo.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/LeerValor.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/valores/a_c_generic.h"
#include "determination/ActividadesSELA.h"

namespace {

const QString kTitulo = QStringLiteral("Determinación del Derecho");

// The report table holds the rows of one print job at a time.
void vaciarTablaReporte(const ClsSistema& sistema) {
    sistema.Base().ejecutar(Sentencia("DELETE FROM TablaReporte"));
}

QString nombreRazonSocial(const ClsSistema& sistema) {
    return DarGeneric(
               LeerValor(sistema.Base(), Sentencia("SELECT Descripcion FROM EmpGenerales WHERE ") +
                                             sistema.SQLFiltro()))
        .Str_NVL();
}

}  // namespace

PapelTrabajo PapelTrabajoVoRT(ClsSistema& sistema, Actividades& motor, bool detalle,
                              const QString& LocalDescripcion) {
    Transaccion transaccion(sistema.Base());
    vaciarTablaReporte(sistema);
    motor.GenerarFilasReporte(motor.Local.CodLocal);
    transaccion.confirmar();
    return {detalle ? QStringLiteral("vp_dj2.rpt") : QStringLiteral("vp_dj.rpt"), kTitulo,
            motor.FormulasPapelTrabajo(nombreRazonSocial(sistema), LocalDescripcion)};
}

PapelTrabajo PapelTrabajoSELA(ClsSistema& sistema, ActividadesSELA& motor,
                              const QString& LocalDescripcion) {
    Transaccion transaccion(sistema.Base());
    vaciarTablaReporte(sistema);
    motor.GenerarFilasReporteSELA(motor.LocalSELA.CodLocal);
    transaccion.confirmar();
    return {QStringLiteral("vp_DJE.rpt"), kTitulo,
            motor.FormulasPapelTrabajoSELA(nombreRazonSocial(sistema), LocalDescripcion)};
}
