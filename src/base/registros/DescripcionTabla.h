#pragma once

#include "base/almacen/Sentencia.h"

#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>

// One row of a record table: column name (as the table declares it) to value. Amounts are
// Money, dates QDate, yes/no bool; a column left out is not written.
using Fila = QVariantMap;

// Rows of another table that belong to one row of the screen's table and go with it.
struct Dependiente {
    QString tabla;
    // The column that holds the owning row's code.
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
    QVector<ColumnaLista> columnas;
    QVector<Dependiente> dependientes;
    int imagen = 1;  // the list's row picture
};
