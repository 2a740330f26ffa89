#pragma once

#include "base/almacen/Sentencia.h"

#include <QMap>
#include <QString>

class ClsSistema;

// A working paper to print: the report template, its title, the rows it reads and the
// values of its formulas.
struct PapelDeTrabajo {
    QString plantilla;
    QString titulo;
    Sentencia filas;
    QMap<QString, QString> formulas;
};

// "Periodo: 2026-03 - Original", or " - Rectificativa 2" for a rectification.
QString TextoPeriodoPapel(long anio, long mes, long secuencia);

// The working paper of the withholdings and perceptions of the context's declaration, with
// the taxpayer's CUIT and the declaration's period; the taxpayer's name is the printer's
// to add, from the host's binding.
PapelDeTrabajo PapelRetenciones(const ClsSistema& sistema);
