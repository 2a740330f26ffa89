#pragma once

#include "Money.h"

#include <QString>

class ClsSistema;

// The empty text when the text is a valid nine-character municipal account number
// (seven digits and a modulo-11 check of two), else the message that says what is wrong.
QString ValidarCuentaContributiva(const QString& cuenta);

// Check digit: the digits weighted 1, 2, 3, … from the left, skipping every multiple of
// ten, summed, modulo 10.
int DigitoModulo10(const QString& digitos);

// The amount with a fixed count of integer and decimal digits and no separator; a sign
// and integer digits beyond the count are dropped.
QString ImporteSinComa(Money importe, int enteros, int decimales);
QString ImporteSinComa(double importe, int enteros, int decimales);

// The description of a signatory capacity valid in the context's period.
QString DescripcionCaracter(const ClsSistema& sistema, long codigo);
// Employees of the premises open during the context's period.
long CantidadEmpleados(const ClsSistema& sistema);
// One line of the address of an owner, or the empty text when it has none.
QString ResumenDomicilio(const ClsSistema& sistema, long tipoDueño, long referencia);
