#pragma once

#include "base/mensajes/screens/MsgBoxQt.h"

#include <QPointer>

// The program's message boxes: while the splash is up it steps aside for each box, so that
// no window manager can keep a box behind it.
class MsgBoxArranque : public MsgBoxQt {
  public:
    void setSplash(QWidget* splash) { splash_ = splash; }

  protected:
    bool presentar(Icono icono, const QString& titulo, const QString& mensaje,
                   bool preguntar) override;

  private:
    QPointer<QWidget> splash_;
};
