#pragma once

#include "base/valores/Money.h"
#include "determination/Actividades.h"
#include "determination/ActividadesSELA.h"

#include <memory>

class ClsSistema;
struct Gravamen;
struct LocalDeclaracion;
struct RegistrosInterfaz;

// The levy of each premises of a settlement pass, by the determination of the settlement's
// levy: the general levy's DerechoTotal, the tourism levy's SaldoLocal. The reference tables,
// and for the general levy every declared input, are read once for the pass.
class ImpuestoLocales {
  public:
    ImpuestoLocales(ClsSistema& sistema, const Gravamen& gravamen);
    ~ImpuestoLocales();

    // Determines the premises and gives its levy, not yet rounded.
    Money Determinar(const LocalDeclaracion& local);
    // Appends the submission records of the premises last determined.
    void AgregarRegistros(RegistrosInterfaz& registros, const QString& NroCuenta, bool Paga) const;

    // The engine of the settlement's levy, holding the premises last determined; the other
    // levy's is null.
    Actividades* General() { return general_.get(); }
    ActividadesSELA* Turismo() { return turismo_.get(); }

  private:
    std::unique_ptr<Actividades> general_;
    std::unique_ptr<ActividadesSELA> turismo_;
};
