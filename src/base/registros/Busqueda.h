#pragma once

#include <QString>
#include <QVector>

class BaseDatos;

// The rows of a catalogue whose description holds the words of a text: all of them or any
// of them. The words are separated by blanks and searched literally (quotes, "%" and "_"
// included) but without regard to capitals or accents; a text without words gives every
// row. The whole table is searched, whatever the period, in description order.
namespace Busqueda {

struct Item {
    QString codigo;
    QString descripcion;
};

// tabla and columnaCodigo are names from the program's text; the table has a Descripcion.
QVector<Item> Buscar(const BaseDatos& base, const QString& tabla, const QString& columnaCodigo,
                     const QString& texto, bool todasLasPalabras);

}  // namespace Busqueda
