#pragma once

// A composite control of the program that knows how to empty itself; the container helper
// clears it as one piece instead of clearing its inner widgets one by one.
class ControlLimpiable {
  public:
    virtual ~ControlLimpiable() = default;
    virtual void Limpiar() = 0;
};
