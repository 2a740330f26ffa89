#pragma once

#include "base/valores/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// Turns a value that may be null, empty or of any kind (a stored column, a typed text)
// into a number, text or date by the program's conventions.
class a_c_generic {
  public:
    QVariant Valor;

    // The value as a number when it is numeric, else 0.
    double Num_NVL() const;
    // The empty text for null, else the value as text.
    QString Str_NVL() const;
    // Rounded to CantDecimales (at most 4; a larger count is lowered, also in the
    // caller's variable), halves away from zero.
    Money Cur_NVL(int& CantDecimales) const;
    Money Cur_NVL(const int& CantDecimales) const;
    // The value as a date when it is one, else the zero date.
    QDate Fch_Fecha() const;
    long Periodo_Fch() const;
    // Last day of the month of a date, or of a period number (month 0 counts as 12).
    QDate Fch_UltimoDia() const;
    // "DD/MM/YYYY", or the empty text for no date.
    QString Str_FechaMostrar() const;
    // "###,###,###,###,##0.00".
    QString Str_NumMostrar() const;
    // Replaces left to right; inserted text is never scanned again.
    QString Str_Replace(const QString& strFind, const QString& strReplace) const;
    // Pieces between separators; an empty last piece is dropped; the empty text gives none.
    QStringList Str_Parse(const QString& Separador) const;
    // Without apostrophes and without characters of code below 32.
    QString Str_SinÑuflos() const;

  private:
    bool esFecha(QDate* fecha) const;
};

// Hands back a helper holding the value: DarGeneric(v).Num_NVL().
a_c_generic DarGeneric(const QVariant& valor);
