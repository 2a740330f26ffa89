/*
 * A masked CUIT field that formats the digits given to it as 2-8-1 and checks them with
 * CuitValido.
 */
#include "controls/screens/ucnCuit.h"

#include "base/valores/ClsGenValid.h"

ucnCuit::ucnCuit(QWidget* padre)
    : CajaConMascara(QStringLiteral("99-99999999-9;_"), QStringLiteral("00-00000000-0"), padre) {}

QString ucnCuit::Texto() const {
    const QString d = digitos();
    if (d.isEmpty() || !conSeparadores_) {
        return d;
    }
    return text().trimmed();
}

void ucnCuit::setTexto(const QString& cuit) {
    QString d;
    for (const QChar c : cuit) {
        if (c.isDigit()) {
            d += c;
        }
    }
    if (d.isEmpty()) {
        clear();
    } else {
        // Non-digits are dropped first. "20123456789" shows as "20-12345678-9", and digits after
        // the eleventh are discarded.
        setText(d.left(2) + QLatin1Char('-') + d.mid(2, 8) + QLatin1Char('-') + d.mid(10, 1));
    }
}

bool ucnCuit::Valido() const {
    return CuitValido(digitos());
}
