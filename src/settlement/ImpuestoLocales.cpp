/*
 * Computes each premises' levy for a settlement pass through one of two engines, chosen once by
 * the levy: the general Actividades engine or the tourism ActividadesSELA engine. Determinar loads
 * one premises into the engine and calculates it. AgregarRegistros then copies that same premises'
 * results into the submission records, so it must follow the Determinar of the premises it
 * records.
 */
#include "settlement/ImpuestoLocales.h"

#include "declarations/Gravamen.h"
#include "determination/LocalesDeclaracion.h"
#include "settlement/RegistrosInterfaz.h"

// Only one engine is built and the other pointer stays null, so every method branches on which
// engine exists.
ImpuestoLocales::ImpuestoLocales(ClsSistema& sistema, const Gravamen& gravamen) {
    if (gravamen.esVoRT()) {
        general_ = std::make_unique<Actividades>(sistema);
        general_->CargarTablasMinimos();
        general_->PrepararPasada();
    } else {
        turismo_ = std::make_unique<ActividadesSELA>(sistema);
        turismo_->CargarTablaAlcances();
    }
}

// Closes the pass opened by PrepararPasada in the constructor; the tourism engine opens none.
ImpuestoLocales::~ImpuestoLocales() {
    if (general_) {
        general_->TerminarPasada();
    }
}

Money ImpuestoLocales::Determinar(const LocalDeclaracion& local) {
    if (general_) {
        general_->CargarActividadesLocal(local.CodLocal, local.CantEmpleados, local.MarcaCentra);
        general_->CalcularActividades();
        return general_->Local().DerechoTotal;
    }
    turismo_->CargarActividadesLocalSELA(local.CodLocal, local.Radio, local.MarcaCentra);
    turismo_->CalcularActividadesSELA();
    return turismo_->LocalSELA().SaldoLocal;
}

void ImpuestoLocales::AgregarRegistros(RegistrosInterfaz& registros, const QString& NroCuenta,
                                       bool Paga) const {
    if (general_) {
        for (const DeterminacionActividad& a : general_->ActividadesLocal()) {
            registros.cDeclaAct.append({NroCuenta, a});
        }
        registros.cDeclaActTot.append(
            {NroCuenta, general_->Local(), general_->LocalCentraliza, Paga});
        for (const DeterminacionActividad& a : general_->ActividadesLocal()) {
            registros.cDeclaActAju.append({NroCuenta, a.CodActividad, a.DifBase});
        }
        return;
    }
    for (const DeterminacionActividadSELA& a : turismo_->ActividadesLocalSELA()) {
        registros.cDeclaActSeLa.append({NroCuenta, a});
    }
    registros.cDeclaActSeLaTot.append({NroCuenta, turismo_->LocalSELA().SaldoLocal, Paga});
}
