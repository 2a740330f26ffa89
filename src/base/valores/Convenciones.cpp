/*
 * Implements the program's text conventions for dates and numbers whatever the system locale is.
 * escribirFecha and digitos write dates by hand, in display order (day first) or storage order
 * (year first). leerNumero reads ',' as the decimal mark and '.' as the grouping mark.
 * redondearEscalado rounds a double into a scaled integer, agruparDecimal writes that integer back
 * with grouping, and mostrarNumero chains the two. aAlmacen gives the form a value takes when
 * bound into a statement, and hands Money to its own storage form. The only shared state is the
 * default locale that instalar sets.
 */
#include "base/valores/Convenciones.h"

#include "base/valores/ErrorImporte.h"
#include "base/valores/Money.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstdlib>

namespace Convenciones {

namespace {

// Writes a number of fixed width, digit by digit: a list or a batch writes thousands of dates.
void digitos(QChar* destino, int valor, int ancho) {
    // Fills from the right, so digits beyond the width are dropped and a short value gets leading
    // zeros: a year of 5 digits loses its first one.
    for (int i = ancho - 1; i >= 0; --i) {
        destino[i] = QChar(u'0' + valor % 10);
        valor /= 10;
    }
}

// Day, month and year (or year, month and day) at fixed width between one separator.
QString escribirFecha(const QDate& fecha, QChar separador, bool anioPrimero) {
    // An invalid date gives the empty text, never a partial one.
    if (!fecha.isValid()) {
        return QString();
    }
    // The separator fills all ten places first; the digits then overwrite every place except the
    // two separator positions.
    QString texto(10, separador);
    QChar* d = texto.data();
    if (anioPrimero) {
        digitos(d, fecha.year(), 4);
        digitos(d + 5, fecha.month(), 2);
        digitos(d + 8, fecha.day(), 2);
    } else {
        digitos(d, fecha.day(), 2);
        digitos(d + 3, fecha.month(), 2);
        digitos(d + 6, fecha.year(), 4);
    }
    return texto;
}

}  // namespace

void instalar() {
    // Spanish (Argentina) uses ',' as the decimal mark; with grouping omitted, default-locale
    // numbers show no '.' between thousands.
    QLocale local(QLocale::Spanish, QLocale::Argentina);
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(local);
}

QDate fechaCero() {
    return QDate(1899, 12, 30);
}

bool esSinFecha(const QDate& fecha) {
    // fechaCero is earlier than 01/01/1900, so it counts as "no date" too.
    return !fecha.isValid() || fecha <= QDate(1900, 1, 1);
}

QString mostrarFecha(const QDate& fecha) {
    return escribirFecha(fecha, QLatin1Char('/'), false);
}

std::optional<QDate> leerFecha(const QString& texto) {
    const QString t = texto.trimmed();
    QDate d;
    if (t.contains(QLatin1Char('/'))) {
        const QStringList partes = t.split(QLatin1Char('/'));
        // The year part must have exactly four characters, so a two-digit year is rejected, and
        // QDate's validity rejects a day the month lacks.
        if (partes.size() == 3 && partes[2].size() == 4) {
            bool a = false, b = false, c = false;
            d = QDate(partes[2].toInt(&c), partes[1].toInt(&b), partes[0].toInt(&a));
            if (!(a && b && c)) {
                d = QDate();
            }
        }
    } else if (t.size() >= 10) {
        // Only the first ten characters are read, so a stored date-time yields its date; text
        // without '/' and shorter than ten characters gives nothing.
        d = QDate::fromString(t.left(10), Qt::ISODate);
    }
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<double> leerNumero(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    bool negativo = false;
    // A single sign, and spaces after it, are allowed: "- 12,5" reads as -12.5.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    // The first comma splits the parts; a second comma stays in fraccion and fails the digit
    // check.
    const int coma = t.indexOf(QLatin1Char(','));
    QString entera = coma < 0 ? t : t.left(coma);
    const QString fraccion = coma < 0 ? QString() : t.mid(coma + 1);
    // Grouping marks are accepted only where they belong: every third digit from the right.
    if (entera.contains(QLatin1Char('.'))) {
        const QStringList grupos = entera.split(QLatin1Char('.'));
        for (int i = 0; i < grupos.size(); ++i) {
            // "1.500" passes; "1.50" fails because a later group is not three digits long;
            // "1500.000" fails because the first group is longer than three.
            if ((i == 0 && (grupos[i].isEmpty() || grupos[i].size() > 3)) ||
                (i > 0 && grupos[i].size() != 3)) {
                return std::nullopt;
            }
        }
        entera.remove(QLatin1Char('.'));
    }
    // "," alone gives nothing, ",5" reads as 0.5 and "12," reads as 12.
    if (entera.isEmpty() && fraccion.isEmpty()) {
        return std::nullopt;
    }
    for (const QString& parte : {entera, fraccion}) {
        for (const QChar c : parte) {
            if (!c.isDigit()) {
                return std::nullopt;
            }
        }
    }
    bool ok = false;
    const QString normal = (entera.isEmpty() ? QStringLiteral("0") : entera) +
                           (fraccion.isEmpty() ? QString() : QLatin1Char('.') + fraccion);
    const double v = normal.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return negativo ? -v : v;
}

qint64 redondearEscalado(double valor, int decimales) {
    // 15 significant digits is what a double carries faithfully; rounding that decimal
    // text keeps 2.125 and 1.005 at their written halves.
    const QString texto = QString::number(std::fabs(valor), 'e', 14);
    const int e = texto.indexOf(QLatin1Char('e'));
    const int exponente = texto.mid(e + 1).toInt();
    QString digitos = texto.left(e);
    digitos.remove(QLatin1Char('.'));  // 15 digits, the first before the point
    // value = 0.d1d2...d15 × 10^(exponente + 1); keep (exponente + 1 + decimales) digits.
    const int mantener = exponente + 1 + decimales;
    // 0.0004 with 2 decimals gives mantener -1 and so 0, while 0.006 gives mantener 0 and rounds
    // up to 1.
    if (mantener < 0) {
        return 0;
    }
    qint64 resultado = 0;
    for (int i = 0; i < mantener; ++i) {
        // Places past the 15 significant digits count as zeros; a result past qint64 raises
        // ErrorImporte.
        const int d = i < digitos.size() ? digitos[i].digitValue() : 0;
        if (qMulOverflow(resultado, qint64(10), &resultado) ||
            qAddOverflow(resultado, qint64(d), &resultado)) {
            throw ErrorImporte();
        }
    }
    // The rounding works on the magnitude and the sign is applied afterwards, so halves go away
    // from zero.
    if (mantener < digitos.size() && digitos[mantener].digitValue() >= 5) {
        ++resultado;
    }
    return valor < 0 ? -resultado : resultado;
}

QString agruparDecimal(qint64 escalado, int decimales) {
    // decimales is taken as non-negative; divisor is 10^decimales.
    qint64 divisor = 1;
    for (int i = 0; i < decimales; ++i) {
        divisor *= 10;
    }
    const qint64 absoluto = std::llabs(escalado);
    QString entera = QString::number(absoluto / divisor);
    // A dot goes every three digits from the right: "1234567" gets dots at places 4 and then 1,
    // giving "1.234.567".
    for (int i = entera.size() - 3; i > 0; i -= 3) {
        entera.insert(i, QLatin1Char('.'));
    }
    // The sign comes from escalado, not from the integer part, so -5 with 2 decimals gives
    // "-0,05".
    QString texto = escalado < 0 ? QStringLiteral("-") + entera : entera;
    if (decimales > 0) {
        texto += QLatin1Char(',') +
                 QStringLiteral("%1").arg(absoluto % divisor, decimales, 10, QLatin1Char('0'));
    }
    return texto;
}

QString mostrarNumero(double valor) {
    return agruparDecimal(redondearEscalado(valor, 2), 2);
}

QString fechaAlmacen(const QDate& fecha) {
    return escribirFecha(fecha, QLatin1Char('-'), true);
}

QVariant aAlmacen(const QVariant& valor) {
    // A null passes through unchanged so that it binds as NULL.
    if (valor.isNull()) {
        return valor;
    }
    switch (valor.metaType().id()) {
        case QMetaType::QDate:
            return fechaAlmacen(valor.toDate());
        case QMetaType::QDateTime:
            return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case QMetaType::Bool:
            // A yes/no value is stored as the integer 1 or 0.
            return valor.toBool() ? 1 : 0;
        default:
            break;
    }
    // Money is tested after the switch because its meta type id is not one of the built-in cases.
    if (valor.metaType() == QMetaType::fromType<Money>()) {
        return valor.value<Money>().aAlmacen();
    }
    return valor;
}

}  // namespace Convenciones
