#pragma once

class ClsArbol;
class PantallasNodo;

// Wires every screen that exists to the node of the navigation trees that opens it.
void registrarPantallas(PantallasNodo& pantallas, ClsArbol& arbol);
