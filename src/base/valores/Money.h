#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

// Signed fixed-point amount: a 64-bit count of ten-thousandths, exact under addition,
// so sums of stored amounts never drift. Doubles enter and leave only at named points.
class Money {
  public:
    static constexpr qint64 kEscala = 10000;

    constexpr Money() = default;

    static constexpr Money desdeDiezmilesimos(qint64 n) { return Money(n); }
    static Money desdeEntero(qint64 unidades) { return Money(unidades * kEscala); }
    // Rounds to four decimals, ties to even.
    static Money desdeDouble(double valor);
    // Reads a decimal text with '.' as decimal mark ("-12.3456"); false when it is not one.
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

    constexpr Money operator-() const { return Money(-valor_); }
    constexpr Money operator+(Money o) const { return Money(valor_ + o.valor_); }
    constexpr Money operator-(Money o) const { return Money(valor_ - o.valor_); }
    constexpr Money operator*(qint64 n) const { return Money(valor_ * n); }
    Money& operator+=(Money o) {
        valor_ += o.valor_;
        return *this;
    }
    Money& operator-=(Money o) {
        valor_ -= o.valor_;
        return *this;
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
    qint64 valor_ = 0;
};

// An empty declared amount counts as 0 in every computation.
inline Money valorOCero(const std::optional<Money>& m) {
    return m.value_or(Money());
}

Q_DECLARE_METATYPE(Money)
