#pragma once

#include "base/almacen/Sentencia.h"

#include <QVariant>

class BaseDatos;

// Runs a query and gives the first column of its first row, or null when it has none.
QVariant LeerValor(const BaseDatos& base, const Sentencia& sentencia);
