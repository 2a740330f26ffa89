/*
 * Describes and checks the partners of EmpSocios through the person rules of Personas.
 */
#include "taxpayer/ReglasSocios.h"

#include "taxpayer/Personas.h"

DescripcionTabla ReglasSocios::descripcion() const {
    return Personas::descripcion(QStringLiteral("EmpSocios"), QStringLiteral("CodSocio"),
                                 QStringLiteral("CuitSocio"), Personas::kDueñoSocio);
}

// The capacity is checked first; a company partner skips names and document, and CUIT and address
// are checked last, only when everything before passed.
Validacion ReglasSocios::validar(const Fila& fila, std::optional<long>) const {
    Validacion v = Personas::validarCaracter(fila);
    if (v.valida() && fila.value(QStringLiteral("CaracterDe")).toLongLong() != kCaracterEmpresa) {
        v = Personas::validarNombres(fila);
        if (v.valida()) {
            v = Personas::validarDocumento(fila);
        }
    }
    return v.valida() ? Personas::validarCuitYDomicilio(fila, QStringLiteral("CuitSocio")) : v;
}

QString ReglasSocios::confirmacionEliminar() const {
    return QStringLiteral("Confirma eliminación del socio seleccionado?");
}

QString ReglasSocios::confirmacionEliminarTodos() const {
    return QStringLiteral("Confirma eliminación de todos los socios?");
}
