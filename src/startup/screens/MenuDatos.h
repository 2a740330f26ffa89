#pragma once

#include "taxpayer/DatosKalp.h"

class ClsSistema;
class QMainWindow;

// The "Datos" menu: opens the taxpayer's record screens of the data outside any declaration,
// and the determination screens in a declaration chosen first, until the navigation tree
// reaches them.
void agregarMenuDatos(QMainWindow& ventana, ClsSistema& sistema, const DatosKalp& kalp = {});
