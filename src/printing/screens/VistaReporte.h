#pragma once

#include "printing/DocumentoReporte.h"

#include <QHash>
#include <QImage>
#include <QScrollArea>

// The pages of a document one under the other, as wide as the area times the zoom: each time
// the area or the zoom changes the pages are drawn again at the new scale. Only the pages in
// sight are drawn.
class VistaReporte : public QScrollArea {
    Q_OBJECT
  public:
    explicit VistaReporte(const DocumentoReporte& documento, QWidget* padre = nullptr);

    // Lays the pages out again to the area's width and the zoom, and forgets the pages drawn.
    void renderizar();
    // How many times the pages were laid out.
    int renderizados() const { return renderizados_; }
    double puntosPorPulgada() const { return dpi_; }
    // The page as drawn at the current scale.
    QImage imagenPagina(int indice);
    QRect rectPagina(int indice) const;

    // The zoom: 1 is the page as wide as the area; each step multiplies or divides it.
    static constexpr double kPasoZoom = 1.25;
    static constexpr double kZoomMinimo = 0.25;
    static constexpr double kZoomMaximo = 4;
    double zoom() const { return zoom_; }
    void acercar();
    void alejar();
    void ajustarAlAncho();

    int paginas() const { return documento_.paginas.size(); }
    // The page at the top of the area, from 0.
    int paginaActual() const;
    // Scrolls so that the page starts at the top of the area.
    void irAPagina(int indice);
    void primeraPagina() { irAPagina(0); }
    void paginaAnterior() { irAPagina(paginaActual() - 1); }
    void paginaSiguiente() { irAPagina(paginaActual() + 1); }
    void ultimaPagina() { irAPagina(paginas() - 1); }

  signals:
    // The page at the top or the zoom changed.
    void posicionCambiada();

  protected:
    void resizeEvent(QResizeEvent* evento) override;

  private:
    void cambiarZoom(double zoom);

    class Hojas;
    DocumentoReporte documento_;
    Hojas* hojas_;
    QHash<int, QImage> dibujadas_;
    QSize tamanoPagina_;
    int izquierda_ = 0;
    double dpi_ = 96;
    double zoom_ = 1;
    int renderizados_ = 0;
};
