/*
 * Chooses the message object the controls use: a replacement set by usarMensajesControles, or one
 * shared on-screen box object.
 */
#include "base/mensajes/screens/MensajesControles.h"

#include "base/mensajes/screens/MsgBoxQt.h"

#include <QWidget>

namespace {
clsMsgBox*& reemplazo() {
    static clsMsgBox* m = nullptr;
    return m;
}
}  // namespace

clsMsgBox& mensajesControles(const QWidget* desde) {
    if (reemplazo() != nullptr) {
        return *reemplazo();
    }
    static MsgBoxQt enPantalla;
    // The one shared object gets a new parent on every call, the window of the asking control, so
    // each box opens over its caller. A null control leaves it without a parent.
    enPantalla.setPadre(desde != nullptr ? desde->window() : nullptr);
    return enPantalla;
}

void usarMensajesControles(clsMsgBox* mensajes) {
    reemplazo() = mensajes;
}
