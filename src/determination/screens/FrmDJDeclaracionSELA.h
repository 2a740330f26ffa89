#pragma once

#include "determination/EdicionDeterminacionSELA.h"
#include "determination/screens/FrmDeterminacion.h"

class ucnXCurrency;

// "Determinación de la Contribución SeLA": the tourism levy of the declaration's premises
// registered for it, over EdicionDeterminacionSELA. The scope of each activity and the
// premises' payments on account are typed; the base is the income declared for the general
// levy.
class FrmDJDeclaracionSELA : public FrmDeterminacion {
    Q_OBJECT
  public:
    explicit FrmDJDeclaracionSELA(ClsSistema& sistema, QWidget* padre = nullptr);
    ~FrmDJDeclaracionSELA() override;

    QLabel* LblDesc;
    ZERTCbo* CboAlcance;
    QLabel* lblIngreso;
    QLabel* lblAlicuota;
    QLabel* lblCalculado;
    QLabel* LblMinimo;
    QLabel* lblDeterminado;
    QLabel* LblSubTotal;
    ucnXCurrency* TxtPagosACuenta;
    QLabel* LblTDerecho;

  protected:
    void alCargar(const LocalDeclaracion& local, bool hay) override;
    void limpiarDetalle() override;
    void mostrarActual() override;
    void mostrarTotales() override;
    void modo(bool editar) override;
    void enfocarAlEditar() override;

  private:
    const ActividadesSELA& motor() const { return edicion_.motor(); }

    EdicionDeterminacionSELA& edicion_;
    QVector<QLabel*> valores_;
};
