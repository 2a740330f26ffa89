#pragma once

#include "controls/screens/GrillaDatos.h"

class clsLiquidacion;

// The premises of a settlement under two heading rows: account, description and levy, then
// "Paga" and "No Paga", each over a mark column and an amount column, and a total row. A
// mouse release on, or the space bar in, a mark column of a premises row asks for that mark.
class GrillaLiquidacion : public GrillaDatos {
    Q_OBJECT
  public:
    static constexpr int kColPaga = 4;
    static constexpr int kColNoPaga = 6;

    // `impuesto`: the levy column's heading; `anchoDescripcion` in twips.
    GrillaLiquidacion(const QString& impuesto, int anchoDescripcion, QWidget* padre = nullptr);

    // Writes the settlement's premises and the total row; the current cell stays where it
    // was when the premises are the same.
    void Mostrar(const clsLiquidacion& liq);
    // The premises rows, without the total row.
    int Locales() const { return locales_; }

  signals:
    // The premises at `posicion` marked as paying or not paying.
    void Marcar(int posicion, bool paga);

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    static constexpr int kFilasVisibles = 6;

    void pedirMarca(int fila, int columna);
    void ajustarTamaño();

    int locales_ = 0;
};
