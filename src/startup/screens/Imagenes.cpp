#include "startup/screens/Imagenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap imagenFondo() {
    // A quiet tile: soft blue with a faint diagonal weave, so text over it stays legible.
    QPixmap tile(96, 96);
    tile.fill(QColor(0xe8, 0xee, 0xf6));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xd6, 0xe0, 0xee), 6));
    p.drawLine(-24, 72, 72, -24);
    p.drawLine(24, 120, 120, 24);
    p.setPen(QPen(QColor(0xdd, 0xe5, 0xf1), 2));
    p.drawLine(0, 0, 96, 96);
    return tile;
}

QIcon iconoPrograma() {
    QPixmap icono(64, 64);
    icono.fill(Qt::transparent);
    QPainter p(&icono);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 64);
    fondo.setColorAt(0, QColor(0x2a, 0x5d, 0x9f));
    fondo.setColorAt(1, QColor(0x17, 0x3a, 0x6b));
    p.setBrush(fondo);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 2, 60, 60, 10, 10);
    // A sheet with lines: a declaration form.
    p.setBrush(QColor(0xfa, 0xfa, 0xf5));
    p.drawRect(16, 10, 32, 44);
    p.setPen(QPen(QColor(0x2a, 0x5d, 0x9f), 3));
    for (int y = 20; y <= 44; y += 8) {
        p.drawLine(21, y, 43, y);
    }
    return QIcon(icono);
}
