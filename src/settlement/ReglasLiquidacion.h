#pragma once

#include <QDate>
#include <QString>

class ClsSistema;

// The checks of a settlement's dates before it is stored, the same for both levies and for
// later payments. Stops at the first problem: the message (empty when valid) and the field
// to put the focus on.
struct ValidacionFechas {
    enum class Campo { Ninguno, Vencimiento, Presentacion };
    QString mensaje;
    Campo campo = Campo::Ninguno;
};

// Invalid dates stand for dates the user left unreadable.
ValidacionFechas ValidarFechasLiquidacion(const ClsSistema& sistema, const QDate& vencimiento,
                                          const QDate& presentacion);
