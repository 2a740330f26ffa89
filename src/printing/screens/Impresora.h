#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class clsMsgBox;
struct DocumentoReporte;

// The names of the system's printers, the default one among them. Tests replace it; an empty
// function restores the system's list.
using ConsultaImpresoras = std::function<QStringList()>;
void reemplazarConsultaImpresoras(ConsultaImpresoras consulta);
QStringList impresorasDelSistema();

// How the printer is chosen: the system's print dialog over padre, modal, with the system's
// printers and printing to a PDF file where Qt offers it. Gives the printer to print on, or
// nothing when the user cancels; throws ErrorImpresion 20526 when the system has no printer.
// Tests replace it; an empty function restores the dialog.
using ElectorImpresora = std::function<std::unique_ptr<QPrinter>(QWidget* padre)>;
void reemplazarElectorImpresora(ElectorImpresora elector);
std::unique_ptr<QPrinter> elegirImpresora(QWidget* padre);

// How the PDF file to export is named: the save dialog, starting from the name suggested in
// the last folder used or the documents folder. The empty text when the user cancels. Tests replace
// it.
using ElectorArchivoPdf = std::function<QString(QWidget* padre, const QString& sugerido)>;
void reemplazarElectorArchivoPdf(ElectorArchivoPdf elector);
QString elegirArchivoPdf(QWidget* padre, const QString& sugerido);

// Prints the document on the printer the user chooses, with the hourglass while it prints,
// and says "La impresión finalizó correctamente" when it ended well. Failures are shown.
// True when it printed.
bool ImprimirEnImpresora(const DocumentoReporte& documento, QWidget* padre, clsMsgBox& mensaje);

// Writes the document as a PDF file the user names. True when it was written.
bool ExportarPdf(const DocumentoReporte& documento, QWidget* padre, clsMsgBox& mensaje);
