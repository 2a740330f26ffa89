#pragma once

#include "taxpayer/DatosKalp.h"

class ClsSistema;
class QMainWindow;

// The "Datos" menu: opens the taxpayer's record screens of the data outside any declaration
// until the navigation tree reaches them.
void agregarMenuDatos(QMainWindow& ventana, ClsSistema& sistema, const DatosKalp& kalp);
