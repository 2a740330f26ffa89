#pragma once

#include "base/registros/ReglasRegistro.h"

// What the partners' and the signatories' screens share: the list (CUIT, surname, given
// names), the person's address going with the row, and the checks of the personal data.
namespace Personas {

// Owner kinds of the persons' addresses.
constexpr long kDueñoFirmante = 3;
constexpr long kDueñoSocio = 5;

// The field under which the validation sees the person's address.
inline const QString kCampoDomicilio = QStringLiteral("Domicilio");

DescripcionTabla descripcion(const QString& tabla, const QString& columnaCodigo,
                             const QString& columnaCuit, long tipoDueño);

// Each gives the first problem of its step, or a valid answer.
Validacion validarNombres(const Fila& fila);
Validacion validarCaracter(const Fila& fila);
Validacion validarDocumento(const Fila& fila);
// The CUIT and then the address.
Validacion validarCuitYDomicilio(const Fila& fila, const QString& columnaCuit);

}  // namespace Personas
