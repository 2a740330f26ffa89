#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

// The welcome window shown at start-up until the user asks not to see it again.
class frmXInicioMensaje : public QDialog {
    Q_OBJECT
  public:
    explicit frmXInicioMensaje(QWidget* padre = nullptr);

    // Shows the window modally; true unless the user ticked "No mostrar ...".
    static bool InicioMensaje_Mostrar(const QString& DescApp, int IdHelp, QWidget* padre = nullptr);

    void llenar(const QString& DescApp, int IdHelp);
    bool mostrarOtraVez() const { return mostrarOtraVez_; }

    QCheckBox* chkNoMostrar;

  private:
    void btnAyuda_Click();
    void btnInicio_Click();

    QLabel* lblNombreFondo_;
    QLabel* lblNombreFrente_;
    bool mostrarOtraVez_ = true;
};
