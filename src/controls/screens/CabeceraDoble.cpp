/*
 * Paints a two-row horizontal header. sizeHint doubles the base height. paintSection draws each
 * column's own heading in the lower half, or across the full height for a column outside every
 * group. For a grouped column it also paints the group caption. setGrupos replaces the groups and
 * asks for a new layout and a repaint.
 */
#include "controls/screens/CabeceraDoble.h"

#include <QPainter>
#include <QStyleOptionHeader>

CabeceraDoble::CabeceraDoble(QWidget* padre) : QHeaderView(Qt::Horizontal, padre) {
    setDefaultAlignment(Qt::AlignCenter);
    setSectionsClickable(false);
    setHighlightSections(false);
}

void CabeceraDoble::setGrupos(const QVector<Grupo>& grupos) {
    grupos_ = grupos;
    updateGeometry();
    viewport()->update();
}

QSize CabeceraDoble::sizeHint() const {
    QSize tamaño = QHeaderView::sizeHint();
    tamaño.setHeight(tamaño.height() * 2);
    return tamaño;
}

const CabeceraDoble::Grupo* CabeceraDoble::grupoDe(int columna) const {
    for (const Grupo& g : grupos_) {
        // With overlapping groups the first one listed wins.
        if (columna >= g.primera && columna < g.primera + g.columnas) {
            return &g;
        }
    }
    return nullptr;
}

void CabeceraDoble::paintSection(QPainter* pintor, const QRect& rect, int columna) const {
    const Grupo* grupo = grupoDe(columna);
    if (grupo == nullptr) {
        QHeaderView::paintSection(pintor, rect, columna);
        return;
    }
    // For an odd height the lower heading gets the extra pixel.
    const int mitad = rect.height() / 2;
    const QRect arriba(rect.left(), rect.top(), rect.width(), mitad);
    QHeaderView::paintSection(pintor, rect.adjusted(0, mitad, 0, 0), columna);

    // Each column paints its share of the group's one cell, so the caption reads merged.
    int ancho = 0;
    for (int c = grupo->primera; c < grupo->primera + grupo->columnas; ++c) {
        // Hidden columns add no width, so with visible widths 80 and 60 around a hidden one the
        // caption spans 140 pixels.
        ancho += isSectionHidden(c) ? 0 : sectionSize(c);
    }
    QStyleOptionHeader opcion;
    initStyleOption(&opcion);
    // Every column in the group draws the same whole cell from the group's first column; clipping
    // to its own upper half leaves each one painting only its share.
    opcion.rect = QRect(sectionViewportPosition(grupo->primera), rect.top(), ancho, mitad);
    opcion.text = grupo->titulo;
    opcion.textAlignment = Qt::AlignCenter;
    opcion.section = columna;
    pintor->save();
    pintor->setClipRect(arriba);
    style()->drawControl(QStyle::CE_Header, &opcion, pintor, this);
    pintor->restore();
}
