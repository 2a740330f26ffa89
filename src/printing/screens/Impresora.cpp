/*
 * Sends a report document to a printer or to a PDF file. Three replaceable hooks, for the printer
 * list, the printer choice and the PDF file choice, live in function-local statics; when a hook is
 * set it is used instead of the system query or dialog. ImprimirEnImpresora and ExportarPdf each
 * pick a destination, show the wait cursor while painting, and report success or any
 * ErrorImpresion through the message box.
 */
#include "printing/screens/Impresora.h"

#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "controls/screens/DialogoArchivo.h"
#include "printing/Cursor.h"
#include "printing/DocumentoReporte.h"
#include "printing/ErrorImpresion.h"
#include "printing/PintorReporte.h"

#include <QApplication>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

ElectorImpresora& electorImpresora() {
    static ElectorImpresora e;
    return e;
}

ConsultaImpresoras& consultaImpresoras() {
    static ConsultaImpresoras c;
    return c;
}

ElectorArchivoPdf& electorArchivo() {
    static ElectorArchivoPdf e;
    return e;
}

// A file name from the title: letters, digits, blanks and dashes.
QString nombreSugerido(const QString& titulo) {
    // Every other character becomes an underscore: "Libro: A/B" gives "Libro_ A_B.pdf".
    QString nombre;
    for (const QChar c : titulo) {
        nombre += (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-'))
                      ? c
                      : QLatin1Char('_');
    }
    nombre = nombre.simplified();
    // Replaced characters stay as underscores, so the name is empty only when the title is empty
    // or all blanks.
    return (nombre.isEmpty() ? QStringLiteral("documento") : nombre) + QStringLiteral(".pdf");
}

}  // namespace

void reemplazarConsultaImpresoras(ConsultaImpresoras consulta) {
    // A hook set here serves every later call; one that tests false restores the system query.
    consultaImpresoras() = std::move(consulta);
}

QStringList impresorasDelSistema() {
    if (consultaImpresoras()) {
        return consultaImpresoras()();
    }
    QStringList nombres = QPrinterInfo::availablePrinterNames();
    const QString predeterminada = QPrinterInfo::defaultPrinterName();
    // The default printer is put first only when the available list lacks it.
    if (!predeterminada.isEmpty() && !nombres.contains(predeterminada)) {
        nombres.prepend(predeterminada);
    }
    return nombres;
}

void reemplazarElectorImpresora(ElectorImpresora elector) {
    electorImpresora() = std::move(elector);
}

std::unique_ptr<QPrinter> elegirImpresora(QWidget* padre) {
    if (electorImpresora()) {
        return electorImpresora()(padre);
    }
    // With no printer, no dialog opens and kSinImpresora is thrown; ImprimirEnImpresora catches it
    // and shows its message.
    if (impresorasDelSistema().isEmpty()) {
        throw ErrorImpresion(CodigoMotor::kSinImpresora);
    }
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialogo(impresora.get(), padre);
    // Every page is printed: no page range to offer.
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                       QAbstractPrintDialog::PrintCollateCopies);
    // Cancelling returns nullptr, which ImprimirEnImpresora treats as nothing printed and no
    // message.
    if (abrirModal(dialogo) != QDialog::Accepted) {
        return nullptr;
    }
    return impresora;
}

void reemplazarElectorArchivoPdf(ElectorArchivoPdf elector) {
    electorArchivo() = std::move(elector);
}

QString elegirArchivoPdf(QWidget* padre, const QString& sugerido) {
    if (electorArchivo()) {
        return electorArchivo()(padre, sugerido);
    }
    // An empty path from here means the user cancelled, and ExportarPdf stops without a message.
    return DialogoArchivo::guardar(padre, QStringLiteral("Exportar PDF"),
                                   QStringLiteral("Documentos PDF (*.pdf)"), QStringLiteral("pdf"),
                                   sugerido);
}

bool ImprimirEnImpresora(const DocumentoReporte& documento, QWidget* padre, clsMsgBox& mensaje) {
    try {
        const std::unique_ptr<QPrinter> impresora = elegirImpresora(padre);
        if (!impresora) {
            return false;
        }
        // The override cursor is undone on both the success path and the ErrorImpresion path, so
        // RestaurarCursor appears in the try and in the catch.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The document places everything from the paper's corner.
        impresora->setFullPage(true);
        impresora->setDocName(documento.titulo);
        ImprimirDocumento(documento, *impresora);
        RestaurarCursor();
        mensaje.Informacion(QStringLiteral("La impresión finalizó correctamente"));
        return true;
    } catch (const ErrorImpresion& e) {
        RestaurarCursor();
        mensaje.Error(e.mensaje());
    }
    return false;
}

bool ExportarPdf(const DocumentoReporte& documento, QWidget* padre, clsMsgBox& mensaje) {
    QString ruta = elegirArchivoPdf(padre, nombreSugerido(documento.titulo));
    if (ruta.isEmpty()) {
        return false;
    }
    // A name chosen without the extension gets ".pdf": "Informe" becomes "Informe.pdf", while
    // "A.PDF" is kept as it is.
    if (!ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        ruta += QStringLiteral(".pdf");
    }
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        GuardarPdf(documento, ruta);
        RestaurarCursor();
        mensaje.Informacion(QStringLiteral("El documento se guardó en ") +
                            QDir::toNativeSeparators(ruta));
        return true;
    } catch (const ErrorImpresion& e) {
        RestaurarCursor();
        mensaje.Error(e.mensaje());
    }
    return false;
}
