#pragma once

#include "taxpayer/Domicilios.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ZERTBot;
class ZERTCbo;
class ucnDom;

// The address dialog of an address-entry control: edits the owner's one address, always in
// the editing state (Aceptar checks, stores and closes; Cancelar closes).
class frmDomicilios : public QDialog {
    Q_OBJECT
  public:
    frmDomicilios(ucnDom& control, QWidget* padre = nullptr);

    // Builds the fields from the control's slots and loads the owner's address, or the
    // defaults of a new one.
    void preparar();

    // For the owner screens' tests.
    QLineEdit* caja(int slot) const { return cajas_.value(slot); }
    ZERTCbo* provincias() const { return provincias_; }
    QRadioButton* fiscal() const { return fiscal_; }
    QRadioButton* otro() const { return otro_; }
    QCheckBox* sinNumero() const { return sinNumero_; }
    ZERTBot* barra() const { return barra_; }

  private:
    void construir();
    void mostrar(const Domicilios::DatosDomicilio& d);
    Domicilios::DatosDomicilio datos() const;
    void aceptar();
    void alMarcarSinNumero(bool marcado);
    QWidget* controlDe(int slot) const;

    ucnDom& control_;
    const ConfiguracionDomicilio& c_;
    long codDomicilio_ = 0;
    QGroupBox* detalle_;
    QGroupBox* marcoTipo_;
    QRadioButton* fiscal_;
    QRadioButton* otro_;
    QCheckBox* sinNumero_;
    ZERTCbo* provincias_ = nullptr;
    QLabel* etiquetaProvincia_ = nullptr;
    QMap<int, QLineEdit*> cajas_;
    ZERTBot* barra_;
};
