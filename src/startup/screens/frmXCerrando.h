#pragma once

#include <QDialog>
#include <QIcon>

// The closing notice: on screen only while it is drawn, as the program ends.
class frmXCerrando : public QDialog {
    Q_OBJECT
  public:
    explicit frmXCerrando(const QIcon& icono, QWidget* padre = nullptr);
    static void Cerrando_Mostrar(const QIcon& Icono, QWidget* padre = nullptr);

  protected:
    void showEvent(QShowEvent* evento) override;
};
