#pragma once

#include "determination/Actividades.h"
#include "determination/screens/FrmDeterminacion.h"

#include <QHash>
#include <functional>
#include <memory>

class CopiaEdicion;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class ucnXCurrency;

// "Determinación del derecho": the general levy of the declaration, premises by premises.
// Each activity's bases, rate, units and minimum type and the premises' surcharges are typed
// in the detail and recomputed at once; the other payments are edited in a copy that
// Aceptar settles together with the declared inputs and Cancelar drops.
class FrmDJDeclaracionAct : public FrmDeterminacion {
    Q_OBJECT
  public:
    explicit FrmDJDeclaracionAct(ClsSistema& sistema, QWidget* padre = nullptr);
    ~FrmDJDeclaracionAct() override;

    // The engine with the premises shown, for the screen's tests.
    const Actividades& motor() const { return motor_; }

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
    void construirDatos();
    void construirTotales();
    void llenarCombos();
    void conectarEntradas();
    void escribirFilas();
    void mostrarTotales();
    void mostrarImagenes(bool mostrar);
    // Places the base fields by the activity's treatment.
    void disponer(long Tratamiento);
    // Stores an input of the current activity, recomputes and shows the result.
    void cambiarActividad(const std::function<void(DeterminacionActividad&)>& cambio);
    // Stores an input of the premises, recomputes its totals and shows them.
    void cambiarLocal(const std::function<void(DeterminacionLocal&)>& cambio);
    bool aceptaEntradas() const;
    void ajustar();
    void otrosPagos();

    Actividades motor_;
    std::unique_ptr<CopiaEdicion> otrosPagos_;
    QHash<QString, double> alicuotas_;
    QGridLayout* datos_ = nullptr;
    // The first row: the description, after the exempt base under double treatment.
    QHBoxLayout* cabeceraDatos_ = nullptr;
    QHBoxLayout* exentoCabecera_ = nullptr;
    QVector<QLabel*> valores_;
    bool datosHabilitados_ = false;
    // True while the detail is being filled: the inputs' handlers stay quiet.
    bool llenando_ = false;
};
