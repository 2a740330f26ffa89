#pragma once

#include <functional>

class clsMsgBox;

// Runs one action the user started (a button, a click, a node opening). A database error, or
// any other exception, that leaves it is shown as an error box and ends only that action, so
// no failure escapes into the window system's event loop. Answers whether the action ended
// normally.
bool AccionProtegida(clsMsgBox& mensajes, const std::function<void()>& accion);

// Leaving a screen other than by its Salir button (Escape, the window system): an edit under
// way is cancelled first, then Salir's rule decides. Answers whether the screen may close; an
// error on the way keeps it open.
bool SalidaPermitida(clsMsgBox& mensajes, bool editando, const std::function<void()>& cancelar,
                     const std::function<bool()>& salir);

// Whether typed work may be dropped: "¿Descarta los cambios?" is asked only when there is some.
bool DescartaCambios(clsMsgBox& mensajes, bool hayCambios);
