#pragma once

#include "printing/CodigoBarras.h"
#include "printing/Plantilla.h"

#include <QMap>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVector>

// One element placed on a page, with its text already worked out. Millimetres from the
// page's top left corner.
struct Trazo {
    ElementoPlantilla::Tipo tipo = ElementoPlantilla::Tipo::Texto;
    QRectF caja;
    QString texto;  // the text, or the bar code's value
    QString fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    bool ajustar = false;
    double grosor = 0;
    EstiloLinea estilo = EstiloLinea::Continua;
    int relleno = 0;
    double modulo = 0;     // bar codes: the narrow bar's width as drawn
    SimboloBarras barras;  // bar codes: the bars of the digits in texto
};

struct PaginaReporte {
    QVector<Trazo> trazos;
};

// A report laid out into pages: what the preview shows, the printer prints and the PDF holds.
struct DocumentoReporte {
    QString titulo;
    QString plantilla;
    QPageSize tamano = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    QMap<QString, FuentePlantilla> fuentes;
    QVector<PaginaReporte> paginas;

    QSizeF tamanoPagina() const;
    // The page without margins: the document places everything itself.
    QPageLayout diseno() const;
    // Every page and element as text, one element per line: what the golden files hold.
    QString volcado() const;
};
