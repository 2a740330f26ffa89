#pragma once

#include <QString>

// Spanish text as a search compares it: lower case, without acute accents or diaeresis
// ("CARNICERÍA" and "carnicería" both give "carniceria"). The ñ stays a letter of its own.
QString Plegado(const QString& texto);
