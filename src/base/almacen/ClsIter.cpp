/*
 * Holds a query's whole result in memory and finds rows in it by walking a sorted range, column by
 * column. Cargar fills the column names, their program types and the rows, and puts the position
 * on the first row. BuscarDatos narrows that range with one condition per column; cumple and
 * comparar decide each single match. Fields reads a column of the row at the position, or an empty
 * value of the column's type when the last search found nothing.
 */
#include "base/almacen/ClsIter.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Bool counts as a number, so true and false compare as 1 and 0.
bool esNumero(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

bool esMoney(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Money>();
}

// An amount: a Money as it is; a number or a numeric text in units.
std::optional<Money> comoImporte(const QVariant& v) {
    if (esMoney(v)) {
        return v.value<Money>();
    }
    if (esNumero(v)) {
        return Money::desdeDouble(v.toDouble());
    }
    // Text that leerNumero cannot read yields no amount, and comparar then falls back to the other
    // comparisons.
    if (v.metaType().id() == QMetaType::QString) {
        const auto n = Convenciones::leerNumero(v.toString());
        if (n) {
            return Money::desdeDouble(*n);
        }
    }
    return std::nullopt;
}

}  // namespace

// Reads every row at once, so later searches and reads never touch the database again.
void ClsIter::Cargar(const BaseDatos& base, const Sentencia& consulta) {
    nombres_.clear();
    tipos_.clear();
    filas_.clear();
    QSqlQuery q = base.consultar(consulta);
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i) {
        nombres_ << registro.fieldName(i);
    }
    tipos_ = BaseDatos::tiposDeclarados(q);
    while (q.next()) {
        QVector<QVariant> fila(registro.count());
        for (int i = 0; i < registro.count(); ++i) {
            fila[i] = BaseDatos::valorLeido(q.value(i), tipos_[i]);
            // An expression column has no declared type: its values tell.
            if (tipos_[i] == TipoCampo::Desconocido && !fila[i].isNull()) {
                tipos_[i] = esNumero(fila[i]) ? TipoCampo::Double : TipoCampo::Texto;
            }
        }
        filas_.push_back(std::move(fila));
    }
    // The position is 1-based, and -1 when there are no rows; a new load counts as found.
    pos_ = filas_.isEmpty() ? -1 : 1;
    encontrado_ = true;
}

// Gives -1, 0 or 1, or nothing when either side is null or invalid. A nothing makes cumple false
// for every operator.
std::optional<int> ClsIter::comparar(const QVariant& fila, const QVariant& buscado) {
    // Amounts compare by value: a Money with another exactly, with a number in units.
    if (esMoney(fila) || esMoney(buscado)) {
        const auto x = comoImporte(fila), y = comoImporte(buscado);
        if (x && y) {
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
        }
    }
    const QVariant b = Convenciones::aAlmacen(buscado);
    if (fila.isNull() || !fila.isValid() || b.isNull() || !b.isValid()) {
        return std::nullopt;
    }
    if (esNumero(fila) && esNumero(b)) {
        // Whole numbers compare exactly as 64-bit integers; once either side is a Double, both
        // compare as doubles.
        if (fila.metaType().id() != QMetaType::Double && b.metaType().id() != QMetaType::Double) {
            const qlonglong x = fila.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = fila.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (esNumero(fila) && b.metaType().id() == QMetaType::QString) {
        const auto y = Convenciones::leerNumero(b.toString());
        if (y) {
            const double x = fila.toDouble();
            return x < *y ? -1 : (x > *y ? 1 : 0);
        }
    }
    // Anything else compares as text, ignoring case.
    const int r = QString::compare(fila.toString(), b.toString(), Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// An operator other than =, >=, <=, > or < matches nothing.
bool ClsIter::cumple(const QVariant& fila, const Condicion& c) {
    const auto r = comparar(fila, c.valor);
    if (!r) {
        return false;
    }
    const QString& op = c.comparacion;
    if (op == QLatin1String("="))
        return *r == 0;
    if (op == QLatin1String(">="))
        return *r >= 0;
    if (op == QLatin1String("<="))
        return *r <= 0;
    if (op == QLatin1String(">"))
        return *r > 0;
    if (op == QLatin1String("<"))
        return *r < 0;
    return false;
}

// Condition k applies to column k, and the rows within the range left by the earlier conditions
// must be sorted on column k. An empty-text value skips its column, unless the operator is "=",
// which fails the search.
bool ClsIter::BuscarDatos(const QVector<Condicion>& condiciones) {
    // Rows are 0-based here; Pos() is 1-based.
    int desde = 0;
    int hasta = filas_.size() - 1;
    bool ok = !filas_.isEmpty();
    for (int k = 0; ok && k < condiciones.size(); ++k) {
        const Condicion& c = condiciones[k];
        if (c.valor.metaType().id() == QMetaType::QString && c.valor.toString().isEmpty()) {
            if (c.comparacion == QLatin1String("=")) {
                ok = false;
            }
            continue;
        }
        if (k >= nombres_.size()) {
            ok = false;
            break;
        }
        // Bisect towards a satisfying row: rows below the value lie before it.
        const bool buscaMayores =
            c.comparacion != QLatin1String("<=") && c.comparacion != QLatin1String("<");
        int lo = desde, hi = hasta, inicio = -1;
        while (lo <= hi) {
            const int medio = lo + (hi - lo) / 2;
            if (cumple(filas_[medio][k], c)) {
                inicio = medio;
                break;
            }
            const auto r = comparar(filas_[medio][k], c.valor);
            if (r && ((buscaMayores && *r <= 0) || (!buscaMayores && *r < 0))) {
                lo = medio + 1;
            } else {
                hi = medio - 1;
            }
        }
        if (inicio < 0) {
            // Look at the neighbours of where the bisection ended, below first.
            const int centro = std::clamp(lo, desde, hasta);
            if (cumple(filas_[centro][k], c)) {
                inicio = centro;
            }
            for (int d = 1; inicio < 0 && (centro + d <= hasta || centro - d >= desde); ++d) {
                if (centro + d <= hasta && cumple(filas_[centro + d][k], c)) {
                    inicio = centro + d;
                } else if (centro - d >= desde && cumple(filas_[centro - d][k], c)) {
                    inicio = centro - d;
                }
            }
        }
        if (inicio < 0) {
            ok = false;
            break;
        }
        // The matches around the one found form the new range; in the example that is indexes 2 to
        // 3.
        int a = inicio, b = inicio;
        while (a > desde && cumple(filas_[a - 1][k], c)) {
            --a;
        }
        while (b < hasta && cumple(filas_[b + 1][k], c)) {
            ++b;
        }
        desde = a;
        hasta = b;
    }
    encontrado_ = ok;
    // A failed search leaves the position on the first row, and Fields then gives empty values.
    pos_ = filas_.isEmpty() ? -1 : (ok ? desde + 1 : 1);
    return ok;
}

// An exact name wins; otherwise the first name matching without regard to case is used.
int ClsIter::indiceColumna(const QString& columna) const {
    const int i = nombres_.indexOf(columna, 0);
    if (i >= 0) {
        return i;
    }
    for (int j = 0; j < nombres_.size(); ++j) {
        if (nombres_[j].compare(columna, Qt::CaseInsensitive) == 0) {
            return j;
        }
    }
    throw ErrorBase(QStringLiteral("La consulta no tiene el campo «%1».").arg(columna));
}

TipoCampo ClsIter::tipo(const QString& columna) const {
    return tipos_[indiceColumna(columna)];
}

QVariant ClsIter::Fields(const QString& columna) const {
    const int i = indiceColumna(columna);
    if (encontrado_ && pos_ >= 1) {
        return filas_[pos_ - 1][i];
    }
    // Moneda is checked before esNumerico, so an amount column gives a Money rather than 0.
    if (tipos_[i] == TipoCampo::Moneda) {
        return QVariant::fromValue(Money());
    }
    if (esNumerico(tipos_[i])) {
        return 0;
    }
    if (tipos_[i] == TipoCampo::Texto) {
        return QString();
    }
    return QVariant();
}
