#pragma once

#include "base/valores/Money.h"

#include <QDialog>
#include <array>

class QLabel;
class ZERTBot;
class ucnXCurrency;

// "Ajuste Base imponible por Cambio de Coeficiente": the twelve monthly base adjustments of
// one activity, with their total, always in editing.
class FrmDJDeclaracionAjuste : public QDialog {
    Q_OBJECT
  public:
    explicit FrmDJDeclaracionAjuste(QWidget* padre = nullptr);

    // Shows the adjustments with two decimals.
    void setDifBase(const std::array<Money, 12>& DifBase);
    // The adjustments typed, each rounded to two decimals; empty as 0.
    std::array<Money, 12> DifBase() const;
    // Whether the user accepted.
    bool ModificoValores() const { return modifico_; }

    std::array<ucnXCurrency*, 12> TxtDifBase;
    QLabel* lblAjuste;
    ZERTBot* Bot;

  private:
    // The sum of the adjustments typed.
    Money total() const;
    void recalcular();

    bool modifico_ = false;
};
