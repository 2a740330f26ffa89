/*
 * Lays out a document's pages in a column inside a scroll area and draws each page only when it
 * comes into sight, at a resolution set by the area's width and the zoom. renderizar works out the
 * dpi, the page size and the left margin, resizes the inner Hojas widget and empties the image
 * cache. Hojas paints the pages that meet the dirty region by asking imagenPagina, which keeps a
 * bounded cache. A zoom change keeps the same fraction of a page at the top, and layout, zoom and
 * page jumps all emit posicionCambiada.
 */
#include "printing/screens/VistaReporte.h"

#include "printing/PintorReporte.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// kSeparacion is the gap above the first page and between pages; kAnchoMinimo is the narrowest a
// page is ever laid out, in pixels.
constexpr int kSeparacion = 12;
constexpr int kAnchoMinimo = 200;
// Pages kept drawn: the ones in sight and a few around them.
constexpr int kPaginasGuardadas = 8;

}  // namespace

class VistaReporte::Hojas : public QWidget {
  public:
    explicit Hojas(VistaReporte& vista) : QWidget(&vista), vista_(vista) {
        // paintEvent fills the whole dirty rectangle itself, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* evento) override {
        QPainter p(this);
        p.fillRect(evento->rect(), QColor(128, 128, 128));
        // Only pages whose rectangle meets the dirty region are asked for, so pages out of sight
        // are never rendered.
        for (int i = 0; i < vista_.documento_.paginas.size(); ++i) {
            const QRect r = vista_.rectPagina(i);
            if (r.intersects(evento->rect())) {
                // The dark copy offset by 3 pixels is drawn first, so the page covers it except
                // for a shadow at the right and bottom.
                p.fillRect(r.translated(3, 3), QColor(80, 80, 80));
                p.drawImage(r, vista_.imagenPagina(i));
            }
        }
    }

  private:
    // Hojas is nested in VistaReporte, which lets it read the view's private layout and cache.
    VistaReporte& vista_;
};

VistaReporte::VistaReporte(const DocumentoReporte& documento, QWidget* padre)
    : QScrollArea(padre), documento_(documento), hojas_(new Hojas(*this)) {
    setWidget(hojas_);
    // Not resizable: Hojas keeps the size renderizar gives it, so the scroll bars follow the pages
    // and not the viewport.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackgroundRole(QPalette::Dark);
    verticalScrollBar()->setSingleStep(40);
    // Every scroll updates whoever shows the current page.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &VistaReporte::posicionCambiada);
}

void VistaReporte::renderizar() {
    const QSizeF mm = documento_.tamanoPagina();
    const int ancho =
        std::max(kAnchoMinimo,
                 static_cast<int>(std::lround((viewport()->width() - 2 * kSeparacion) * zoom_)));
    // Example for a page 210 mm wide in an 824-pixel viewport at zoom 1: ancho is 800, dpi is 800
    // / 210 * 25.4 ≈ 96.76, and a 297 mm height gives 1131 pixels.
    dpi_ = ancho / mm.width() * 25.4;
    tamanoPagina_ = QSize(ancho, static_cast<int>(std::lround(mm.height() / 25.4 * dpi_)));
    dibujadas_.clear();
    const int n = documento_.paginas.size();
    // At least the viewport's width, so a narrow page stays centred; wider when zoomed in, which
    // brings up the horizontal bar.
    const int anchoHojas = std::max(viewport()->width(), ancho + 2 * kSeparacion);
    izquierda_ = (anchoHojas - ancho) / 2;
    // One gap above each page plus one after the last: n pages of height h take 12 + n * (h + 12).
    hojas_->resize(anchoHojas, kSeparacion + n * (tamanoPagina_.height() + kSeparacion));
    hojas_->update();
    ++renderizados_;
    emit posicionCambiada();
}

QRect VistaReporte::rectPagina(int indice) const {
    // Page i starts below i pages and i + 1 gaps; this is the formula paginaActual and cambiarZoom
    // invert.
    return QRect(QPoint(izquierda_, kSeparacion + indice * (tamanoPagina_.height() + kSeparacion)),
                 tamanoPagina_);
}

void VistaReporte::acercar() {
    cambiarZoom(std::min(kZoomMaximo, zoom_ * kPasoZoom));
}

void VistaReporte::alejar() {
    cambiarZoom(std::max(kZoomMinimo, zoom_ / kPasoZoom));
}

void VistaReporte::ajustarAlAncho() {
    cambiarZoom(1);
}

// The page in sight stays in sight, at the same share of its height.
void VistaReporte::cambiarZoom(double zoom) {
    // Asking for the zoom already in use, such as a second Ctrl+0, neither lays out again nor
    // moves the bar.
    if (qFuzzyCompare(zoom, zoom_)) {
        return;
    }
    const int paso = tamanoPagina_.height() + kSeparacion;
    // The position in pages, gap included: a value of 1143 with a step of 1143 is 1.0, which puts
    // the bar at the new step after the zoom.
    const double posicion = paso > 0 ? double(verticalScrollBar()->value()) / paso : 0;
    zoom_ = zoom;
    // The layout comes before setValue because the new content height sets the bar's range.
    renderizar();
    verticalScrollBar()->setValue(
        static_cast<int>(std::lround(posicion * (tamanoPagina_.height() + kSeparacion))));
    // Emitted even when the bar's value did not move, so the zoom buttons see the new zoom.
    emit posicionCambiada();
}

int VistaReporte::paginaActual() const {
    // Before the first layout the page size is empty, and with no pages there is nothing to point
    // at.
    if (tamanoPagina_.isEmpty() || paginas() == 0) {
        return 0;
    }
    const int paso = tamanoPagina_.height() + kSeparacion;
    const QScrollBar* barra = verticalScrollBar();
    // Scrolled to the end, the last page is in sight even when its top cannot reach the top.
    if (barra->maximum() > 0 && barra->value() == barra->maximum()) {
        return paginas() - 1;
    }
    // The page whose top is at or above a point a little below the top of the area.
    const int y = verticalScrollBar()->value() + kSeparacion + paso / 4;
    return std::clamp(y / paso, 0, paginas() - 1);
}

void VistaReporte::irAPagina(int indice) {
    if (paginas() == 0) {
        return;
    }
    indice = std::clamp(indice, 0, paginas() - 1);
    // The page's top ends one gap below the area's top; for page 0 that value is 0.
    verticalScrollBar()->setValue(rectPagina(indice).top() - kSeparacion);
    emit posicionCambiada();
}

QImage VistaReporte::imagenPagina(int indice) {
    const auto hallada = dibujadas_.constFind(indice);
    if (hallada != dibujadas_.constEnd()) {
        return *hallada;
    }
    // With 8 pages cached, 0 through 7, asking for page 9 forgets page 0, at distance 9; on a tie
    // the first key met in hash order stays marked as farthest.
    if (dibujadas_.size() >= kPaginasGuardadas) {
        // Forget the page farthest from this one.
        int lejana = dibujadas_.constBegin().key();
        for (auto it = dibujadas_.constBegin(); it != dibujadas_.constEnd(); ++it) {
            if (std::abs(it.key() - indice) > std::abs(lejana - indice)) {
                lejana = it.key();
            }
        }
        dibujadas_.remove(lejana);
    }
    // Rendered at dpi times the device pixel ratio and tagged with that ratio, so on a ratio-2
    // screen drawImage fits twice the pixels into the same logical rectangle.
    const qreal ratio = devicePixelRatioF();
    QImage imagen = ImagenPagina(documento_, indice, dpi_ * ratio);
    imagen.setDevicePixelRatio(ratio);
    dibujadas_.insert(indice, imagen);
    return imagen;
}

void VistaReporte::resizeEvent(QResizeEvent* evento) {
    QScrollArea::resizeEvent(evento);
    // Each resize lays the pages out again and drops every cached image.
    renderizar();
}
