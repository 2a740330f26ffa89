#pragma once

#include "base/almacen/Sentencia.h"

#include <QString>

class BaseDatos;

// Copies the rows of a table that the condition picks (the text after WHERE) into the same
// table under another CodDJ, every other column as it is. Gives the number of rows copied.
int CopiarFilas(BaseDatos& base, const QString& tabla, long codDJ, const Sentencia& donde);
