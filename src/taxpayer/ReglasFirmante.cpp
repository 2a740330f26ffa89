/*
 * Signatory rules built on Personas, using owner kind 3 and the CUIT column CuitFir. validar runs
 * the shared checks in order and then allows at most one main signatory. impideSalir requires a
 * main signatory as soon as any signatory exists.
 */
#include "taxpayer/ReglasFirmante.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "taxpayer/Personas.h"

DescripcionTabla ReglasFirmante::descripcion() const {
    return Personas::descripcion(QStringLiteral("EmpFirmante"), QStringLiteral("CodFirmante"),
                                 QStringLiteral("CuitFir"), Personas::kDueñoFirmante);
}

// Each optional condition ends in AND, so the context filter closes the WHERE clause. For example,
// contar(true, 12) counts the main signatories other than code 12.
long ReglasFirmante::contar(bool principales, std::optional<long> excepto) const {
    Sentencia s(" SELECT count (*) FROM EmpFirmante WHERE ");
    if (principales) {
        s << " MarcaPrincipal <> 0 AND ";
    }
    if (excepto) {
        s << Sentencia(" CodFirmante <> ? AND ", {qlonglong(*excepto)});
    }
    return static_cast<long>(sistema_.Base().leerValor(s + sistema_.SQLFiltro()).toLongLong());
}

Validacion ReglasFirmante::validar(const Fila& fila, std::optional<long> codigo) const {
    for (const auto& paso :
         {Personas::validarNombres, Personas::validarCaracter, Personas::validarDocumento}) {
        const Validacion v = paso(fila);
        if (!v.valida()) {
            return v;
        }
    }
    const Validacion v = Personas::validarCuitYDomicilio(fila, QStringLiteral("CuitFir"));
    if (!v.valida()) {
        return v;
    }
    // For an edited row, codigo leaves that row out, so saving the current main signatory again
    // does not clash with itself. For a new row, codigo is empty and every main signatory counts.
    if (fila.value(QStringLiteral("MarcaPrincipal")).toBool() && contar(true, codigo) > 0) {
        return {QStringLiteral("Ya existe otro Firmante principal. Sólo puede haber uno."),
                QStringLiteral("MarcaPrincipal")};
    }
    return {};
}

QString ReglasFirmante::confirmacionEliminar() const {
    return QStringLiteral("Confirma eliminación del firmante seleccionado?");
}

QString ReglasFirmante::confirmacionEliminarTodos() const {
    return QStringLiteral("Confirma eliminación de todos los firmantes?");
}

QString ReglasFirmante::impideSalir() const {
    // An empty list may be left; the exit is blocked only when signatories exist and none of them
    // is main.
    if (contar(false) > 0 && contar(true) == 0) {
        return QStringLiteral("Debe ingresar un Firmante principal.");
    }
    return QString();
}
