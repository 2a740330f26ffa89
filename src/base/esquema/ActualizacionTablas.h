#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class BaseDatos;

// Replacing reference tables of the system database with those of an update file.
namespace ActualizacionTablas {

// The reference tables an update file may replace.
QStringList TablasActualizables();

// Whether the value is in the list, without regard to case.
bool ExisteInList(const QVariant& ValorBuscado, const QStringList& Datos);

// Copies every permitted table of the update file into the system database, all in one
// transaction: each must exist in the system database with the same columns and types.
// Gives back the empty text on success, else the error text; on error nothing is changed.
QString CopiarTablas(BaseDatos& sistema, BaseDatos& nueva, const QStringList& pTablasPermitidas);

}  // namespace ActualizacionTablas
