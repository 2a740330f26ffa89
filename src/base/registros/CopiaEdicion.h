#pragma once

#include "base/almacen/Sentencia.h"
#include "base/registros/DescripcionTabla.h"

#include <QString>
#include <memory>
#include <optional>

class ClsSistema;

// The editing copy of rows that a screen edits on behalf of another row: while the screen
// is open the rows live under CodDJ -1, and only accepting puts them in the context.
// Made by the constructor; asentar() replaces the context's rows with the copy in one
// transaction (asentarVacia() leaves none there); descartar(), or leaving without either (a
// failure, a closed window), drops it.
class CopiaEdicion {
  public:
    // A copy left by an interrupted edit is used as it is (Conservar) or made anew (Rehacer).
    enum class Sobrante { Conservar, Rehacer };

    // condicion: " AND ..." choosing the rows of the owning row (empty: every row of the
    // context in the table).
    CopiaEdicion(ClsSistema& sistema, QString tabla, Sentencia condicion = {},
                 Sobrante sobrante = Sobrante::Rehacer);
    // The rows of one owner, held in the copy under owner values of their own: the owner's
    // columns hold the marker's values there instead (a premises' payments under premises 0;
    // the enabled trades of a premises not stored yet, which has no code). origen: the owner
    // whose rows are copied, by the same columns, and where asentar() puts them back; none for
    // a new owner, whose copy starts empty and settles through asentar(dueño).
    CopiaEdicion(ClsSistema& sistema, QString tabla, Fila marcador, std::optional<Fila> origen,
                 Sobrante sobrante = Sobrante::Rehacer);
    ~CopiaEdicion();
    CopiaEdicion(const CopiaEdicion&) = delete;
    CopiaEdicion& operator=(const CopiaEdicion&) = delete;

    // Where the screen reads and writes the copy: " CUIT = ? and CodDJ = -1 " plus the
    // condition (with a marker, the marker's values).
    Sentencia filtro() const;
    // What a row added to the copy is written with besides its taxpayer and code.
    Fila valoresNuevos() const;
    // Whether the copy or the context has rows.
    bool hayFilas() const;
    // The rows of the copy.
    long cantidad() const;
    // The rows an owner has in the context.
    static long filasDe(ClsSistema& sistema, const QString& tabla, const Fila& dueño);

    void asentar();
    // Settles the copy under this owner (a new owner, now that it has its code): its rows in
    // the context are replaced by the copy's.
    void asentar(const Fila& dueño);
    // Settles an empty copy: the owning row keeps no rows in the context either.
    void asentarVacia();
    void descartar();
    // Drops the copy's rows; the edit goes on.
    void vaciar();

  private:
    void copiar(Sobrante sobrante);
    void borrar(const Sentencia& donde);
    Sentencia contar() const;
    void terminarAlConfirmar();

    ClsSistema& sistema_;
    QString tabla_;
    // The owning row's rows in the context.
    Sentencia condicion_;
    Fila marcador_;
    std::optional<Fila> origen_;
    bool terminada_ = false;
    std::shared_ptr<char> vivo_ = std::make_shared<char>();
};
