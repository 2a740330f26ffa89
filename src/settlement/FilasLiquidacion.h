#pragma once

#include "base/valores/Money.h"
#include "printing/TablaReporte.h"

#include <QString>
#include <QVector>

// A premises of a settlement as its working paper lists it.
struct LocalLiquidado {
    long CodLocal = 0;
    QString NroCuenta;
    QString Descripcion;
    Money ImpuestoDeterminado;
    bool Paga = true;
    Money Ingresa;
    Money NoIngresa;
};

// The settlement working paper's rows, one per premises: keys the declaration, the
// settlement and the premises; S01 the account, S02 the description, C01 the determined
// levy, S03/S04 the mark of whether it pays ("X" in S03) or not ("X" in S04), C02 what it
// pays and C03 what it does not.
QVector<FilaReporte> FilasPapelLiquidacion(long CodDJ, long CodLiq,
                                           const QVector<LocalLiquidado>& locales);
