#pragma once

#include <QByteArray>
#include <QString>

// One record as the submission file holds it: in Windows-1252, every byte below 32 and from
// 128 to 159 turned into a space (no control character, no line break inside a record), no
// line feed.
QByteArray TextoRegistro(const QString& registro);
