/*
 * Builds the working papers of the loaded premises for the two levies. Each activity of the engine
 * becomes one FilaReporte. The Filas functions only read the engine. The PapelTrabajo functions
 * also replace the report table's rows with them inside one transaction. They then return the
 * template name, the shared title and the engine's formulas for that premises. The engine must
 * therefore already hold the premises it is asked about.
 */
#include "determination/PapelesTrabajo.h"

#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "determination/Actividades.h"
#include "determination/ActividadesSELA.h"

namespace {

// The same title heads both levies' reports.
const QString kTitulo = QStringLiteral("Determinación del Derecho");

// The keys and texts both levies' rows share: the declaration, the premises, the activity's
// key; S07 the code, S01 the description, S02 the treatment.
template <typename Actividad>
FilaReporte filaActividad(const ClsSistema& sistema, long CodLocal, const Actividad& a) {
    FilaReporte f;
    f.Clave01 = sistema.CodDJ;
    f.Clave02 = CodLocal;
    f.Clave03 = ClaveActividad(a.CodActividad, a.CodActividad2);
    f.S[6] = a.CodActividad;
    f.S[0] = a.Descripcion.left(60);
    f.S[1] = TextoTratamiento(a.Tratamiento);
    // The base income and the rate are filled here for both levies, so each levy's own columns
    // start at C[1] and S[2].
    f.C[0] = a.Ingreso;
    f.D01 = a.Alicuota;
    return f;
}

void escribir(ClsSistema& sistema, const QVector<FilaReporte>& filas) {
    // Emptying and refilling sit in one transaction. confirmar is reached only when both steps
    // have returned.
    Transaccion transaccion(sistema.Base());
    // The table is emptied as a whole, not by declaration, so rows of any earlier working paper
    // are gone before the new ones go in.
    TablaReporte::Vaciar(sistema.Base());
    TablaReporte(sistema.Base(), sistema.Cuit()).Agregar(filas);
    transaccion.confirmar();
}

}  // namespace

QVector<FilaReporte> FilasPapelVoRT(const ClsSistema& sistema, Actividades& motor) {
    QVector<FilaReporte> filas;
    for (const DeterminacionActividad& a : motor.ActividadesLocal()) {
        FilaReporte f = filaActividad(sistema, motor.Local().CodLocal, a);
        f.C[1] = a.AjusteBase;
        f.C[2] = a.BaseAjustada;
        f.C[3] = a.DerechoCalculado;
        // The unit count goes into a Money column as a whole number, beside the amounts.
        f.C[4] = Money::desdeEntero(a.CantUnidades);
        // The minimum type's and unit kind's texts come from the engine's lookups, by code.
        f.S[2] = motor.DescripcionMinTipo(a.CodMinTipo);
        f.S[3] = motor.DescripcionMinPorUnidad(a.CodMinTipo, a.CodMinPorUni);
        f.C[5] = a.MinimoPorUnidad;
        f.C[6] = a.MinimoCalculado;
        f.C[7] = a.DerechoDeterminado;
        f.C[8] = a.IngresoExento;
        filas << f;
    }
    return filas;
}

QVector<FilaReporte> FilasPapelSELA(const ClsSistema& sistema, ActividadesSELA& motor) {
    QVector<FilaReporte> filas;
    for (const DeterminacionActividadSELA& a : motor.ActividadesLocalSELA()) {
        FilaReporte f = filaActividad(sistema, motor.LocalSELA().CodLocal, a);
        f.S[2] = motor.DescripcionAlcance(a.CodAlcanceSELA);
        f.C[1] = a.ContribucionCalculada;
        f.C[2] = a.Minimo;
        f.C[3] = a.ContribucionDeterminada;
        filas << f;
    }
    return filas;
}

PapelTrabajo PapelTrabajoVoRT(ClsSistema& sistema, Actividades& motor, bool detalle,
                              const QString& LocalDescripcion) {
    escribir(sistema, FilasPapelVoRT(sistema, motor));
    // detalle picks the detailed template over the plain one; the last member is left empty.
    return {detalle ? QStringLiteral("\\vp_dj2.rpt") : QStringLiteral("\\vp_dj.rpt"), kTitulo,
            motor.FormulasPapelTrabajo(LocalDescripcion), QString()};
}

PapelTrabajo PapelTrabajoSELA(ClsSistema& sistema, ActividadesSELA& motor,
                              const QString& LocalDescripcion) {
    escribir(sistema, FilasPapelSELA(sistema, motor));
    return {QStringLiteral("\\vp_DJE.rpt"), kTitulo,
            motor.FormulasPapelTrabajoSELA(LocalDescripcion), QString()};
}
