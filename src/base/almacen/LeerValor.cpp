/*
 * Passes the query on to BaseDatos::leerValor and returns its value unchanged.
 */
#include "base/almacen/LeerValor.h"

#include "base/almacen/BaseDatos.h"

QVariant LeerValor(const BaseDatos& base, const Sentencia& sentencia) {
    return base.leerValor(sentencia);
}
