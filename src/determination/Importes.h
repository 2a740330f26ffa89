#pragma once

#include "base/valores/Money.h"

#include <QVariant>
#include <optional>

// An amount read from a CURRENCY column, whether the reader hands back the stored
// ten-thousandths or an amount already; Null and non-numbers count as 0.
inline Money leerImporte(const QVariant& valor) {
    return Money::desdeAlmacen(valor);
}

// The same for a declared amount, where Null means left empty.
inline std::optional<Money> leerImporteOpcional(const QVariant& valor) {
    return Money::desdeAlmacenOpcional(valor);
}

// A declared amount as it is bound into a statement: empty stays Null.
inline QVariant importeAlmacen(const std::optional<Money>& importe) {
    return importe ? QVariant::fromValue(*importe) : QVariant();
}
