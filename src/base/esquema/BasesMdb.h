#pragma once

#include "base/almacen/TipoCampo.h"

#include <QString>
#include <QVariant>

class BaseDatos;
class AbridorBases;

// The places of the program's two databases and the fix-ups of data databases of an
// earlier layout.
namespace BasesMdb {

QString DarBaseSistema(const QString& carpeta);
QString DarBaseDatos(const QString& carpeta);

// Before the migration: gives the activity tables their occurrence number CodActividad2
// and VolMultas its Periodo, each only when missing, all in one transaction after a copy of
// the file is kept.
// Nothing happens when the data database does not exist yet. On failure shows the reason
// and answers false.
bool ActualizarBaseAnterior(AbridorBases& abridor, const QString& carpeta);

void AgregarCodActividad2(BaseDatos& base);
void AgregarPeriodoVolMultas(BaseDatos& base);
// Column names compared in upper case.
bool ExisteCampoTabla(const BaseDatos& base, const QString& tabla, const QString& campo);
// Adds a column. A text column without a default gets the empty text as default.
void CrearCampo(BaseDatos& base, const QString& tabla, const QString& nombre, TipoCampo tipo,
                int largo, bool requerido, const QVariant& porDefecto);

}  // namespace BasesMdb
