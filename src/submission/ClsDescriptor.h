#pragma once

#include <QString>

// One record type of a submission file: its identifier (the first two characters of its
// lines), its exact length and its allowed number of occurrences.
class ClsDescriptor {
  public:
    QString Identificador;
    long Longitud = 0;
    long CantMinima = 0;
    long CantMaxima = -1;    // -1: no limit
    QString Opcional = "0";  // occurrences counted by the current check
};
