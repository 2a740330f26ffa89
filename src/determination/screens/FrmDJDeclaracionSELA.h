#pragma once

#include "determination/ActividadesSELA.h"
#include "determination/screens/FrmDeterminacion.h"

class ucnXCurrency;

// "Determinación de la Contribución SeLA": the tourism levy of the declaration's premises
// registered for it. The scope of each activity and the premises' payments on account are
// typed; the base is the income declared for the general levy.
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
    bool cargarActividades(const LocalDeclaracion& local) override;
    void limpiarDetalle() override;
    void mostrarActual() override;
    void modo(bool editar) override;
    void editar() override;
    void cancelar() override;
    void aceptar() override;
    bool salir() override;
    void papelesDeTrabajo() override;
    bool bloqueada() override;

  private:
    void escribirFilas();
    void mostrarTotales();

    ActividadesSELA motor_;
    QVector<QLabel*> valores_;
    // True while the detail is being filled: the inputs' handlers stay quiet.
    bool llenando_ = false;
};
