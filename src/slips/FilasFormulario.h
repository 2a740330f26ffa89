#pragma once

#include "printing/TablaReporte.h"

#include <QString>
#include <QVector>

class Actividades;
class ActividadesSELA;

// What a form's rows say of the premises besides its determination.
struct LocalFormulario {
    long CodDJ = 0;
    QString NroCuenta;  // as printed, "1234567/01"
    QString Domicilio;  // the premises' one-line address
    bool Paga = true;   // the premises pays in this settlement
};

// The detail rows of the declaration form and payment slip for one premises determined by
// the engine: one per activity (Clave02 1), then the premises' totals (Clave02 2 when it
// pays, 3 when it does not); Clave03 is the premises' code.
QVector<FilaReporte> FilasFormularioVoRT(const LocalFormulario& local, Actividades& motor);
QVector<FilaReporte> FilasFormularioSELA(const LocalFormulario& local,
                                         const ActividadesSELA& motor);
