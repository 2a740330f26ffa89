#pragma once

#include "base/registros/screens/FrmRegistros.h"

class QCheckBox;
class QFormLayout;
class QLineEdit;
class ZERTCbo;
class ucnCuit;
class ucnDom;
class ucnXCurrency;

// The record-list screen of the persons linked to the taxpayer (partners, signatories):
// names, capacity, identity document, CUIT and address.
class FrmPersonas : public FrmRegistros {
    Q_OBJECT
  public:
    struct Descripcion {
        QString titulo;
        QString tituloMarco;
        QString tituloDialogoDomicilio;
        QString columnaCuit;
        long tipoDueño = 0;
        bool apellidoMaterno = false;
        bool principal = false;
    };

    FrmPersonas(ClsSistema& sistema, std::unique_ptr<ReglasRegistro> reglas,
                const Descripcion& descripcion, QWidget* padre = nullptr);

    QLineEdit* TxtApellido;
    QLineEdit* TxtApellidoMat = nullptr;
    QLineEdit* TxtNombre;
    ZERTCbo* CboCaracterDe;
    ZERTCbo* CboTipoDocu;
    ucnXCurrency* TxtNroDocumento;
    ucnCuit* TxtCuit;
    QCheckBox* ChkPrincipal = nullptr;
    ucnDom* Dom;
};
