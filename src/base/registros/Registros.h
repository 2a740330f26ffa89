#pragma once

#include "base/almacen/BaseDatos.h"
#include "base/registros/DescripcionTabla.h"

#include <QStringList>
#include <functional>
#include <optional>

class ClsSistema;
class CopiaEdicion;
class QSqlRecord;

// The rows of one record table in the current context, or in an editing copy, narrowed to
// fixed values of some columns that a new row also receives (the premises of an activity):
// reading them, adding one numbered through the table's running number (or as the next
// occurrence of its code), changing, deleting one or all with the rows that go with them. Each
// change runs in one transaction; `ademas` runs inside it, so work that must stand or fall with
// the row (its addresses) does.
class Registros {
  public:
    using Ademas = std::function<void(long codigo)>;

    // copia: the editing copy the rows live in while another screen edits their owner;
    // none: the context.
    Registros(ClsSistema& sistema, DescripcionTabla descripcion,
              const CopiaEdicion* copia = nullptr);

    const DescripcionTabla& descripcion() const { return d_; }
    // Further names the rows carry only for the validation (those of a piece of the screen).
    void agregarCamposValidacion(const QStringList& nombres) { d_.camposValidacion << nombres; }
    ClsSistema& sistema() const { return sistema_; }
    const Fila& fijos() const { return fijos_; }
    void setFijos(Fila fijos) { fijos_ = std::move(fijos); }

    // Every row of the context, by code.
    QVector<Fila> filas() const;
    // The same rows with only the code and the list's columns: what the list shows.
    QVector<Fila> filasDeLista() const;
    std::optional<Fila> fila(long codigo) const;
    // The list's texts of a row, one per list column.
    QStringList textosLista(const Fila& fila) const;
    // What the list's columns sort by: the column's value, or none where a column shows a
    // text of its own (it then sorts by that text).
    QVariantList valoresLista(const Fila& fila) const;
    // The list's rows without a Fila each, for lists of many thousand rows: each row's code
    // and the values of the list's columns in their order (none for a column that is no
    // column of the table).
    struct FilaLista {
        long codigo = 0;
        QVariantList valores;
    };
    // Hands them over one by one as they are read, so the list fills in the same pass.
    void leerLista(const std::function<void(FilaLista&&)>& fila) const;
    // The text of the list's column (from 0) of such a row.
    QString textoLista(const FilaLista& fila, int columna) const;
    // What the list's columns sort by, for such a row.
    QVariantList valoresLista(const FilaLista& fila) const;
    // The code of a row, as its list key holds it.
    long codigoDe(const Fila& fila) const;
    // The columns that find a row (its code columns and the fixed values): where the rows
    // that belong to it point at it.
    Fila columnasClave(long codigo) const;

    // Adds a row with the next running number (or occurrence) and gives back its code.
    long agregar(const Fila& valores, const Ademas& ademas = {});
    // Adds every row in one transaction, all or none, numbered one after the other from the
    // code it gives back (by occurrence: each the next of its code). Each row writes the
    // columns any of them names.
    long agregarTodas(const QVector<Fila>& filas);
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
    // A stored row as a Fila, each value by its column's declared type.
    static Fila leer(const QVector<ColumnaTabla>& columnas, const QSqlRecord& registro);
    // "a = ?, b = ?" for the values of the row that are columns of the table, each as its
    // column stores it; the key columns named and the validation's names are left out. Empty
    // when nothing is left. Throws ErrorBase for any other name.
    static Sentencia asignaciones(const QVector<ColumnaTabla>& columnas, const Fila& valores,
                                  const QStringList& claves, const QStringList& validacion = {});
    // " AND column = ?" for each value, in the columns' order.
    static Sentencia condicion(const Fila& valores);
    // The declared width of a text column among a table's columns; 0 for a column of
    // another type.
    static int largoTexto(const QVector<ColumnaTabla>& columnas, const QString& columna);

  private:
    // The chosen columns of the context's rows, by code, each read by its position.
    QVector<Fila> filasCon(const QVector<ColumnaTabla>& columnas) const;
    // The query under filasCon, each row handed over with the values read by position; the
    // receiver may take them, the next row's values are read afresh.
    void leerFilas(const QVector<ColumnaTabla>& columnas,
                   const std::function<void(QVariantList&)>& fila) const;
    // The code and occurrence columns and the list's columns, each once.
    QVector<ColumnaTabla> columnasDeLista() const;
    long codigoDe(const QVariant& codigo, const QVariant& ocurrencia) const;
    Sentencia seleccion(const QVector<ColumnaTabla>& columnas) const;
    // The column a row's value goes to; none for one of the key columns, which the rows
    // never set, and for a name of the validation. A name that is neither and no column
    // throws ErrorBase: a value bound to nothing would be lost without a word.
    static const ColumnaTabla* columnaEscrita(const QVector<ColumnaTabla>& columnas,
                                              const QString& nombre, const QStringList& claves,
                                              const QStringList& validacion);
    QStringList claves() const;
    // What a new row holds besides its code: its declaration, or its place in the editing copy,
    // and the fixed values.
    Fila valoresPropios() const;
    // Those and the code's columns.
    Fila valoresNuevos(long codigo) const;
    long numerar(const Fila& valores) const;
    void escribir(long codigo, const Fila& valores);
    // " WHERE " and the scope: the context or the copy, and the fixed values.
    Sentencia delContexto() const;
    // The row with that code, its code held under the column given.
    Sentencia delCodigo(long codigo, const QString& columna) const;

    ClsSistema& sistema_;
    DescripcionTabla d_;
    const CopiaEdicion* copia_;
    Fila fijos_;
    QVector<ColumnaTabla> columnas_;
    int largoCodigo_ = 0;  // of a text code column, whose codes the row codes hold as numbers
};
