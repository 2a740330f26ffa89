/*
 * Builds what a settlement prints: the working-paper rows and formulas, and the forms with their
 * slips, and prints them by refilling the report table before each one. A settlement whose form
 * type is not kSoloPago gives a single form listing every premises, with one slip for the whole
 * settlement. A kSoloPago settlement gives one form per paying premises, each slip built from a
 * copy of the settlement set to that premises' share, with the withholdings used up from one
 * premises to the next. FilasFormulario determines each premises' activities again through
 * ImpuestoLocales; problems are shown through the system's message box.
 */
#include "settlement/ImpresionLiquidacion.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/Ayudantes.h"
#include "base/valores/Convenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/Gravamen.h"
#include "determination/LocalesDeclaracion.h"
#include "settlement/ImpuestoLocales.h"
#include "settlement/clsLiquidacion.h"
#include "slips/FilasFormulario.h"

#include <QHash>

namespace {

// Owner kind of a premises' address.
constexpr long kDueñoLocal = 4;
constexpr int kLargoPapel = 60;

// A space after the opening bracket and none before the closing one.
QString entreParentesis(Money importe) {
    return QStringLiteral("( ") + importe.mostrar() + QLatin1Char(')');
}

// "Original", or "Rectificativa" followed by the sequence after `separacion`.
QString textoSecuencia(long secuencia, const QString& separacion) {
    // A sequence of 0 gives "Original"; a sequence of 2 with a two-space separator gives
    // "Rectificativa  2".
    return secuencia == 0
               ? QStringLiteral("Original")
               : QStringLiteral("Rectificativa") + separacion + QString::number(secuencia);
}

FilaReporte fila(long codDJ, long clave02, long codLocal) {
    FilaReporte f;
    f.Clave01 = codDJ;
    f.Clave02 = clave02;
    f.Clave03 = codLocal;
    return f;
}

// The rows of the form for premises of the settlement: their activities, determined again,
// and their totals.
class FilasFormulario {
  public:
    FilasFormulario(ClsSistema& sistema, const Gravamen& gravamen)
        : sistema_(sistema), impuestos_(sistema, gravamen) {
        // Indexed by CodLocal; a premises missing from this list is later looked up as a
        // default-constructed LocalDeclaracion.
        for (const LocalDeclaracion& d : LocalesDeclaracion(sistema, !gravamen.esVoRT())) {
            locales_.insert(d.CodLocal, d);
        }
    }

    // Empty, after telling the user, for a premises without activities.
    QVector<FilaReporte> DeLocal(const clsLiqLocal& l) {
        // One ImpuestoLocales serves every premises, each Determinar replacing the last; a
        // non-null General() picks the general levy, otherwise Turismo() is used.
        impuestos_.Determinar(locales_.value(l.CodLocal));
        const bool sinActividades = impuestos_.General()
                                        ? impuestos_.General()->ActividadesLocal().isEmpty()
                                        : impuestos_.Turismo()->ActividadesLocalSELA().isEmpty();
        if (sinActividades) {
            sistema_.Mensaje().Error(QStringLiteral("El Local ") + l.NroCuenta() +
                                     QStringLiteral(" no posee actividades. Debe ingresarlas en "
                                                    "la pantalla de Actividades"));
            // The empty list still goes into the form: the single form simply lacks this premises,
            // and in the per-premises case its form is added with no rows.
            return {};
        }
        const LocalFormulario local{l.CodDJ, l.NroCuenta(),
                                    ResumenDomicilio(sistema_, kDueñoLocal, l.CodLocal), l.Paga};
        return impuestos_.General() ? FilasFormularioVoRT(local, *impuestos_.General())
                                    : FilasFormularioSELA(local, *impuestos_.Turismo());
    }

  private:
    ClsSistema& sistema_;
    ImpuestoLocales impuestos_;
    QHash<long, LocalDeclaracion> locales_;
};

// The carried credit of a previous period: its period, amount and sequence, or three empty
// texts. The form shows the amount in brackets, the working paper plain.
FormulasVolante retencionesPeriodoAnterior(const clsLiquidacion& liq, bool entreParentesisImporte) {
    // A credit counts only when strictly positive; the period then shows as year/month with the
    // month padded to two digits.
    const bool hay = liq.RetPeriodoAnt > Money();
    const QString importe =
        entreParentesisImporte ? entreParentesis(liq.RetPeriodoAnt) : liq.RetPeriodoAnt.mostrar();
    return {{QStringLiteral("RetPeriodo"),
             hay ? QStringLiteral("%1/%2").arg(liq.RetAño).arg(liq.RetMes, 2, 10, QLatin1Char('0'))
                 : QString()},
            {QStringLiteral("RetImporte"), hay ? importe : QString()},
            {QStringLiteral("RetSecuencia"),
             hay ? textoSecuencia(liq.RetSecuencia, QStringLiteral("  ")) : QString()}};
}

// The form's own values for the settlement as it stands (for a slip of form type 2, set to
// one premises' share).
Volante volanteFormulario(const ClsSistema& sistema, const clsLiquidacion& liq, Money nroCta,
                          const LineaBarras& linea) {
    const bool general = liq.gravamen().esVoRT();
    Volante v;
    // The form's template name with a backslash in front.
    v.plantilla = QLatin1Char('\\') + liq.gravamen().plantillaFormulario;
    v.titulo = general ? QStringLiteral("Liquidación del Derecho")
                       : QStringLiteral("Liquidación de la Contribución");
    v.formulas = {
        {QStringLiteral("NroFormulario"), QString::number(liq.NroFormulario(1))},
        {QStringLiteral("TipoForm"), clsLiquidacion::TextoTipoForm(liq.TipoForm())},
        {QStringLiteral("DJ"),
         QStringLiteral("%1-%2").arg(sistema.MesDJ, 2, 10, QLatin1Char('0')).arg(sistema.AñoDJ)},
        {QStringLiteral("Secuencia"), textoSecuencia(sistema.SecDJ, QStringLiteral(" "))},
        {QStringLiteral("FechaVto"), Convenciones::mostrarFecha(liq.FechaVencimiento())},
        {QStringLiteral("FechaPago"), Convenciones::mostrarFecha(liq.FechaPresentacion())},
        {QStringLiteral("Derecho"), liq.ImpuestoDeterminado.mostrar()},
        {QStringLiteral("FavorRentas"), liq.TotalFavorRentas().mostrar()},
        {QStringLiteral("Interes"), liq.InteresMonto().mostrar()},
        {QStringLiteral("TotalAdeudado"), liq.TotalAdeudado().mostrar()}};
    // Only the general levy adds the amount in the taxpayer's favour, the withholdings in brackets
    // (blank when zero) and the carried credit in brackets.
    if (general) {
        v.formulas << FormulaVolante{QStringLiteral("FavorContribuyente"),
                                     liq.TotalFavorContribuyente().mostrar()}
                   << FormulaVolante{QStringLiteral("Retenciones"),
                                     liq.Retenciones > Money() ? entreParentesis(liq.Retenciones)
                                                               : QString()}
                   << retencionesPeriodoAnterior(liq, true);
    }
    v.formulas << FormulasPago(sistema, liq.NroMagico(nroCta), linea)
               << DeclaracionFirmante(sistema, liq.TipoForm() != clsLiquidacion::kSoloPago);
    return v;
}

}  // namespace

QVector<FilaReporte> FilasPapelLiquidacion(const clsLiquidacion& liq) {
    QVector<FilaReporte> filas;
    for (const clsLiqLocal& l : liq.Locales()) {
        FilaReporte f = fila(liq.CodDJ, liq.CodLiq, l.CodLocal);
        f.S[0] = l.NroCuenta().left(kLargoPapel);
        f.S[1] = l.Descripcion.left(kLargoPapel);
        f.S[2] = l.Paga ? QStringLiteral("X") : QStringLiteral(" ");
        f.S[3] = l.Paga ? QStringLiteral(" ") : QStringLiteral("X");
        f.C[0] = l.ImpuestoDeterminado;
        f.C[1] = l.Ingresa();
        f.C[2] = l.NoIngresa();
        filas << f;
    }
    return filas;
}

PapelTrabajo PapelLiquidacion(const clsLiquidacion& liq) {
    const bool general = liq.gravamen().esVoRT();
    PapelTrabajo papel;
    // The title is the same for both levies; only the template differs.
    papel.plantilla = general ? QStringLiteral("\\vp_liq.rpt") : QStringLiteral("\\vp_liqE.rpt");
    papel.titulo = QStringLiteral("Liquidación del Derecho");
    papel.formulas << qMakePair(QStringLiteral("Derecho"), liq.ImpuestoDeterminado.mostrar());
    if (general) {
        papel.formulas << qMakePair(QStringLiteral("Retenciones"), entreParentesis(liq.Retenciones))
                       << qMakePair(QStringLiteral("FavorContribuyente"),
                                    liq.TotalFavorContribuyente().mostrar())
                       << qMakePair(QStringLiteral("FavorRentas"),
                                    liq.TotalFavorRentas().mostrar());
        for (const FormulaVolante& f : retencionesPeriodoAnterior(liq, false)) {
            papel.formulas << qMakePair(f.nombre, f.valor);
        }
    } else {
        // The same six formula names as the general branch, with empty values, so the paper
        // carries one set of names for either levy.
        for (const char* nombre : {"Retenciones", "FavorContribuyente", "FavorRentas", "RetPeriodo",
                                   "RetImporte", "RetSecuencia"}) {
            papel.formulas << qMakePair(QString::fromLatin1(nombre), QString());
        }
    }
    return papel;
}

QVector<FormularioLiquidacion> FormulariosLiquidacion(ClsSistema& sistema,
                                                      const clsLiquidacion& liq) {
    FilasFormulario filas(sistema, liq.gravamen());
    QVector<FormularioLiquidacion> formularios;
    if (liq.TipoForm() != clsLiquidacion::kSoloPago) {
        FormularioLiquidacion f;
        for (const clsLiqLocal& l : liq.Locales()) {
            f.filas << filas.DeLocal(l);
        }
        // The single slip's number uses an account of zero.
        const QString magico = liq.NroMagico(Money());
        f.volante = volanteFormulario(sistema, liq, Money(),
                                      LineaBarrasDeclaracion(liq.NroFormulario(1), magico));
        return formularios << f;
    }
    // Each premises' slip carries its share; the copy is what changes from one to the next.
    clsLiquidacion parte(liq);
    for (const clsLiqLocal& l : liq.Locales()) {
        if (!l.Paga) {
            continue;
        }
        // The slip's levy is this premises' payable share, so the totals and interest below are
        // worked out for it alone.
        parte.ImpuestoDeterminado = l.Ingresa();
        const QString exceso =
            VerificarMaximosSucursal(l.NroCuenta(), parte.TotalFavorRentas(), parte.InteresMonto());
        // A non-empty text means the premises' amounts exceed its limits: the error is shown and
        // that premises gets no form.
        if (exceso.isEmpty()) {
            FormularioLiquidacion f;
            f.filas = filas.DeLocal(l);
            const LineaBarras linea = LineaBarrasSoloPago(
                parte.NroFormulario(1), sistema.Cuit(), static_cast<int>(sistema.AñoDJ),
                static_cast<int>(sistema.MesDJ), l.NroCuentaSinBarra, parte.TotalFavorRentas(),
                parte.InteresMonto(), parte.FechaPresentacion());
            // An account that does not read as a number counts as zero.
            const Money cuenta = Money::desdeTexto(l.NroCuentaSinBarra).value_or(Money());
            f.volante = volanteFormulario(sistema, parte, cuenta, linea);
            formularios << f;
        } else {
            sistema.Mensaje().Error(exceso);
        }
        if (parte.Retenciones > Money()) {
            // The withholdings still go down when the slip was skipped: 100 against a share of 30
            // leaves 70 for the next premises, and against a share of 150 leaves 0.
            parte.Retenciones = Mayor(parte.Retenciones - parte.ImpuestoDeterminado, Money());
        }
    }
    return formularios;
}

bool ImprimirPapelLiquidacion(ClsSistema& sistema, const clsLiquidacion& liq) {
    // Emptied first, so the table holds only this settlement's rows.
    TablaReporte::Vaciar(sistema.Base());
    TablaReporte(sistema.Base(), sistema.Cuit()).Agregar(FilasPapelLiquidacion(liq));
    return ImprimirPapelTrabajo(sistema, PapelLiquidacion(liq));
}

bool ImprimirFormulariosLiquidacion(ClsSistema& sistema, const clsLiquidacion& liq) {
    // No forms at all leaves the result true.
    bool impresos = true;
    for (const FormularioLiquidacion& f : FormulariosLiquidacion(sistema, liq)) {
        TablaReporte::Vaciar(sistema.Base());
        TablaReporte(sistema.Base(), sistema.Cuit()).Agregar(f.filas);
        // ImprimirVolante comes before &&, so each remaining form still prints after a failure,
        // and the result is false if any one failed.
        impresos = ImprimirVolante(sistema, f.volante) && impresos;
    }
    return impresos;
}
