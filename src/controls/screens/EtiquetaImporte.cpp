#include "controls/screens/EtiquetaImporte.h"

#include "controls/screens/a_c_graph.h"

#include <QLabel>

QLabel* EtiquetaImporte(int anchoTwips, bool negrita) {
    auto* l = new QLabel();
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(a_c_graph::Pixeles(anchoTwips));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (negrita) {
        QFont letra = l->font();
        letra.setBold(true);
        l->setFont(letra);
    }
    return l;
}
