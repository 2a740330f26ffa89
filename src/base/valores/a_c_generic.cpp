/*
 * Reads a held QVariant leniently as a number, text, amount or date, without failing: a null,
 * invalid or unreadable value gives 0, the empty text or fechaCero. Money values are used from
 * their count; other numbers go through Num_NVL's double and Convenciones' rules. esFecha is the
 * shared test the date accessors build on, and DarGeneric wraps a value so that one expression can
 * use it.
 */
#include "base/valores/a_c_generic.h"

#include "base/valores/Convenciones.h"

#include <QDateTime>

a_c_generic DarGeneric(const QVariant& valor) {
    a_c_generic g;
    g.Valor = valor;
    return g;
}

double a_c_generic::Num_NVL() const {
    if (!Valor.isValid() || Valor.isNull()) {
        return 0;
    }
    if (Valor.metaType() == QMetaType::fromType<Money>()) {
        return Valor.value<Money>().aDouble();
    }
    switch (Valor.metaType().id()) {
        case QMetaType::QString:
            // Text is read under the conventions; unreadable text such as "abc" gives 0.
            return Convenciones::leerNumero(Valor.toString()).value_or(0);
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            // A date counts as 0, not as a day number.
            return 0;
        default:
            break;
    }
    bool ok = false;
    const double v = Valor.toDouble(&ok);
    return ok ? v : 0;
}

QString a_c_generic::Str_NVL() const {
    if (!Valor.isValid() || Valor.isNull()) {
        return QString();
    }
    if (Valor.metaType() == QMetaType::fromType<Money>()) {
        return Valor.value<Money>().aTexto();
    }
    return Valor.toString();
}

Money a_c_generic::Cur_NVL(int& CantDecimales) const {
    // The clamp above 4 is written back through the reference; a negative value stays as it is but
    // is used as 0.
    if (CantDecimales > 4) {
        CantDecimales = 4;
    }
    const int decimales = std::max(CantDecimales, 0);
    if (Valor.metaType() == QMetaType::fromType<Money>()) {
        return Valor.value<Money>().redondeadoLejosDeCero(decimales);
    }
    qint64 paso = 1;
    for (int i = decimales; i < 4; ++i) {
        paso *= 10;
    }
    // The double is rounded at decimales and then scaled up to ten-thousandths: 2.125 with 2
    // decimals gives 213, times 100 is 21300, which is 2.13.
    return Money::desdeDiezmilesimos(Convenciones::redondearEscalado(Num_NVL(), decimales)) * paso;
}

Money a_c_generic::Cur_NVL(const int& CantDecimales) const {
    // The copy keeps the clamp from reaching the caller's constant.
    int n = CantDecimales;
    return Cur_NVL(n);
}

bool a_c_generic::esFecha(QDate* fecha) const {
    switch (Valor.metaType().id()) {
        case QMetaType::QDate:
            *fecha = Valor.toDate();
            return fecha->isValid();
        case QMetaType::QDateTime:
            *fecha = Valor.toDateTime().date();
            return fecha->isValid();
        case QMetaType::QString: {
            const auto f = Convenciones::leerFecha(Valor.toString());
            if (f) {
                *fecha = *f;
            }
            // Unparsable text leaves *fecha untouched and gives false.
            return f.has_value();
        }
        default:
            // Numbers are never dates here; Fch_UltimoDia reads them as periods instead.
            return false;
    }
}

QDate a_c_generic::Fch_Fecha() const {
    QDate f;
    return esFecha(&f) ? f : Convenciones::fechaCero();
}

long a_c_generic::Periodo_Fch() const {
    const QDate f = Fch_Fecha();
    // The period is the year × 100 + month, so a value that is not a date gives the period of
    // fechaCero.
    return f.year() * 100L + f.month();
}

QDate a_c_generic::Fch_UltimoDia() const {
    QDate f;
    if (esFecha(&f)) {
        return QDate(f.year(), f.month(), f.daysInMonth());
    }
    const long n = static_cast<long>(Num_NVL());
    if (n == 0) {
        return Convenciones::fechaCero();
    }
    // n is read as year × 100 + month. A month part of 00 means December of year n / 100, and a
    // month part of 13 rolls over through addMonths to January of the following year.
    const int mes = n % 100 == 0 ? 12 : static_cast<int>(n % 100);
    const QDate primero = QDate(static_cast<int>(n / 100), 1, 1).addMonths(mes - 1);
    return QDate(primero.year(), primero.month(), primero.daysInMonth());
}

QString a_c_generic::Str_FechaMostrar() const {
    QDate f;
    // fechaCero shows as the empty text, like a value that is not a date.
    if (!esFecha(&f) || f == Convenciones::fechaCero()) {
        return QString();
    }
    return Convenciones::mostrarFecha(f);
}

QString a_c_generic::Str_NumMostrar() const {
    if (Valor.metaType() == QMetaType::fromType<Money>()) {
        return Valor.value<Money>().mostrar();
    }
    return Convenciones::mostrarNumero(Num_NVL());
}

QString a_c_generic::Str_Replace(const QString& strFind, const QString& strReplace) const {
    const QString texto = Str_NVL();
    // An empty search text gives the text unchanged, which also keeps the loop from never
    // advancing.
    if (strFind.isEmpty()) {
        return texto;
    }
    QString resultado;
    int desde = 0;
    // The search resumes after each match, so matches never overlap and the replacement is never
    // searched again.
    for (int i = texto.indexOf(strFind); i >= 0; i = texto.indexOf(strFind, desde)) {
        resultado += texto.mid(desde, i - desde) + strReplace;
        desde = i + strFind.size();
    }
    return resultado + texto.mid(desde);
}

QStringList a_c_generic::Str_Parse(const QString& Separador) const {
    const QString texto = Str_NVL();
    if (texto.isEmpty()) {
        return {};
    }
    QStringList piezas = texto.split(Separador);
    // One trailing empty piece is dropped: "a;b;" gives a and b, "a;;" gives a and an empty piece,
    // and ";" alone gives one empty piece.
    if (piezas.size() > 1 && piezas.last().isEmpty()) {
        piezas.removeLast();
    }
    return piezas;
}

QString a_c_generic::Str_SinÑuflos() const {
    QString resultado;
    for (const QChar c : Str_NVL()) {
        // Apostrophes and characters below code 32 are left out.
        if (c != QLatin1Char('\'') && c.unicode() >= 32) {
            resultado += c;
        }
    }
    return resultado;
}
