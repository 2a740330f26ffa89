/*
 * Writes a record's fields into the bytes of its line. FormatoRegistro matches each field of a
 * layout once to the place of its value among the caller's names. agregar then writes each field
 * through a fast path (agregarDirecto) that writes numbers, dates, ASCII texts, marks and signs
 * straight into the bytes. When that path declines, textoCampo builds the text with the program's
 * general conversions and AgregarTextoRegistro appends it. Constants are encoded once in the
 * constructor, and FormatearRegistro decodes the bytes back into a QString.
 */
#include "submission/FormatoRegistro.h"

#include "base/valores/ClsInterface.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "base/valores/Windows1252.h"
#include "base/valores/a_c_generic.h"
#include "submission/TextoRegistro.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// What any value makes in a field, through the program's conversions: the rule the shortcuts
// below keep to.
bool verdadero(const QVariant& v) {
    // An absent or null value is false, a boolean is itself, and the text "true" in any case is
    // true; anything else is true when its number is not zero.
    if (!v.isValid() || v.isNull()) {
        return false;
    }
    if (v.metaType().id() == QMetaType::Bool) {
        return v.toBool();
    }
    if (v.metaType().id() == QMetaType::QString &&
        v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    return DarGeneric(v).Num_NVL() != 0;
}

bool negativo(const QVariant& v) {
    // A Money is compared with zero directly; any other value is compared by its number.
    if (v.metaType() == QMetaType::fromType<Money>()) {
        return v.value<Money>() < Money();
    }
    return DarGeneric(v).Num_NVL() < 0;
}

QString textoCampo(const CampoRegistro& c, const QVariant& v) {
    switch (c.forma) {
        case FormaCampo::Numero:
            // The general path: each form goes through FI with its width, its decimals and a last
            // argument of its own.
            return DarInterface(v).FI(c.ancho, c.decimales, false, 1);
        case FormaCampo::Texto:
            return DarInterface(v).FI(c.ancho, 0, false, 3);
        case FormaCampo::Fecha:
            return DarInterface(v).FI(c.ancho, 0, false, 2);
        case FormaCampo::Marca:
            return verdadero(v) ? QStringLiteral("1") : QStringLiteral("0");
        case FormaCampo::Signo:
            return negativo(v) ? QStringLiteral("1") : QStringLiteral("0");
        case FormaCampo::Cuit:
            // A CUIT is the value's text with every "-" removed, neither padded nor cut.
            return DarGeneric(v).Str_NVL().remove(QLatin1Char('-'));
        case FormaCampo::Constante:
            break;
    }
    return c.constante;
}

// The shortcuts: the values records are mostly made of, written without building a text.
// Each answers false when the value is not one it writes exactly as textoCampo does.

constexpr qint64 kExacto = 1000000000000000;  // 10^15: a double still holds every digit

// The decimal digits of n zero-filled to ancho, or its first ancho digits when longer.
void agregarCifras(quint64 n, int ancho, QByteArray& destino) {
    // Twenty places hold every digit of a quint64. Digits are filled from the right, so k ends at
    // the first digit.
    char cifras[20];
    int k = 20;
    do {
        cifras[--k] = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    const int largo = 20 - k;
    // For n = 42 and ancho 5 this writes "00042"; for n = 123456 and ancho 4 it writes "1234".
    if (largo < ancho) {
        destino.append(ancho - largo, '0');
    }
    destino.append(cifras + k, std::min(largo, ancho));
}

bool entero(const QVariant& v, qint64* n) {
    switch (v.metaType().id()) {
        case QMetaType::Int:
            *n = *static_cast<const int*>(v.constData());
            return true;
        case QMetaType::Long:
            *n = *static_cast<const long*>(v.constData());
            return true;
        case QMetaType::LongLong:
            *n = *static_cast<const qlonglong*>(v.constData());
            return true;
        case QMetaType::Double: {
            // A whole real, as a column declared real keeps a whole number.
            const double d = *static_cast<const double*>(v.constData());
            // The negated test also rejects NaN and infinities. Any fraction leaves the value to
            // the general path.
            if (!(std::fabs(d) < double(kExacto)) || d != std::trunc(d)) {
                return false;
            }
            *n = qint64(d);
            return true;
        }
        case QMetaType::QString: {
            // Plain digits read as the number they spell.
            const QString& s = *static_cast<const QString*>(v.constData());
            // At most 15 digits keeps the number below kExacto. A sign, a point or an empty text
            // leaves the value to the general path.
            if (s.isEmpty() || s.size() > 15) {
                return false;
            }
            qint64 valor = 0;
            for (const QChar c : s) {
                if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                    return false;
                }
                valor = valor * 10 + (c.unicode() - '0');
            }
            *n = valor;
            return true;
        }
        default:
            return false;
    }
}

bool agregarNumero(const CampoRegistro& c, const QVariant& v, QByteArray& destino) {
    // Money holds ten-thousandths, so more than 4 decimals cannot be taken from it here.
    if (c.decimales > 4) {
        return false;
    }
    if (!v.isValid() || v.isNull()) {
        // A missing value fills the whole width with zeros.
        destino.append(c.ancho, '0');
        return true;
    }
    if (v.metaType() == QMetaType::fromType<Money>()) {
        const qint64 n = std::llabs(v.value<Money>().diezmilesimos());
        qint64 paso = 1;
        for (int i = c.decimales; i < 4; ++i) {
            paso *= 10;
        }
        // The amount is rounded half up on its absolute value. For example, 1234.5678 is 12345678
        // ten-thousandths; with 2 decimals paso is 100, and (12345678 + 50) / 100 gives 123457.
        agregarCifras(quint64((n + paso / 2) / paso), c.ancho, destino);
        return true;
    }
    qint64 n = 0;
    // Only whole numbers of magnitude below 10^15 with at most 3 decimals are taken here; anything
    // else is written by textoCampo.
    if (!entero(v, &n) || n <= -kExacto || n >= kExacto || c.decimales > 3) {
        return false;
    }
    quint64 escalado = quint64(std::llabs(n));
    // Decimals are appended as zeros: 25 with 2 decimals becomes 2500.
    for (int i = 0; i < c.decimales; ++i) {
        escalado *= 10;
    }
    agregarCifras(escalado, c.ancho, destino);
    return true;
}

// A valid date's "yyyymmdd", "00000000" before 1900.
bool agregarFecha(int anio, int mes, int dia, QByteArray& destino) {
    // A year past 9999 would not fit four digits, so it goes to the general path.
    if (anio > 9999) {
        return false;
    }
    if (anio < 1900) {
        destino.append("00000000", 8);
        return true;
    }
    agregarCifras(quint64(anio), 4, destino);
    agregarCifras(quint64(mes), 2, destino);
    agregarCifras(quint64(dia), 2, destino);
    return true;
}

bool agregarFecha(QDate f, QByteArray& destino) {
    if (!f.isValid()) {
        // An invalid or null date is written as Convenciones::fechaCero(), through the same year
        // rules.
        f = Convenciones::fechaCero();
    }
    int anio = 0, mes = 0, dia = 0;
    f.getDate(&anio, &mes, &dia);
    return agregarFecha(anio, mes, dia, destino);
}

// A stored date "yyyy-mm-dd", with or without its hour; read without making a QDate, which
// would count the days only to count them back.
bool agregarFechaGuardada(const QString& s, QByteArray& destino) {
    // A "/" anywhere makes it a date written day first.
    if (s.size() < 10 || s.contains(QLatin1Char('/'))) {
        return false;
    }
    // Only the first ten characters are read, so a stored hour after them is ignored.
    int partes[3] = {0, 0, 0};
    for (int i = 0, parte = 0; i < 10; ++i) {
        const QChar c = s[i];
        // Characters 4 and 7 must be "-" and move on to the next part; the rest are the digits of
        // year, month and day.
        if (i == 4 || i == 7) {
            if (c != QLatin1Char('-')) {
                return false;
            }
            ++parte;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            partes[parte] = partes[parte] * 10 + (c.unicode() - '0');
        } else {
            return false;
        }
    }
    // A well-formed but impossible date, such as month 13, is written the way an invalid date is.
    if (!QDate::isValid(partes[0], partes[1], partes[2])) {
        return agregarFecha(QDate(), destino);
    }
    return agregarFecha(partes[0], partes[1], partes[2], destino);
}

bool agregarFechaDe(const QVariant& v, QByteArray& destino) {
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return agregarFecha(v.toDate(), destino);
        case QMetaType::QDateTime:
            return agregarFecha(v.toDateTime().date(), destino);
        case QMetaType::QString:
            return agregarFechaGuardada(*static_cast<const QString*>(v.constData()), destino);
        default:
            return false;
    }
}

// A text of ASCII characters, upper case for a text field, without "-" for a CUIT.
bool agregarAscii(const CampoRegistro& c, const QVariant& v, QByteArray& destino) {
    if (v.metaType().id() != QMetaType::QString) {
        return false;
    }
    const QString& s = *static_cast<const QString*>(v.constData());
    for (const QChar ch : s) {
        // A character above 127 needs the Windows-1252 encoding of the general path.
        if (ch.unicode() >= 128) {
            return false;
        }
    }
    const bool texto = c.forma == FormaCampo::Texto;
    const qsizetype inicio = destino.size();
    // A text field takes exactly its width. A CUIT first takes the text's length and shrinks once
    // its dashes are dropped.
    destino.resize(inicio + (texto ? c.ancho : s.size()));
    char* escrito = destino.data() + inicio;
    char* const fin = destino.data() + destino.size();
    // The loop stops at fin, so a text longer than its field is cut to the width.
    for (qsizetype i = 0; i < s.size() && escrito != fin; ++i) {
        char b = char(s[i].unicode());
        if (!texto && b == '-') {
            continue;
        }
        if (b < 32) {
            b = ' ';
        } else if (texto && b >= 'a' && b <= 'z') {
            b = char(b - 'a' + 'A');
        }
        *escrito++ = b;
    }
    if (texto) {
        std::fill(escrito, fin, ' ');
    } else {
        destino.resize(escrito - destino.constData());
    }
    return true;
}

bool agregarDirecto(const CampoRegistro& c, const QVariant& v, QByteArray& destino) {
    switch (c.forma) {
        case FormaCampo::Numero:
            return agregarNumero(c, v, destino);
        case FormaCampo::Texto:
        case FormaCampo::Cuit:
            return agregarAscii(c, v, destino);
        case FormaCampo::Fecha:
            return agregarFechaDe(v, destino);
        case FormaCampo::Marca:
            destino.append(verdadero(v) ? '1' : '0');
            return true;
        case FormaCampo::Signo:
            destino.append(negativo(v) ? '1' : '0');
            return true;
        case FormaCampo::Constante:
            break;
    }
    // Constants never reach here; FormatoRegistro::agregar writes them from their stored bytes.
    return false;
}

}  // namespace

FormatoRegistro::FormatoRegistro(const DisenoRegistro& diseno, const QStringList& nombres)
    : diseno_(&diseno) {
    campos_.reserve(diseno.campos.size());
    for (const CampoRegistro& c : diseno.campos) {
        Campo campo{&c, -1, {}};
        if (c.forma == FormaCampo::Constante) {
            // A constant is encoded once, so each record only copies its bytes.
            campo.constante = TextoRegistro(c.constante);
        } else {
            // The first name equal to the field's origen, ignoring case, wins. A field that no
            // name matches keeps lugar -1 and is written empty.
            for (int i = 0; i < nombres.size() && campo.lugar < 0; ++i) {
                if (nombres[i].compare(c.origen, Qt::CaseInsensitive) == 0) {
                    campo.lugar = i;
                }
            }
        }
        campos_.push_back(std::move(campo));
    }
}

void FormatoRegistro::agregar(const QVariant* valores, QByteArray& destino) const {
    static const QVariant vacio;
    for (const Campo& c : campos_) {
        if (c.campo->forma == FormaCampo::Constante) {
            destino.append(c.constante);
            continue;
        }
        const QVariant& v = c.lugar >= 0 ? valores[c.lugar] : vacio;
        // A shortcut that declines has appended nothing, because each one returns false before it
        // writes.
        if (!agregarDirecto(*c.campo, v, destino)) {
            AgregarTextoRegistro(textoCampo(*c.campo, v), destino);
        }
    }
}

void FormatoRegistro::agregar(const DisenoRegistro& diseno, const ValoresRegistro& valores,
                              QByteArray& destino) {
    QStringList nombres;
    QVector<QVariant> dados;
    // Each field names its own origen, so the built FormatoRegistro finds every value at the
    // field's own index, or at an earlier field with the same origen, which holds the same value.
    for (const CampoRegistro& c : diseno.campos) {
        nombres << c.origen;
        dados << valores.valor(c.origen);
    }
    FormatoRegistro(diseno, nombres).agregar(dados.constData(), destino);
}

QString FormatearRegistro(const DisenoRegistro& diseno, const ValoresRegistro& valores) {
    QByteArray bytes;
    FormatoRegistro::agregar(diseno, valores, bytes);
    // The bytes are Windows-1252; they are decoded back into the text the line holds.
    return Windows1252::decodificar(bytes);
}
