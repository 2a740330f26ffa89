#pragma once

#include "printing/SalidaImpresion.h"

#include <QDialog>

class QLabel;
class QPushButton;
class VistaReporte;
class clsMsgBox;

// The preview window "Impresión": maximised, the document above the buttons "Im&primir" and
// "&Salir", half the width each, and "Exportar PDF" above the document.
class frmImpresion : public QDialog {
    Q_OBJECT
  public:
    frmImpresion(const TrabajoImpresion& trabajo, clsMsgBox& mensaje, QWidget* padre = nullptr);

    // Opens the window modally, maximised.
    static void Mostrar(const TrabajoImpresion& trabajo, clsMsgBox& mensaje,
                        QWidget* padre = nullptr);

    VistaReporte* vista() const { return vista_; }

    QPushButton* BotImprimir;
    QPushButton* BotSalir;
    QPushButton* BotExportar;

  protected:
    void showEvent(QShowEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

  private:
    void BotImprimir_Click();
    void BotExportar_Click();

    TrabajoImpresion trabajo_;
    clsMsgBox& mensaje_;
    VistaReporte* vista_;
};

// The window program's output for print jobs: the preview window and the printer. Made, it
// serves every later job; destroyed, it stops.
class SalidaImpresionQt : public SalidaImpresion {
  public:
    explicit SalidaImpresionQt(QWidget* padre = nullptr);
    ~SalidaImpresionQt() override;
    SalidaImpresionQt(const SalidaImpresionQt&) = delete;
    SalidaImpresionQt& operator=(const SalidaImpresionQt&) = delete;

    void VistaPrevia(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) override;
    void Imprimir(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) override;

  private:
    QWidget* padre_;
};
