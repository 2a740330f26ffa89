#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// A record of a submission file as its line holds it, without the line feed: in the ANSI
// code page, every byte below 32 or from 128 to 159 made a space, so that a text typed with
// a line break keeps the record on one line.
QByteArray TextoRegistro(const QString& registro);
// The same appended to destino, in one pass.
void AgregarTextoRegistro(QStringView registro, QByteArray& destino);
