#pragma once

#include "base/registros/CopiaEdicion.h"
#include "base/registros/screens/ParteDetalle.h"

#include <functional>
#include <memory>

class ClsSistema;
class QLabel;

// The rows of another table that belong to the row being edited (the enabled trades of a
// premises), edited in their editing copy: made when editing starts (empty for a new row),
// settled under the row's code in the transaction that stores it, dropped on Cancelar. The
// validation sees how many rows the copy holds; a label may show the count (the stored rows
// while browsing, the copy's while editing).
class ParteCopia : public ParteDetalle {
  public:
    struct Descripcion {
        QString tabla;
        // The field under which the validation sees the copy's row count.
        QString campo;
        // Where the copy's rows wait while their owner is edited.
        std::function<Fila()> marcador;
        // The owner's columns for a row's code.
        std::function<Fila(long codigo)> dueño;
        // Whether the row keeps the copy's rows when it is stored; unset: always.
        std::function<bool()> conserva;
    };

    ParteCopia(ClsSistema& sistema, Descripcion descripcion, QLabel* cuenta = nullptr);

    // The copy, for the dialog that edits its rows; none unless editing.
    const CopiaEdicion* copia() const { return copia_.get(); }
    // Shows the copy's row count again (after its dialog closed).
    void recontar();

    void mostrar(std::optional<long> codigo) override;
    void editar(bool nuevo) override;
    void completar(Fila& fila) const override;
    QStringList camposValidacion() const override { return {d_.campo}; }
    void guardar(long codigo, bool nuevo) override;
    void cancelar() override;

  private:
    void mostrarCuenta(long cantidad);

    ClsSistema& sistema_;
    Descripcion d_;
    QLabel* cuenta_;
    std::optional<long> mostrado_;
    std::unique_ptr<CopiaEdicion> copia_;
};
