#pragma once

#include "base/mensajes/clsMsgBox.h"

#include <QList>
#include <QStringList>

// Message boxes that nobody sees: every box is kept, and confirmations are answered from
// a list of answers given beforehand (No when the list is empty). For tests and for
// programs that run without a screen.
class MsgBoxGrabador : public clsMsgBox {
  public:
    struct Caja {
        Icono icono;
        QString titulo;
        QString texto;
    };

    QList<Caja> cajas;
    QList<bool> respuestas;

    QStringList textos() const;
    QString ultimo() const { return cajas.isEmpty() ? QString() : cajas.last().texto; }
    void limpiar() { cajas.clear(); }

  protected:
    bool presentar(Icono icono, const QString& titulo, const QString& mensaje,
                   bool preguntar) override;
};
