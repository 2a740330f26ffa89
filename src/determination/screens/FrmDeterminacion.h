#pragma once

#include "controls/screens/GrillaDatos.h"
#include "determination/EdicionPorLocal.h"

#include <QDialog>
#include <QVariant>
#include <functional>
#include <memory>

class ClsSistema;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class ZERTBot;
class ZERTCbo;

// The frame of the screens that work one premises of the declaration at a time, over an
// EdicionPorLocal that does everything without widgets: the premises combo over the grid of
// the premises' rows, the detail and totals frames, the button bar (Editar, Papeles de
// Trabajo, Cancelar, Aceptar, Salir) with the levy's lock, viewing and editing, an input
// changed by name and shown again, the checks with the focus on the failing field, storing,
// discarding, the working paper and the rule for leaving; every action runs so that a
// database error ends only that action. Each screen builds its frames, shows the editor's
// records in them and passes its inputs on by name.
class FrmDeterminacion : public QDialog {
    Q_OBJECT
  public:
    ~FrmDeterminacion() override;

    bool editando() const;
    bool hayCambios() const { return editando() && cambios_; }
    // Leaving by Escape or by the window system goes through Salir's rule.
    void reject() override;

    ZERTCbo* CboLocal;
    ZERTBot* Bot;
    GrillaDatos* GrdDatos;
    QGroupBox* fraDatos;
    QGroupBox* fraTotales;

  protected:
    // `filas`: what the rows are called in the message for a premises without any.
    FrmDeterminacion(ClsSistema& sistema, std::unique_ptr<EdicionPorLocal> edicion,
                     const QString& titulo, int contextoAyuda, const QString& filas,
                     QWidget* padre);

    EdicionPorLocal& edicion() { return *edicion_; }
    // Fills CboLocal with the editor's premises, loads the first and shows it.
    void iniciar();
    // The premises picked in CboLocal; none when the declaration has none.
    const LocalDeclaracion* localActual() const;
    QString textoLocal() const;
    // Puts a control on the premises' row, after the combo.
    void agregarACabecera(QWidget* control);
    // The bar's state and the premises combo; the frames are the screen's.
    void entrarModo(bool editar);
    // Whether a row of the grid is current, and which (0-based).
    bool hayActual() const;
    int actual() const;
    void proteger(const std::function<void()>& accion);
    // Editing, not filling the detail, on a row of the premises.
    bool aceptaEntradas() const;
    // Passes an input typed into the detail on to the editor, for the current row or, for
    // `delLocal`, the premises; then shows what changed.
    void cambiar(const QString& entrada, const QVariant& valor, bool delLocal = false);
    // An amount field's value as an input: none for an empty field.
    static QVariant valor(const std::optional<Money>& importe);
    // True while the detail is being filled: the inputs' handlers stay quiet.
    bool llenando_ = false;

    // A label that shows an amount; `resaltada`: bold, in inverted colours.
    static QLabel* etiquetaImporte(bool resaltada = false);
    // A rate or percentage as a plain number ("3,5").
    static QString numero(double valor);
    // Loads the premises picked and makes its first activity current; without activities
    // Editar is off and the detail empty.
    void cargarLocal();
    // The editor's rows into the grid.
    void escribirFilas();

    virtual void limpiarDetalle() = 0;
    virtual void mostrarActual() = 0;
    virtual void mostrarTotales() = 0;
    // Viewing or editing: the frames' controls, then entrarModo.
    virtual void modo(bool editar) = 0;
    // The control that gets the focus when Editar starts the edit.
    virtual void enfocarAlEditar() = 0;
    // What the screen shows of the premises before and after the editor loads it.
    virtual void antesDeCargar(const LocalDeclaracion&) {}
    virtual void alCargar(const LocalDeclaracion&, bool /*hay*/) {}
    virtual GrillaDatos::Colores coloresFila(int) const { return {}; }

    ClsSistema& sistema_;

  private:
    void alElegirLocal();
    void editar();
    void cancelar();
    void aceptar();
    // True when the screen may close.
    bool salir();
    void papelesDeTrabajo();

    std::unique_ptr<EdicionPorLocal> edicion_;
    QString filas_;
    QVector<LocalDeclaracion> locales_;
    QHBoxLayout* cabecera_;
    bool cargando_ = true;
    bool saliendo_ = false;
    // A value typed since Editar: leaving then asks first.
    bool cambios_ = false;
};
