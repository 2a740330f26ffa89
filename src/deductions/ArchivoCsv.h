#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Spreadsheet files saved as text with separated values: the text in its encoding, and its
// lines split into fields.
namespace ArchivoCsv {

// One record of the file and the number of the file's line where it starts (the first line
// is 1).
struct Linea {
    int numero = 0;
    QStringList campos;
};

// The text of a file saved in UTF-8 (with or without its mark) or, when its bytes are not
// UTF-8, in Windows-1252.
QString decodificar(const QByteArray& bytes);

// The records of the text. The separator is the first line's: ";" when it has one outside
// quotes, "," otherwise. A field in double quotes may hold separators and line breaks, and
// "" stands for one quote inside it. Lines that are blank or hold only separators are left out.
QVector<Linea> leer(const QString& texto);

}  // namespace ArchivoCsv
