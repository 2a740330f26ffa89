#pragma once

#include "controls/screens/ParteDetalle.h"

#include <QString>

class ucnDom;

// The address of the row a record-list screen edits: the address control follows the
// selected row, a new row's address waits under the reference -2, an edit is protected by
// the address backup (armed on entering editing, restored on Cancelar when the address was
// touched, dropped on Aceptar), and the validation sees the address under a field name.
class EnlaceDomicilio : public ParteDetalle {
  public:
    EnlaceDomicilio(ucnDom& control, QString campo);

    void mostrar(std::optional<long> codigo) override;
    void editar(bool nuevo) override;
    void completar(Fila& fila) const override;
    void guardar(long codigo, bool nuevo) override;
    void cancelar() override;

  private:
    ucnDom& control_;
    QString campo_;
    bool tocado_ = false;
};
