#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <QtNumeric>
#include <optional>

// Signed fixed-point amount: a 64-bit count of ten-thousandths, exact under addition,
// so sums of stored amounts never drift. Doubles enter and leave only at named points.
// Arithmetic is checked: a result the count cannot hold raises ErrorImporte, never wraps.
class Money {
  public:
    static constexpr qint64 kEscala = 10000;

    constexpr Money() = default;

    // The largest amount the program takes and files: what a N15.2 field of the submission
    // file holds, 9.999.999.999.999,99. Fields are kept to it and results checked against it.
    static constexpr Money maximo() { return Money(99999999999999900LL); }
    // Between -maximo() and maximo() once rounded to the two decimals it is filed with.
    constexpr bool enRango() const {
        constexpr qint64 limite = 99999999999999949LL;
        return valor_ >= -limite && valor_ <= limite;
    }

    static constexpr Money desdeDiezmilesimos(qint64 n) { return Money(n); }
    static Money desdeEntero(qint64 unidades);
    // Rounds to four decimals, ties to even.
    static Money desdeDouble(double valor);
    // Reads a decimal text with '.' as decimal mark ("-12.3456"); false when it is not one
    // or does not fit.
    static std::optional<Money> desdeTexto(const QString& texto);

    // Storage edge: a CURRENCY column holds ten-thousandths as an integer. Null reads as 0.
    static Money desdeAlmacen(const QVariant& valor);
    // Null stays empty: a declared amount the user left blank.
    static std::optional<Money> desdeAlmacenOpcional(const QVariant& valor);
    QVariant aAlmacen() const { return QVariant(valor_); }

    constexpr qint64 diezmilesimos() const { return valor_; }
    double aDouble() const { return static_cast<double>(valor_) / kEscala; }

    // "###,###,###,###,##0.00": grouping '.', decimal ',', halves away from zero.
    QString mostrar() const;
    // Plain decimal text with '.' and four decimals, for files and debugging ("-12.5000").
    QString aTexto() const;

    Money operator-() const { return Money() - *this; }
    Money operator+(Money o) const {
        qint64 r = 0;
        if (qAddOverflow(valor_, o.valor_, &r)) {
            fueraDeRango();
        }
        return Money(r);
    }
    Money operator-(Money o) const {
        qint64 r = 0;
        if (qSubOverflow(valor_, o.valor_, &r)) {
            fueraDeRango();
        }
        return Money(r);
    }
    Money operator*(qint64 n) const {
        qint64 r = 0;
        if (qMulOverflow(valor_, n, &r)) {
            fueraDeRango();
        }
        return Money(r);
    }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    // The sum of every amount of a range, each addition checked.
    template <typename Rango>
    static Money suma(const Rango& importes) {
        Money total;
        for (const Money& m : importes) {
            total += m;
        }
        return total;
    }
    constexpr bool operator==(Money o) const { return valor_ == o.valor_; }
    constexpr bool operator!=(Money o) const { return valor_ != o.valor_; }
    constexpr bool operator<(Money o) const { return valor_ < o.valor_; }
    constexpr bool operator<=(Money o) const { return valor_ <= o.valor_; }
    constexpr bool operator>(Money o) const { return valor_ > o.valor_; }
    constexpr bool operator>=(Money o) const { return valor_ >= o.valor_; }

    // Rounds to the given decimals (0 to 4), halves away from zero, exactly.
    Money redondeadoLejosDeCero(int decimales) const;

  private:
    constexpr explicit Money(qint64 n) : valor_(n) {}
    // Raises ErrorImporte.
    [[noreturn]] static void fueraDeRango();
    // A double of ten-thousandths as the count, when it is a number the count holds.
    static qint64 contar(double diezmilesimos);

    qint64 valor_ = 0;
};

// An empty declared amount counts as 0 in every computation.
inline Money valorOCero(const std::optional<Money>& m) {
    return m.value_or(Money());
}

Q_DECLARE_METATYPE(Money)
