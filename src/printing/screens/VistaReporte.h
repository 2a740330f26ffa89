#pragma once

#include "printing/DocumentoReporte.h"

#include <QHash>
#include <QImage>
#include <QScrollArea>

// The pages of a document one under the other, as wide as the area: each time the area
// changes size the pages are drawn again at the new scale. Only the pages in sight are drawn.
class VistaReporte : public QScrollArea {
    Q_OBJECT
  public:
    explicit VistaReporte(const DocumentoReporte& documento, QWidget* padre = nullptr);

    // Lays the pages out again to the area's width and forgets the pages drawn.
    void renderizar();
    // How many times the pages were laid out.
    int renderizados() const { return renderizados_; }
    double puntosPorPulgada() const { return dpi_; }
    // The page as drawn at the current scale.
    QImage imagenPagina(int indice);
    QRect rectPagina(int indice) const;

  protected:
    void resizeEvent(QResizeEvent* evento) override;

  private:
    class Hojas;
    DocumentoReporte documento_;
    Hojas* hojas_;
    QHash<int, QImage> dibujadas_;
    QSize tamanoPagina_;
    double dpi_ = 96;
    int renderizados_ = 0;
};
