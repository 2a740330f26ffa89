/*
 * Gives DocumentoReporte its page geometry and a text dump of its contents. tamanoPagina and
 * diseno both derive from tamano and orientacion. volcado writes a header line, then a line per
 * page number and one line per Trazo. Every measure in it is written in millimetres with two
 * decimals, and the fields that follow depend on the element's type.
 */
#include "printing/DocumentoReporte.h"

namespace {

// Fixed two decimals keep dumps stable as text, e.g. 210 becomes "210.00".
QString mm(double v) {
    return QString::number(v, 'f', 2);
}

// The empty text covers a value outside the enum's listed cases.
QString nombreTipo(ElementoPlantilla::Tipo tipo) {
    switch (tipo) {
        case ElementoPlantilla::Tipo::Texto:
            return QStringLiteral("texto");
        case ElementoPlantilla::Tipo::Linea:
            return QStringLiteral("linea");
        case ElementoPlantilla::Tipo::Caja:
            return QStringLiteral("caja");
        case ElementoPlantilla::Tipo::Barras:
            return QStringLiteral("barras");
    }
    return QString();
}

QString nombreAlineacion(Alineacion a) {
    switch (a) {
        case Alineacion::Izquierda:
            return QStringLiteral("izquierda");
        case Alineacion::Centro:
            return QStringLiteral("centro");
        case Alineacion::Derecha:
            return QStringLiteral("derecha");
    }
    return QString();
}

}  // namespace

QSizeF DocumentoReporte::tamanoPagina() const {
    const QSizeF t = tamano.size(QPageSize::Millimeter);
    // Landscape swaps the sides: A4's 210 x 297 mm becomes 297 x 210 mm.
    return orientacion == QPageLayout::Landscape ? t.transposed() : t;
}

QPageLayout DocumentoReporte::diseno() const {
    // Zero margins in millimetres, so trazo coordinates map straight onto the paper.
    return QPageLayout(tamano, orientacion, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString DocumentoReporte::volcado() const {
    QString t;
    const QSizeF pagina = tamanoPagina();
    // The four-string arg overload fills %1 to %4; the page count, an int, needs a second arg
    // call, which fills the remaining %5.
    t += QStringLiteral("documento %1 \"%2\" %3 x %4 mm, %5 páginas\n")
             .arg(plantilla, titulo, mm(pagina.width()), mm(pagina.height()))
             .arg(paginas.size());
    for (int p = 0; p < paginas.size(); ++p) {
        t += QStringLiteral("página %1\n").arg(p + 1);
        for (const Trazo& z : paginas[p].trazos) {
            t += QStringLiteral("  %1 %2 %3 %4 %5")
                     .arg(nombreTipo(z.tipo), mm(z.caja.x()), mm(z.caja.y()), mm(z.caja.width()),
                          mm(z.caja.height()));
            switch (z.tipo) {
                case ElementoPlantilla::Tipo::Texto:
                    t += QStringLiteral(" %1 %2%3 \"%4\"")
                             .arg(z.fuente, nombreAlineacion(z.alineacion),
                                  z.ajustar ? QStringLiteral(" ajustar") : QString(), z.texto);
                    break;
                case ElementoPlantilla::Tipo::Linea:
                case ElementoPlantilla::Tipo::Caja:
                    t += QStringLiteral(" grosor=%1").arg(mm(z.grosor));
                    // Fill is written only when positive, so unfilled lines and boxes show just
                    // their thickness.
                    if (z.relleno > 0) {
                        t += QStringLiteral(" relleno=%1").arg(z.relleno);
                    }
                    break;
                case ElementoPlantilla::Tipo::Barras:
                    t += QStringLiteral(" modulo=%1 \"%2\"").arg(mm(z.modulo), z.texto);
                    break;
            }
            t += QLatin1Char('\n');
        }
    }
    return t;
}
