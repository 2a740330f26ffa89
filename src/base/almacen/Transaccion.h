#pragma once

#include <QString>

class BaseDatos;

// Changes that must stand or fall together. The changes made while the guard lives are
// kept when its scope ends normally and undone when an exception leaves it. Guards nest:
// an inner one becomes part of the outer.
class Transaccion {
  public:
    explicit Transaccion(BaseDatos& base);
    ~Transaccion() noexcept(false);
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

  private:
    BaseDatos& base_;
    QString punto_;
    int excepcionesAlEntrar_;
};
