/*
 * Turns a held value into the fixed-width text of a field of the submission file. FI first coerces
 * the value according to ForzarTipoA through a_c_generic, then formats it as text, as a date or as
 * a number, and digitosDe supplies the unsigned digits of a number at the requested scale. Money
 * amounts are scaled from their ten-thousandths count, so they never pass through a double. CadTxt
 * turns the control characters of a value's text into spaces, and DarInterface wraps a value so
 * that either method can be called in one expression.
 */
#include "base/valores/ClsInterface.h"

#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "base/valores/a_c_generic.h"

#include <cstdlib>

ClsInterface DarInterface(const QVariant& valor) {
    ClsInterface i;
    i.Valor = valor;
    return i;
}

namespace {

// |value| × 10^decimales rounded to a whole number, as decimal digits.
QString digitosDe(const QVariant& valor, int decimales) {
    // The Money path is exact. For example, 12.3456 is held as 123456; with 2 decimals paso is
    // 100, and (123456 + 50) / 100 gives 1235. With 6 decimals the count is kept and "00" is
    // appended.
    if (valor.metaType() == QMetaType::fromType<Money>()) {
        const qint64 n = std::llabs(valor.value<Money>().diezmilesimos());
        if (decimales >= 4) {
            QString s = QString::number(n);
            return s + QString(decimales - 4, QLatin1Char('0'));
        }
        qint64 paso = 1;
        for (int i = decimales; i < 4; ++i) {
            paso *= 10;
        }
        return QString::number((n + paso / 2) / paso);
    }
    // Other values go through a double and Convenciones' decimal rounding; negative decimals act
    // as 0 here.
    return QString::number(std::llabs(
        Convenciones::redondearEscalado(DarGeneric(valor).Num_NVL(), std::max(decimales, 0))));
}

}  // namespace

QString ClsInterface::FI(int AnchoTotal, int CantDecimales, bool Signado, int ForzarTipoA) const {
    QVariant v = Valor;
    switch (ForzarTipoA) {
        case 1:
            // A Money value is left as it is, so its digits stay exact.
            if (v.metaType() != QMetaType::fromType<Money>()) {
                v = DarGeneric(v).Num_NVL();
            }
            break;
        case 2:
            v = DarGeneric(v).Fch_Fecha();
            break;
        case 3:
            v = DarGeneric(v).Str_NVL();
            break;
        default:
            break;
    }
    const int id = v.metaType().id();
    if (id == QMetaType::QString) {
        // Passing true truncates a longer text to AnchoTotal.
        return v.toString().toUpper().leftJustified(AnchoTotal, QLatin1Char(' '), true);
    }
    if (id == QMetaType::QDate || id == QMetaType::QDateTime) {
        const QDate f = id == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        // A date always gives eight characters, whatever AnchoTotal is.
        return f.year() < 1900 ? QStringLiteral("00000000")
                               : f.toString(QStringLiteral("yyyyMMdd"));
    }
    const QString digitos = digitosDe(v, CantDecimales);
    QString resultado;
    if (Signado) {
        const bool negativo = v.metaType() == QMetaType::fromType<Money>()
                                  ? v.value<Money>() < Money()
                                  : DarGeneric(v).Num_NVL() < 0;
        // The sign digit takes one place. For example, -12.5 at width 6 with 2 decimals gives the
        // digits "1250", and the result is "1" followed by "01250".
        resultado = (negativo ? QStringLiteral("1") : QStringLiteral("0")) +
                    digitos.rightJustified(AnchoTotal - 1, QLatin1Char('0'));
    } else {
        resultado = digitos.rightJustified(AnchoTotal, QLatin1Char('0'));
    }
    // An overlong number keeps its leftmost digits: 1234567 at width 5 gives "12345".
    return resultado.left(AnchoTotal);
}

QString ClsInterface::CadTxt() const {
    QString texto = DarGeneric(Valor).Str_NVL();
    for (QChar& c : texto) {
        const ushort u = c.unicode();
        // Only the character changes, never the length: C0 and C1 controls each become one space.
        if (u < 32 || (u >= 128 && u <= 159)) {
            c = QLatin1Char(' ');
        }
    }
    return texto;
}
