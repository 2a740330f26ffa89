/*
 * Implements Money's checked entry and exit points. Every double that enters (desdeDouble, and a
 * stored value that is not a whole number) goes through contar, which refuses anything the qint64
 * count cannot hold, and every overflow ends in fueraDeRango raising ErrorImporte. desdeTexto
 * parses decimal text digit by digit without a double. desdeAlmacenOpcional reads stored counts.
 * redondeadoLejosDeCero is the exact rounding that mostrar applies before handing the hundredths
 * to Convenciones::agruparDecimal.
 */
#include "base/valores/Money.h"

#include "base/valores/Convenciones.h"
#include "base/valores/ErrorImporte.h"

#include <algorithm>
#include <cmath>

void Money::fueraDeRango() {
    throw ErrorImporte();
}

qint64 Money::contar(double diezmilesimos) {
    // 2^63 is the first double past the count; NaN fails both comparisons.
    constexpr double kLimite = 9223372036854775808.0;
    // -2^63 is exactly representable and is the smallest count, so it passes the lower bound.
    if (!(diezmilesimos >= -kLimite && diezmilesimos < kLimite)) {
        fueraDeRango();
    }
    // The cast truncates toward zero; every caller rounds the value first.
    return static_cast<qint64>(diezmilesimos);
}

Money Money::desdeEntero(qint64 unidades) {
    // operator* checks the product, so a count of units past about 9.22 × 10^14 raises
    // ErrorImporte.
    return Money(kEscala) * unidades;
}

Money Money::desdeDouble(double valor) {
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return Money(contar(std::nearbyint(valor * kEscala)));
}

std::optional<Money> Money::desdeTexto(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    int i = 0;
    bool negativo = false;
    // Only one leading sign is allowed, and nothing may follow it but digits and a '.': "- 1"
    // fails at the space.
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negativo = t[0] == QLatin1Char('-');
        i = 1;
    }
    qint64 entero = 0;
    qint64 fraccion = 0;
    int decimales = 0;
    bool enFraccion = false;
    bool hayDigito = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // The first '.' starts the fraction; any later '.', ',' or other character returns
        // nothing.
        if (c == QLatin1Char('.') && !enFraccion) {
            enFraccion = true;
        } else if (c.isDigit()) {
            hayDigito = true;
            if (enFraccion) {
                // A fifth decimal is refused rather than rounded, so "1.23456" gives nothing.
                if (decimales == 4) {
                    return std::nullopt;
                }
                fraccion = fraccion * 10 + c.digitValue();
                ++decimales;
            } else {
                // Keeps entero × 10 + 9 within qint64; any integer part this large still fails the
                // scaling check below.
                if (entero > 922337203685476LL) {
                    return std::nullopt;
                }
                entero = entero * 10 + c.digitValue();
            }
        } else {
            return std::nullopt;
        }
    }
    // A sign or a '.' with no digits is not a number.
    if (!hayDigito) {
        return std::nullopt;
    }
    // The fraction is scaled to four places: "12.3" gives fraccion 3000 and a count of 123000.
    for (; decimales < 4; ++decimales) {
        fraccion *= 10;
    }
    qint64 n = 0;
    if (qMulOverflow(entero, kEscala, &n) || qAddOverflow(n, fraccion, &n)) {
        return std::nullopt;
    }
    // n is non-negative here, so negating it cannot overflow.
    return Money(negativo ? -n : n);
}

Money Money::desdeAlmacen(const QVariant& valor) {
    return valorOCero(desdeAlmacenOpcional(valor));
}

std::optional<Money> Money::desdeAlmacenOpcional(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) {
        return std::nullopt;
    }
    if (valor.canConvert<Money>() && valor.metaType() == QMetaType::fromType<Money>()) {
        return valor.value<Money>();
    }
    bool ok = false;
    // Integer-valued storage is the count itself. A text such as "12.5" fails here, reads as 12.5
    // below, and becomes 13 ten-thousandths.
    const qint64 n = valor.toLongLong(&ok);
    if (ok) {
        return Money(n);
    }
    // A stored value that is not a whole number was written by something other than this
    // program; read it as ten-thousandths rounded to the nearest.
    const double d = valor.toDouble(&ok);
    return ok ? std::optional<Money>(Money(contar(std::round(d)))) : std::nullopt;
}

Money Money::redondeadoLejosDeCero(int decimales) const {
    // Decimals outside 0 to 4 act as the nearer bound.
    decimales = std::clamp(decimales, 0, 4);
    qint64 paso = 1;
    for (int i = decimales; i < 4; ++i) {
        paso *= 10;
    }
    // The remainder takes the value's sign, so cutting it off never overflows.
    const qint64 resto = valor_ % paso;
    const Money cortado(valor_ - resto);
    // Ties go away from zero. With 2 decimals paso is 100: 12345 has resto 45 and gives 12300;
    // 12350 has resto 50 and gives 12400; -12350 has resto -50 and gives -12400.
    if (qAbs(resto) * 2 < paso) {
        return cortado;
    }
    return cortado + Money(valor_ < 0 ? -paso : paso);
}

QString Money::mostrar() const {
    // After rounding to two decimals the count divides by 100 exactly, giving hundredths.
    return Convenciones::agruparDecimal(redondeadoLejosDeCero(2).valor_ / 100, 2);
}

QString Money::aTexto() const {
    // The magnitude is taken in unsigned arithmetic so that the smallest count has one too.
    const quint64 absoluto = valor_ < 0 ? 0 - quint64(valor_) : quint64(valor_);
    return QStringLiteral("%1%2.%3")
        .arg(valor_ < 0 ? QStringLiteral("-") : QString())
        .arg(absoluto / kEscala)
        .arg(absoluto % quint64(kEscala), 4, 10, QLatin1Char('0'));
}
