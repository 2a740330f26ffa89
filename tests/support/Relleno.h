#pragma once

#include <QHash>
#include <QString>

class BaseDatos;

// Fills every data table that keeps rows per declaration (all but the declarations' own rows)
// with rows of one taxpayer under one CodDJ: `filas` rows a table unless `porTabla` says
// otherwise; a table kept once per context gets one. Every column gets a value of its type
// taken from the row's number, so that keys stay unique.
void llenarTablas(BaseDatos& base, const QString& cuit, long codDJ, int filas,
                  const QHash<QString, int>& porTabla = {});

// Every row of every local table, as sorted text: two equal texts mean the same database.
QString volcado(const BaseDatos& base);
