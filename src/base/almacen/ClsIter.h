#pragma once

#include "base/almacen/Sentencia.h"
#include "base/almacen/TipoCampo.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class BaseDatos;

// A reference query held in memory and searched many times: finds the first row that
// satisfies one condition per leading column, the rows being sorted by those columns.
class ClsIter {
  public:
    struct Condicion {
        QString comparacion;  // "=", ">=", "<=", ">", "<"; anything else never matches
        QVariant valor;
    };

    // Reads every row of the query; the first row becomes current.
    void Cargar(const BaseDatos& base, const Sentencia& consulta);
    // The k-th condition applies to the k-th column. On success the first matching row
    // becomes current; on failure row 1 does, and Fields gives neutral values.
    bool BuscarDatos(const QVector<Condicion>& condiciones);
    // The column's value in the current row, an amount column's as Money; after a failed
    // search 0 for numeric columns (a Money 0 for amount columns), the empty text for text
    // columns, and an empty value for the others. A condition on an amount compares values:
    // a Money, a number or a numeric text, in units.
    QVariant Fields(const QString& columna) const;

    int RecordCount() const { return filas_.size(); }
    int Pos() const { return pos_; }
    bool EncontradoTabla() const { return encontrado_; }
    TipoCampo tipo(const QString& columna) const;

  private:
    int indiceColumna(const QString& columna) const;
    // -1, 0 or 1 comparing a held value with a searched one; nullopt when they cannot be
    // compared (a null value).
    static std::optional<int> comparar(const QVariant& fila, const QVariant& buscado);
    static bool cumple(const QVariant& fila, const Condicion& c);

    QStringList nombres_;
    QVector<TipoCampo> tipos_;
    QVector<QVector<QVariant>> filas_;
    int pos_ = -1;
    bool encontrado_ = false;
};
