/*
 * Builds the editing window in one call. The bar and the horizontal layout are parented to the
 * window, the frame takes all the extra width, and the window flags leave only a title and a close
 * button.
 */
#include "base/registros/screens/VentanaEdicion.h"

#include "controls/screens/Pinturas.h"
#include "controls/screens/ZERTBot.h"

#include <QDialog>
#include <QHBoxLayout>

ZERTBot* armarVentanaEdicion(QDialog& ventana, QWidget* marco) {
    auto* barra = new ZERTBot(&ventana);
    barra->setBotones({ZERTBot::Aceptar, ZERTBot::Cancelar});
    barra->setEstado(ZERTBot::kEditando);
    barra->setImage(Pinturas::fondoBarra());
    barra->setStretch(true);
    auto* capa = new QHBoxLayout(&ventana);
    capa->addWidget(marco, 1);
    capa->addWidget(barra);
    ventana.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    return barra;
}
