#pragma once

#include <QDialog>

class QLabel;

// The about window; also the splash shown while the program starts.
class frmXAcercaDe : public QDialog {
    Q_OBJECT
  public:
    // Comienzo true: a splash, shown without waiting, clicks ignored, closed by
    // AcercaDe_Descargar. Comienzo false: modal with the rights notice; a click closes it.
    static frmXAcercaDe* AcercaDe_Mostrar(const QString& CadRelease, const QString& CadVersion,
                                          const QString& CadBeta, bool Comienzo,
                                          const QString& NombreAplicativo,
                                          const QString& DescAplicativo, const QPixmap& Imagen,
                                          QWidget* padre = nullptr);
    // Shows the status line of the splash at once.
    void AcercaDe_Actualizar(const QString& estado);
    void AcercaDe_Descargar();

    QString estado() const;

  protected:
    void mousePressEvent(QMouseEvent* evento) override;

  private:
    static constexpr int kAltoMinimo = 260;

    explicit frmXAcercaDe(QWidget* padre);
    void ajustar(const QPixmap& imagen);

    bool comienzo_ = true;
    QLabel* lblRelease_;
    QLabel* lblVersion_;
    QLabel* lblBeta1_;
    QLabel* lblBeta2_;
    QLabel* lblNombre_;
    QLabel* lblDescripcion_;
    QLabel* imgImagen_;
    QLabel* lblEstado_;
    QLabel* lblDerechos_;
};
