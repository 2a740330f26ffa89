#pragma once

#include "base/registros/ReglasRegistro.h"

#include <memory>

class Actividades;
class ClsSistema;
class CopiaEdicion;
struct DeterminacionActividad;

// What the general-levy determination screen decides without any window: which inputs of an
// activity may be typed, the checks before storing, the editing copy of the premises' other
// payments and the storing of both together.
namespace ReglasDeterminacion {

// The inputs of an activity open to typing while the premises is edited.
struct Habilitacion {
    bool minTipo = false;       // the minimum type, once units are declared
    bool minPorUnidad = false;  // the unit kind, for a per-unit minimum type
    bool alicuota = false;      // the rate, unless exempt
    bool exento = false;        // the exempt base, unless not exempt
    bool gravado = false;       // the taxable base, unless exempt
};
Habilitacion Habilitar(Actividades& motor, const DeterminacionActividad& a);

// The first problem of the loaded premises, in the screen's order; `actividad` is the
// 1-based position of the activity it concerns, 0 when it concerns the premises. The field
// is the name of the control that gets the focus.
struct Problema {
    Validacion validacion;
    int actividad = 0;
};
Problema Validar(Actividades& motor);

// The premises' other payments copied for editing: held under CodDJ -1 and premises 0, as
// the other payments screen and the totals read them.
std::unique_ptr<CopiaEdicion> CopiarOtrosPagos(ClsSistema& sistema, long CodLocal);

// Stores the premises' declared inputs and settles its other payments from the copy, both
// or neither.
void Guardar(ClsSistema& sistema, Actividades& motor, CopiaEdicion& otrosPagos);

}  // namespace ReglasDeterminacion
