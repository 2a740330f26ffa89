// Interest coefficients of 100,000 pairs of dates between 1995 and 2030, with the tables
// read once, against a loop that only reads the same dates.
#include "Cifras.h"
#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "settlement/clsInteres.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVector>
#include <random>
#include <utility>

namespace {

// Count of random date pairs; each pair is computed once in the timed loop.
constexpr int kPares = 100000;

// A monthly factor for every month of payment and due month up to 2007, and one daily
// period per month from 2008 to 2030.
void llenarTablas(BaseDatos& base) {
    // Both tables exist empty before any row goes in; clsInteres reads them when it is built.
    base.crearTabla(QStringLiteral("InteresMensual"), {{"AnioPago", {TipoCampo::Long}},
                                                       {"MesPago", {TipoCampo::Long}},
                                                       {"AnioVto", {TipoCampo::Long}},
                                                       {"MesVto", {TipoCampo::Long}},
                                                       {"indice_max", {TipoCampo::Double}},
                                                       {"indice_min", {TipoCampo::Double}}});
    base.crearTabla(QStringLiteral("InteresDiario"), {{"fecha_desde", {TipoCampo::Fecha}},
                                                      {"fecha_hasta", {TipoCampo::Fecha}},
                                                      {"Indice", {TipoCampo::Double}}});
    // All inserts share one transaction, which is confirmed once after the last row.
    Transaccion t(base);
    int meses = 0;
    for (QDate pago(1995, 1, 1); pago.year() <= 2007; pago = pago.addMonths(1), ++meses) {
        // atraso starts at the number of months since January 1995 and drops by one per due month,
        // so it is the distance from the due month to the payment month.
        int atraso = meses;
        for (QDate vto(1995, 1, 1); vto <= pago; vto = vto.addMonths(1), --atraso) {
            // For payment March 1995 (meses 2) the rows are January with 1.04 and 1.03, February
            // with 1.02 and 1.01, and March with 1.00 and 0.99. The minimum is always 0.01 below
            // the maximum. Over the 156 payment months to December 2007 this makes 156 × 157 / 2 =
            // 12,246 rows.
            base.ejecutar(Sentencia("INSERT INTO InteresMensual VALUES (?, ?, ?, ?, ?, ?)",
                                    {pago.year(), pago.month(), vto.year(), vto.month(),
                                     1 + atraso * 0.02, 1 + atraso * 0.02 - 0.01}));
        }
    }
    int i = 0;
    for (QDate desde(2008, 1, 1); desde.year() <= 2030; desde = desde.addMonths(1), ++i) {
        // The period ends on the last day of its month, as in 2008-02-01 to 2008-02-29.
        const QDate hasta = desde.addMonths(1).addDays(-1);
        // The index cycles through seven values, 0.020 to 0.026, as i advances; there are 276
        // periods in all.
        base.ejecutar(Sentencia("INSERT INTO InteresDiario VALUES (?, ?, ?)",
                                {desde, hasta, 0.02 + (i % 7) * 0.001}));
    }
    t.confirmar();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    BaseDatos base;
    base.abrir(dir.filePath(QStringLiteral("bench.mdb")), BaseDatos::Modo::Crear);
    llenarTablas(base);

    // A fixed seed gives the same pairs on every run.
    std::mt19937 azar(20100501);
    const qint64 primero = QDate(1995, 1, 1).toJulianDay();
    // Both ends are inclusive, so any day from 1995-01-01 to 2030-12-31 can be drawn.
    std::uniform_int_distribution<qint64> dia(primero, QDate(2030, 12, 31).toJulianDay());
    QVector<std::pair<QDate, QDate>> pares;
    pares.reserve(kPares);
    for (int i = 0; i < kPares; ++i) {
        const qint64 a = dia(azar);
        const qint64 b = dia(azar);
        // The later day becomes the payment date and the earlier one the due date; both may be the
        // same day.
        pares.append({QDate::fromJulianDay(std::max(a, b)), QDate::fromJulianDay(std::min(a, b))});
    }

    QElapsedTimer reloj;
    reloj.start();
    // Only the construction is timed here, as the load of the tables.
    const clsInteres interes(base);
    const qint64 carga = reloj.nsecsElapsed();

    reloj.restart();
    qint64 control = 0;
    for (const auto& [pago, vto] : pares) {
        // control sums the day gaps so the loop's result is used and printed; its time is the cost
        // of walking the pairs alone.
        control += pago.toJulianDay() - vto.toJulianDay();
    }
    const qint64 base_ns = reloj.nsecsElapsed();

    reloj.restart();
    double suma = 0;
    qint64 dias = 0;
    for (const auto& [pago, vto] : pares) {
        int cant = 0;
        double coef = 0;
        // cant and coef are outputs, fresh for each pair. They are summed so the label shows
        // totals that move if any result changes.
        interes.calcularCoef(pago, vto, cant, coef);
        suma += coef;
        dias += cant;
    }
    const qint64 calculo = reloj.nsecsElapsed();

    Cifras cifras(QStringLiteral("interés"));
    cifras.dato(QStringLiteral("pares de fechas"), kPares, QString());
    cifras.dato(QStringLiteral("carga de las tablas"), carga / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("solo leer las fechas (control %1)").arg(control), base_ns / 1e6,
                QStringLiteral("ms"));
    cifras.dato(QStringLiteral("calcularCoef (suma %1, días %2)").arg(suma).arg(dias),
                calculo / 1e6, QStringLiteral("ms"));
    // calcularCoef time over the date-only loop.
    cifras.relacion(QStringLiteral("calcularCoef / leer las fechas"), double(calculo),
                    double(base_ns));
    return cifras.imprimir();
}
