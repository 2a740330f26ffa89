#pragma once

#include <QByteArray>
#include <QString>

// The ANSI code page the tax office's files and older spreadsheets use.
namespace Windows1252 {

QString decodificar(const QByteArray& bytes);
// A character the code page lacks becomes "?", as the system's own conversion does.
QByteArray codificar(const QString& texto);

}  // namespace Windows1252
