#pragma once

// A composite control of the program that knows how to empty itself; the container helper
// clears it as one piece instead of clearing its inner widgets one by one.
class ControlLimpiable {
  public:
    virtual ~ControlLimpiable() = default;
    virtual void Limpiar() = 0;
    // What clearing the container that holds the control does to it: by default the same as
    // Limpiar; a control whose Limpiar drops its contents may keep them there.
    virtual void LimpiarDesdeContenedor() { Limpiar(); }
};
