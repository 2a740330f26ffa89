#pragma once

#include "base/registros/screens/FrmRegistros.h"

class EnlaceCatalogo;
class ParteCopia;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class ReglasActividades;
class ZERTCbo;
class ucnFecha;
class ucnXCurrency;

// "Carga de Actividades": the activities of each premises of the context, chosen in the
// premises selector, with the activity catalogue and its search, and the exemptions of an
// exempt or double-treatment activity.
class FrmEmpActividades : public FrmRegistros {
    Q_OBJECT
  public:
    static constexpr int kContextoAyuda = 24;

    explicit FrmEmpActividades(ClsSistema& sistema, QWidget* padre = nullptr);

    ZERTCbo* CboLocal;
    ucnXCurrency* TxtCodAct;
    ZERTCbo* CboActividad;
    QToolButton* CmdBusqActividades;
    QCheckBox* ChkActPrincipal;
    ucnFecha* TxtFechaInicio;
    ZERTCbo* CboTratamiento;
    QPushButton* CmdExenciones;
    EnlaceCatalogo* actividad() const { return actividad_; }

  private:
    ReglasActividades& actividades();
    // Another premises chosen: its activities are listed, unless the one shown lacks its
    // main activity.
    void cambiarLocal();
    void alCambiarModo(bool editando, bool nuevo);
    void abrirExenciones();

    QLabel* etiquetaLocal_;
    EnlaceCatalogo* actividad_;
    ParteCopia* exenciones_;
};
