#pragma once

#include "controls/screens/CajaConMascara.h"

// The CUIT-entry field: eleven digits typed as "99-99999999-9", read with or without the
// dashes, and a validity test by the CUIT rule for persons and companies.
class ucnCuit : public CajaConMascara {
    Q_OBJECT
  public:
    explicit ucnCuit(QWidget* padre = nullptr);

    // Whether Texto gives the dashes ("30-71234567-1") or only the digits.
    bool ConSeparadores() const { return conSeparadores_; }
    void setConSeparadores(bool con) { conSeparadores_ = con; }

    // The CUIT typed, or the empty text when nothing was typed.
    QString Texto() const;
    // Shows a CUIT given with or without dashes.
    void setTexto(const QString& cuit);
    // The eleven digits are a CUIT of a person or a company with its right check digit.
    bool Valido() const;

  private:
    bool conSeparadores_ = true;
};
