#pragma once

#include "base/registros/screens/FrmRegistros.h"

class CopiaEdicion;
class QFormLayout;
class QLabel;
class QLineEdit;
class ReglasOtrosPagos;
class TextPF;
class ZERTCbo;
class ucnFecha;
class ucnXCurrency;

// "Otros Pagos": the other payments of the premises whose determination is being edited,
// kept in that edit's copy. Each kind of payment shows only the fields it asks for.
class FrmDedOtrosPagos : public FrmRegistros {
    Q_OBJECT
  public:
    FrmDedOtrosPagos(ClsSistema& sistema, const CopiaEdicion& copia, QWidget* padre = nullptr);

    ZERTCbo* CboTipoPago;
    ucnFecha* TxtFechaPago;
    TextPF* TxtPeriodo;
    QLineEdit* TxtNroComprobante;
    ucnXCurrency* TxtAno;
    ucnXCurrency* TxtImpuesto;
    QLabel* LblImporte;
    QLabel* LblTotal;

  protected:
    void detalleMostrado() override;

  private:
    // Shows the fields of the selected kind.
    void aplicarVisibilidad();

    const ReglasOtrosPagos& reglas_;
    QFormLayout* campos_;
};
