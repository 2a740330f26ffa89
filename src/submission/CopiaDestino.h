#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Writes a file the user takes away: a header, then a source file from an offset, in blocks
// of 1024 bytes. The destination appears whole or not at all (a file it replaces stays as it
// was until the new one is complete).
namespace CopiaDestino {

// The share copied so far, 0 to 100.
using Progreso = std::function<void(int porcentaje)>;

struct Resultado {
    qint64 bytes = 0;  // written; 0 after a failure
    QString error;     // the drive-error text of a failure
    bool exito() const { return error.isEmpty(); }
};

Resultado Copiar(const QString& origen, qint64 desde, const QByteArray& encabezado,
                 const QString& destino, const Progreso& progreso);

}  // namespace CopiaDestino
