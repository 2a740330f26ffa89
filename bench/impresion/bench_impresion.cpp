// The determination working paper with the detail of 1,000 activities (about 30 landscape
// pages) rendered to PDF, against writing the same rows as plain text in the same run.
// Run: build/<preset>/bench/impresion/bench_impresion (the offscreen platform is chosen
// when no other is set).
#include "BaseDePrueba.h"
#include "Cifras.h"
#include "EscenariosImpresion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "base/valores/Reloj.h"
#include "printing/ClsPrint.h"
#include "printing/DocumentoReporte.h"
#include "printing/PintorReporte.h"
#include "startup/PlataformaSinVentanas.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Rows loaded into the report table, numbered 1 to kFilas, and quoted in the page-count label.
constexpr int kFilas = 1000;
// Each side runs this many times and only its fastest time is kept.
constexpr int kRepeticiones = 3;
// The printed label drops the leading backslash with mid(1).
const QString kPlantilla = QStringLiteral("\\vp_dj2.rpt");

// The baseline: the same rows read from the table and written as text, one line each.
qint64 escribirTexto(BaseDatos& base, const QString& ruta) {
    // QSaveFile writes into a temporary file and replaces the target only on commit, so the size
    // read at the end is that of the finished file.
    QSaveFile archivo(ruta);
    archivo.open(QIODevice::WriteOnly);
    QTextStream out(&archivo);
    QSqlQuery q = base.consultar(Sentencia(
        "SELECT S07, S01, S02, C01, C09, C02, C03, D01, C04, C05, S04, C06, C07, C08 FROM "
        "TablaReporte ORDER BY rowid"));
    while (q.next()) {
        for (int i = 0; i < 14; ++i) {
            const QVariant v = q.value(i);
            // Indexes 0, 1, 2, 7 and 10 are written as plain text. Every other column is an amount
            // converted from its stored form and then formatted, so index 3 (C01) goes through
            // Money while index 7 (D01) does not.
            const bool importe = i >= 3 && i != 7 && i != 10;
            out << (importe ? Money::desdeAlmacen(v).mostrar() : v.toString()) << '\t';
        }
        out << '\n';
    }
    out.flush();
    archivo.commit();
    // The byte count goes into the text line's label.
    return QFileInfo(ruta).size();
}

}  // namespace

int main(int argc, char** argv) {
    UsarPlataformaSinVentanas();
    QGuiApplication app(argc, argv);
    Convenciones::instalar();
    // Any date the program takes from its clock is the same on every run.
    Reloj::fijar(QDateTime(QDate(2010, 4, 15), QTime(10, 0)));
    QTemporaryDir dir;

    BaseDePrueba base;
    ClsPrint print(base.base(), base.mensajes());
    EscenariosImpresion::Preparar(base, print, kPlantilla, QStringLiteral(VORT_PROGRAMA),
                                  ClsPrint::kDestinoArchivo);
    // Fills report rows 1 to kFilas for the test system's CUIT before any round, so both sides
    // read the same data.
    EscenariosImpresion::FilasDeterminacion(base.base(), base.sistema().Cuit(), 1, kFilas);

    // A negative best means no round has finished yet. The first round takes its own time and
    // later rounds keep the smaller one.
    qint64 mejorTexto = -1;
    qint64 mejorPreparar = -1;
    qint64 mejorPdf = -1;
    qint64 bytesTexto = 0;
    qint64 bytesPdf = 0;
    int paginas = 0;
    QElapsedTimer reloj;
    for (int r = 0; r < kRepeticiones; ++r) {
        reloj.start();
        bytesTexto = escribirTexto(base.base(), dir.filePath(QStringLiteral("filas.txt")));
        const qint64 texto = reloj.nsecsElapsed();

        reloj.restart();
        // The clock is not restarted after Preparar, so total covers reading, composing and saving
        // the PDF.
        const DocumentoReporte doc = print.Preparar();
        const qint64 preparar = reloj.nsecsElapsed();
        GuardarPdf(doc, dir.filePath(QStringLiteral("papel.pdf")));
        const qint64 total = reloj.nsecsElapsed();
        // Page count and file sizes are overwritten in each round, so the figures shown are the
        // last round's.
        paginas = doc.paginas.size();
        bytesPdf = QFileInfo(dir.filePath(QStringLiteral("papel.pdf"))).size();

        mejorTexto = mejorTexto < 0 ? texto : std::min(mejorTexto, texto);
        mejorPreparar = mejorPreparar < 0 ? preparar : std::min(mejorPreparar, preparar);
        mejorPdf = mejorPdf < 0 ? total : std::min(mejorPdf, total);
    }

    Cifras cifras(QStringLiteral("impresión"));
    cifras.dato(QStringLiteral("páginas de %1 con %2 filas").arg(kPlantilla.mid(1)).arg(kFilas),
                paginas, QString());
    cifras.dato(QStringLiteral("texto plano (%1 bytes)").arg(bytesTexto), mejorTexto / 1e6,
                QStringLiteral("ms"));
    cifras.dato(QStringLiteral("leer y componer"), mejorPreparar / 1e6, QStringLiteral("ms"));
    // 2000 goes with the full PDF time, in milliseconds, as the bound passed to hasta.
    cifras.hasta(QStringLiteral("PDF completo (%1 bytes)").arg(bytesPdf), mejorPdf / 1e6,
                 QStringLiteral("ms"), 2000);
    // Full PDF time over text time; 600 ms against 20 ms gives 30.
    cifras.relacion(QStringLiteral("PDF / texto plano"), double(mejorPdf), double(mejorTexto));
    // The result of imprimir is the process exit code.
    return cifras.imprimir();
}
