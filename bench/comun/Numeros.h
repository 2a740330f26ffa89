#pragma once

#include <QString>

// Identifiers the benchmarks give their generated rows, each valid by its check digit.
namespace Numeros {

// The i-th company CUIT 30-7xxxxxxx-d (eleven digits), with its modulo-11 check digit; i
// below 10,000,000.
QString Cuit(int i);
// The i-th premises account: seven digits and the two check digits that make them valid.
QString Cuenta(int i);

}  // namespace Numeros
