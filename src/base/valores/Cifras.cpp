/*
 * Check-digit validation and fixed-width amount formatting. Both ImporteSinComa overloads first
 * round to the requested decimals and then hand a scaled integer to sinComa, which pads it and
 * cuts it.
 */
#include "base/valores/Cifras.h"

#include "base/valores/Convenciones.h"

#include <algorithm>
#include <cstdlib>

QString ValidarCuentaContributiva(const QString& cuenta) {
    if (cuenta.size() != 9) {
        return QStringLiteral("Longitud diferente a 9 caracteres.");
    }
    for (const QChar c : cuenta) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return QStringLiteral("Debe ingresar únicamente números.");
        }
    }
    const long numero = cuenta.left(7).toLong();
    const long control = cuenta.mid(7, 2).toLong();
    const QString invalido = QStringLiteral("Número de Cuenta Contributiva inválido.");
    if (numero == 0) {
        return invalido;
    }
    if (numero < 3000000 || numero > 4000000) {
        return QStringLiteral(
            "El Número de Cuenta Contributiva debe ser mayor a 3.000.000 y menor a 4.000.000.");
    }
    const QString digitos = cuenta.left(7);
    long suma = 0;
    for (int i = 0; i < 7; ++i) {
        suma += digitos[6 - i].digitValue() * (i + 2);
    }
    // Digits are weighted 2 to 8 from the right. For 3000001 the sum is 1×2 + 3×8 = 26, and 26 %
    // 11 = 4, so the check must be 07 and "300000107" passes.
    return 11 - suma % 11 == control ? QString() : invalido;
}

int DigitoModulo10(const QString& digitos) {
    long suma = 0;
    int peso = 0;
    for (const QChar c : digitos) {
        ++peso;
        if (peso % 10 == 0) {
            ++peso;
        }
        suma += c.digitValue() * peso;
    }
    return static_cast<int>(suma % 10);
}

namespace {
QString sinComa(qint64 escalado, int enteros, int decimales) {
    const qint64 absoluto = std::llabs(escalado);
    qint64 divisor = 1;
    for (int i = 0; i < decimales; ++i) {
        divisor *= 10;
    }
    const QString entera =
        QString::number(absoluto / divisor).rightJustified(enteros, QLatin1Char('0'));
    const QString fraccion = decimales > 0 ? QStringLiteral("%1").arg(absoluto % divisor, decimales,
                                                                      10, QLatin1Char('0'))
                                           : QString();
    // right(enteros) keeps the low digits: a scaled 123456 with 4 integer digits and no decimals
    // gives "3456".
    return entera.right(enteros) + fraccion;
}
}  // namespace

QString ImporteSinComa(Money importe, int enteros, int decimales) {
    decimales = std::clamp(decimales, 0, 4);
    qint64 paso = 1;
    // paso is 10^(4−decimales). With 2 decimals, 12.345 rounds away from zero to 12.35, whose
    // ten-thousandths 123500 divided by 100 give 1235; with 5 integer digits this becomes
    // "0001235".
    for (int i = decimales; i < 4; ++i) {
        paso *= 10;
    }
    return sinComa(importe.redondeadoLejosDeCero(decimales).diezmilesimos() / paso, enteros,
                   decimales);
}

QString ImporteSinComa(double importe, int enteros, int decimales) {
    return sinComa(Convenciones::redondearEscalado(importe, decimales), enteros, decimales);
}
