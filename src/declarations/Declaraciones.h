#pragma once

#include <QString>

class BaseDatos;
class ClsSistema;
struct Gravamen;

// The description of a signatory capacity valid in the context's period.
QString DescripcionCaracter(const ClsSistema& sistema, long codigo);
// Employees of the premises open during the context's period.
long CantidadEmpleados(const ClsSistema& sistema);
// One line of the address of an owner, or the empty text when it has none.
QString ResumenDomicilio(const ClsSistema& sistema, long tipoDueño, long referencia);

// True, after showing the lock message, when the context's declaration has later payments
// of the levy (more than one settlement row): its determination inputs can no longer change.
bool TienePagosPosteriores(const ClsSistema& sistema, const Gravamen& gravamen);

// The period under which the due-date table keeps a declaration's due dates: year × 100 +
// month, month 0 being the annual declaration.
long PeriodoVencimiento(long anio, long mes);
// Whether the due-date table has the dates of that declaration's period.
bool HayVencimientos(const BaseDatos& base, long anio, long mes);
