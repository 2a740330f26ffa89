#pragma once

#include "base/almacen/Sentencia.h"
#include "base/registros/DescripcionTabla.h"

#include <QString>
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

    // The rows of one owner, held in the copy under an owner value of their own (a premises'
    // payments under premises 0): the rows whose column holds `valor` are copied with
    // `valorEnCopia` there and settle back with `valor`.
    struct Dueño {
        Dueño(QString columna, QVariant valor, QVariant valorEnCopia)
            : columna(std::move(columna)),
              valor(std::move(valor)),
              valorEnCopia(std::move(valorEnCopia)) {}
        QString columna;
        QVariant valor;
        QVariant valorEnCopia;
    };

    // condicion: " AND ..." choosing the rows of the owning row (empty: every row of the
    // context in the table).
    CopiaEdicion(ClsSistema& sistema, QString tabla, Sentencia condicion = {},
                 Sobrante sobrante = Sobrante::Rehacer);
    CopiaEdicion(ClsSistema& sistema, QString tabla, Dueño dueño,
                 Sobrante sobrante = Sobrante::Rehacer);
    ~CopiaEdicion();
    CopiaEdicion(const CopiaEdicion&) = delete;
    CopiaEdicion& operator=(const CopiaEdicion&) = delete;

    // Where the screen reads and writes the copy: " CUIT = ? and CodDJ = -1 " plus the
    // condition (with an owner, its value in the copy).
    Sentencia filtro() const;
    // What a row added to the copy is written with besides its taxpayer and code.
    Fila valoresNuevos() const;
    // Whether the copy or the context has rows.
    bool hayFilas() const;

    void asentar();
    // Settles an empty copy: the owning row keeps no rows in the context either.
    void asentarVacia();
    void descartar();

  private:
    void copiar(Sobrante sobrante);
    void borrar(const Sentencia& donde);

    ClsSistema& sistema_;
    QString tabla_;
    Sentencia condicion_;
    std::optional<Dueño> dueño_;
    bool terminada_ = false;
};
