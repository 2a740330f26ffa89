/*
 * Fills the test base with one large declaration and reads its input rows back in a single joined
 * query. llenar writes general data, premises, per-premises declaration rows, other payments and
 * activities with their declared figures under CodDJ 1 in one transaction, then calls
 * crearDeclaracion. unaLectura filters by the system's CUIT and CodDJ, so it is meant to run after
 * llenar.
 */
#include "DeclaracionGrande.h"

#include "base/almacen/Transaccion.h"
#include "base/contexto/Filtros.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace DeclaracionGrande {

namespace {

// Catalogue codes valid in 2024, with a rate code and per-mille rate each.
struct Codigo {
    const char* actividad;
    int codAlicuota;
    double alicuota;
};
// Sized by kActividadesPorLocal, so activity index a in llenar maps to exactly one entry; more
// initializers than that would not compile.
const Codigo kCodigos[kActividadesPorLocal] = {
    {"551010", 4, 7}, {"561060", 4, 7}, {"475200", 3, 6}, {"476100", 3, 6}, {"522100", 4, 7},
    {"476200", 3, 6}, {"471300", 3, 6}, {"477100", 3, 6}, {"561010", 4, 7}, {"477600", 3, 6}};

}  // namespace

void llenar(BaseDePrueba& p) {
    BaseDatos& b = p.base();
    const QString cuit = p.sistema().Cuit();
    Transaccion t(b);
    b.ejecutar(
        Sentencia("INSERT INTO EmpGenerales (CUIT, CodDJ, CodCategoria) VALUES (?, 1, 2)", {cuit}));
    for (int l = 1; l <= kLocales; ++l) {
        b.ejecutar(
            Sentencia("INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal, NroCuenta, "
                      "CantEmpleados, MarcaCentra, FechaAlta, FechaBaja) "
                      "VALUES (?, 1, ?, ?, ?, 0, '2015-01-01', '1899-12-30')",
                      {cuit, l, QString::number(300000000 + l), l % 40}));
        b.ejecutar(
            Sentencia("INSERT INTO DJDeclaracionLocal (CUIT, CodDJ, CodLocal, PagaMinimo, "
                      "CodPublicidad, CodMesasYSillas) VALUES (?, 1, ?, ?, ?, ?)",
                      {cuit, l, l % 3 != 0, 1 + l % 2, 1 + l % 3}));
        if (l % 10 == 0) {
            b.ejecutar(
                Sentencia("INSERT INTO DedOtrosPagos (CUIT, CodDJ, CodOtroPago, CodLocal, "
                          "TipoPago, Impuesto) VALUES (?, 1, ?, ?, 1, ?)",
                          {cuit, l, l, qlonglong(l) * 1234567}));
        }
        for (int a = 0; a < kActividadesPorLocal; ++a) {
            const Codigo& c = kCodigos[a];
            // Activity index 3 gets treatment 2, index 5 gets 3, all others 1.
            const int tratamiento = a == 3 ? 2 : (a == 5 ? 3 : 1);
            b.ejecutar(
                Sentencia("INSERT INTO EmpActividades (CUIT, CodDJ, CodLocal, "
                          "CodActividad, CodActividad2, Tratamiento) "
                          "VALUES (?, 1, ?, ?, 1, ?)",
                          {cuit, l, c.actividad, tratamiento}));
            // Only index 0 (type 3, 10 to 39 units) and index 4 (type 1, 0 to 59 units) carry
            // units; CodMinPorUni is 1 only for type 3.
            const int unidades = a == 0 ? 10 + l % 30 : (a == 4 ? l % 60 : 0);
            const int tipo = a == 0 ? 3 : (a == 4 ? 1 : 0);
            b.ejecutar(Sentencia(
                "INSERT INTO DJDeclaracionAct (CUIT, CodDJ, CodLocal, CodActividad, "
                "CodActividad2, Ingreso, IngresoExento, DifBase01, DifBase02, DifBase03, "
                "DifBase04, DifBase05, DifBase06, DifBase07, DifBase08, DifBase09, DifBase10, "
                "DifBase11, DifBase12, CodAlicuota, Alicuota, CantUnidades, CodMinTipo, "
                "CodMinPorUni, CodAlcanceSELA) VALUES (?, 1, ?, ?, 1, ?, ?, 0, 0, ?, 0, 0, 0, "
                "0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?, 0)",
                {cuit, l, c.actividad, qlonglong(l) * 98765432 + a * 1000000,
                 a == 3 ? qlonglong(500000000) : qlonglong(0), qlonglong(a) * 10000, c.codAlicuota,
                 c.alicuota, unidades, tipo, tipo == 3 ? 1 : 0}));
        }
    }
    t.confirmar();
    // Runs after the commit, once all rows of CodDJ 1 exist.
    p.crearDeclaracion(1, 2024, 3);
}

// Every input row the determination reads, in one query, each value taken out.
qint64 unaLectura(BaseDePrueba& p) {
    const ClsSistema& s = p.sistema();
    QSqlQuery q = p.base().consultar(
        Sentencia("SELECT l.CodLocal, l.CantEmpleados, l.MarcaCentra, e.CodActividad, "
                  "e.CodActividad2, a.Descripcion, e.Tratamiento, d.Ingreso, d.IngresoExento, "
                  "d.DifBase01, d.DifBase02, d.DifBase03, d.DifBase04, d.DifBase05, d.DifBase06, "
                  "d.DifBase07, d.DifBase08, d.DifBase09, d.DifBase10, d.DifBase11, d.DifBase12, "
                  "d.CodAlicuota, d.Alicuota, d.CantUnidades, d.CodMinTipo, d.CodMinPorUni, "
                  "d.CodAlcanceSELA, dl.PagaMinimo, dl.CodPublicidad, dl.CodMesasYSillas "
                  "FROM EmpLocales l JOIN EmpActividades e ON e.CUIT = l.CUIT "
                  "AND e.CodDJ = l.CodDJ AND e.CodLocal = l.CodLocal "
                  "JOIN Actividades a ON a.CodActividad = e.CodActividad "
                  "LEFT JOIN DJDeclaracionAct d ON d.CUIT = e.CUIT AND d.CodDJ = e.CodDJ "
                  "AND d.CodLocal = e.CodLocal AND d.CodActividad = e.CodActividad "
                  "AND d.CodActividad2 = e.CodActividad2 "
                  "LEFT JOIN DJDeclaracionLocal dl ON dl.CUIT = l.CUIT AND dl.CodDJ = l.CodDJ "
                  "AND dl.CodLocal = l.CodLocal WHERE l.CUIT = ? AND l.CodDJ = ? AND ",
                  {s.Cuit(), qlonglong(s.CodDJ)}) +
        FiltroVigencia(s) + Sentencia(" ORDER BY l.CodLocal, e.CodActividad, e.CodActividad2"));
    // Summing the text length of every value forces each column to be converted and gives a figure
    // the caller can print and compare between rounds.
    qint64 control = 0;
    const int columnas = q.record().count();
    while (q.next()) {
        for (int i = 0; i < columnas; ++i) {
            control += q.value(i).toString().size();
        }
    }
    return control;
}

}  // namespace DeclaracionGrande
