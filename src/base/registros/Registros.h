#pragma once

#include "base/almacen/BaseDatos.h"
#include "base/registros/DescripcionTabla.h"

#include <QStringList>
#include <functional>
#include <optional>

class ClsSistema;
class QSqlQuery;

// The rows of one record table in the current context (or, by its scope, in the editing copy
// and under fixed values): reading them, adding one numbered through the table's running
// number (or as the next occurrence of its code), changing, deleting one or all with the rows
// that go with them. Each change runs in one transaction; `ademas` runs inside it, so work
// that must stand or fall with the row (its addresses) does.
class Registros {
  public:
    using Ademas = std::function<void(long codigo)>;

    Registros(ClsSistema& sistema, DescripcionTabla descripcion);

    const DescripcionTabla& descripcion() const { return d_; }
    ClsSistema& sistema() const { return sistema_; }
    const Ambito& ambito() const { return ambito_; }
    void setAmbito(Ambito ambito) { ambito_ = std::move(ambito); }

    // Every row of the context, by code.
    QVector<Fila> filas() const;
    std::optional<Fila> fila(long codigo) const;
    // The list's texts of a row, one per list column.
    QStringList textosLista(const Fila& fila) const;
    // The code of a row, as its list key holds it.
    long codigoDe(const Fila& fila) const;
    // The columns that find a row (its code columns and the scope's fixed values): where
    // the rows that belong to it point at it.
    Fila columnasClave(long codigo) const;

    // Adds a row with the next running number and gives back its code.
    long agregar(const Fila& valores, const Ademas& ademas = {});
    void cambiar(long codigo, const Fila& valores, const Ademas& ademas = {});
    void eliminar(long codigo);
    void eliminarTodos();

    // The list key of a row: "A" followed by its code; and back.
    static QString clave(long codigo);
    static long codigoDeClave(const QString& clave);

    // A value of the database as the row holds it, by the column's declared type.
    static QVariant desdeAlmacen(const QVariant& valor, TipoCampo tipo);
    // A row's value as the column stores it: amounts of a whole-number column are whole
    // numbers, an empty date is the zero date.
    static QVariant aAlmacen(const QVariant& valor, TipoCampo tipo);
    // " AND column = ?" for each value, in the columns' order.
    static Sentencia condicion(const Fila& valores);

  private:
    // Where each of the table's columns stands in a result.
    QVector<int> posiciones(const QSqlQuery& q) const;
    Fila leer(const QSqlQuery& q, const QVector<int>& posiciones) const;
    const ColumnaTabla* columna(const QString& nombre) const;
    void escribir(long codigo, const Fila& valores);
    long numerar(const Fila& valores) const;
    // " WHERE " and the scope: the context or the copy, and the fixed values.
    Sentencia delContexto() const;
    // The row with that code, its code held under the column given.
    Sentencia delCodigo(long codigo, const QString& columna) const;
    bool esColumnaClave(const QString& nombre) const;

    ClsSistema& sistema_;
    DescripcionTabla d_;
    Ambito ambito_;
    QVector<ColumnaTabla> columnas_;
};
