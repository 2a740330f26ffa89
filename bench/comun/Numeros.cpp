/*
 * Generates identifiers whose check digits come from a weighted digit sum modulo 11.
 */
#include "Numeros.h"

namespace Numeros {

QString Cuit(int i) {
    const QString base = QStringLiteral("30%1").arg(70000000 + i, 8, 10, QLatin1Char('0'));
    const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int k = 0; k < 10; ++k) {
        suma += base[k].digitValue() * pesos[k];
    }
    // A remainder of 0 gives 0 through the outer modulo; a result of 10 is written as 9.
    const int digito = (11 - suma % 11) % 11;
    return base + QString::number(digito == 10 ? 9 : digito);
}

QString Cuenta(int i) {
    const QString n = QString::number(3000000 + i);
    int suma = 0;
    for (int k = 0; k < 7; ++k) {
        suma += n.at(6 - k).digitValue() * (k + 2);
    }
    // 11 minus the remainder runs 1 to 11, so it is padded to two digits.
    return n + QStringLiteral("%1").arg(11 - suma % 11, 2, 10, QLatin1Char('0'));
}

}  // namespace Numeros
