/*
 * Writes the demo scenario into the test databases through EscenarioDemo, keeps the codes of its
 * declarations and leaves the determined one as the context; local reads one premises' row within
 * that context.
 */
#include "Escenario.h"

#include "base/almacen/ErrorBase.h"

#include <QSqlQuery>

Escenario::Escenario() {
    declaraciones_ = EscenarioDemo(sistema(), Kalp()).escribir();
    usarDeclaracion(CodDJDeterminada());
}

void Escenario::usarDeclaracion(long codDJ) {
    // CodDJ must be set before CargarDJDesdeCodDJ, which loads the facts of that code.
    sistema().CodDJ = codDJ;
    sistema().CargarDJDesdeCodDJ();
}

Escenario::DatosLocal Escenario::local(long codLocal) {
    QSqlQuery q = base().consultar(
        Sentencia("SELECT CantEmpleados, MarcaCentra, MarcaSELA, Radio FROM EmpLocales WHERE ") +
        sistema().SQLFiltro() + Sentencia(" AND CodLocal = ?", {qlonglong(codLocal)}));
    // A missing premises throws instead of returning zeros.
    if (!q.next()) {
        throw ErrorBase(QStringLiteral("El escenario no tiene el local %1.").arg(codLocal));
    }
    return {q.value(0).toLongLong(), q.value(1).toBool(), q.value(2).toBool(),
            q.value(3).toLongLong()};
}
