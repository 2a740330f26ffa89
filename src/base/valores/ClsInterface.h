#pragma once

#include <QString>
#include <QVariant>

// Formats values into the fixed-width fields of the submission file.
class ClsInterface {
  public:
    QVariant Valor;

    // ForzarTipoA: 1 number, 2 date, 3 text, other values leave the value as it is.
    // Texts: upper case, padded with spaces; dates: "yyyymmdd" (8 wide, "00000000" before
    // 1900); numbers: |value| × 10^CantDecimales zero-padded, with a leading sign digit
    // ("1" negative) when Signado. The result is cut to AnchoTotal characters.
    QString FI(int AnchoTotal, int CantDecimales = 0, bool Signado = false,
               int ForzarTipoA = 0) const;
    // The text with every character of code below 32 or from 128 to 159 made a space.
    QString CadTxt() const;
};

ClsInterface DarInterface(const QVariant& valor);
