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

// Every row of every local table (with a CUIT: of the tables that hold that taxpayer's rows,
// only those), as sorted text: two equal texts mean nothing changed.
QString volcado(const BaseDatos& base, const QString& cuit = QString());
