#pragma once

#include "submission/CifradoCD.h"

#include <QDialog>

class ClsFileDisk;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTabWidget;
class QToolButton;
class ZERTBot;
class ZERTDir;

// "Generar Disquete / CD / Archivo ": the user picks the medium (a tab, or its picture above
// the tabs) and the folder, and Aceptar writes the submission file there.
class frmGenerar : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kContextoAyuda = 16;

    // Shows only the tabs whose switch is on in the writer.
    frmGenerar(ClsFileDisk& escritor, const CifradoCD::Herramienta& herramienta,
               const QString& carpetaPrograma, QWidget* padre = nullptr);

    QTabWidget* Pestañas;
    QWidget* GCD = nullptr;
    QWidget* GB64 = nullptr;
    QToolButton* IconoCD = nullptr;
    QToolButton* IconoB64 = nullptr;
    ZERTDir* Directorio;
    ZERTBot* Bot;
    QProgressBar* BarraProgreso;
    QLabel* PorcentajeMostrar;
    QStatusBar* BarraEstado;
    QLabel* PanelTitulo;
    QLabel* PanelPorcentaje;

  protected:
    void done(int resultado) override;

  private:
    QWidget* agregarMedio(const QString& nombre, const QString& pestaña, const QString& leyenda,
                          const QIcon& icono, QToolButton** boton);
    void aceptar();
    void avanzar(int porcentaje);
    void reiniciarAvance(const QString& panel);

    ClsFileDisk& escritor_;
    CifradoCD::Herramienta herramienta_;
    bool escribiendo_ = false;
};
