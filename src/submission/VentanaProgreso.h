#pragma once

#include <QString>
#include <functional>

// What shows the writing of the records to the user (the progress window on screen).
class VentanaProgreso {
  public:
    virtual ~VentanaProgreso() = default;
    // Runs trabajo once while the window shows and gives its result.
    virtual bool Ejecutar(const std::function<bool()>& trabajo) = 0;
    virtual void Tope(int tope, const QString& texto) = 0;
    virtual void Valor(int valor) = 0;
};
