#pragma once

#include "settlement/screens/FrmLiquidacion.h"

class QCheckBox;
class SelectorSecuencia;
class TextPF;
class ucnXCurrency;

// "Liquidación del Derecho": settlement 1 of the general levy. Beyond the frame it shows the
// levy, the withholdings and the balances, and takes the credit carried from a previous
// period with that period and its sequence.
class frmDJLiquidacion : public FrmLiquidacion {
    Q_OBJECT
  public:
    static constexpr int kContextoAyuda = 30;

    explicit frmDJLiquidacion(ClsSistema& sistema, QWidget* padre = nullptr);
    ~frmDJLiquidacion() override;

    QLabel* lblDerecho;
    QLabel* Lblretenciones;
    QCheckBox* chkRetPerAnt;
    TextPF* TxtPeriodo;
    SelectorSecuencia* Secuencia;
    ucnXCurrency* txtRetPeriodoAnt;
    QLabel* lblFavorContribuyente;
    QLabel* lblFavorRentas;

  protected:
    void mostrarDetalle() override;
    void modoDetalle(bool editar) override;

  private:
    void alMarcarCredito();
    void alCambiarPeriodo();
    void alCambiarSecuencia();
    void alCambiarCredito();
    // The credit's period and sequence shown only while a credit is carried.
    void mostrarControlesCredito();
};
