/*
 * Hides a visible splash while each message box is up and shows it again afterwards, unless the
 * splash was destroyed meanwhile and its pointer emptied.
 */
#include "startup/screens/MsgBoxArranque.h"

#include <QWidget>

bool MsgBoxArranque::presentar(Icono icono, const QString& titulo, const QString& mensaje,
                               bool preguntar) {
    const bool tapaba = splash_ != nullptr && splash_->isVisible();
    if (tapaba) {
        splash_->hide();
    }
    const bool respuesta = MsgBoxQt::presentar(icono, titulo, mensaje, preguntar);
    if (tapaba && splash_ != nullptr) {
        splash_->show();
    }
    return respuesta;
}
