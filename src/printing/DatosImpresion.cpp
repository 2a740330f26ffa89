/*
 * Keeps one process-wide DatosImpresion in a function-local static; usarDatosImpresion overwrites
 * it by assignment and datosImpresion hands out a reference to it.
 */
#include "printing/DatosImpresion.h"

namespace {

DatosImpresion& datosInstalados() {
    static DatosImpresion datos;
    return datos;
}

}  // namespace

void usarDatosImpresion(const DatosImpresion& datos) {
    datosInstalados() = datos;
}

const DatosImpresion& datosImpresion() {
    return datosInstalados();
}
