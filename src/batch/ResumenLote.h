#pragma once

#include "batch/Lote.h"

#include <QString>
#include <QVector>

// The summary of a batch run: one line per taxpayer and levy with the form type, the amount
// owed, the interest, the files written, and what was done or why not.

// "Hecha", "Simulada", "No corresponde", "Omitida" or "Falló".
QString TextoEstado(ResultadoLote::Estado estado);
// A table in columns for the terminal.
QString TablaResumen(const QVector<ResultadoLote>& lineas);
// The same as CSV: ";" between fields, amounts with a decimal comma and no grouping, a
// field with ";", quotes or a line break between quotes.
QString CsvResumen(const QVector<ResultadoLote>& lineas);
