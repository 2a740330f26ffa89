#pragma once

#include <QString>

class ClsSistema;

// The description of a signatory capacity valid in the context's period.
QString DescripcionCaracter(const ClsSistema& sistema, long codigo);
// Employees of the premises open during the context's period.
long CantidadEmpleados(const ClsSistema& sistema);
// One line of the address of an owner, or the empty text when it has none.
QString ResumenDomicilio(const ClsSistema& sistema, long tipoDueño, long referencia);
