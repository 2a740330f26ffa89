#pragma once

#include <initializer_list>

class QWidget;
class ZERTBot;

// The browsing and editing states of a screen with a list of rows and a detail frame:
// editing shows only Aceptar and Cancelar and enables the frame; browsing shows the buttons
// of a list with or without rows and disables and clears the frame, for the screen to refill
// it. What lets the user move among the rows (the list, a tree) works only while browsing
// rows.
void entrarModoRegistros(ZERTBot* barra, QWidget* marco, bool editar, bool hayFilas,
                         std::initializer_list<QWidget*> navegacion);
