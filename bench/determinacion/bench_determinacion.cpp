// General-levy determination of every premises of one declaration with 1,000 premises of 10
// activities each (load, compute and store, in one transaction), against one query that
// reads the same input rows. Real schema and system database; the best of several rounds.
#include "BaseDePrueba.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/Filtros.h"
#include "determination/Actividades.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int kLocales = 1000;
constexpr int kActividadesPorLocal = 10;
constexpr int kVueltas = 5;

// Catalogue codes valid in 2024, with a rate code and per-mille rate each.
struct Codigo {
    const char* actividad;
    int codAlicuota;
    double alicuota;
};
const Codigo kCodigos[kActividadesPorLocal] = {
    {"551010", 4, 7}, {"561060", 4, 7}, {"475200", 3, 6}, {"476100", 3, 6}, {"522100", 4, 7},
    {"476200", 3, 6}, {"471300", 3, 6}, {"477100", 3, 6}, {"561010", 4, 7}, {"477600", 3, 6}};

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
            const int tratamiento = a == 3 ? 2 : (a == 5 ? 3 : 1);
            b.ejecutar(
                Sentencia("INSERT INTO EmpActividades (CUIT, CodDJ, CodLocal, "
                          "CodActividad, CodActividad2, Tratamiento) "
                          "VALUES (?, 1, ?, ?, 1, ?)",
                          {cuit, l, c.actividad, tratamiento}));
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
    qint64 control = 0;
    const int columnas = q.record().count();
    while (q.next()) {
        for (int i = 0; i < columnas; ++i) {
            control += q.value(i).toString().size();
        }
    }
    return control;
}

// With cambiar, each premises has one input changed before it is stored, as a batch that
// corrects one figure per premises would.
Money determinarTodo(BaseDePrueba& p, int& actividades, bool cambiar) {
    ClsSistema& s = p.sistema();
    Actividades motor(s);
    motor.CargarTablasMinimos();
    QVector<std::tuple<long, long, bool>> locales;
    QSqlQuery q = p.base().consultar(
        Sentencia("SELECT CodLocal, CantEmpleados, MarcaCentra FROM EmpLocales WHERE ") +
        s.SQLFiltro() + Sentencia(" ORDER BY NroCuenta"));
    while (q.next()) {
        locales.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toBool()});
    }
    Money total;
    actividades = 0;
    motor.PrepararPasada();
    Transaccion t(p.base());
    for (const auto& [codLocal, empleados, centra] : locales) {
        motor.CargarActividadesLocal(codLocal, empleados, centra);
        if (cambiar) {
            motor.ActividadesLocal[1].DifBase[11] += Money::desdeEntero(1);
        }
        motor.CalcularActividades();
        motor.GuardarDeterminacion(codLocal);
        total += motor.Local.DerechoTotal;
        actividades += motor.ActividadesLocal.size();
    }
    t.confirmar();
    return total;
}

long residenteMaximoKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& linea : f.readAll().split('\n')) {
        if (linea.startsWith("VmHWM:")) {
            return linea.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    BaseDePrueba p;
    llenar(p);

    qint64 lectura = std::numeric_limits<qint64>::max();
    qint64 determinacion = lectura;
    qint64 conCambios = lectura;
    qint64 control = 0;
    Money total;
    int actividades = 0;
    for (int v = 0; v < kVueltas; ++v) {
        QElapsedTimer reloj;
        reloj.start();
        control = unaLectura(p);
        lectura = std::min(lectura, reloj.nsecsElapsed());
        reloj.restart();
        total = determinarTodo(p, actividades, false);
        determinacion = std::min(determinacion, reloj.nsecsElapsed());
        reloj.restart();
        determinarTodo(p, actividades, true);
        conCambios = std::min(conCambios, reloj.nsecsElapsed());
    }
    out << "locales: " << kLocales << ", actividades: " << actividades << "\n"
        << "una lectura de las filas de entrada: " << lectura / 1e6 << " ms (control " << control
        << ")\n"
        << "determinación (cargar, calcular, guardar): " << determinacion / 1e6 << " ms (total "
        << total.mostrar() << ")\n"
        << "relación: " << double(determinacion) / double(std::max<qint64>(lectura, 1)) << "\n"
        << "con un dato cambiado por local: " << conCambios / 1e6 << " ms, relación "
        << double(conCambios) / double(std::max<qint64>(lectura, 1)) << "\n"
        << "residente máximo: " << residenteMaximoKb() / 1024.0 << " MB\n";
    return 0;
}
