#pragma once

#include <QByteArray>
#include <QString>

// The ANSI code page of the files the program exchanges (Windows-1252).
namespace Windows1252 {

// Every byte as its character; the five codes the page leaves unassigned keep their value.
QString decodificar(const QByteArray& bytes);
// One byte per UTF-16 unit; a character the page cannot hold becomes "?".
QByteArray codificar(const QString& texto);
// The byte of one UTF-16 unit, as codificar writes it.
char byte(char16_t unidad);

}  // namespace Windows1252
