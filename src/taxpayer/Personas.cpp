/*
 * Supplies what the partner and signatory screens share: a three-column list description whose
 * person rows carry their addresses as dependent rows, and four checks of the personal data. Each
 * check returns the first problem of its own step or an empty, valid answer. The caller runs them
 * in order and stops at the first invalid one, as ReglasFirmante::validar does.
 */
#include "taxpayer/Personas.h"

#include "base/registros/ValoresFila.h"
#include "base/valores/ClsGenValid.h"

namespace Personas {

using ValoresFila::ceroOVacio;
using ValoresFila::problema;
using ValoresFila::vacio;

namespace {

// Only a null value counts as missing here, so a selected code of 0 is accepted, whereas
// ceroOVacio would reject it.
bool sinCodigo(const Fila& fila, const QString& campo) {
    return fila.value(campo).isNull();
}

}  // namespace

DescripcionTabla descripcion(const QString& tabla, const QString& columnaCodigo,
                             const QString& columnaCuit, long tipoDueño) {
    DescripcionTabla d;
    d.tabla = tabla;
    d.columnaCodigo = columnaCodigo;
    d.columnas = {{QStringLiteral("CUIT"), 900, Qt::AlignLeft, columnaCuit, {}},
                  {QStringLiteral("Apellido"), 1100, Qt::AlignLeft, QStringLiteral("Apellido"), {}},
                  {QStringLiteral("Nombre"), 1100, Qt::AlignLeft, QStringLiteral("Nombre"), {}}};
    // The dependent Domicilios rows are matched on CodReferencia and also on CodDueño. A signatory
    // (owner kind 3) and a partner (owner kind 5) that share a code, say 7, therefore reach
    // different address rows.
    d.dependientes = {{QStringLiteral("Domicilios"), QStringLiteral("CodReferencia"),
                       Sentencia(" AND CodDueño = ? ", {qlonglong(tipoDueño)})}};
    return d;
}

Validacion validarNombres(const Fila& fila) {
    if (vacio(fila, QStringLiteral("Apellido"))) {
        return problema("Debe ingresar el apellido", QStringLiteral("Apellido"));
    }
    if (vacio(fila, QStringLiteral("Nombre"))) {
        return problema("Debe ingresar el nombre", QStringLiteral("Nombre"));
    }
    return {};
}

Validacion validarCaracter(const Fila& fila) {
    if (sinCodigo(fila, QStringLiteral("CaracterDe"))) {
        return problema("Debe ingresar en carácter de", QStringLiteral("CaracterDe"));
    }
    return {};
}

Validacion validarDocumento(const Fila& fila) {
    if (sinCodigo(fila, QStringLiteral("TipoDocumento"))) {
        return problema("Debe ingresar el tipo de documento", QStringLiteral("TipoDocumento"));
    }
    // The document number goes through ceroOVacio, so a 0 is refused just like an empty value.
    if (ceroOVacio(fila.value(QStringLiteral("NroDocumento")))) {
        return problema("Debe ingresar el número de documento", QStringLiteral("NroDocumento"));
    }
    return {};
}

// The order is: the CUIT is present, then CuitValido accepts it, then the address. The address is
// looked up under kCampoDomicilio, a field the screen supplies beside the table's columns.
Validacion validarCuitYDomicilio(const Fila& fila, const QString& columnaCuit) {
    if (vacio(fila, columnaCuit)) {
        return problema("Debe ingresar el número de CUIT / CUIL", columnaCuit);
    }
    if (!CuitValido(fila.value(columnaCuit).toString())) {
        return problema("El CUIT / CUIL ingresado no es válido", columnaCuit);
    }
    if (vacio(fila, kCampoDomicilio)) {
        return problema("Debe ingresar el domicilio", kCampoDomicilio);
    }
    return {};
}

}  // namespace Personas
