#pragma once

#include "base/almacen/Sentencia.h"

#include <QString>
#include <QVector>

class ClsSistema;

// A premises of the declaration as the determination screens offer and load it.
struct LocalDeclaracion {
    long CodLocal = 0;
    QString NroCuenta;
    QString Descripcion;
    long CantEmpleados = 0;
    bool MarcaCentra = false;
    long Radio = 0;

    // "1234567/89 - Descripción": the account's first seven characters, "/", its last two.
    QString Texto() const;
    // The same followed by " - Radio:" and the zone, for the tourism levy.
    QString TextoSELA() const;
};

// The premises of the context's declaration by account number; only those registered for
// the tourism levy when soloSELA, and only those meeting condicion (" AND ...") when given.
QVector<LocalDeclaracion> LocalesDeclaracion(const ClsSistema& sistema, bool soloSELA,
                                             const Sentencia& condicion = Sentencia());
