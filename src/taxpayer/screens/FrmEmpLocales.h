#pragma once

#include "base/registros/screens/FrmRegistros.h"

class CajasNumero;
class CopiaEdicion;
class ParteCopia;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ZERTCbo;
class ucnDom;
class ucnFecha;
class ucnXCurrency;

// "Carga de Locales": the taxpayer's premises in the context, each with its account number,
// dates, staff, trade name, address, tourism-levy data and enabled trades.
class FrmEmpLocales : public FrmRegistros {
    Q_OBJECT
  public:
    static constexpr int kContextoAyuda = 23;

    explicit FrmEmpLocales(ClsSistema& sistema, QWidget* padre = nullptr);

    CajasNumero* TxtNroCuenta;
    QCheckBox* chkCentraliza;
    ucnXCurrency* TxtCantEmpleados;
    ucnFecha* TxtFechaAlta;
    ucnFecha* TxtFechaBaja;
    QLineEdit* TxtNombreFantasia;
    ucnDom* DomLocal;
    QCheckBox* ChkMarcaSeLA;
    ZERTCbo* CboRadio;
    QPushButton* CmdHabilitaciones;
    QLabel* LblRubros;
    // The enabled trades' editing copy; none unless editing.
    const CopiaEdicion* habilitaciones() const;

  private:
    // The zone is chosen only for a premises subject to the tourism levy.
    void aplicarSeLA();
    void abrirHabilitaciones();

    QLabel* etiquetaRadio_;
    ParteCopia* habilitaciones_;
};
