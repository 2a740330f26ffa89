#pragma once

class QButtonGroup;

// An option group is a QButtonGroup of option buttons (QRadioButton); each option's tag is
// the number it was added with, its id in the group (grupo.addButton(opcion, tag)). "First"
// means the order in which the options were added.

// Selects the first option whose tag equals the value; nothing changes when none does.
void SeleccionarOpcionPorTag(const QButtonGroup& grupo, int valor);
// The tag of the first selected option; 0 when none is selected.
int DarOpcionSeleccionada(const QButtonGroup& grupo);
