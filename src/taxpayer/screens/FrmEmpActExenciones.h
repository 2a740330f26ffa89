#pragma once

#include "base/registros/screens/FrmRegistros.h"

class CopiaEdicion;
class QLineEdit;
class ucnFecha;

// "Carga de Exenciones": the exemption resolutions of the activity being edited, in their
// editing copy; the activities screen settles or drops them.
class FrmEmpActExenciones : public FrmRegistros {
    Q_OBJECT
  public:
    FrmEmpActExenciones(ClsSistema& sistema, const CopiaEdicion& copia, QWidget* padre = nullptr);

    QLineEdit* TxtNroResolucion;
    ucnFecha* TxtFechaEmision;
    ucnFecha* TxtFechaDesde;
    ucnFecha* TxtFechaHasta;
};
