#pragma once

#include <QString>
#include <functional>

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

    // Runs the action once the outermost open transaction of the base has confirmed, at
    // once when none is open; an undone guard drops the actions given inside it. What a
    // caller keeps in memory about stored rows changes only when the rows really are stored.
    static void trasConfirmar(BaseDatos& base, std::function<void()> accion);

  private:
    void deshacer() noexcept;
    void terminar() noexcept;

    BaseDatos& base_;
    QString punto_;
    // The actions waiting for the outermost confirmation when this guard was made.
    qsizetype pendientes_ = 0;
    bool terminada_ = false;
};
