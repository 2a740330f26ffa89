#pragma once

#include "declarations/Gravamen.h"
#include "submission/DisenoRegistros.h"
#include "submission/GeneradorRegistros.h"

#include <QHash>
#include <memory>
#include <optional>

class BloqueRegistros;
class ClsSistema;
class clsLiquidacion;

// The submission file of a settlement of the context's declaration, for either levy: the
// whole declaration with its settlement (form types 0 and 1) or the payment of its premises
// (form type 2).
class GeneradorLiquidacion : public GeneradorRegistros {
  public:
    GeneradorLiquidacion(ClsSistema& sistema, const Gravamen& gravamen, long CodLiq);
    ~GeneradorLiquidacion() override;

    bool GenerarDiskette(SalidaRegistros& salida) override;
    // Of the settlement, loaded on first need; empty values when it cannot be loaded.
    int TipoForm() const override;
    QString NombreFormulario() const override;
    QString NroMagico() const override;

  private:
    // The settlement with its determination records; null when it failed to load.
    clsLiquidacion* liquidacion() const;

    void escribirDeclaracion(BloqueRegistros& bloque, const clsLiquidacion& liq,
                             const clsLiquidacion& distribuida);
    void escribirPagosLocales(BloqueRegistros& bloque, const clsLiquidacion& distribuida,
                              DisenosRegistro::Id idPrimero);
    void escribirTabla(BloqueRegistros& bloque, DisenosRegistro::Id id, const QString& tabla,
                       bool cuentaDeLocal);
    // The first row of the table, when it has one.
    void escribirPrimera(BloqueRegistros& bloque, DisenosRegistro::Id id, const QString& tabla);
    void escribirDeterminacionVoRT(BloqueRegistros& bloque, const clsLiquidacion& liq);
    void escribirDeterminacionSELA(BloqueRegistros& bloque, const clsLiquidacion& liq);

    QString codImpuesto() const { return gravamen_.esVoRT() ? "6050" : "6053"; }
    QString codInteres() const { return gravamen_.esVoRT() ? "6059" : "6054"; }

    ClsSistema& sistema_;
    const Gravamen& gravamen_;
    long codLiq_;
    mutable std::unique_ptr<clsLiquidacion> liquidacion_;
    mutable std::optional<bool> cargada_;
    QHash<long, QString> cuentas_;  // premises' account by CodLocal
};
