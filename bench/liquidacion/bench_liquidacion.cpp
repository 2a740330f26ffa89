// General-levy settlement of one declaration with 1,000 premises of 10 activities each and
// 20,000 withholdings (load, determine every premises, total, store), against one query
// that reads the same input rows and one that reads the withholdings. Real schema and
// system database; the best of several rounds.
#include "DeclaracionGrande.h"
#include "base/almacen/Transaccion.h"
#include "settlement/clsLiquidacion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>

namespace {

using namespace DeclaracionGrande;

// Withholdings inserted for declaration 1 of the test system's CUIT.
constexpr int kRetenciones = 20000;
// Rounds run; each side keeps its fastest time.
constexpr int kVueltas = 5;

void llenarRetenciones(BaseDePrueba& p) {
    // All 20,000 inserts go in one transaction, confirmed at the end.
    Transaccion t(p.base());
    for (int r = 1; r <= kRetenciones; ++r) {
        // CodRetencion and the certificate number both come from r. The amount is (r mod 977) ×
        // 10000, so r = 978 stores 10000 and r = 977 stores 0.
        p.base().ejecutar(Sentencia(
            "INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, Tipo, AgenteCuit, Fecha, "
            "NroConstancia, Importe) VALUES (?, 1, ?, 1, '30500010912', '2024-03-15', ?, ?)",
            {p.sistema().Cuit(), r, QString::number(r), qlonglong(r % 977) * 10000}));
    }
    t.confirmar();
}

qint64 leerRetenciones(BaseDePrueba& p) {
    // The system's filter picks this taxpayer's rows. The amounts are summed as a control that is
    // printed with the reading time.
    QSqlQuery q = p.base().consultar(Sentencia("SELECT Importe FROM DedRetenciones WHERE ") +
                                     p.sistema().SQLFiltro());
    qint64 control = 0;
    while (q.next()) {
        control += q.value(0).toLongLong();
    }
    return control;
}

Money liquidar(BaseDePrueba& p, int& locales) {
    clsLiquidacion liq(p.sistema(), Gravamen::VoRT());
    // Loads declaration 1 with false as the second argument, then totals and stores; a failed
    // store ends the program through qFatal.
    liq.CargarLiquidacionTotal(1, false);
    liq.CalcularTotalesLiq();
    if (!liq.GuardarDatos()) {
        qFatal("La liquidación no se guardó");
    }
    // Count gives the premises settled, reported with the activity and withholding counts.
    locales = liq.Count();
    return liq.TotalAdeudado();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BaseDePrueba p;
    llenar(p);
    llenarRetenciones(p);

    // Starting at the largest qint64 makes the first round's time the first minimum.
    qint64 lectura = std::numeric_limits<qint64>::max();
    qint64 liquidacion = lectura;
    qint64 control = 0;
    Money adeudado;
    int locales = 0;
    for (int v = 0; v < kVueltas; ++v) {
        QElapsedTimer reloj;
        reloj.start();
        // The baseline is the input rows read once by unaLectura plus every withholding amount.
        control = unaLectura(p) + leerRetenciones(p);
        lectura = std::min(lectura, reloj.nsecsElapsed());
        reloj.restart();
        // Each round settles and stores again on the same database. The amount owed and the
        // premises count kept are the last round's.
        adeudado = liquidar(p, locales);
        liquidacion = std::min(liquidacion, reloj.nsecsElapsed());
    }
    Cifras cifras(QStringLiteral("liquidación"));
    cifras.dato(QStringLiteral("locales, %1 actividades cada uno, %2 retenciones")
                    .arg(kActividadesPorLocal)
                    .arg(kRetenciones),
                locales, QString());
    cifras.dato(QStringLiteral("una lectura de las filas de entrada (control %1)").arg(control),
                lectura / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("liquidación, adeudado %1").arg(adeudado.mostrar()),
                liquidacion / 1e6, QStringLiteral("ms"));
    cifras.relacion(QStringLiteral("liquidación / lectura"), double(liquidacion), double(lectura));
    // residenteMaximoKb is in kilobytes; dividing by 1024 shows megabytes.
    cifras.dato(QStringLiteral("residente máximo"), residenteMaximoKb() / 1024.0,
                QStringLiteral("MB"));
    return cifras.imprimir();
}
