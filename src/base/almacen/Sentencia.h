#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// An SQL statement as text with '?' placeholders plus the values bound to them, in order.
// Values from outside the program's own text (CUITs, codes, dates, periods, search words)
// always travel as bound values, never inside the text.
class Sentencia {
  public:
    Sentencia() = default;
    Sentencia(const char* texto, QVariantList valores = {})
        : texto_(QString::fromUtf8(texto)), valores_(std::move(valores)) {}
    Sentencia(QString texto, QVariantList valores = {})
        : texto_(std::move(texto)), valores_(std::move(valores)) {}

    const QString& texto() const { return texto_; }
    const QVariantList& valores() const { return valores_; }
    bool vacia() const { return texto_.trimmed().isEmpty(); }

    // Appends text written by the program itself.
    Sentencia& operator<<(const QString& texto);
    Sentencia& operator<<(const char* texto) { return *this << QString::fromUtf8(texto); }
    // Appends another statement piece with its values.
    Sentencia& operator<<(const Sentencia& otra);
    // Appends one placeholder bound to the value.
    Sentencia& valor(const QVariant& v);

  private:
    QString texto_;
    QVariantList valores_;
};

Sentencia operator+(Sentencia a, const Sentencia& b);
