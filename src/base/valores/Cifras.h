#pragma once

#include "base/valores/Money.h"

#include <QString>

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
