#pragma once

class ClsSistema;
class QMainWindow;

// The "Datos" menu: opens the taxpayer's record screens, of the data outside any declaration
// or inside a declaration the user chooses, until the navigation tree reaches them.
void agregarMenuDatos(QMainWindow& ventana, ClsSistema& sistema);
