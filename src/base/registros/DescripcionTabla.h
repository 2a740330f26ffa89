#pragma once

#include "base/almacen/Sentencia.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>

// One row of a record table: column name (as the table declares it) to value. Amounts are
// Money, dates QDate, yes/no bool; a column left out is not written.
using Fila = QVariantMap;

// Rows of another table that belong to one row of the screen's table and go with it. They
// share the records' fixed columns.
struct Dependiente {
    QString tabla;
    // The column that holds the owning row's code (with a table numbered within each code,
    // the occurrence is held under the owner's occurrence column).
    QString columnaReferencia;
    // A further fixed condition, " AND ..." (for instance the owner kind of an address).
    Sentencia condicion;
};

// One column of the record list after the picture column.
struct ColumnaLista {
    QString titulo;
    int ancho = 1000;  // twips
    Qt::Alignment alineacion = Qt::AlignLeft;
    QString columna;
    // The text shown; without it the column's value in the program's conventions. It sees
    // the row's code and the list's columns.
    std::function<QString(const Fila&)> texto;
};

// What a record-list screen keeps: its table in the context, the code column and its
// numerator, the rows that go with each row, and the list's columns.
struct DescripcionTabla {
    QString tabla;
    QString columnaCodigo;
    QString numerador;  // the running number's name; the table's name when empty
    // A table numbered within each code: the row's code is the code column's value followed
    // by this column's occurrence (CodigoOcurrencia); the first row of a code is 1, a later
    // one one more than the highest. No running number is used.
    QString columnaOcurrencia;
    // The list's order (columns of the table); the code columns when empty.
    QStringList orden;
    QVector<ColumnaLista> columnas;
    QVector<Dependiente> dependientes;
    int imagen = 1;  // the list's row picture
    // Names a row carries only for the validation (a code typed in parts, an address), never
    // stored. Any other name that is no column of the table is refused when the row is
    // written.
    QStringList camposValidacion;
};

// The code of a row of a table numbered within each code: code × 100 + occurrence, so that
// its list key "A" + code is the code followed by the occurrence in two digits.
namespace CodigoOcurrencia {
constexpr long kMaxima = 99;
inline long unir(long codigo, long ocurrencia) {
    return codigo * 100 + ocurrencia;
}
inline long codigo(long unido) {
    return unido / 100;
}
inline long ocurrencia(long unido) {
    return unido % 100;
}
// The code as its text column holds it: a code of fixed width keeps its leading zeros
// ("047210", whose number is 47210); largo 0 for a column of no fixed width.
inline QString texto(long unido, int largo) {
    return QString::number(codigo(unido)).rightJustified(largo, QLatin1Char('0'));
}
}  // namespace CodigoOcurrencia
