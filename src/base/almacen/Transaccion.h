#pragma once

#include <QString>

class BaseDatos;

// Changes that must stand or fall together. What is written while the guard lives stands
// only when confirmar() is called; leaving the scope without it (an early return, an
// exception) undoes everything since the guard was made. Guards nest: a confirmed inner
// guard becomes part of the outer one, which still decides for the whole.
class Transaccion {
  public:
    explicit Transaccion(BaseDatos& base);
    // Undoes the changes unless they were confirmed. Never throws.
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // Keeps the changes. Throws ErrorBase when the database refuses them; the changes are
    // then undone.
    void confirmar();

  private:
    void deshacer() noexcept;

    BaseDatos& base_;
    QString punto_;
    bool terminada_ = false;
};
