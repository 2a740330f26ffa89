#pragma once

#include "base/valores/ErrorOperacion.h"
#include "base/valores/Money.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <tuple>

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

// An amount the determination works out, with the caption the screen shows it under.
struct ImporteNombrado {
    const char* nombre;
    Money valor;
};

// The message that names the first amount a record of the submission file cannot hold
// (beyond Money::maximo either way); empty when every one fits. `de` says whose amounts they
// are (" de la actividad 101010"), or is empty.
QString ImporteFueraDeRango(std::initializer_list<ImporteNombrado> importes, const QString& de);

// Runs a change of a premises' inputs with the working out after it; when that fails (an
// amount too large to compute) the values are put back as they were and the error goes on.
template <typename Cambio, typename... Valores>
void DeshacerSiFalla(const Cambio& cambio, Valores&... valores) {
    const std::tuple<Valores...> antes(valores...);
    try {
        cambio();
    } catch (const ErrorOperacion&) {
        std::tie(valores...) = antes;
        throw;
    }
}
