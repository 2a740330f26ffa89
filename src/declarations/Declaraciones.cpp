/*
 * Small database reads and checks used by the declaration screens: a signatory capacity's
 * description, the employee total, a one-line address, the later-payments lock and the due-date
 * period key. Each query is built by joining Sentencia pieces with +, so fixed SQL, the context
 * filters from ClsSistema or Filtros, and bound ? values stay in the order they are written. Reads
 * go through BaseDatos, and the lock check reports to the user through the context's message
 * object before it answers.
 */
#include "declarations/Declaraciones.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/LeerValor.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/Ayudantes.h"
#include "base/valores/a_c_generic.h"
#include "declarations/Gravamen.h"

#include <QSqlQuery>

// The AND clause is joined after FiltroVigencia's condition, so the code is matched only among the
// capacities that the vigencia filter lets through.
QString DescripcionCaracter(const ClsSistema& sistema, long codigo) {
    return DarGeneric(
               LeerValor(sistema.Base(), Sentencia(" SELECT Descripcion FROM FirCaracter WHERE ") +
                                             FiltroVigencia(sistema) +
                                             Sentencia(" AND Codigo = ? ", {qlonglong(codigo)})))
        .Str_NVL();
}

// The total is taken over the rows that pass both the context filter and the alta/baja filter, and
// static_cast<long> drops any fractional part of the sum.
long CantidadEmpleados(const ClsSistema& sistema) {
    return static_cast<long>(
        DarGeneric(LeerValor(sistema.Base(),
                             Sentencia(" SELECT sum(CantEmpleados) FROM EmpLocales WHERE ") +
                                 sistema.SQLFiltro() + FiltroAltaBaja(sistema)))
            .Num_NVL());
}

QString ResumenDomicilio(const ClsSistema& sistema, long tipoDueño, long referencia) {
    QSqlQuery q = sistema.Base().consultar(
        Sentencia(" SELECT d.Calle, d.Numero, d.Torre, d.Piso, d.DeptoOficina, d.Localidad, "
                  "d.CodPostal, p.Descripcion FROM Domicilios d LEFT OUTER JOIN Provincias p ON "
                  "d.CodProvincia = p.Codigo WHERE ") +
        sistema.SQLFiltro() +
        Sentencia(" AND d.CodReferencia = ? AND d.CodDueño = ? ",
                  {qlonglong(referencia), qlonglong(tipoDueño)}));
    // Only the first matching row is used, even if the owner has several addresses.
    if (!q.next()) {
        return QString();
    }
    // Widths are given in the order of the selected columns: street 25, number 5, tower, floor and
    // office 2 each, locality 18, postal code 4, province 15.
    static const int largos[] = {25, 5, 2, 2, 2, 18, 4, 15};
    QString linea;
    for (int i = 0; i < 8; ++i) {
        // Each value is cut before it is trimmed, so a 30-character street keeps its first 25
        // characters. Every column adds a space even when it is empty, so the line always ends
        // with a space.
        linea += DarGeneric(q.value(i)).Str_NVL().left(largos[i]).trimmed() + QLatin1Char(' ');
    }
    return linea;
}

bool TienePagosPosteriores(const ClsSistema& sistema, const Gravamen& gravamen) {
    // A table name cannot be bound as a ? value, so it is written into the SQL through
    // BaseDatos::identificador.
    const qlonglong liquidaciones =
        sistema.Base()
            .leerValor(Sentencia(QStringLiteral(" SELECT COUNT(*) FROM %1 WHERE ")
                                     .arg(BaseDatos::identificador(gravamen.tablaLiquidacion))) +
                       sistema.SQLFiltro())
            .toLongLong();
    // A count of 0 or 1 means there are no later payments, so editing is allowed.
    if (liquidaciones <= 1) {
        return false;
    }
    // pantallaVolantes begins with its own space, so it joins directly to "pagos en".
    sistema.Mensaje().Error(QStringLiteral("No puede modificar esta Declaración") +
                            QStringLiteral(" ya que la misma posee pagos posteriores a la "
                                           "Liquidación.") +
                            QStringLiteral(" Para poder modificarla primero debe eliminar los "
                                           "pagos en") +
                            gravamen.pantallaVolantes);
    return true;
}

long PeriodoVencimiento(long anio, long mes) {
    // For example, March 2010 gives 201003 and the annual declaration of 2010 gives 201000.
    return anio * 100 + mes;
}

// LIMIT 1 stops the scan at the first match, and next() is true when at least one due date is
// stored for that period.
bool HayVencimientos(const BaseDatos& base, long anio, long mes) {
    return base
        .consultar(Sentencia(" SELECT 1 FROM FechaVencimiento WHERE Periodo = ? LIMIT 1",
                             {qlonglong(PeriodoVencimiento(anio, mes))}))
        .next();
}
