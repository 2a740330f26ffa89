/*
 * Manages the payment settlements of one declaration under one levy: it lists them from the levy's
 * settlement table, loads one or starts one as an EdicionLiquidacion, lets the screen edit it, and
 * stores or deletes it. Settlement 1 is the original; PuedeEditar and the deletions refuse it.
 * Cargar or Nuevo must succeed before the editing calls, which use edicion_ without checking it.
 * Aceptar validates and saves, and deletions go through borrar, which clears both the settlement
 * table and its premises table in one transaction.
 */
#include "slips/VolantesPago.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/registros/ValoresFila.h"
#include "base/valores/Reloj.h"
#include "base/valores/a_c_generic.h"

#include <QSqlQuery>

using ValoresFila::problema;

QString FilaPago::Tipo() const {
    return CodLiq == 1 ? QStringLiteral("Liquidación") : QStringLiteral("Pago");
}

VolantesPago::VolantesPago(ClsSistema& sistema, const Gravamen& gravamen)
    : sistema_(sistema), gravamen_(gravamen) {}

std::unique_ptr<EdicionLiquidacion> VolantesPago::cargada(long codLiq) const {
    // An edition whose settlement has no premises after Cargar is discarded, and nullptr is
    // returned.
    auto edicion = std::make_unique<EdicionLiquidacion>(sistema_, gravamen_, codLiq);
    edicion->Cargar();
    if (edicion->liq().Count() == 0) {
        return nullptr;
    }
    return edicion;
}

QVector<FilaPago> VolantesPago::Lista() const {
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia("SELECT CodLiq, FechaVencimiento, FechaPresentacion, Monto FROM ") +
        Sentencia(BaseDatos::identificador(gravamen_.tablaLiquidacion)) + Sentencia(" WHERE ") +
        sistema_.SQLFiltro() + Sentencia(" ORDER BY CodLiq"));
    QVector<FilaPago> filas;
    while (q.next()) {
        FilaPago f;
        f.CodLiq = static_cast<long>(DarGeneric(q.value(0)).Num_NVL());
        f.FechaVencimiento = DarGeneric(q.value(1)).Fch_Fecha();
        // The payment date shown is the settlement's presentation date.
        f.FechaPago = DarGeneric(q.value(2)).Fch_Fecha();
        f.Monto = Money::desdeAlmacen(q.value(3));
        filas.append(f);
    }
    return filas;
}

long VolantesPago::UltimoCodLiq() const {
    // Without any settlement, max(CodLiq) yields no value and the result is 0.
    return static_cast<long>(
        DarGeneric(sistema_.Base().leerValor(
                       Sentencia(" SELECT max(CodLiq) FROM ") +
                       Sentencia(BaseDatos::identificador(gravamen_.tablaLiquidacion)) +
                       Sentencia(" WHERE ") + sistema_.SQLFiltro()))
            .Num_NVL());
}

bool VolantesPago::Cargar(long codLiq) {
    std::unique_ptr<EdicionLiquidacion> edicion = cargada(codLiq);
    if (!edicion) {
        return false;
    }
    // edicion_ is replaced only on success, so a failed load keeps the settlement loaded before.
    edicion_ = std::move(edicion);
    return true;
}

bool VolantesPago::Nuevo() {
    // A number not stored yet: the settlement takes its real one when it is stored.
    std::unique_ptr<EdicionLiquidacion> edicion = cargada(std::max(UltimoCodLiq() + 1, 2L));
    if (!edicion) {
        sistema_.Mensaje().Error(QStringLiteral("No Tiene pagos pendientes para depositar"));
        return false;
    }
    edicion_ = std::move(edicion);
    return true;
}

bool VolantesPago::PuedeEditar() const {
    const clsLiquidacion* liq = Liquidacion();
    // Having no loaded settlement is refused with the same message as the original.
    if (liq == nullptr || liq->CodLiq == 1) {
        sistema_.Mensaje().Error(QStringLiteral("No puede modificar la Liquidación Original"));
        return false;
    }
    // A settlement not yet stored passes; a stored one must have the highest number.
    if (liq->ExisteEnTablas && liq->CodLiq != UltimoCodLiq()) {
        sistema_.Mensaje().Error(QStringLiteral("Solo puede modificar el último pago"));
        return false;
    }
    return true;
}

void VolantesPago::EntrarEdicion() {
    // Like Marcar and the two date setters, this needs a settlement loaded by Cargar or Nuevo.
    edicion_->Comenzar();
}

void VolantesPago::Marcar(int posicion, bool paga) {
    edicion_->Marcar(posicion, paga);
}

void VolantesPago::FechaPago(const QDate& fecha) {
    edicion_->CambiarPresentacion(fecha);
}

void VolantesPago::FechaVencimiento(const QDate& fecha) {
    // The payment date is read before the due date changes and set again afterwards, so it ends as
    // it was, whatever CambiarVencimiento does.
    const QDate pago = edicion_->liq().FechaPresentacion();
    edicion_->CambiarVencimiento(fecha);
    edicion_->CambiarPresentacion(pago);
}

bool VolantesPago::TieneRetencionesAnteriores() const {
    // False when nothing is loaded, under any levy but VoRT, or when the carried amount is not
    // above zero.
    return edicion_ && gravamen_.esVoRT() && edicion_->liq().RetPeriodoAnt > Money();
}

void VolantesPago::RetencionesAnteriores(Money importe, long anio, long mes, long secuencia) {
    edicion_->CambiarCredito(importe);
    edicion_->CambiarPeriodoCredito(anio, mes);
    edicion_->CambiarSecuenciaCredito(secuencia);
}

Validacion VolantesPago::Validar(const std::optional<QDate>& pago) const {
    const QString vencimiento = QString::fromLatin1(kCampoVencimiento);
    const QString campoPago = QString::fromLatin1(kCampoPago);
    const QDate vto = edicion_->liq().FechaVencimiento();
    if (!vto.isValid()) {
        return problema("Debe cargar correctamente la fecha de vencimiento.", vencimiento);
    }
    if (!pago) {
        return problema("Debe cargar correctamente la fecha de pago/presentación.", campoPago);
    }
    if (*pago < Reloj::hoy()) {
        return problema("La fecha de pago/presentación no puede ser anterior a la fecha actual.",
                        campoPago);
    }
    // With a declared month, the due date must fall within the calendar month after it: month 12
    // allows only the whole of January of the following year.
    if (sistema_.MesDJ != 0) {
        const QDate desde =
            QDate(static_cast<int>(sistema_.AñoDJ), static_cast<int>(sistema_.MesDJ), 1)
                .addMonths(1);
        const QDate hasta = desde.addMonths(1).addDays(-1);
        if (vto < desde || vto > hasta) {
            return problema(
                "La fecha de vencimiento debe estar comprendida en el mes posterior a la "
                "declaración.",
                vencimiento);
        }
    }
    // An empty Validacion means every check passed.
    return {};
}

bool VolantesPago::Aceptar(const std::optional<QDate>& pago) {
    const Validacion v = Validar(pago);
    if (!v.valida()) {
        sistema_.Mensaje().Error(v.mensaje);
        return false;
    }
    // Validar has ensured that pago holds a date, so it can be dereferenced.
    edicion_->CambiarPresentacion(*pago);
    return edicion_->Guardar();
}

bool VolantesPago::Eliminar(long codLiq) {
    if (codLiq == 1) {
        sistema_.Mensaje().Error(QStringLiteral("No puede eliminar la Liquidación Original"));
        return false;
    }
    // The tourism levy lets any payment go; the general levy, only the last one.
    if (gravamen_.esVoRT() && codLiq != UltimoCodLiq()) {
        sistema_.Mensaje().Error(QStringLiteral("Solo puede eliminar el último pago"));
        return false;
    }
    if (!sistema_.Mensaje().Acepta(QStringLiteral("¿Confirma la eliminación del ") +
                                   QStringLiteral("Pago seleccionado?"))) {
        return false;
    }
    // The condition is appended after SQLFiltro, which limits the delete to settlement codLiq of
    // this declaration.
    borrar(Sentencia(" AND CodLiq = ?", {qlonglong(codLiq)}));
    return true;
}

bool VolantesPago::EliminarTodos() {
    if (!sistema_.Mensaje().Acepta(QStringLiteral("¿Confirma la eliminación de todos las ") +
                                   QStringLiteral("Liquidaciones para esta declaración jurada?"))) {
        return false;
    }
    // Everything but the original settlement 1 is deleted, whatever the levy.
    borrar(Sentencia(" AND CodLiq <> ?", {qlonglong(1)}));
    return true;
}

// A payment's row and its premises go together or not at all.
void VolantesPago::borrar(const Sentencia& condicion) {
    BaseDatos& base = sistema_.Base();
    // Both tables are deleted inside one Transaccion, which is confirmed only after both
    // statements have run.
    Transaccion transaccion(base);
    for (const QString& tabla : {gravamen_.tablaLiquidacion, gravamen_.tablaLiqLocal}) {
        base.ejecutar(Sentencia("DELETE FROM ") + Sentencia(BaseDatos::identificador(tabla)) +
                      Sentencia(" WHERE ") + sistema_.SQLFiltro() + condicion);
    }
    transaccion.confirmar();
}
