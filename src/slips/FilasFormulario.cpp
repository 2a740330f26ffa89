/*
 * Turns an engine's determination of one premises into the report rows of the declaration form.
 * Each activity gives one row, then a closing row carries the premises' totals. Both flavours
 * share fila for keys and account, filaActividad for activity figures and filaLocal for totals and
 * address. They differ only in which engine fields fill the text slots. S[i] is the text column
 * numbered i + 1 in the comments (S[0] is S01), and C[0] is C01.
 */
#include "slips/FilasFormulario.h"

#include "determination/Actividades.h"
#include "determination/ActividadesSELA.h"
#include "determination/EdicionPorLocal.h"

namespace {

// The texts' column holds 100 characters.
constexpr int kLargoTexto = 100;

// Clave01 is the declaration, Clave02 the row kind and Clave03 the premises; S01 carries the
// account.
FilaReporte fila(const LocalFormulario& local, long CodLocal, long Clave02) {
    FilaReporte f;
    f.Clave01 = local.CodDJ;
    f.Clave02 = Clave02;
    f.Clave03 = CodLocal;
    f.S[0] = local.NroCuenta;
    return f;
}

// An activity's row: S02 its code, S05 to S07 the computed, minimum and determined levy,
// C01 the determined one; S03 and S04 are the levy's.
FilaReporte filaActividad(const LocalFormulario& local, long CodLocal, const QString& CodActividad,
                          const Money& calculado, const Money& minimo, const Money& determinado) {
    FilaReporte f = fila(local, CodLocal, 1);
    f.S[1] = CodActividad;
    f.S[4] = calculado.mostrar();
    f.S[5] = minimo.mostrar();
    f.S[6] = determinado.mostrar();
    f.C[0] = determinado;
    return f;
}

// The premises' row: S02 to S07 its figures, S08 the address, C01 what it owes.
FilaReporte filaLocal(const LocalFormulario& local, long CodLocal,
                      const std::array<std::optional<QString>, 6>& cifras, const Money& total) {
    // Clave02 is 2 when the premises pays and 3 when it does not; cifras fills S02 to S07 in
    // order.
    FilaReporte f = fila(local, CodLocal, local.Paga ? 2 : 3);
    for (int i = 0; i < 6; ++i) {
        f.S[1 + i] = cifras[i];
    }
    // The address is cut to 100 characters to fit the text column.
    f.S[7] = local.Domicilio.left(kLargoTexto);
    f.C[0] = total;
    return f;
}

}  // namespace

QVector<FilaReporte> FilasFormularioVoRT(const LocalFormulario& local, Actividades& motor) {
    // The premises code comes from the engine, not from local.
    const long CodLocal = motor.Local().CodLocal;
    QVector<FilaReporte> filas;
    for (const DeterminacionActividad& a : motor.ActividadesLocal()) {
        FilaReporte f = filaActividad(local, CodLocal, a.CodActividad, a.DerechoCalculado,
                                      a.MinimoCalculado, a.DerechoDeterminado);
        // The base shows unless the levy comes from units: then their number and kind.
        const bool porBase =
            a.CantUnidades <= 0 ||
            (valorOCero(a.Ingreso) > Money() && Actividades::AdmiteBaseYCantidad(a.CodMinPorUni) &&
             a.MinimoCalculado < a.DerechoCalculado);
        // Units are shown when there are units and the three base conditions do not all hold. For
        // example, 3 units with income 0 show "3" and the unit kind. 3 units with a positive
        // income, a kind admitting both and a minimum of 50 under a computed 80 show the base and
        // rate.
        if (porBase) {
            // A missing income stays an empty optional rather than becoming zero.
            f.S[2] = a.Ingreso ? std::optional<QString>(a.Ingreso->mostrar()) : std::nullopt;
            f.S[3] = EdicionPorLocal::alicuotaGrilla(a.Alicuota);
        } else {
            f.S[2] = QString::number(a.CantUnidades);
            const auto tipo = motor.DescripcionMinTipo(a.CodMinTipo);
            // The unit kind's description is cut to 10 characters; a kind with no description
            // leaves S04 empty.
            f.S[3] = tipo ? std::optional<QString>(tipo->left(10)) : std::nullopt;
        }
        filas << f;
    }
    const DeterminacionLocal& l = motor.Local();
    // In order: total determined, general minimum, advertising, tables and chairs, other payments
    // and total levy; C01 carries the total levy.
    filas << filaLocal(
        local, CodLocal,
        {l.TotalDeterminado.mostrar(), l.MinimoGeneral.mostrar(), l.Publicidad.mostrar(),
         l.MesasYSillas.mostrar(), l.OtrosPagos.mostrar(), l.DerechoTotal.mostrar()},
        l.DerechoTotal);
    return filas;
}

QVector<FilaReporte> FilasFormularioSELA(const LocalFormulario& local,
                                         const ActividadesSELA& motor) {
    const long CodLocal = motor.LocalSELA().CodLocal;
    QVector<FilaReporte> filas;
    // SELA activities always show the income and rate; there is no units case.
    for (const DeterminacionActividadSELA& a : motor.ActividadesLocalSELA()) {
        FilaReporte f = filaActividad(local, CodLocal, a.CodActividad, a.ContribucionCalculada,
                                      a.Minimo, a.ContribucionDeterminada);
        f.S[2] = a.Ingreso ? std::optional<QString>(a.Ingreso->mostrar()) : std::nullopt;
        f.S[3] = EdicionPorLocal::alicuotaGrilla(a.Alicuota);
        filas << f;
    }
    const DeterminacionLocalSELA& l = motor.LocalSELA();
    // S03 to S05 get empty texts, and missing payments on account print as zero.
    filas << filaLocal(local, CodLocal,
                       {l.ContribucionLocal.mostrar(), QString(), QString(), QString(),
                        valorOCero(l.PagosACuenta).mostrar(), l.SaldoLocal.mostrar()},
                       l.SaldoLocal);
    return filas;
}
