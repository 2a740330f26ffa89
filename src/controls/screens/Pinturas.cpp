/*
 * Draws every picture the program uses, from code, on a 64 by 64 unit canvas. Each picture is a
 * Trazo, a drawing callback chosen by number in trazoBoton, trazoArbol or trazoLista. dibujar runs
 * a Trazo on a transparent pixmap scaled to the requested size, and icono packs it at 64, 32 and
 * 16 pixels. Small shared helpers draw sheets, marks, arrows and devices on the painter they are
 * given. Numbers with no case draw nothing, giving a transparent icon. Only list pictures are
 * cached; button and tree icons are redrawn on every call.
 */
#include "controls/screens/Pinturas.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>

namespace Pinturas {

namespace {

// Every shape's coordinates are written for this 64-unit square.
constexpr int kLado = 64;  // drawn large, shown smaller
const QColor kTinta(0x33, 0x3d, 0x4a);
const QColor kVerde(0x2e, 0x8b, 0x3e);
const QColor kRojo(0xc6, 0x32, 0x2b);
const QColor kAzul(0x2b, 0x6c, 0xb5);
const QColor kAmbar(0xd9, 0x9a, 0x1e);
const QColor kPapel(0xfb, 0xfb, 0xf7);

using Trazo = std::function<void(QPainter&)>;

// Scaling maps the 64-unit coordinates onto any size. With a side of 16 the scale is 0.25, so the
// point (44, 44) lands on (11, 11). The pixmap starts transparent, so any area left undrawn shows
// through.
QPixmap dibujar(const Trazo& trazo, int lado = kLado) {
    QPixmap px(lado, lado);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 64.0, lado / 64.0);
    trazo(p);
    return px;
}

// Three sizes are supplied so QIcon can pick the closest one instead of shrinking a single large
// image.
QIcon icono(const Trazo& trazo) {
    QIcon i;
    i.addPixmap(dibujar(trazo, 64));
    i.addPixmap(dibujar(trazo, 32));
    i.addPixmap(dibujar(trazo, 16));
    return i;
}

// Round caps and joins keep thick strokes from showing square ends at small sizes.
QPen pluma(const QColor& c, double ancho) {
    return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a sheet with a clipped top-right corner, d = 0.3 of its width, and ruled lines every 7
// units between top + d + 4 and bottom - 4. For {12, 6, 34, 46}, d is 10.2 and lines fall at y
// 20.2, 27.2, 34.2 and 41.2.
void hoja(QPainter& p, const QRectF& r) {
    p.setPen(pluma(kTinta, 2.5));
    p.setBrush(kPapel);
    QPainterPath path;
    const double d = r.width() * 0.3;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - d, r.top());
    path.lineTo(r.right(), r.top() + d);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(pluma(kTinta.lighter(170), 2));
    for (double y = r.top() + d + 4; y < r.bottom() - 4; y += 7) {
        p.drawLine(QPointF(r.left() + 5, y), QPointF(r.right() - 5, y));
    }
}

// The stroke width scales with the arm length r, at 0.45 r, so large and small plus signs keep the
// same proportions.
void mas(QPainter& p, const QPointF& c, double r, const QColor& color) {
    p.setPen(pluma(color, r * 0.45));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
}

void cruz(QPainter& p, const QPointF& c, double r, const QColor& color) {
    p.setPen(pluma(color, r * 0.45));
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

// A three-point polyline with no fill; the brush is cleared first so the bend is not filled by an
// earlier brush.
void tilde(QPainter& p, const QPointF& c, double r, const QColor& color) {
    p.setPen(pluma(color, r * 0.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(
        QPolygonF({c + QPointF(-r, 0), c + QPointF(-r * 0.3, r * 0.7), c + QPointF(r, -r * 0.8)}));
}

// The arrowhead sits at hasta. Both barbs are 11-unit copies of the line from hasta back to desde,
// turned 35 degrees each way.
void flecha(QPainter& p, const QPointF& desde, const QPointF& hasta, const QColor& color) {
    p.setPen(pluma(color, 5));
    p.drawLine(desde, hasta);
    QLineF linea(hasta, desde);
    QLineF a = linea;
    a.setLength(11);
    a.setAngle(linea.angle() + 35);
    QLineF b = linea;
    b.setLength(11);
    b.setAngle(linea.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

// The handle starts at 0.72 r along each axis, which is about 1.02 r along the diagonal, just
// outside the lens edge.
void lupa(QPainter& p, const QPointF& c, double r) {
    p.setPen(pluma(kTinta, 4));
    p.setBrush(QColor(0xdd, 0xee, 0xfb));
    p.drawEllipse(c, r, r);
    p.setPen(pluma(kTinta, 7));
    p.drawLine(c + QPointF(r * 0.72, r * 0.72), c + QPointF(r * 1.7, r * 1.7));
}

// Drawn in back-to-front order: the sheet going in, the body over it, the sheet coming out with
// two ruled lines, and a green light.
void impresora(QPainter& p) {
    p.setPen(pluma(kTinta, 2.5));
    p.setBrush(kPapel);
    p.drawRect(QRectF(18, 8, 28, 18));
    p.setBrush(QColor(0x9a, 0xa4, 0xb1));
    p.drawRoundedRect(QRectF(8, 24, 48, 22), 4, 4);
    p.setBrush(kPapel);
    p.drawRect(QRectF(18, 38, 28, 18));
    p.setPen(pluma(kTinta.lighter(170), 2));
    p.drawLine(QPointF(22, 45), QPointF(42, 45));
    p.drawLine(QPointF(22, 50), QPointF(38, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(kVerde);
    p.drawEllipse(QPointF(49, 30), 2.5, 2.5);
}

// A rounded body with a light lower label and a grey upper shutter, each placed as a fraction of r
// so the shape scales with the rectangle.
void disco(QPainter& p, const QRectF& r) {
    p.setPen(pluma(kTinta, 2.5));
    p.setBrush(kAzul);
    p.drawRoundedRect(r, 4, 4);
    p.setBrush(kPapel);
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.5, r.width() * 0.6,
                      r.height() * 0.45));
    p.setBrush(QColor(0xcf, 0xd6, 0xde));
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.3));
}

// An open-topped tray, drawn as three sides with no fill.
void bandeja(QPainter& p) {
    p.setPen(pluma(kTinta, 4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{8, 38}, {8, 54}, {56, 54}, {56, 38}}));
}

// The back with its tab is drawn first. The front is a slanted polygon when open and a plain
// rectangle when closed, both lighter than the back.
void carpeta(QPainter& p, bool abierta) {
    p.setPen(pluma(kAmbar.darker(150), 2.5));
    p.setBrush(kAmbar);
    QPainterPath atras;
    atras.moveTo(6, 14);
    atras.lineTo(24, 14);
    atras.lineTo(29, 20);
    atras.lineTo(56, 20);
    atras.lineTo(56, 52);
    atras.lineTo(6, 52);
    atras.closeSubpath();
    p.drawPath(atras);
    p.setBrush(kAmbar.lighter(130));
    if (abierta) {
        p.drawPolygon(QPolygonF({{14, 28}, {62, 28}, {54, 52}, {6, 52}}));
    } else {
        p.drawRect(QRectF(6, 26, 50, 26));
    }
}

// A white rounded square, with a green tick only when marcada is true.
void casilla(QPainter& p, bool marcada) {
    p.setPen(pluma(kTinta, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12, 12, 40, 40), 5, 5);
    if (marcada) {
        tilde(p, QPointF(32, 33), 13, kVerde);
    }
}

// Chord angles are in sixteenths of a degree, so 0 to 180 * 16 gives the upper half of a circle.
// The rectangle reaches y 74, so the part past 64 is cut off by the pixmap's edge.
void persona(QPainter& p) {
    p.setPen(pluma(kTinta, 2.5));
    p.setBrush(kAzul.lighter(140));
    p.drawEllipse(QPointF(32, 20), 11, 11);
    p.drawChord(QRectF(12, 34, 40, 40), 0, 180 * 16);
}

// Only the numbers listed here have drawings; any other number returns an empty callback.
Trazo trazoBoton(int numero) {
    switch (numero) {
        case 1:
            return [](QPainter& p) {
                hoja(p, {12, 6, 34, 46});
                mas(p, {44, 44}, 11, kVerde);
            };
        case 2:
            return [](QPainter& p) {
                hoja(p, {10, 6, 34, 46});
                // The painter is moved and turned 45 degrees so the pencil can be drawn upright
                // around the origin. Nothing is drawn after it, so the transform is never reset.
                p.translate(40, 36);
                p.rotate(45);
                p.setPen(pluma(kTinta, 2));
                p.setBrush(kAmbar);
                p.drawRect(QRectF(-5, -22, 10, 30));
                p.setBrush(kTinta);
                p.drawPolygon(QPolygonF({{-5, 8}, {5, 8}, {0, 16}}));
            };
        case 4:
            return [](QPainter& p) {
                hoja(p, {12, 6, 34, 46});
                cruz(p, {44, 44}, 10, kRojo);
            };
        case 5:
            return [](QPainter& p) {
                hoja(p, {12, 6, 34, 46});
                p.setPen(pluma(kRojo, 6));
                p.drawLine(QPointF(33, 44), QPointF(55, 44));
            };
        case 6:
            return [](QPainter& p) {
                hoja(p, {6, 4, 30, 40});
                hoja(p, {16, 12, 30, 40});
                cruz(p, {46, 46}, 10, kRojo);
            };
        case 9:
            return [](QPainter& p) { impresora(p); };
        case 10:
            return [](QPainter& p) {
                impresora(p);
                p.setPen(Qt::NoPen);
                p.setBrush(kRojo);
                p.drawEllipse(QPointF(50, 12), 8, 8);
            };
        case 11:
            return [](QPainter& p) {
                bandeja(p);
                flecha(p, {32, 4}, {32, 44}, kVerde);
            };
        case 12:
            return [](QPainter& p) {
                p.setPen(pluma(kTinta, 2.5));
                p.setBrush(QColor(0xcf, 0xd6, 0xde));
                p.drawEllipse(QPointF(32, 32), 25, 25);
                p.setBrush(kPapel);
                p.drawEllipse(QPointF(32, 32), 7, 7);
                p.setPen(pluma(kAzul, 3));
                p.setBrush(Qt::NoBrush);
                // Arc angles are in sixteenths of a degree: a 100-degree arc starting at 30
                // degrees.
                p.drawArc(QRectF(14, 14, 36, 36), 30 * 16, 100 * 16);
            };
        case 14:
            return [](QPainter& p) { lupa(p, {26, 26}, 16); };
        case 15:
            return [](QPainter& p) {
                hoja(p, {6, 4, 32, 42});
                hoja(p, {24, 18, 32, 42});
            };
        case 16:
            return [](QPainter& p) {
                for (int i = 0; i < 3; ++i) {
                    const double y = 14 + i * 18;
                    p.setPen(pluma(kTinta, 4));
                    p.drawLine(QPointF(8, y), QPointF(56, y));
                    p.setPen(pluma(kTinta, 2.5));
                    p.setBrush(i == 1 ? kAmbar : kAzul.lighter(130));
                    p.drawEllipse(QPointF(i == 1 ? 42 : 22, y), 6, 6);
                }
            };
        case 20:
            return [](QPainter& p) {
                p.setPen(pluma(kRojo.darker(130), 2.5));
                p.setBrush(kRojo);
                p.drawEllipse(QPointF(32, 32), 26, 26);
                cruz(p, {32, 32}, 11, Qt::white);
            };
        case 21:
            return [](QPainter& p) {
                p.setPen(pluma(kVerde.darker(130), 2.5));
                p.setBrush(kVerde);
                p.drawEllipse(QPointF(32, 32), 26, 26);
                tilde(p, {32, 33}, 14, Qt::white);
            };
        case 22:
            return [](QPainter& p) {
                hoja(p, {8, 4, 34, 46});
                lupa(p, {40, 38}, 11);
            };
        case 23:
            return [](QPainter& p) {
                disco(p, {6, 20, 40, 38});
                flecha(p, {48, 4}, {48, 30}, kVerde);
            };
        case 24:
            return [](QPainter& p) {
                disco(p, {6, 20, 40, 38});
                flecha(p, {48, 30}, {48, 4}, kAzul);
            };
        case 25:
            return [](QPainter& p) {
                p.setPen(pluma(kTinta, 2.5));
                p.setBrush(QColor(0xcf, 0xd6, 0xde));
                p.drawRect(QRectF(14, 24, 36, 16));
                flecha(p, {32, 2}, {32, 20}, kAzul);
                flecha(p, {32, 62}, {32, 44}, kAzul);
            };
        case 26:
            return [](QPainter& p) {
                bandeja(p);
                flecha(p, {32, 44}, {32, 4}, kAzul);
            };
        case 27:
            return [](QPainter& p) { casilla(p, true); };
        case 28:
            return [](QPainter& p) {
                disco(p, {4, 24, 24, 24});
                disco(p, {36, 24, 24, 24});
                flecha(p, {14, 12}, {50, 12}, kVerde);
            };
        case 30:
            return [](QPainter& p) {
                p.setPen(pluma(kTinta, 2.5));
                p.setBrush(QColor(0x8a, 0x5a, 0x36));
                p.drawRect(QRectF(8, 6, 28, 52));
                p.setBrush(kAmbar);
                p.drawEllipse(QPointF(30, 34), 2.5, 2.5);
                flecha(p, {34, 32}, {60, 32}, kRojo);
            };
        case 31:
            return [](QPainter& p) {
                p.setPen(pluma(kVerde.darker(140), 2.5));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(6, 8, 40, 46));
                p.setPen(pluma(kVerde, 2));
                for (int i = 1; i < 4; ++i) {
                    p.drawLine(QPointF(6, 8 + i * 11.5), QPointF(46, 8 + i * 11.5));
                }
                p.drawLine(QPointF(22, 8), QPointF(22, 54));
                flecha(p, {34, 44}, {60, 44}, kVerde);
            };
        default:
            return [](QPainter&) {};
    }
}

// The pictures for tree entries; an open and a closed folder differ only in the front piece.
Trazo trazoArbol(int numero) {
    switch (numero) {
        case 0:
            return [](QPainter& p) { carpeta(p, true); };
        case 1:
            return [](QPainter& p) { carpeta(p, false); };
        case 2:
            return [](QPainter& p) { casilla(p, true); };
        case 3:
            return [](QPainter& p) { casilla(p, false); };
        case 4:
            return [](QPainter& p) {
                p.setPen(pluma(kTinta, 2.5));
                const QColor colores[] = {kAzul, kVerde, kAmbar};
                for (int i = 0; i < 3; ++i) {
                    p.setBrush(colores[i]);
                    const double alto = 16 + i * 14;
                    // Bar heights are 16, 30 and 44, and every bar ends at y 58, so all three
                    // stand on one baseline.
                    p.drawRect(QRectF(8 + i * 17, 58 - alto, 13, alto));
                }
            };
        case 5:
            return [](QPainter& p) {
                hoja(p, {10, 6, 36, 50});
                tilde(p, {40, 44}, 11, kAzul);
            };
        case 6:
            return [](QPainter& p) {
                hoja(p, {12, 6, 34, 46});
                mas(p, {44, 44}, 11, kVerde);
            };
        case 7:
            return [](QPainter& p) {
                p.setPen(pluma(kAmbar.darker(150), 2.5));
                p.setBrush(kAmbar);
                p.drawEllipse(QPointF(26, 38), 18, 18);
                p.setPen(pluma(kRojo, 6));
                p.drawLine(QPointF(40, 14), QPointF(60, 14));
            };
        default:
            return [](QPainter&) {};
    }
}

// List picture 0 reuses tree picture 6, so the two always look the same.
Trazo trazoLista(int numero) {
    switch (numero) {
        case 0:
            return trazoArbol(6);
        case 1:
            return [](QPainter& p) { persona(p); };
        case 2:
            return [](QPainter& p) { hoja(p, {12, 6, 40, 52}); };
        case 3:
            return [](QPainter& p) { casilla(p, true); };
        case 4:
            return [](QPainter& p) { casilla(p, false); };
        default:
            return [](QPainter&) {};
    }
}

}  // namespace

// Nothing is cached, so each call draws all three sizes again.
QIcon boton(int numero) {
    return icono(trazoBoton(numero));
}
QIcon lista(int numero) {
    // A list may hold thousands of rows: each picture is drawn once.
    static QHash<int, QIcon> dibujadas;
    auto it = dibujadas.find(numero);
    if (it == dibujadas.end()) {
        it = dibujadas.insert(numero, icono(trazoLista(numero)));
    }
    // A QIcon is returned by value; the cached entry is shared rather than redrawn.
    return *it;
}
// Drawn again on each call, like the button icons.
QIcon arbol(int numero) {
    return icono(trazoArbol(numero));
}

// The gradient runs along x, from left to right across the 64 pixels. fillRect covers the whole
// pixmap, so its uninitialised contents never show.
QPixmap fondoBarra() {
    // A soft vertical gradient with a fine light edge on the side that meets the screen.
    QPixmap px(64, 64);
    QPainter p(&px);
    QLinearGradient g(0, 0, 64, 0);
    g.setColorAt(0, QColor(0xe4, 0xe9, 0xef));
    g.setColorAt(1, QColor(0xd3, 0xdb, 0xe4));
    p.fillRect(px.rect(), g);
    return px;
}

}  // namespace Pinturas
