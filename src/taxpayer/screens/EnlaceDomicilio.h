#pragma once

#include "base/registros/screens/ParteDetalle.h"

#include <QString>
#include <QVector>

class ucnDom;

// The address of the row a record-list screen edits: the address control follows the
// selected row, a new row's address waits under the reference -2, an edit is protected by
// the address backup (armed on entering editing, restored on Cancelar when the address was
// touched, dropped on Aceptar), and the validation sees the address under a field name.
class EnlaceDomicilio : public ParteDetalle {
  public:
    EnlaceDomicilio(ucnDom& control, QString campo);
    // The row also keeps a summary of its address in a column: the values of the given
    // slots, trimmed and cut to a length.
    void guardarResumen(QString columna, QVector<int> casillas, int largo);

    void mostrar(std::optional<long> codigo) override;
    void editar(bool nuevo) override;
    void completar(Fila& fila) const override;
    QStringList camposValidacion() const override { return {campo_}; }
    void guardar(long codigo, bool nuevo) override;
    void cancelar() override;

  private:
    ucnDom& control_;
    QString campo_;
    QString columnaResumen_;
    QVector<int> casillasResumen_;
    int largoResumen_ = 0;
    bool tocado_ = false;
};
