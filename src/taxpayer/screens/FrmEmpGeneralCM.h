#pragma once

#include "taxpayer/ReglasConvenio.h"

#include <QDialog>
#include <QHash>
#include <QVector>

class QCheckBox;
class QLabel;
class ZERTBot;
class ucnFecha;
class ucnXCurrency;

// "Datos del Convenio": the multilateral-agreement data of the taxpayer, edited in the
// editing copy that the general-data screen keeps; that screen decides what becomes of it.
class FrmEmpGeneralCM : public QDialog {
    Q_OBJECT
  public:
    explicit FrmEmpGeneralCM(ClsSistema& sistema, QWidget* padre = nullptr);

    // The control of a column, for the focus and for tests.
    QWidget* control(const QString& columna) const { return controles_.value(columna); }

    QCheckBox* ChkRegimenGral;
    QLabel* LblCoefOlvenia;
    ucnXCurrency* TxtCoefOlvenia;
    QCheckBox* ChkRegimenEsp;
    QVector<QCheckBox*> ChkArt;  // articles 6 to 13
    QCheckBox* chkOtrosLocalesOlvenia;
    QLabel* LblCoefVelmora;
    ucnXCurrency* TxtCoefVelmora;
    QCheckBox* chkOtrosLocalesPais;
    ucnFecha* TxtFechaAltaCM;
    ucnFecha* TxtFechaBajaCM;
    ZERTBot* Bot = nullptr;

  private:
    void construir();
    void vincular(const QString& columna, QWidget* control);
    // Each mark enables what depends on it; clearing a mark clears its dependants.
    void dependencias();
    void aceptar();

    ClsSistema& sistema_;
    ReglasConvenio reglas_;
    QVector<QPair<QString, QWidget*>> vinculos_;
    QHash<QString, QWidget*> controles_;
};
