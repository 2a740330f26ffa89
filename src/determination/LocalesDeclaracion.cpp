/*
 * Formats a premises for display and loads the premises of the current declaration from
 * EmpLocales. The query is built from the context's filter, an optional levy mark and the caller's
 * condition, in that order. Each row then becomes a LocalDeclaracion, sorted by account number.
 */
#include "determination/LocalesDeclaracion.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/valores/a_c_generic.h"

#include <QSqlQuery>

QString LocalDeclaracion::Texto() const {
    return NroCuenta.left(7) + QLatin1Char('/') + NroCuenta.right(2) + QStringLiteral(" - ") +
           Descripcion;
}

QString LocalDeclaracion::TextoSELA() const {
    return Texto() + QStringLiteral(" - Radio:") + QString::number(Radio);
}

QVector<LocalDeclaracion> LocalesDeclaracion(const ClsSistema& sistema, bool soloSELA,
                                             const Sentencia& condicion) {
    Sentencia consulta(
        "SELECT CodLocal, NroCuenta, Descripcion, CantEmpleados, MarcaCentra, Radio "
        "FROM EmpLocales WHERE ");
    consulta << sistema.SQLFiltro();
    if (soloSELA) {
        consulta << " AND MarcaSELA <> 0";
    }
    // The condition is appended right after the filter and the levy mark, so a given one must
    // start with " AND ".
    consulta << condicion;
    consulta << " ORDER BY NroCuenta";
    QSqlQuery q = sistema.Base().consultar(consulta);
    QVector<LocalDeclaracion> locales;
    while (q.next()) {
        // The fields are filled by position, so the SELECT list, the value indexes and the
        // struct's field order must stay in step. Null columns come back as 0, false or empty text
        // through the NVL readers.
        locales.append({static_cast<long>(DarGeneric(q.value(0)).Num_NVL()),
                        DarGeneric(q.value(1)).Str_NVL(), DarGeneric(q.value(2)).Str_NVL(),
                        static_cast<long>(DarGeneric(q.value(3)).Num_NVL()),
                        DarGeneric(q.value(4)).Num_NVL() != 0,
                        static_cast<long>(DarGeneric(q.value(5)).Num_NVL())});
    }
    return locales;
}
