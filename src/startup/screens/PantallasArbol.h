#pragma once

class ClsArbol;
class PantallasNodo;
struct DatosKalp;

// Wires every screen that exists to the node of the navigation trees that opens it; the
// general data screen needs the host's facts of the taxpayer.
void registrarPantallas(PantallasNodo& pantallas, ClsArbol& arbol, const DatosKalp& kalp);
