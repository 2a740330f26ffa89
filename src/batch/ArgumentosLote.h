#pragma once

#include "batch/Lote.h"

#include <QString>
#include <QStringList>
#include <optional>

// The batch tool's command line read into what the run does.
struct PedidoLote {
    OpcionesLote opciones;
    QStringList cuits;  // empty with todos
    bool todos = false;
    QString csv;  // where the summary goes as CSV; empty: none
    bool ayuda = false;
};

// The help text, in Spanish.
QString AyudaLote();

// Reads the arguments after the program's name. Without a value, `error` says what is
// wrong (the run ends with the usage error status). A file of CUITs (--cuits) is read here:
// one per line, dashes ignored, blank lines and lines starting with "#" skipped.
std::optional<PedidoLote> LeerArgumentosLote(const QStringList& argumentos, QString& error);
