#pragma once

#include "base/almacen/Sentencia.h"

#include <QVariant>

class BaseDatos;

// Runs a query and gives the first column of its first row, or null when it has none. An
// amount column comes back as Money; an expression over amounts (SUM) as its stored
// ten-thousandths, so amounts are read with Money::desdeAlmacen, which takes either.
QVariant LeerValor(const BaseDatos& base, const Sentencia& sentencia);
