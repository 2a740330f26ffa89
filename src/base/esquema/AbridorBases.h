#pragma once

#include "base/almacen/BaseDatos.h"

#include <QString>

class clsMsgBox;

// How the schema work opens a database file of the program: the start-up's binding undoes
// the between-runs scramble first and reports a failure itself.
class AbridorBases {
  public:
    virtual ~AbridorBases() = default;

    // Opens the file into the handle; on failure shows the reason naming the file and
    // answers false.
    virtual bool AbrirBaseMdb(const QString& Direccion, BaseDatos& base,
                              BaseDatos::Modo modo = BaseDatos::Modo::Escritura) = 0;
    virtual clsMsgBox& Mensaje() const = 0;
};
