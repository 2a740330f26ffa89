#pragma once

#include "base/registros/ReglasRegistro.h"
#include "base/valores/Money.h"
#include "settlement/clsLiquidacion.h"

#include <QDate>
#include <QString>
#include <memory>

class ClsSistema;
struct Gravamen;

// What a settlement screen does without any window, for either levy: the settlement loaded
// as stored and loaded again, the edit begun under the arrangement rule, the premises marked
// under the levy's rule, the carried credit and the dates changed with everything worked
// out again, the checks in the screen's order, the store and the declaration lock.
class EdicionLiquidacion {
  public:
    EdicionLiquidacion(ClsSistema& sistema, const Gravamen& gravamen, long codLiq = 1);
    ~EdicionLiquidacion();
    EdicionLiquidacion(const EdicionLiquidacion&) = delete;
    EdicionLiquidacion& operator=(const EdicionLiquidacion&) = delete;

    const Gravamen& gravamen() const { return gravamen_; }
    const clsLiquidacion& liq() const { return *liq_; }

    // Loads the settlement as stored, or starts it, in a new object: nothing of an edit is
    // kept. Ends any edit.
    void Cargar();
    bool Editando() const { return editando_; }
    // Begins the edit; a period before the taxpayer's arrangement or bankruptcy leaves every
    // premises unpaid.
    void Comenzar();
    // Whether the edit changed anything since it began: leaving then asks first.
    bool Modificada() const { return modificada_; }

    // Whether marks may change now: while editing and, for the general levy, only while the
    // withholdings leave part of the levy to pay (otherwise every premises pays).
    bool PuedeMarcar() const;
    // Marks the premises at `posicion` as paying or not (a premises without levy never
    // pays); false when marks cannot change now.
    bool Marcar(int posicion, bool paga);

    // The credit carried from a previous period, its period and sequence (general levy).
    void CambiarCredito(const Money& importe);
    void CambiarPeriodoCredito(long año, long mes);
    void CambiarSecuenciaCredito(long secuencia);
    // A payment date worked out again with its interest; a due date takes the payment date
    // with it when the payment would fall before it.
    void CambiarPresentacion(const QDate& fecha);
    void CambiarVencimiento(const QDate& fecha);

    // The checks before storing, stopping at the first; the dates as the fields hold them
    // (invalid when not a date). The field is the control's name.
    Validacion Validar(const QDate& vencimiento, const QDate& presentacion) const;
    // Stores the settlement and its marks, all or nothing; the edit ends when stored.
    bool Guardar();
    // True, after saying why, when the declaration has later payments of the levy.
    bool Bloqueada() const;

    // "Ningún día.", "Un día" or "N días".
    static QString TextoDias(int dias);
    // A rate with six decimals, grouped.
    static QString TextoTasa(double tasa);

    static constexpr const char* kCampoVencimiento = "txtFVto";
    static constexpr const char* kCampoPresentacion = "txtFPresent";

  private:
    ClsSistema& sistema_;
    const Gravamen& gravamen_;
    const long codLiq_;
    std::unique_ptr<clsLiquidacion> liq_;
    bool editando_ = false;
    bool modificada_ = false;
};
