#pragma once

#include "controls/screens/CajaConMascara.h"

#include <QDate>
#include <optional>

// The date-entry field: "DD/MM/YYYY" typed between fixed "/" separators; empty means no date.
class ucnFecha : public CajaConMascara {
    Q_OBJECT
  public:
    explicit ucnFecha(QWidget* padre = nullptr);

    // "DD/MM/YYYY" as typed, or the empty text when nothing was typed.
    QString Texto() const;
    // Shows a text "DD/MM/YYYY" (or a stored date text); the empty text clears the field.
    void setTexto(const QString& texto);
    // Whether the field holds a date of the calendar.
    bool EsFecha() const { return Fecha().has_value(); }
    std::optional<QDate> Fecha() const;
    // The zero date and dates on or before 01/01/1900 show as an empty field.
    void setFecha(const QDate& fecha);

    // The lowest and highest dates the field takes (invalid: no limit) and what it says when
    // the date typed passes one; such a date is cleared when the field is left.
    void setLimites(const QDate& minimo, const QString& mensajeMinimo, const QDate& maximo = {},
                    const QString& mensajeMaximo = {});

  protected:
    void focusOutEvent(QFocusEvent* e) override;

  private:
    QDate minimo_;
    QDate maximo_;
    QString mensajeMinimo_;
    QString mensajeMaximo_;
};
