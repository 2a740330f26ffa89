#pragma once

#include "taxpayer/screens/FrmPersonas.h"

// "Carga de Datos de los Socios": the partners of a company.
class FrmEmpSocios : public FrmPersonas {
    Q_OBJECT
  public:
    explicit FrmEmpSocios(ClsSistema& sistema, QWidget* padre = nullptr);
};
