#pragma once

#include "base/registros/ReglasRegistro.h"
#include "base/valores/Money.h"

#include <QPair>
#include <QVector>

// The fields a kind of other payment asks for besides its amount, and the amount's label.
struct CamposTipoPago {
    bool fecha = false;
    bool comprobanteYAño = false;
    bool periodo = false;
    QString etiquetaImporte;
};

// The other payments of the premises whose determination is being edited: they live in the
// determination's editing copy until it is accepted.
class ReglasOtrosPagos : public ReglasRegistro {
  public:
    enum TipoPago : long { PagoACuenta = 1, PorResolucion = 2, DeLaOriginal = 3, SaldoAFavor = 4 };

    ReglasOtrosPagos(ClsSistema& sistema, const CopiaEdicion& copia);

    static CamposTipoPago Campos(long TipoPago);
    // The kinds offered in the declared period (code, description), by code; the payment of
    // the original declaration only in a rectification.
    const QVector<QPair<QString, QString>>& TiposOfrecidos() const { return tipos_; }
    // The sum of the payments in the copy.
    Money Total() const;

    DescripcionTabla descripcion() const override;
    Validacion validar(const Fila& fila, std::optional<long> codigo) const override;
    void depurar(Fila& fila) const override;
    QString confirmacionEliminar() const override;
    QString confirmacionEliminarTodos() const override;
    const CopiaEdicion* copia() const override { return &copia_; }

  private:
    Validacion validarResolucion(const Fila& fila) const;
    Validacion validarPeriodo(const Fila& fila) const;
    Validacion validarOriginal(const Fila& fila) const;
    // The declared period as year and month texts; an annual declaration counts as December.
    QString periodoDeclarado() const;

    const CopiaEdicion& copia_;
    QVector<QPair<QString, QString>> tipos_;
};
