#pragma once

#include "submission/VentanaProgreso.h"

#include <QDialog>

class ClsFileDisk;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The small window shown while the records are written: it starts the work 100 ms after it
// opens and closes itself when the work ends. Cancelar throws away what was written.
class frmReloj : public QDialog, public VentanaProgreso {
    Q_OBJECT
  public:
    explicit frmReloj(ClsFileDisk& escritor, QWidget* padre = nullptr);

    bool Ejecutar(const std::function<bool()>& trabajo) override;
    void Tope(int tope, const QString& texto) override;
    void Valor(int valor) override;

    QLabel* LblMensaje;
    QLabel* LblIcono;
    QLabel* LblProceso;
    QProgressBar* Barra;
    QLabel* LblPorcentaje;
    QPushButton* BotonCancelar;

  protected:
    void reject() override;

  private:
    void animar();

    ClsFileDisk& escritor_;
    QTimer* animacion_;
    int cuadro_ = 0;
    bool trabajando_ = false;
};
