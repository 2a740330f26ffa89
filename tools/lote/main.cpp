// The batch tool for accountants: settles, prints and summarises one month's declarations of
// many taxpayers, opening the program folder as the program does. `lote --help` tells how.

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/valores/Convenciones.h"
#include "batch/ArgumentosLote.h"
#include "batch/Lote.h"
#include "batch/MsgBoxConsola.h"
#include "batch/ResumenLote.h"
#include "startup/Inicial.h"
#include "startup/PlataformaSinVentanas.h"
#include "startup/SalidaPorSenal.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

// kFallaron covers a failed taxpayer, an interrupted run and an unwritable CSV; kUso covers bad
// arguments; kSinPrograma covers a program folder that cannot be opened or prepared.
constexpr int kFallaron = 1;
constexpr int kUso = 2;
constexpr int kSinPrograma = 3;

// A bar redrawn in place on a terminal, one line per taxpayer otherwise.
class Progreso {
  public:
    // Whether stderr is a terminal is decided once, at construction.
    explicit Progreso(int total) : total_(total), terminal_(isatty(fileno(stderr)) != 0) {}

    void avanzar(int hechos, const QString& cuit) {
        QTextStream error(stderr);
        if (!terminal_) {
            error << hechos << '/' << total_ << ' ' << cuit << Qt::endl;
            return;
        }
        constexpr int kAncho = 30;
        // The filled width is rounded down; with 8 taxpayers and 3 done it is 30*3/8 = 11 marks,
        // and a total of 0 draws a full bar instead of dividing by zero.
        const int lleno = total_ == 0 ? kAncho : kAncho * hechos / total_;
        error << "\r[" << QString(lleno, QLatin1Char('#'))
              << QString(kAncho - lleno, QLatin1Char('.')) << "] " << hechos << '/' << total_ << ' '
              << cuit << Qt::flush;
    }
    // Only the in-place bar needs a closing line feed; the line-per-taxpayer output already ends
    // each line.
    void terminar() {
        if (terminal_) {
            QTextStream error(stderr);
            error << Qt::endl;
        }
    }

  private:
    int total_;
    bool terminal_;
};

// QSaveFile replaces the target only on commit, so a failed write leaves any earlier file
// untouched; on failure the message goes to error and false is returned.
bool escribirCsv(const QString& ruta, const QString& texto, QString& error) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit()) {
        error =
            QStringLiteral("No se pudo escribir el resumen «%1»: %2").arg(ruta, f.errorString());
        return false;
    }
    return true;
}

int correr(PedidoLote& pedido) {
    MsgBoxConsola mensajes;
    if (pedido.opciones.programa.isEmpty()) {
        pedido.opciones.programa = Inicial::CarpetaPrograma(QCoreApplication::applicationDirPath());
    }
    Inicial inicial(pedido.opciones.programa, mensajes);
    // Returning here needs no Cerrar, since no base has been prepared yet.
    if (!inicial.InstanciaUnica()) {
        return kSinPrograma;
    }
    SalidaPorSenal senal;
    BaseDatos base;
    QVector<ResultadoLote> resumen;
    bool interrumpido = false;
    try {
        if (!inicial.VerificarConfiguracion() ||
            !inicial.PrepararBases(base, [](const QString&) {})) {
            inicial.Cerrar(base);
            return kSinPrograma;
        }
        Lote lote(base, pedido.opciones);
        const QStringList cuits = pedido.todos ? lote.Todos() : pedido.cuits;
        Progreso progreso(int(cuits.size()));
        for (int i = 0; i < cuits.size(); ++i) {
            // Ctrl+C ends the run between taxpayers: the current one is finished or undone.
            QCoreApplication::processEvents();
            if (senal.pedida()) {
                interrumpido = true;
                break;
            }
            // The bar is advanced before each taxpayer, so it shows how many are already finished.
            progreso.avanzar(i, cuits[i]);
            resumen << lote.Procesar(cuits[i]);
        }
        // An interrupted run keeps the bar where it stopped instead of showing it complete.
        if (!interrumpido) {
            progreso.avanzar(int(cuits.size()), QString());
        }
        progreso.terminar();
    } catch (const ErrorBase& e) {
        mensajes.Error(e.descripcion());
        interrumpido = true;
    }
    // Every path that reaches past the try closes the base here.
    inicial.Cerrar(base);

    // The summary table is printed even for an interrupted or empty run.
    QTextStream(stdout) << TablaResumen(resumen);
    QTextStream avisos(stderr);
    if (interrumpido) {
        avisos << "Proceso interrumpido: quedan contribuyentes sin procesar." << Qt::endl;
    }
    QString error;
    if (!pedido.csv.isEmpty() && !escribirCsv(pedido.csv, CsvResumen(resumen), error)) {
        avisos << error << Qt::endl;
        return kFallaron;
    }
    // Exit code 0 needs every taxpayer to have succeeded and the run to have finished.
    const bool bien = std::none_of(resumen.begin(), resumen.end(),
                                   [](const ResultadoLote& r) { return r.fallido(); });
    return bien && !interrumpido ? 0 : kFallaron;
}

}  // namespace

int main(int argc, char** argv) {
    // The tool draws its PDFs without ever showing a window.
    UsarPlataformaSinVentanas();
    QGuiApplication app(argc, argv);
    Convenciones::instalar();
    QString error;
    // mid(1) drops the program name; on a parse failure the error is printed before the help, with
    // exit code 2.
    std::optional<PedidoLote> pedido = LeerArgumentosLote(app.arguments().mid(1), error);
    if (!pedido) {
        QTextStream(stderr) << error << "\n\n" << AyudaLote();
        return kUso;
    }
    if (pedido->ayuda) {
        QTextStream(stdout) << AyudaLote();
        return 0;
    }
    return correr(*pedido);
}
