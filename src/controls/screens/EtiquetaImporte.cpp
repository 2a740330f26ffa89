#include "controls/screens/EtiquetaImporte.h"

#include "base/valores/Money.h"
#include "controls/screens/a_c_graph.h"

#include <QLabel>

QLabel* EtiquetaImporte(int anchoTwips, bool negrita) {
    auto* l = new QLabel();
    // The name lets a layout check find the amounts among the labels.
    l->setObjectName(QStringLiteral("EtiquetaImporte"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (negrita) {
        QFont letra = l->font();
        letra.setBold(true);
        l->setFont(letra);
    }
    // Room for the largest amount a record holds, in the label's own font.
    const int mayor = l->fontMetrics().horizontalAdvance(Money::maximo().mostrar()) +
                      2 * l->frameWidth() + l->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    l->setMinimumWidth(qMax(a_c_graph::Pixeles(anchoTwips), mayor));
    return l;
}
