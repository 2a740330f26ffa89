#pragma once

#include "base/registros/screens/FrmRegistros.h"
#include "slips/Multa.h"

class CajasNumero;
class QLabel;
class QLineEdit;
class TextPF;
class ZERTCbo;
class ucnFecha;
class ucnXCurrency;

// "Volantes de Multas": the fines of the context's declaration, each with its interest for
// late payment worked out as the dates and the amount are typed; prints the fine's slip and
// writes its submission file from the values on screen.
class FrmVolMultas : public FrmRegistros {
    Q_OBJECT
  public:
    static constexpr int kContextoAyuda = 26;

    explicit FrmVolMultas(ClsSistema& sistema, QWidget* padre = nullptr);
    ~FrmVolMultas() override;

    // The fine as the screen shows it, typed or stored, with its interest.
    Multa MultaEnPantalla() const;
    Multa::Interes InteresEnPantalla() const { return interes_; }
    // What the fine's submission file carries, from the values on screen.
    DatosMulta DatosEnPantalla() const;
    // Prints the slip of the fine on screen, also while it is being edited.
    void Imprimir();
    // Writes the submission file of the fine on screen and offers its destinations.
    void Generar();

    CajasNumero* TxtNroCuenta;
    ZERTCbo* CboTipoImpuesto;
    ZERTCbo* CboTipoMulta;
    TextPF* TxtPeriodo;
    QLineEdit* TxtReferencia;
    ucnFecha* TxtFechaVto;
    ucnFecha* TxtFechaPago;
    ucnXCurrency* TxtMonto;
    QLabel* LblTiempo;
    QLabel* LblTasa;
    QLabel* LblInteres;
    QLabel* LblAdeudado;

  protected:
    void detalleMostrado() override;

  private:
    // A fine of type MFI takes the payment date as due date, whose field is then disabled.
    void aplicarMFI();
    // The interest from both dates; a change of the amount keeps the coefficient shown.
    void calcularInteres();
    void cambioMonto();
    void mostrarInteres();

    Multa::Interes interes_;
};
