#pragma once

#include "printing/SalidaImpresion.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;
class VistaReporte;
class clsMsgBox;

// The preview window "Impresión": maximised, the document above the buttons "Im&primir" and
// "&Salir", half the width each; above the document "Exportar PDF", the page count with the
// buttons that move between pages (also Re Pág / Av Pág) and the zoom (also Ctrl++, Ctrl+-,
// Ctrl+0).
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
    QToolButton* BotPrimera;
    QToolButton* BotAnterior;
    QToolButton* BotSiguiente;
    QToolButton* BotUltima;
    QToolButton* BotAlejar;
    QToolButton* BotAcercar;
    QToolButton* BotAjustar;
    QLabel* lblPagina;

  protected:
    void showEvent(QShowEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

  private:
    void BotImprimir_Click();
    void BotExportar_Click();
    // Back in front after a dialog: the message of the result belongs to the main window.
    void volverAlFrente();
    void mostrarPosicion();
    QToolButton* boton(const QString& texto, const QString& nombre, const QString& ayuda);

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
