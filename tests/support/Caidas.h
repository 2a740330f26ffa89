#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class ClsSistema;

// Crash safety of a write path. A child process (the test program itself, started again)
// opens a copy of a filled data database as the program does and runs one operation on it;
// it is killed with SIGKILL at a moment drawn at random inside each of many equal stretches
// of the operation, measured in the file operations the database engine makes. After each
// kill the copy must pass the engine's integrity check and hold exactly what it held before
// the operation or what it holds after a run that was not killed, never a mix.
namespace Caidas {

using Operacion = std::function<void(ClsSistema& sistema)>;

// Call first thing in the test program's main: when the program was started as the child of
// a crash test it runs the named operation and ends the process; otherwise it returns.
void atenderHija(int argc, char** argv, const QHash<QString, Operacion>& operaciones);

struct Resultado {
    int pasos = 0;    // file operations of a whole run
    int puntos = 0;   // kills made
    int antes = 0;    // kills that left the state before
    int despues = 0;  // kills that left the state after
    QStringList fallas;
};

// Tries the operation on copies of the data database `datos` (the system database `sistema`
// attached, the context of `cuit`), killing it at `puntos` moments.
Resultado probar(const QString& datos, const QString& sistema, const QString& cuit,
                 const QString& operacion, int puntos);

}  // namespace Caidas
