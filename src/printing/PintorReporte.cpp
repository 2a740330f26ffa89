#include "printing/PintorReporte.h"

#include "printing/ErrorImpresion.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace {

constexpr double kMmPorPulgada = 25.4;
// The smallest share of its size a text too wide or too long for its box may be set in;
// tried in that many steps.
constexpr double kReduccionMinima = 0.7;
constexpr int kPasosReduccion = 6;

// Amounts, dates, codes: digits with their signs and separators.
bool esCifra(const QString& texto) {
    bool digito = false;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            digito = true;
        } else if (!QStringLiteral(" .,-+()/%$").contains(c)) {
            return false;
        }
    }
    return digito;
}
constexpr int kResolucionPdf = 1200;
// The smallest spacing the text layout counts (1/64 of a dot).
constexpr double kEspaciadoSinLigaduras = 1.0 / 64;

class Pintor {
  public:
    Pintor(QPainter& painter, const DocumentoReporte& doc)
        : p_(painter), doc_(doc), escala_(painter.device()->logicalDpiX() / kMmPorPulgada) {}

    void pagina(int indice) {
        for (const Trazo& t : doc_.paginas[indice].trazos) {
            switch (t.tipo) {
                case ElementoPlantilla::Tipo::Texto:
                    texto(t);
                    break;
                case ElementoPlantilla::Tipo::Linea:
                    linea(t);
                    break;
                case ElementoPlantilla::Tipo::Caja:
                    caja(t);
                    break;
                case ElementoPlantilla::Tipo::Barras:
                    barras(t);
                    break;
            }
        }
    }

  private:
    QRectF px(const QRectF& mm) const {
        return QRectF(mm.x() * escala_, mm.y() * escala_, mm.width() * escala_,
                      mm.height() * escala_);
    }

    QFont fuente(const QString& nombre, double factor = 1) {
        if (factor == 1) {
            const auto hallada = fuentes_.constFind(nombre);
            if (hallada != fuentes_.constEnd()) {
                return *hallada;
            }
        }
        const FuentePlantilla f = doc_.fuentes.value(nombre);
        QFont q(f.familia);
        q.setPointSizeF(f.puntos * factor);
        q.setBold(f.negrita);
        q.setItalic(f.cursiva);
        // Any letter spacing turns ligatures off, so a PDF's text copies letter for letter.
        q.setLetterSpacing(QFont::AbsoluteSpacing, kEspaciadoSinLigaduras);
        const QFont resuelta(q, p_.device());
        if (factor == 1) {
            fuentes_.insert(nombre, resuelta);
        }
        return resuelta;
    }

    QPen lapiz(const Trazo& t) const {
        QPen pen(Qt::black, std::max(t.grosor * escala_, 1.0));
        pen.setCapStyle(Qt::FlatCap);
        if (t.estilo == EstiloLinea::Guiones) {
            pen.setStyle(Qt::DashLine);
        } else if (t.estilo == EstiloLinea::Puntos) {
            pen.setStyle(Qt::DotLine);
        }
        return pen;
    }

    double factor(int paso) const { return 1 - paso * (1 - kReduccionMinima) / kPasosReduccion; }

    bool cabe(const QFont& f, const QRectF& r, int flags, const QString& texto) const {
        const QRectF medida = QFontMetricsF(f, p_.device()).boundingRect(r, flags, texto);
        return medida.width() <= r.width() && medida.height() <= r.height();
    }

    // A text in its box at the largest size that shows it whole. A figure (amount, date, code)
    // stays on one line, set smaller down to the floor. Words go on one line or, where the box
    // is tall enough, wrap onto more at word boundaries, set smaller down to the same floor.
    // Sizes are tried one by one: on a screen the glyphs' widths do not shrink in proportion.
    // What does not fit even so is cut with an ellipsis at the floor; an element marked to
    // wrap keeps to its box's top and never drops words.
    void texto(const Trazo& t) {
        if (t.texto.isEmpty()) {
            return;
        }
        const QRectF r = px(t.caja);
        const int horizontal =
            t.alineacion == Alineacion::Centro
                ? Qt::AlignHCenter
                : (t.alineacion == Alineacion::Derecha ? Qt::AlignRight : Qt::AlignLeft);
        const int linea = horizontal | Qt::AlignVCenter;
        const int envuelto =
            horizontal | Qt::TextWordWrap | (t.ajustar ? Qt::AlignTop : Qt::AlignVCenter);
        const bool cifra = !t.ajustar && esCifra(t.texto);
        QFont f;
        int flags = t.ajustar ? envuelto : linea;
        QString texto = t.texto;
        bool hallada = false;
        for (int paso = 0; paso <= kPasosReduccion && !hallada; ++paso) {
            f = fuente(t.fuente, factor(paso));
            if (!t.ajustar && cabe(f, r, linea, texto)) {
                flags = linea;
                hallada = true;
            } else if (!cifra && cabe(f, r, envuelto, texto)) {
                flags = envuelto;
                hallada = true;
            }
        }
        if (!hallada && !t.ajustar) {
            texto = QFontMetricsF(f, p_.device()).elidedText(texto, Qt::ElideRight, r.width());
        }
        p_.setFont(f);
        p_.setPen(Qt::black);
        p_.drawText(r, flags, texto);
    }

    void linea(const Trazo& t) {
        p_.setPen(lapiz(t));
        const QRectF r = px(t.caja);
        p_.drawLine(QLineF(r.topLeft(), r.bottomRight()));
    }

    void caja(const Trazo& t) {
        const QRectF r = px(t.caja);
        if (t.relleno > 0) {
            const int gris = 255 - t.relleno * 255 / 100;
            p_.fillRect(r, QColor(gris, gris, gris));
        }
        if (t.grosor > 0) {
            p_.setPen(lapiz(t));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(r);
        }
    }

    // Bars snap to whole device dots when there are several dots to a module, so every
    // narrow bar prints the same width.
    void barras(const Trazo& t) {
        const QRectF r = px(t.caja);
        double modulo = t.modulo * escala_;
        if (modulo >= 2) {
            modulo = std::floor(modulo);
        }
        const double x0 = r.left() + (r.width() - t.barras.modulos * modulo) / 2;
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        for (const SimboloBarras::Barra& b : t.barras.barras) {
            p_.fillRect(QRectF(x0 + b.inicio * modulo, r.top(), b.ancho * modulo, r.height()),
                        Qt::black);
        }
        p_.restore();
    }

    QPainter& p_;
    const DocumentoReporte& doc_;
    double escala_;
    QHash<QString, QFont> fuentes_;
};

}  // namespace

void PintarPagina(QPainter& painter, const DocumentoReporte& doc, int indice) {
    Pintor(painter, doc).pagina(indice);
}

void ImprimirDocumento(const DocumentoReporte& doc, QPagedPaintDevice& dispositivo) {
    dispositivo.setPageLayout(doc.diseno());
    QPainter painter;
    if (!painter.begin(&dispositivo)) {
        throw ErrorImpresion(QStringLiteral("No se pudo comenzar a imprimir el documento ") +
                             doc.titulo + QLatin1Char('.'));
    }
    for (int i = 0; i < doc.paginas.size(); ++i) {
        if (i > 0 && !dispositivo.newPage()) {
            throw ErrorImpresion(QStringLiteral("No se pudo pasar a la página ") +
                                 QString::number(i + 1) + QStringLiteral(" del documento."));
        }
        PintarPagina(painter, doc, i);
    }
    if (!painter.end()) {
        throw ErrorImpresion(QStringLiteral("No se pudo terminar de imprimir el documento ") +
                             doc.titulo + QLatin1Char('.'));
    }
}

void EscribirPdf(const DocumentoReporte& doc, QIODevice& salida) {
    QPdfWriter pdf(&salida);
    pdf.setResolution(kResolucionPdf);
    pdf.setTitle(doc.titulo);
    pdf.setCreator(QStringLiteral("VoRT / SeLA"));
    ImprimirDocumento(doc, pdf);
}

void GuardarPdf(const DocumentoReporte& doc, const QString& ruta) {
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) {
        throw ErrorImpresion(QStringLiteral("No se pudo crear el archivo ") + ruta +
                             QStringLiteral(": ") + archivo.errorString());
    }
    EscribirPdf(doc, archivo);
    if (!archivo.commit()) {
        throw ErrorImpresion(QStringLiteral("No se pudo escribir el archivo ") + ruta +
                             QStringLiteral(": ") + archivo.errorString());
    }
}

QImage ImagenPagina(const DocumentoReporte& doc, int indice, double puntosPorPulgada) {
    const QSizeF mm = doc.tamanoPagina();
    const QSize tamano(
        std::max(1, static_cast<int>(std::lround(mm.width() / kMmPorPulgada * puntosPorPulgada))),
        std::max(1, static_cast<int>(std::lround(mm.height() / kMmPorPulgada * puntosPorPulgada))));
    QImage imagen(tamano, QImage::Format_RGB32);
    const int puntosPorMetro = static_cast<int>(std::lround(puntosPorPulgada / 0.0254));
    imagen.setDotsPerMeterX(puntosPorMetro);
    imagen.setDotsPerMeterY(puntosPorMetro);
    imagen.fill(Qt::white);
    QPainter painter(&imagen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PintarPagina(painter, doc, indice);
    return imagen;
}
