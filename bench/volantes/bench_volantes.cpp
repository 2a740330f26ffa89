// The slips of a later payment that covers 200 premises, printed to PDF one per premises,
// against printing the slip of a payment of one premises alone in the same run: the cost per
// slip must not grow with the number of slips (nothing done again per slip that could be
// done once). Run: build/<preset>/bench/volantes/bench_volantes.
#include "Cifras.h"
#include "DeclaracionLiquidable.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "batch/SalidaPdf.h"
#include "printing/DatosImpresion.h"
#include "settlement/ImpresionLiquidacion.h"
#include "settlement/clsLiquidacion.h"
#include "startup/PlataformaSinVentanas.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>

namespace {

constexpr int kLocales = 200;
constexpr int kVueltas = 3;

// A declaration whose settlement leaves every premises unpaid, and the later payment of all
// of them, stored.
std::unique_ptr<DeclaracionLiquidable> conPago(int locales) {
    auto d = std::make_unique<DeclaracionLiquidable>(2010, 2);
    for (int i = 1; i <= locales; ++i) {
        d->agregarLocal({i, QStringLiteral("1%1").arg(i, 8, 10, QLatin1Char('0')), "200000"});
    }
    clsLiquidacion liquidacion(d->sistema(), Gravamen::VoRT());
    liquidacion.CargarLiquidacionTotal(1, false);
    liquidacion.MarcaTodos(false);
    liquidacion.CalcularTotalesLiq();
    clsLiquidacion pago(d->sistema(), Gravamen::VoRT());
    if (!liquidacion.GuardarDatos() || !pago.CargarLiquidacionTotal(2, false) ||
        !pago.GuardarDatos()) {
        qFatal("No se pudo guardar el pago");
    }
    return d;
}

// The best time of printing the payment's slips, and how many were written.
double imprimir(DeclaracionLiquidable& d, SalidaPdf& salida, const QString& carpeta,
                int& volantes) {
    double mejor = 1e18;
    for (int v = 0; v < kVueltas; ++v) {
        clsLiquidacion pago(d.sistema(), Gravamen::VoRT());
        pago.CargarLiquidacionTotal(2, false);
        salida.Destino(carpeta, QStringLiteral("volante"));
        QElapsedTimer reloj;
        reloj.start();
        ImprimirFormulariosLiquidacion(d.sistema(), pago);
        mejor = std::min(mejor, reloj.nsecsElapsed() / 1e6);
        volantes = int(salida.Escritos().size());
    }
    return mejor;
}

}  // namespace

int main(int argc, char** argv) {
    UsarPlataformaSinVentanas();
    QGuiApplication app(argc, argv);
    Convenciones::instalar();
    Reloj::fijar(QDateTime(QDate(2010, 3, 1), QTime(10, 0)));
    usarDatosImpresion({QStringLiteral(VORT_PROGRAMA), QStringLiteral("LIQUIDABLE SA"), QIcon()});
    QTemporaryDir carpeta;
    SalidaPdf salida;

    auto uno = conPago(1);
    auto muchos = conPago(kLocales);
    int solo = 0;
    int volantes = 0;
    const double msUno = imprimir(*uno, salida, carpeta.path(), solo);
    const double msMuchos = imprimir(*muchos, salida, carpeta.path(), volantes);
    if (solo != 1 || volantes != kLocales) {
        qFatal("Se esperaban 1 y %d volantes, se imprimieron %d y %d", kLocales, solo, volantes);
    }

    Cifras c(QStringLiteral("volantes"));
    c.dato(QStringLiteral("un volante solo"), msUno, QStringLiteral("ms"));
    c.dato(QStringLiteral("%1 volantes de un pago").arg(kLocales), msMuchos, QStringLiteral("ms"));
    c.relacion(QStringLiteral("costo por volante / volante solo"), msMuchos / kLocales, msUno, 1.5);
    return c.imprimir();
}
