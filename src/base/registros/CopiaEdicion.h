#pragma once

#include "base/almacen/Sentencia.h"
#include "base/registros/DescripcionTabla.h"

#include <QString>
#include <optional>

class ClsSistema;

// The editing copy of rows that a screen edits on behalf of another row: while the screen
// is open the rows live under CodDJ -1, and only accepting puts them in the context.
// Made by the constructor; asentar() replaces the context's rows with the copy in one
// transaction; descartar(), or leaving without either (a failure, a closed window), drops it.
class CopiaEdicion {
  public:
    // A copy left by an interrupted edit is used as it is (Conservar) or made anew (Rehacer).
    enum class Sobrante { Conservar, Rehacer };

    // condicion: " AND ..." choosing the rows of the owning row (empty: every row of the
    // context in the table).
    CopiaEdicion(ClsSistema& sistema, QString tabla, Sentencia condicion = {},
                 Sobrante sobrante = Sobrante::Rehacer);
    // The rows of one owner (the enabled trades of a premises): in the copy the owner's
    // columns hold a marker instead, so that an owner not stored yet, which has no code,
    // can have rows too. origen: the owner whose rows are copied; none for a new owner.
    // A copy left under the marker by an interrupted edit is replaced.
    CopiaEdicion(ClsSistema& sistema, QString tabla, const Fila& marcador,
                 const std::optional<Fila>& origen);
    ~CopiaEdicion();
    CopiaEdicion(const CopiaEdicion&) = delete;
    CopiaEdicion& operator=(const CopiaEdicion&) = delete;

    // Where the screen reads and writes the copy: " CUIT = ? and CodDJ = -1 " plus the
    // condition (or the marker).
    Sentencia filtro() const;
    // Whether the copy or the context has rows.
    bool hayFilas() const;
    // The rows of the copy.
    long cantidad() const;
    // The rows an owner has in the context.
    static long filasDe(ClsSistema& sistema, const QString& tabla, const Fila& dueño);

    void asentar();
    // Replaces the owner's rows in the context with the copy, written under the owner.
    void asentar(const Fila& dueño);
    void descartar();
    // Drops the copy's rows; the edit goes on.
    void vaciar();

  private:
    void copiar(const Fila& marcador, const Sentencia& origen);
    void borrar(const Sentencia& donde);
    Sentencia contar() const;

    ClsSistema& sistema_;
    QString tabla_;
    Sentencia condicion_;
    bool terminada_ = false;
};
