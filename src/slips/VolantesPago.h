#pragma once

#include "base/registros/ReglasRegistro.h"
#include "base/valores/Money.h"
#include "declarations/Gravamen.h"
#include "settlement/EdicionLiquidacion.h"
#include "settlement/clsLiquidacion.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

class ClsSistema;

// One row of the payments list: the first settlement or a later payment.
struct FilaPago {
    long CodLiq = 0;
    QDate FechaVencimiento;
    QDate FechaPago;
    Money Monto;

    // "Liquidación" for the first settlement, "Pago" for the others.
    QString Tipo() const;
    // The list's key: the number followed by "A".
    QString Clave() const { return QString::number(CodLiq) + QLatin1Char('A'); }
};

// The payments of the context's declaration for one levy: the first settlement, which is
// only shown, and the later payments of the premises it left unpaid, which are added,
// changed and deleted here. Every refusal and confirmation goes through the message object.
class VolantesPago {
  public:
    VolantesPago(ClsSistema& sistema, const Gravamen& gravamen);

    const Gravamen& gravamen() const { return gravamen_; }

    // The settlements of the declaration by number.
    QVector<FilaPago> Lista() const;
    // The highest settlement number of the declaration; 0 without any.
    long UltimoCodLiq() const;

    // Loads a stored settlement; false when it has no premises (the one loaded before stays).
    bool Cargar(long codLiq);
    // The settlement loaded; none before the first load.
    const clsLiquidacion* Liquidacion() const { return edicion_ ? &edicion_->liq() : nullptr; }

    // Starts a new payment of the premises no settlement has paid yet; false, after saying
    // so, when none is left.
    bool Nuevo();
    // Whether the loaded settlement may be changed: only the last payment; refusals said.
    bool PuedeEditar() const;
    // What entering the edit state settles: a declared period before the taxpayer's
    // creditors' arrangement or bankruptcy pays no premises.
    void EntrarEdicion();
    // Whether the payment being edited changed since the edit began.
    bool Modificado() const { return edicion_ && edicion_->Modificada(); }
    // Marks premises posicion as paying or not while editing; a premises without levy never
    // pays.
    void Marcar(int posicion, bool paga);
    void FechaPago(const QDate& fecha);
    // A due date other than the settlement's (the screen never types one).
    void FechaVencimiento(const QDate& fecha);
    // The withholdings of a previous period the settlement carries (sequence "O" + number).
    void RetencionesAnteriores(Money importe, long anio, long mes, long secuencia);
    bool TieneRetencionesAnteriores() const;

    // The checks of Aceptar in order, on the payment date as typed (none when it is no date).
    Validacion Validar(const std::optional<QDate>& pago) const;
    // Validates and stores the loaded payment; false, after saying why, when nothing was
    // stored.
    bool Aceptar(const std::optional<QDate>& pago);

    // Deletes payment codLiq with its premises after the user confirms; the first settlement
    // never, and under the general levy only the last payment. False when nothing was deleted.
    bool Eliminar(long codLiq);
    // Deletes every payment but the first settlement after the user confirms.
    bool EliminarTodos();

    static constexpr const char* kCampoVencimiento = "FechaVencimiento";
    static constexpr const char* kCampoPago = "FechaPago";

  private:
    // Settlement codLiq loaded, or started when it is not stored; none without premises.
    std::unique_ptr<EdicionLiquidacion> cargada(long codLiq) const;
    void borrar(const Sentencia& condicion);

    ClsSistema& sistema_;
    const Gravamen& gravamen_;
    std::unique_ptr<EdicionLiquidacion> edicion_;
};
