#pragma once

#include <QString>

// The readable source of the system database: one tab-separated file per table in a
// folder ("<Tabla>.tsv"). Lines starting with '#' are comments, except "#clave: A, B",
// which gives the table a unique key. The first other line names the columns as
// "Nombre:TIPO" (TEXTO(n), DOUBLE, LONG, INTEGER, DATETIME, CURRENCY, BOOLEAN); each
// following line is one row. In a value, \N is null and \t, \n, \\ are escapes; numbers use
// '.' as decimal mark, dates are YYYY-MM-DD, yes/no 0 or 1, amounts exact decimals.
namespace FuenteSistema {

// Builds the database file from the folder; the file appears only when complete.
// Throws ErrorBase naming the file and line of a fault.
void construir(const QString& carpetaFuente, const QString& rutaSalida);

}  // namespace FuenteSistema
