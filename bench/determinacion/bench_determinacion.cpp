// General-levy determination of every premises of one declaration with 1,000 premises of 10
// activities each (load, compute and store, in one transaction), against one query that
// reads the same input rows. Real schema and system database; the best of several rounds.
#include "DeclaracionGrande.h"
#include "base/almacen/Transaccion.h"
#include "determination/Actividades.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>

namespace {

using namespace DeclaracionGrande;

// Rounds per measurement; main keeps the fastest time of each.
constexpr int kVueltas = 5;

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
            EntradaActividad a = motor.Entrada(1);
            // Adds one unit to index 11 of DifBase of activity 1 and hands the entry back through
            // CambiarActividad, with no separate CalcularActividades call.
            a.DifBase[11] += Money::desdeEntero(1);
            motor.CambiarActividad(1, a);
        } else {
            motor.CalcularActividades();
        }
        motor.GuardarDeterminacion(codLocal);
        total += motor.Local().DerechoTotal;
        actividades += motor.ActividadesLocal().size();
    }
    t.confirmar();
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BaseDePrueba p;
    llenar(p);

    // Start at the largest value so the first std::min keeps the first measured time.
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
        // The unchanged run comes before the changed one in every round; the total reported is the
        // unchanged run's from the last round.
        total = determinarTodo(p, actividades, false);
        determinacion = std::min(determinacion, reloj.nsecsElapsed());
        reloj.restart();
        determinarTodo(p, actividades, true);
        conCambios = std::min(conCambios, reloj.nsecsElapsed());
    }
    Cifras cifras(QStringLiteral("determinación"));
    cifras.dato(QStringLiteral("actividades en %1 locales").arg(kLocales), actividades, QString());
    cifras.dato(QStringLiteral("una lectura de las filas de entrada (control %1)").arg(control),
                lectura / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("determinación, total %1").arg(total.mostrar()), determinacion / 1e6,
                QStringLiteral("ms"));
    // Ratios without a limit, so they never change the exit code.
    cifras.relacion(QStringLiteral("determinación / lectura"), double(determinacion),
                    double(lectura));
    cifras.dato(QStringLiteral("con un dato cambiado por local"), conCambios / 1e6,
                QStringLiteral("ms"));
    cifras.relacion(QStringLiteral("con un dato cambiado / lectura"), double(conCambios),
                    double(lectura));
    // Peak resident memory of this process, from VmHWM, in MB.
    cifras.dato(QStringLiteral("residente máximo"), residenteMaximoKb() / 1024.0,
                QStringLiteral("MB"));
    return cifras.imprimir();
}
