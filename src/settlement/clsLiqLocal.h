#pragma once

#include "base/valores/Money.h"

#include <QString>

// One premises of a settlement: its levy and whether it pays in this settlement. The same
// record serves both levies (the tourism settlement's clsLiqLocalSELA).
struct clsLiqLocal {
    long CodDJ = -1;
    long CodLiq = -1;
    long CodLocal = -1;
    QString Descripcion;
    QString NroCuentaSinBarra;  // nine digits
    bool Paga = true;
    Money ImpuestoDeterminado;

    // "1234567/89".
    QString NroCuenta() const {
        return NroCuentaSinBarra.left(7) + QLatin1Char('/') + NroCuentaSinBarra.right(2);
    }
    Money AFavorRentas() const {
        return ImpuestoDeterminado >= Money() ? ImpuestoDeterminado : Money();
    }
    Money AFavorContribuyente() const {
        return ImpuestoDeterminado < Money() ? -ImpuestoDeterminado : Money();
    }
    Money Ingresa() const { return Paga ? AFavorRentas() : Money(); }
    Money NoIngresa() const { return Paga ? Money() : AFavorRentas(); }
    bool LocalConPagosPendientes() const { return AFavorRentas() > Money(); }
};

using clsLiqLocalSELA = clsLiqLocal;
