#pragma once

#include "settlement/EdicionLiquidacion.h"

#include <QDialog>
#include <functional>

class ClsSistema;
class GrillaLiquidacion;
class QGroupBox;
class QGridLayout;
class QLabel;
class QTabWidget;
class ZERTBot;
class ucnFecha;

// The frame of the settlement screens of both levies, over an EdicionLiquidacion that does
// everything without widgets: the premises grid with its marks on the first tab, the
// presentation date, interest and total owed on the second, the button bar (Editar, Papeles
// de Trabajo, Imprimir declaración, Generar, Salir) with the levy's lock, viewing and
// editing, the checks with the focus on the failing field, storing and loading again. Every
// action runs so that a database error ends only that action. Each levy's screen fills the
// frame "fraDet" and says what its controls do.
class FrmLiquidacion : public QDialog {
    Q_OBJECT
  public:
    ~FrmLiquidacion() override;

    bool editando() const;
    // Leaving by Escape or by the window system goes the way Salir does.
    void reject() override;

    ZERTBot* Bot;
    QTabWidget* ssDatos;
    GrillaLiquidacion* GrdDatos;
    QGroupBox* fraDet;
    QGroupBox* fraTotalDJ;
    ucnFecha* txtFVto;
    ucnFecha* txtFPresent;
    QLabel* lblDifDias;
    QLabel* LblTasa;
    QLabel* lblFavorRentasDJ;
    QLabel* lblIntereses;
    QLabel* lblTotalAdeudado;

  protected:
    struct Textos {
        QString titulo;
        QString pestañaSaldo;      // the first tab's caption
        QString impuesto;          // the levy column's heading
        int anchoDescripcion = 0;  // twips
        QString detalle;           // fraDet's caption
        QString adeudado;          // the total owed's caption
    };
    FrmLiquidacion(ClsSistema& sistema, const Gravamen& gravamen, const Textos& textos,
                   int contextoAyuda, QWidget* padre);

    EdicionLiquidacion& edicion() { return edicion_; }
    const clsLiquidacion& liq() const { return edicion_.liq(); }
    // Loads the settlement, shows it and starts viewing; the screen's constructor ends here.
    void iniciar();
    // Shows the settlement's values again after a change; the control being typed in keeps
    // its text.
    void refrescar();
    void proteger(const std::function<void()>& accion);
    // True while the fields are being filled: the controls' handlers stay quiet.
    bool llenando_ = false;
    // Whether an input typed now is the user's, to pass on.
    bool aceptaEntradas() const { return editando() && !llenando_; }

    // A caption and its value on the next row of a frame's grid layout.
    static void agregarFila(QGridLayout* capa, QLabel* titulo, QWidget* valor);
    // The amounts' labels, in twips.
    static constexpr int kAnchoImporte = 1800;

    // The frame fraDet's values, and its controls for viewing or editing.
    virtual void mostrarDetalle() = 0;
    virtual void modoDetalle(bool editar) = 0;

    ClsSistema& sistema_;

  private:
    void modo(bool editar);
    void mostrarFechas();
    void alCambiarFecha(ucnFecha* campo);
    void marcar(int posicion, bool paga);
    void editar();
    void cancelar();
    void aceptar();
    void papelesDeTrabajo();
    void imprimirDeclaracion();
    void generar();

    EdicionLiquidacion edicion_;
    bool saliendo_ = false;
};
