#pragma once

#include "base/registros/screens/FrmRegistros.h"

class CopiaEdicion;
class EnlaceCatalogo;
class QToolButton;
class ZERTCbo;
class ucnFecha;
class ucnXCurrency;

// "Carga de rubros de habilitaciones": the enabled trades of the premises being edited, in
// their editing copy, with the trade catalogue and its search.
class FrmEmpLocalRubro : public FrmRegistros {
    Q_OBJECT
  public:
    FrmEmpLocalRubro(ClsSistema& sistema, const CopiaEdicion& copia, QWidget* padre = nullptr);

    ucnXCurrency* TxtCodRubro;
    ZERTCbo* CboRubro;
    QToolButton* CmdBusqRubro;
    ucnFecha* TxtFecha;
    EnlaceCatalogo* rubro() const { return rubro_; }

  private:
    EnlaceCatalogo* rubro_;
};
