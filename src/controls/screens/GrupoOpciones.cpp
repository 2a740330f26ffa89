#include "controls/screens/GrupoOpciones.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace GrupoOpciones {

void SeleccionarOpcionPorTag(QButtonGroup& grupo, long valor) {
    if (QAbstractButton* opcion = grupo.button(static_cast<int>(valor)); opcion != nullptr) {
        opcion->setChecked(true);
    }
}

long DarOpcionSeleccionada(const QButtonGroup& grupo) {
    const int id = grupo.checkedId();
    return id < 0 ? 0 : id;
}

}  // namespace GrupoOpciones
