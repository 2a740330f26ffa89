#pragma once

#include "determination/EdicionDeterminacion.h"
#include "determination/screens/FrmDeterminacion.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class ucnXCurrency;

// "Determinación del derecho": the general levy of the declaration, premises by premises,
// over EdicionDeterminacion. Each activity's bases, rate, units and minimum type and the
// premises' surcharges are typed in the detail and recomputed at once; the other payments
// are edited in the editor's copy.
class FrmDJDeclaracionAct : public FrmDeterminacion {
    Q_OBJECT
  public:
    explicit FrmDJDeclaracionAct(ClsSistema& sistema, QWidget* padre = nullptr);
    ~FrmDJDeclaracionAct() override;

    // The engine with the premises shown, for the screen's tests.
    const Actividades& motor() const { return edicion_.motor(); }

    QCheckBox* chkCentraliza;
    QCheckBox* chkPagaMinimo;
    QLabel* LblDesc;
    QLabel* lblBIE;
    ucnXCurrency* TxtIngresoExento;
    QLabel* lblBI;
    ucnXCurrency* TxtIngreso;
    QPushButton* CmdAjuste;
    QLabel* LblAjuste;
    QLabel* LblBaseAjustada;
    QLabel* lblLetraAlicuota;
    ZERTCbo* CboAlicuota;
    QLabel* PicAlicuota;
    QLabel* lblTratamiento;
    QLabel* lblCalculado;
    ucnXCurrency* TxtCantUnidades;
    ZERTCbo* CboMinTipo;
    QLabel* lblLetraTipoUni;
    ZERTCbo* CboMinPorUnidad;
    QLabel* lblLetraMinPorUni;
    QLabel* lblMinPorUni;
    QLabel* LblMinimo;
    QLabel* lblDeterminado;
    QLabel* lblTDeterminado;
    QLabel* lblTMinGenral;
    QLabel* lblTCalculado;
    ZERTCbo* CboPublicidad;
    QLabel* PicPublicidad;
    QLabel* lblTPublicidad;
    ZERTCbo* CboMesasYSillas;
    QLabel* PicMesas;
    QLabel* lblTMesasYSillas;
    QLabel* LblSubtotal1;
    QPushButton* CmdOtrosPagos;
    QLabel* lblTOtrosPagos;
    ucnXCurrency* TxtComputado;
    QLabel* LblResto;
    QLabel* LblTDerecho;

  protected:
    void antesDeCargar(const LocalDeclaracion& local) override;
    void alCargar(const LocalDeclaracion& local, bool hay) override;
    GrillaDatos::Colores coloresFila(int fila) const override;
    void mostrarActual() override;
    void mostrarTotales() override;
    void limpiarDetalle() override;
    void modo(bool editar) override;
    void enfocarAlEditar() override;

  private:
    void construirDatos();
    void construirTotales();
    void llenarCombos();
    void conectarEntradas();
    void mostrarImagenes(bool mostrar);
    // Places the base fields by the activity's treatment.
    void disponer(long Tratamiento);
    void ajustar();
    void otrosPagos();

    EdicionDeterminacion& edicion_;
    QGridLayout* datos_ = nullptr;
    // The first row: the description, after the exempt base under double treatment.
    QHBoxLayout* cabeceraDatos_ = nullptr;
    QHBoxLayout* exentoCabecera_ = nullptr;
    QVector<QLabel*> valores_;
    bool datosHabilitados_ = false;
};
