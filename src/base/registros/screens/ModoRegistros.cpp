/*
 * Switches a record screen between editing and browsing. The bar's state follows the mode and
 * whether rows exist, the frame is enabled only while editing, and the navigation widgets work
 * only while browsing rows.
 */
#include "base/registros/screens/ModoRegistros.h"

#include "controls/screens/ZERTBot.h"
#include "controls/screens/a_c_graph.h"

void entrarModoRegistros(ZERTBot* barra, QWidget* marco, bool editar, bool hayFilas,
                         std::initializer_list<QWidget*> navegacion) {
    if (editar) {
        barra->setEstado(ZERTBot::kEditando);
        a_c_graph::HabilitarControlesContenedor(marco, true);
    } else {
        barra->setEstado(hayFilas ? ZERTBot::kNavegando : ZERTBot::kSinDatos);
        a_c_graph::HabilitarControlesContenedor(marco, false, true);
    }
    for (QWidget* w : navegacion) {
        w->setEnabled(!editar && hayFilas);
    }
}
