#include "batch/MsgBoxConsola.h"

#include <QTextStream>

// Writes each message to standard error, after its title when there is one, and answers every
// question No by returning false.
bool MsgBoxConsola::presentar(Icono, const QString& titulo, const QString& mensaje, bool) {
    QTextStream error(stderr);
    if (!titulo.isEmpty()) {
        error << titulo << ": ";
    }
    error << mensaje << Qt::endl;
    return false;
}
