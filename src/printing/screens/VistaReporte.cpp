#include "printing/screens/VistaReporte.h"

#include "printing/PintorReporte.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

constexpr int kSeparacion = 12;
constexpr int kAnchoMinimo = 200;
// Pages kept drawn: the ones in sight and a few around them.
constexpr int kPaginasGuardadas = 8;

}  // namespace

class VistaReporte::Hojas : public QWidget {
  public:
    explicit Hojas(VistaReporte& vista) : QWidget(&vista), vista_(vista) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* evento) override {
        QPainter p(this);
        p.fillRect(evento->rect(), QColor(128, 128, 128));
        for (int i = 0; i < vista_.documento_.paginas.size(); ++i) {
            const QRect r = vista_.rectPagina(i);
            if (r.intersects(evento->rect())) {
                p.fillRect(r.translated(3, 3), QColor(80, 80, 80));
                p.drawImage(r, vista_.imagenPagina(i));
            }
        }
    }

  private:
    VistaReporte& vista_;
};

VistaReporte::VistaReporte(const DocumentoReporte& documento, QWidget* padre)
    : QScrollArea(padre), documento_(documento), hojas_(new Hojas(*this)) {
    setWidget(hojas_);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackgroundRole(QPalette::Dark);
    verticalScrollBar()->setSingleStep(40);
}

void VistaReporte::renderizar() {
    const QSizeF mm = documento_.tamanoPagina();
    const int ancho = std::max(kAnchoMinimo, viewport()->width() - 2 * kSeparacion);
    dpi_ = ancho / mm.width() * 25.4;
    tamanoPagina_ = QSize(ancho, static_cast<int>(std::lround(mm.height() / 25.4 * dpi_)));
    dibujadas_.clear();
    const int n = documento_.paginas.size();
    hojas_->resize(viewport()->width(), kSeparacion + n * (tamanoPagina_.height() + kSeparacion));
    hojas_->update();
    ++renderizados_;
}

QRect VistaReporte::rectPagina(int indice) const {
    return QRect(QPoint(kSeparacion, kSeparacion + indice * (tamanoPagina_.height() + kSeparacion)),
                 tamanoPagina_);
}

QImage VistaReporte::imagenPagina(int indice) {
    const auto hallada = dibujadas_.constFind(indice);
    if (hallada != dibujadas_.constEnd()) {
        return *hallada;
    }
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
    const qreal ratio = devicePixelRatioF();
    QImage imagen = ImagenPagina(documento_, indice, dpi_ * ratio);
    imagen.setDevicePixelRatio(ratio);
    dibujadas_.insert(indice, imagen);
    return imagen;
}

void VistaReporte::resizeEvent(QResizeEvent* evento) {
    QScrollArea::resizeEvent(evento);
    renderizar();
}
