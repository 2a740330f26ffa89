/*
 * Keeps every box in cajas and answers questions from the queued answers.
 */
#include "base/mensajes/MsgBoxGrabador.h"

QStringList MsgBoxGrabador::textos() const {
    QStringList lista;
    for (const Caja& c : cajas) {
        lista << c.texto;
    }
    return lista;
}

bool MsgBoxGrabador::presentar(Icono icono, const QString& titulo, const QString& mensaje,
                               bool preguntar) {
    cajas.append({icono, titulo, mensaje});
    if (!preguntar) {
        return false;
    }
    // Each question takes one queued answer, first in first out. An empty queue, like any box that
    // does not ask, answers No.
    return respuestas.isEmpty() ? false : respuestas.takeFirst();
}
