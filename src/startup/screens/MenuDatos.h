#pragma once

#include "taxpayer/DatosKalp.h"

class ClsArbol;
class QMainWindow;

// The "Datos" menu: opens the taxpayer's record screens of the data outside any declaration,
// and the determination screens in a declaration chosen first. Each screen opens through the
// navigation object as its node does, with the node's checks and messages; the tree follows
// what the screen stored.
void agregarMenuDatos(QMainWindow& ventana, ClsArbol& arbol, const DatosKalp& kalp = {});
