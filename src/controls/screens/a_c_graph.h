#pragma once

#include <QPixmap>

class QWidget;

// Window helpers shared by every screen.
namespace a_c_graph {

// Pixels of a measure in twips, as the screens' descriptions give sizes (15 to a pixel).
int Pixeles(int twips);

// A window is centred on its screen; a child widget is centred in Contenedor when one is
// given, and left where it is otherwise.
void CentrarFormulario(QWidget* Formulario, QWidget* Contenedor = nullptr);

// Enables or disables oCont and every control inside it, frames within it included. When
// disabling with LimpiarControl, texts become empty, values 0 and the program's combos lose
// their selection.
void HabilitarControlesContenedor(QWidget* oCont, bool bEnabled, bool LimpiarControl = false);

// A picture of AnchoTotal × AltoTotal pixels tiled with the source, each tile scaled to
// Porcentaje percent of the source's size.
QPixmap DarMosaico(const QPixmap& origen, int AnchoTotal, int AltoTotal, int Porcentaje = 100);

}  // namespace a_c_graph
