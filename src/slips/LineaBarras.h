#pragma once

#include "base/valores/Money.h"

#include <QDate>
#include <QString>
#include <stdexcept>

// A bank bar-code line: its digits with the check digit appended, and the readable form
// printed under the bars (nBarras).
struct LineaBarras {
    QString digitos;
    QString legible;
};

// Declaration slip (TipoForm 0 and 1): form number, verification code, "0", check digit;
// 12 digits. Formulario is the printing form number (operation 1).
LineaBarras LineaBarrasDeclaracion(long Formulario, const QString& NroMagico);

// Payment-only slip (TipoForm 2) of one premises: form number, the CUIT's 11 digits, the
// declaration's month and year (two digits each), the account without the slash, the
// balance in the municipality's favour (7 + 2 digits), the interest (4 + 2 digits) and the
// payment date (ddmmyy), then the check digit; 50 digits.
LineaBarras LineaBarrasSoloPago(long Formulario, const QString& Cuit, int Anio, int Mes,
                                const QString& NroCuenta, Money FavorRentas, Money Interes,
                                const QDate& FechaPago);

// Fine slip: form number, the CUIT's 11 digits, the fine type, "1", the payment reference
// (9 digits), the amount (7 + 2), the interest (6 + 2) and the payment date, then the check
// digit; 50 digits.
LineaBarras LineaBarrasMulta(long Formulario, const QString& Cuit, int TipoMulta,
                             const QString& Referencia, Money Monto, Money Interes,
                             const QDate& FechaPago);

// The empty text when a payment-only slip can carry the premises' amounts; otherwise the
// message that sends the taxpayer to electronic payment (balance above 9.999.999,99 or
// interest above 9.999,99). NroCuenta as shown ("1234567/01").
QString VerificarMaximosSucursal(const QString& NroCuenta, Money FavorRentas, Money Interes);

// Raised by NumeroBarras for a digit string of odd length.
class ErrorNumeroBarras : public std::runtime_error {
  public:
    static constexpr int kNumero = 380;
    ErrorNumeroBarras();
    QString fuente() const { return QStringLiteral("NumeroBarras"); }
    QString descripcion() const { return QStringLiteral("La longitud de la cadena es impar"); }
};

// The text to print with the interleaved two-of-five bar-code font: "{", one character per
// pair of digits (code 33 + n for 0 to 89, 161 + n - 90 for 90 to 99), "}".
QString NumeroBarras(const QString& cadena);
