#pragma once

#include <functional>

class clsMsgBox;

// Runs one action the user started (a button, a click, a node opening). A database error
// that leaves it is shown as an error box and ends only that action, so no failure escapes
// into the window system's event loop. Answers whether the action ended normally.
bool AccionProtegida(clsMsgBox& mensajes, const std::function<void()>& accion);
