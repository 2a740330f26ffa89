#pragma once

#include "settlement/screens/FrmLiquidacion.h"

// "Liquidación del Derecho SeLA": settlement 1 of the tourism levy, which has no withholdings
// and no carried credit; any premises may be marked while editing.
class FrmDJLiquidacionSELA : public FrmLiquidacion {
    Q_OBJECT
  public:
    static constexpr int kContextoAyuda = 34;

    explicit FrmDJLiquidacionSELA(ClsSistema& sistema, QWidget* padre = nullptr);
    ~FrmDJLiquidacionSELA() override;

    QLabel* lblDerecho;

  protected:
    void mostrarDetalle() override;
    void modoDetalle(bool) override {}
};
