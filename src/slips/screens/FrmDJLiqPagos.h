#pragma once

#include "slips/VolantesPago.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QTabWidget;
class TextPF;
class GrillaLiquidacion;
class ZERTBot;
class ZERTCbo;
class ZERTList;
class ucnFecha;
class ucnXCurrency;

// "Volantes de Pago" of one levy: the first settlement and the later payments of the
// context's declaration, the premises each payment covers, its payment date with the
// interest, and from there the bank slips, the working paper and the submission file.
class FrmDJLiqPagos : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kContextoAyudaVoRT = 31;
    static constexpr int kContextoAyudaSeLA = 35;

    FrmDJLiqPagos(ClsSistema& sistema, const Gravamen& gravamen, QWidget* padre = nullptr);
    ~FrmDJLiqPagos() override;

    VolantesPago& pagos() { return pagos_; }
    bool editando() const { return editando_; }
    void reject() override;

    ZERTList* LstPagos;
    ZERTBot* Bot;
    QTabWidget* Tabs;
    GrillaLiquidacion* GrdDatos;
    ucnFecha* TxtFechaVto;
    ucnFecha* TxtFechaPago;
    QLabel* LblTiempo;
    QLabel* LblTasa;
    QLabel* LblFavorRentas;
    QLabel* LblInteres;
    QLabel* LblAdeudado;
    // The general levy's "Débitos"; the tourism levy's "Total" shows only the levy.
    QLabel* LblDerecho;
    QLabel* LblRetenciones;
    QLabel* LblFavorContribuyente;
    QLabel* LblFavorMunicipalidad;
    QGroupBox* FrRetAnterior;
    TextPF* TxtRetPeriodo;
    ZERTCbo* CboRetSecuencia;
    ucnXCurrency* TxtRetNro;
    ucnXCurrency* TxtRetImporte;

  private:
    void marcar(int posicion, bool paga);
    void llenarLista();
    void cargarSeleccionado();
    void cargar(long codLiq);
    void entrarModo(bool editar);
    void mostrar();
    void mostrarGrilla();
    void mostrarFechas();
    void mostrarRetencionAnterior();
    void leerRetencionAnterior();
    void cambioFechaPago();
    std::optional<long> seleccionado() const;

    void nuevo();
    void editar();
    void aceptar();
    void cancelar();
    void eliminar();
    void eliminarTodos();
    void imprimirPapel();
    void imprimirVolantes();
    void generar();

    ClsSistema& sistema_;
    VolantesPago pagos_;
    bool editando_ = false;
    bool nuevo_ = false;
    bool mostrando_ = false;  // the fields are being filled from the settlement
};
