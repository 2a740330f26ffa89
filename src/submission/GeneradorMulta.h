#pragma once

#include "submission/GeneradorRegistros.h"

class ClsSistema;

// The submission file of a fine's payment: header, the fine and its two totals to pay.
class GeneradorMulta : public GeneradorRegistros {
  public:
    GeneradorMulta(ClsSistema& sistema, const DatosMulta& multa)
        : sistema_(sistema), multa_(multa) {}

    bool GenerarDiskette(SalidaRegistros& salida) override;
    int TipoForm() const override { return 1; }
    QString NombreFormulario() const override {
        return QStringLiteral("F%1").arg(multa_.NroFormulario);
    }
    QString NroMagico() const override { return multa_.NroMagico; }

  private:
    ClsSistema& sistema_;
    DatosMulta multa_;
};
