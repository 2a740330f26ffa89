// Takes a screenshot of the preview window ("Impresión") of each printed document, filled
// from the fixed scenario of the tests, and optionally its PDF.
// Usage: capturas_impresion <carpeta> [--pdf]
//   QT_QPA_PLATFORM=offscreen build/dev/tools/capturas_impresion/capturas_impresion
//   docs/screenshots
#include "BaseDePrueba.h"
#include "EscenariosImpresion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "printing/ClsPrint.h"
#include "printing/ErrorImpresion.h"
#include "printing/PintorReporte.h"
#include "printing/SalidaImpresion.h"
#include "printing/screens/frmImpresion.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Fixed preview size, so every picture comes out 980 by 1420 pixels whatever the template.
constexpr int kAncho = 980;
constexpr int kAlto = 1420;

// completeBaseName drops only the last suffix. For example, a Nombre of "Recibo.Pago.rpt" gives
// "impresion-recibo.pago.png".
QString nombreCaptura(const QString& plantilla) {
    return QStringLiteral("impresion-") +
           QFileInfo(EscenariosImpresion::Nombre(plantilla)).completeBaseName().toLower() +
           QStringLiteral(".png");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        err << "Uso: capturas_impresion <carpeta> [--pdf]\n";
        return 2;
    }
    const QDir salida(args[1]);
    // Looked for among all arguments; the folder is always the first one.
    const bool pdf = args.contains(QStringLiteral("--pdf"));
    if (!QDir().mkpath(salida.path())) {
        err << "No se pudo crear la carpeta " << salida.path() << "\n";
        return 1;
    }
    Convenciones::instalar();
    // A fixed clock makes the dates printed on each document the same on every run.
    Reloj::fijar(QDateTime(QDate(2010, 4, 15), QTime(10, 0)));

    // One test base serves every template. Each iteration builds a fresh ClsPrint on it, so no
    // print state carries over.
    BaseDePrueba base;
    int fallas = 0;
    for (const QString& plantilla : EscenariosImpresion::Plantillas()) {
        ClsPrint print(base.base(), base.mensajes());
        EscenariosImpresion::Preparar(base, print, plantilla, QStringLiteral(VORT_PROGRAMA),
                                      ClsPrint::kDestinoVentana);
        try {
            // Preparar may throw ErrorImpresion. That template is counted as a failure and the
            // loop goes on to the next one.
            const TrabajoImpresion trabajo{print.Preparar(), print.Titulo(), QIcon(), 0};
            frmImpresion ventana(trabajo, base.mensajes());
            ventana.resize(kAncho, kAlto);
            ventana.show();
            // Lets layout and painting happen before the widget is grabbed.
            QApplication::processEvents();
            const QString archivo = salida.filePath(nombreCaptura(plantilla));
            if (!ventana.grab().save(archivo)) {
                err << "No se pudo guardar " << archivo << "\n";
                ++fallas;
            }
            if (pdf) {
                // The PDF shares the picture's base name, for example "impresion-recibo.pago.pdf".
                GuardarPdf(trabajo.documento,
                           salida.filePath(QFileInfo(archivo).completeBaseName() +
                                           QStringLiteral(".pdf")));
            }
        } catch (const ErrorImpresion& e) {
            err << EscenariosImpresion::Nombre(plantilla) << ": " << e.mensaje() << "\n";
            ++fallas;
        }
    }
    // Exits with 1 if any template failed to render or to save.
    return fallas == 0 ? 0 : 1;
}
