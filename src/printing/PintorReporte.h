#pragma once

#include "printing/DocumentoReporte.h"

#include <QImage>
#include <QString>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

// Paints one page at the resolution of the painter's device, the origin at the paper's top
// left corner.
void PintarPagina(QPainter& painter, const DocumentoReporte& doc, int indice);

// Paints every page on a paged device (a PDF writer, a printer set to the whole paper) after
// giving it the document's page. Throws ErrorImpresion when the device cannot be painted on.
void ImprimirDocumento(const DocumentoReporte& doc, QPagedPaintDevice& dispositivo);

// The document as PDF.
void EscribirPdf(const DocumentoReporte& doc, QIODevice& salida);
// Writes the PDF file all or nothing: a failed write leaves no partial file behind. Throws
// ErrorImpresion with the reason.
void GuardarPdf(const DocumentoReporte& doc, const QString& ruta);

// One page as a picture with the given resolution, for the preview.
QImage ImagenPagina(const DocumentoReporte& doc, int indice, double puntosPorPulgada);
