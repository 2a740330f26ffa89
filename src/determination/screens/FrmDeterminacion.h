#pragma once

#include "determination/LocalesDeclaracion.h"

#include <QDialog>
#include <functional>

class ClsSistema;
class GrillaDatos;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class ZERTBot;
class ZERTCbo;

// What the determination screens of both levies share: the premises combo over the grid of
// the premises' activities, the detail and totals frames, the button bar (Editar, Papeles
// de Trabajo, Cancelar, Aceptar, Salir) with its lock, viewing and editing, and every action
// run so that a database error ends only that action. Each levy's screen fills the frames
// and says what loading, editing, accepting and leaving do.
class FrmDeterminacion : public QDialog {
    Q_OBJECT
  public:
    ~FrmDeterminacion() override;

    bool editando() const;
    // Leaving by Escape or by the window system goes through Salir's rule.
    void reject() override;

    ZERTCbo* CboLocal;
    ZERTBot* Bot;
    GrillaDatos* GrdDatos;
    QGroupBox* fraDatos;
    QGroupBox* fraTotales;

  protected:
    FrmDeterminacion(ClsSistema& sistema, const QString& titulo, int contextoAyuda, QWidget* padre);

    // Fills CboLocal with the premises shown by `texto`, loads the first and shows it.
    void iniciar(QVector<LocalDeclaracion> locales, QString (LocalDeclaracion::*texto)() const);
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

    // A label that shows an amount; `resaltada`: bold, in inverted colours.
    static QLabel* etiquetaImporte(bool resaltada = false);
    // A rate or percentage as a plain number ("3,5").
    static QString numero(double valor);
    // "###,###,##0" of an activity code.
    static QString codigoAgrupado(const QString& CodActividad);
    // "###,###,###,###,##0.0000" of a rate in the grid.
    static QString alicuotaGrilla(double valor);
    // "###,###,###,###,##0.00", empty for an amount left empty.
    static QString importe(const std::optional<class Money>& valor);

    // Loads the premises picked and makes its first activity current; without activities
    // Editar is off and the detail empty.
    void cargarLocal();
    // The working paper's rows are ready; printing them comes with the print subsystem.
    void avisarImpresionPendiente();
    // "El Local … no posee <actividades>. Debe ingresarlas en la pantalla de Actividades".
    void avisarSinActividades(const QString& actividades);

    // Loads the premises' activities into the engine and the grid; true when it has some.
    virtual bool cargarActividades(const LocalDeclaracion& local) = 0;
    virtual void limpiarDetalle() = 0;
    virtual void mostrarActual() = 0;
    // Viewing or editing: the frames' controls, then entrarModo.
    virtual void modo(bool editar) = 0;
    virtual void editar() = 0;
    virtual void cancelar() = 0;
    virtual void aceptar() = 0;
    // True when the screen may close.
    virtual bool salir() = 0;
    virtual void papelesDeTrabajo() = 0;
    // True, after saying why, when the declaration can no longer change.
    virtual bool bloqueada() = 0;

    ClsSistema& sistema_;

  private:
    void alElegirLocal();

    QVector<LocalDeclaracion> locales_;
    QHBoxLayout* cabecera_;
    bool cargando_ = true;
    bool saliendo_ = false;
};
