/*
 * Makes the read-only QLabel used for worked-out figures: right-aligned, at least 120 wide, in a
 * sunken panel.
 */
#include "slips/screens/CampoCalculado.h"

#include <QLabel>

QLabel* CampoCalculado() {
    auto* l = new QLabel();
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(120);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}
