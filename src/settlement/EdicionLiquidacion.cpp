/*
 * Edits a settlement through a clsLiquidacion held behind a unique_ptr, tracking two flags:
 * whether an edit is open and whether it has changed anything. The expected order is Cargar,
 * Comenzar, then Marcar and the Cambiar methods, then Validar and Guardar. Each Cambiar method
 * sets modificada_ only when the new value differs from the stored one, and the flag stays set
 * once set. Mark and credit-amount changes recalculate the totals, while period, sequence and date
 * changes store the value alone.
 */
#include "settlement/EdicionLiquidacion.h"

#include "base/contexto/ClsSistema.h"
#include "base/valores/Ayudantes.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "declarations/Declaraciones.h"
#include "declarations/Gravamen.h"
#include "determination/Importes.h"
#include "settlement/ReglasLiquidacion.h"

EdicionLiquidacion::EdicionLiquidacion(ClsSistema& sistema, const Gravamen& gravamen, long codLiq)
    : sistema_(sistema),
      gravamen_(gravamen),
      codLiq_(codLiq),
      liq_(std::make_unique<clsLiquidacion>(sistema, gravamen)) {}

EdicionLiquidacion::~EdicionLiquidacion() = default;

void EdicionLiquidacion::Cargar() {
    // Loaded into a fresh object and swapped in only after the load returns, so a load that throws
    // leaves the current settlement untouched.
    auto nueva = std::make_unique<clsLiquidacion>(sistema_, gravamen_);
    nueva->CargarLiquidacionTotal(codLiq_, false);
    liq_ = std::move(nueva);
    editando_ = false;
    modificada_ = false;
}

void EdicionLiquidacion::Comenzar() {
    if (liq_->PeriodoAnteriorAlConcurso()) {
        liq_->MarcaTodos(false);
        // The totals are recalculated after the marks are cleared, so the amounts shown match
        // them.
        liq_->CalcularTotalesLiq();
    }
    editando_ = true;
    // Cleared after the unmarking above, so that forced change alone does not count as a
    // modification.
    modificada_ = false;
}

bool EdicionLiquidacion::PuedeMarcar() const {
    // Example for the general levy: withholdings of 500 against a levy of 800 allow marks;
    // withholdings of 800 or more do not.
    return editando_ && (!gravamen_.esVoRT() || liq_->Retenciones < liq_->TotImpuesto);
}

bool EdicionLiquidacion::Marcar(int posicion, bool paga) {
    if (!PuedeMarcar() || posicion < 0 || posicion >= liq_->Count()) {
        return false;
    }
    clsLiqLocal& local = liq_->Item(posicion);
    const bool antes = local.Paga;
    // A request to pay a premises with a determined levy of zero or less leaves Paga false.
    local.Paga = paga && local.ImpuestoDeterminado > Money();
    modificada_ = modificada_ || local.Paga != antes;
    // Returns true even when the mark did not change, after recalculating the totals.
    liq_->CalcularTotalesLiq();
    return true;
}

void EdicionLiquidacion::CambiarCredito(const Money& importe) {
    modificada_ = modificada_ || importe != liq_->RetPeriodoAnt;
    liq_->RetPeriodoAnt = importe;
    liq_->CalcularTotalesLiq();
}

void EdicionLiquidacion::CambiarPeriodoCredito(long año, long mes) {
    modificada_ = modificada_ || año != liq_->RetAño || mes != liq_->RetMes;
    liq_->RetAño = año;
    // Unlike CambiarCredito, the period and sequence do not trigger a recalculation.
    liq_->RetMes = mes;
}

void EdicionLiquidacion::CambiarSecuenciaCredito(long secuencia) {
    modificada_ = modificada_ || secuencia != liq_->RetSecuencia;
    liq_->RetSecuencia = secuencia;
}

void EdicionLiquidacion::CambiarPresentacion(const QDate& fecha) {
    modificada_ = modificada_ || fecha != liq_->FechaPresentacion();
    liq_->FechaPresentacion(fecha);
}

void EdicionLiquidacion::CambiarVencimiento(const QDate& fecha) {
    // Setting the same due date changes nothing, not even the payment date.
    if (fecha == liq_->FechaVencimiento()) {
        return;
    }
    modificada_ = true;
    liq_->FechaVencimiento(fecha);
    // The payment date becomes the later of the new due date and today, so a due date moved into
    // the past makes the payment date today.
    liq_->FechaPresentacion(Mayor(fecha, Reloj::hoy()));
}

Validacion EdicionLiquidacion::Validar(const QDate& vencimiento, const QDate& presentacion) const {
    const ValidacionFechas fechas = ValidarFechasLiquidacion(sistema_, vencimiento, presentacion);
    switch (fechas.campo) {
        case ValidacionFechas::Campo::Vencimiento:
            // A date error is returned before any amount is looked at, reported on the field that
            // failed.
            return {fechas.mensaje, QString::fromLatin1(kCampoVencimiento)};
        case ValidacionFechas::Campo::Presentacion:
            return {fechas.mensaje, QString::fromLatin1(kCampoPresentacion)};
        case ValidacionFechas::Campo::Ninguno:
            break;
    }
    // What the settlement asks to pay must fit its records and the bank's.
    const QString fuera = ImporteFueraDeRango({{"Recargo por intereses", liq_->InteresMonto()},
                                               {"Derecho Adeudado", liq_->TotalAdeudado()}},
                                              QString());
    if (!fuera.isEmpty()) {
        // An amount out of range is reported on the payment date field.
        return {fuera, QString::fromLatin1(kCampoPresentacion)};
    }
    return {};
}

bool EdicionLiquidacion::Guardar() {
    // On a failed store both flags stay as they were, so the edit remains open.
    if (!liq_->GuardarDatos()) {
        return false;
    }
    editando_ = false;
    modificada_ = false;
    return true;
}

bool EdicionLiquidacion::Bloqueada() const {
    return TienePagosPosteriores(sistema_, gravamen_);
}

QString EdicionLiquidacion::TextoDias(int dias) {
    if (dias == 0) {
        // Zero takes its own wording, with a final full stop that the other two cases lack.
        return QStringLiteral("Ningún día.");
    }
    if (dias == 1) {
        return QStringLiteral("Un día");
    }
    return QString::number(dias) + QStringLiteral(" días");
}

QString EdicionLiquidacion::TextoTasa(double tasa) {
    // Rounded to seven decimals and then the last character dropped, so the sixth decimal is cut
    // rather than rounded: 0.12345678 becomes 0.1234568 and then shows 123456 after the point.
    QString texto = Convenciones::agruparDecimal(Convenciones::redondearEscalado(tasa, 7), 7);
    texto.chop(1);
    return texto;
}
