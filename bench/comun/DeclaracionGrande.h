#pragma once

#include "BaseDePrueba.h"
#include "Cifras.h"

#include <QtGlobal>

// A declaration of many premises for the benchmarks: 1,000 premises of 10 activities each,
// declared for March 2024 (CodDJ 1, the context once filled), with other payments on every
// tenth premises.
namespace DeclaracionGrande {

constexpr int kLocales = 1000;
constexpr int kActividadesPorLocal = 10;

void llenar(BaseDePrueba& p);
// Every input row the general-levy determination reads, in one query, each value taken out;
// gives a control sum of the texts read.
qint64 unaLectura(BaseDePrueba& p);

}  // namespace DeclaracionGrande
