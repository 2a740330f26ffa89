#pragma once

class QButtonGroup;

// Option buttons chosen by their tag: the button's id in its group.
namespace GrupoOpciones {

// Selects the option whose tag is the value; nothing changes when none has it.
void SeleccionarOpcionPorTag(QButtonGroup& grupo, long valor);
// The tag of the selected option; 0 when none is selected.
long DarOpcionSeleccionada(const QButtonGroup& grupo);

}  // namespace GrupoOpciones
