#pragma once

#include "base/registros/Registros.h"
#include "base/registros/ReglasRegistro.h"
#include "controls/screens/ZERTBot.h"

#include <QDialog>
#include <QHash>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class ClsSistema;
class ParteDetalle;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QVBoxLayout;
class ZERTList;

// The record-list screen: the list of the context's rows on top, the detail frame of the
// selected row below, the button bar on the right, in three states (browsing with rows,
// browsing without rows, editing one row). Each screen builds its detail fields, binds them
// to the row's columns and hands over its rules; listing, adding, changing, deleting,
// validating, the declaration lock and the error handling are done here once.
class FrmRegistros : public QDialog {
    Q_OBJECT
  public:
    FrmRegistros(ClsSistema& sistema, std::unique_ptr<ReglasRegistro> reglas,
                 QWidget* padre = nullptr);
    ~FrmRegistros() override;

    ZERTList* lista() const { return lista_; }
    ZERTBot* barra() const { return barra_; }
    QGroupBox* marco() const { return marco_; }
    Registros& registros() { return registros_; }
    bool editando() const;
    // The control bound to a field name, for the focus and for tests.
    QWidget* control(const QString& nombre) const { return controles_.value(nombre); }
    // Escape and the window's close button go through Salir's rule; while editing with
    // changes they first ask whether to drop them.
    void reject() override;
    // The detail's fields differ from what they showed when editing began.
    bool hayCambios() const;

  signals:
    // Editing began (of a new row or of the selected one), or browsing did.
    void cambioModo(bool editando, bool nuevo);
    // The rows of the list changed: filled, one saved, deleted, or read again.
    void filasCambiadas();

  protected:
    struct Opciones {
        // A stored 0 shows as an empty field (amount fields).
        bool ceroVacio = false;
        // The column whose value a shown row puts in the control, when the control is read
        // under another name (a typed code shows the row's own code); empty: that name.
        QString muestra;
    };
    // Binds a control of the detail frame to a column of the row (or, when the table has
    // no such column, to a value the validation sees under that name). The first bound
    // control gets the focus on Nuevo and Editar.
    void vincular(const QString& nombre, QWidget* control, Opciones opciones);
    void vincular(const QString& nombre, QWidget* control) { vincular(nombre, control, {}); }
    void agregarParte(std::unique_ptr<ParteDetalle> parte);
    // The detail frame's fields, one a row.
    QFormLayout* campos();
    // A row of the detail frame: the caption, whose mnemonic leads to the control, before
    // the control (or the controls laid out, the first of them the caption's).
    QLabel* agregarCampo(const QString& etiqueta, QWidget* control);
    QLabel* agregarCampo(const QString& etiqueta, QLayout* controles, QWidget* primero);
    // A control that takes the focus for a field the validation names but that holds no value
    // of the row (a button that opens the rows of an editing copy).
    void nombrarControl(const QString& nombre, QWidget* control);
    // A control above the list (the selector of the rows' owner).
    void ponerEncimaDeLista(QWidget* control);
    // A further button of the bar and what it does; the bar's permission step and the
    // error handling of every action apply to it.
    void agregarBoton(ZERTBot::Boton boton, std::function<void()> accion);
    // A piece shown under the detail frame (a total of the list).
    void agregarBajoMarco(QWidget* pieza);
    // Fills the list, selects the first row and shows it; called once the screen is built.
    void iniciar();
    // Reads the rows again after they changed outside the list (an import) or the rules'
    // fixed values changed (another owner was chosen), selects the first one and goes back
    // to browsing.
    void recargar();

    ClsSistema& sistema() const { return sistema_; }
    const ReglasRegistro& reglas() const { return *reglas_; }
    ReglasRegistro& reglas() { return *reglas_; }
    // Runs after the detail shows a row or a new row's defaults, and on entering browsing.
    virtual void detalleMostrado() {}

  private:
    struct Vinculo {
        QString nombre;
        QWidget* control;
        Opciones opciones;
    };

    void llenarLista();
    void entrarModo(bool editar);
    void refrescarDetalle();
    void mostrarFila(const Fila& fila);
    Fila leerDetalle() const;
    std::optional<long> codigoSeleccionado() const;
    void enfocar(const QString& campo);
    QVariantList valoresDetalle() const;
    bool descartaCambios();

    void nuevo();
    void editar();
    void aceptar();
    void cancelar();
    void eliminarDato();
    void eliminarTodos();
    bool salir();
    void pedirPermiso();

    ClsSistema& sistema_;
    std::unique_ptr<ReglasRegistro> reglas_;
    Registros registros_;
    ZERTList* lista_;
    QGroupBox* marco_;
    QVBoxLayout* izquierda_;
    QFormLayout* campos_ = nullptr;
    ZERTBot* barra_;
    QVector<Vinculo> vinculos_;
    QHash<QString, QWidget*> controles_;
    std::vector<std::unique_ptr<ParteDetalle>> partes_;
    bool nuevo_ = false;
    bool saliendo_ = false;
    bool guardado_ = false;      // a row was saved in this visit
    bool accionPropia_ = false;  // one of the bar's actions is under way
    QVariantList alEditar_;      // the detail's values when editing began
};
