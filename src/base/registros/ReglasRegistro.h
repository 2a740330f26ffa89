#pragma once

#include "base/registros/DescripcionTabla.h"

#include <QString>
#include <optional>

class ClsSistema;
class CopiaEdicion;

// The first problem a validation found: the message for the error box and the name of the
// field that gets the focus (none: the focus stays where it is). An empty message means valid.
struct Validacion {
    QString mensaje;
    QString campo;
    bool valida() const { return mensaje.isEmpty(); }
};

// What one record-list screen declares beyond the shared behaviour, without any window:
// its table, the defaults of a new row, the validation in the screen's order, the
// confirmation texts and the rule for leaving.
class ReglasRegistro {
  public:
    explicit ReglasRegistro(ClsSistema& sistema) : sistema_(sistema) {}
    virtual ~ReglasRegistro() = default;

    virtual DescripcionTabla descripcion() const = 0;
    // The values of a new row and of the detail when the list is empty.
    virtual Fila porDefecto() const { return {}; }
    // The field that gets the focus on Nuevo or Editar; empty: the first one.
    virtual QString campoInicial(bool /*nuevo*/) const { return QString(); }
    // Values that follow from what was typed, set before validating and storing.
    virtual void completar(Fila& /*fila*/) const {}
    // codigo: the row being changed; none for a new row.
    virtual Validacion validar(const Fila& fila, std::optional<long> codigo) const = 0;
    // A valid row as it is stored: what its kind does not use is taken out.
    virtual void depurar(Fila& fila) const { Q_UNUSED(fila); }
    virtual QString confirmacionEliminar() const = 0;
    virtual QString confirmacionEliminarTodos() const = 0;
    // The message that keeps the screen open on Salir; empty lets it close.
    virtual QString impideSalir() const { return QString(); }
    // The information shown on leaving when rows were saved in this visit; empty: none.
    virtual QString avisoAlSalir() const { return QString(); }
    // What leaving the screen brings up to date, once nothing keeps it open.
    virtual void alSalir() {}
    // A row was stored (nueva: it was added) with these values.
    virtual void filaGuardada(const Fila&, bool) {}
    // Whether the context's declaration refuses this screen's changes, after telling the user
    // why. Screens that change what a declaration's settlement rests on ask the declaration
    // lock; the others never refuse.
    virtual bool bloqueada() const { return false; }
    // The editing copy the screen's rows live in, when the screen edits them for another
    // screen's row; none: the context.
    virtual const CopiaEdicion* copia() const { return nullptr; }
    // Values of some columns that narrow the screen's rows and that a new row receives (the
    // premises whose activities are listed); read again when the screen reloads.
    virtual Fila fijos() const { return {}; }

  protected:
    ClsSistema& sistema_;
};
