#pragma once

#include "taxpayer/screens/FrmPersonas.h"

// "Carga de Datos del Firmante": the persons who sign the declarations.
class FrmEmpFirmante : public FrmPersonas {
    Q_OBJECT
  public:
    static constexpr int kContextoAyuda = 22;

    explicit FrmEmpFirmante(ClsSistema& sistema, QWidget* padre = nullptr);
};
