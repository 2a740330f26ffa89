/*
 * Reads and writes the selection of a QButtonGroup through button ids used as tags. Both functions
 * walk the buttons in the order they were added and stop at the first match.
 */
#include "controls/screens/Opciones.h"

#include <QAbstractButton>
#include <QButtonGroup>

void SeleccionarOpcionPorTag(const QButtonGroup& grupo, int valor) {
    for (QAbstractButton* opcion : grupo.buttons()) {
        if (grupo.id(opcion) == valor) {
            opcion->setChecked(true);
            return;
        }
    }
}

// A selected button with id 0 gives the same result as no selection.
int DarOpcionSeleccionada(const QButtonGroup& grupo) {
    for (QAbstractButton* opcion : grupo.buttons()) {
        if (opcion->isChecked()) {
            return grupo.id(opcion);
        }
    }
    return 0;
}
