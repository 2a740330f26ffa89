#pragma once

#include "taxpayer/DatosKalp.h"

#include <QMainWindow>

class ClsSistema;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class frmDatosEmp;

// The main window: title strip with the taxpayer, menus, status bar, and the navigation
// window inside it. Closing it ends the program.
class frmPrincipal : public QMainWindow {
    Q_OBJECT
  public:
    // kalp: what the host says of the taxpayer, for the screens that follow it.
    explicit frmPrincipal(ClsSistema& sistema, const DatosKalp& kalp = {},
                          QWidget* padre = nullptr);

    void setDescripcion(const QString& texto);
    QString descripcion() const;
    void setFondo(const QPixmap& fondo);
    void marcarPantalla(bool activa);
    bool pantallaMarcada() const;

    frmDatosEmp* navegacion() const { return datosEmp_; }
    // Places the navigation window: centred, 567 pixels wide, below the title strip.
    void ubicarNavegacion();

    QAction* accionPantalla() const { return accPantalla_; }
    QAction* accionActualizarTablas() const { return accActualizar_; }
    QAction* accionRespaldar() const { return accRespaldar_; }
    QAction* accionRestaurar() const { return accRestaurar_; }
    QAction* accionSalir() const { return accSalir_; }
    QAction* accionCalculadora() const { return accCalculadora_; }
    QAction* accionContenido() const { return accContenido_; }
    QAction* accionAcercaDe() const { return accAcercaDe_; }

  signals:
    // "Actualización de &Tablas" was chosen.
    void actualizarTablasPedido();
    // "Respaldar…" and "Restaurar…" were chosen.
    void respaldarPedido();
    void restaurarPedido();
    // The window has closed, after the closing notice: the databases can be released.
    void cerrado();

  protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;

  private:
    void mnuPantalla_Click();
    void mnuCalculadora_Click();
    void mnuAcercaDe_Click();
    void actualizarReloj();

    ClsSistema& sistema_;
    QLabel* lblDesc_;
    QMdiArea* area_;
    QMdiSubWindow* subventana_;
    frmDatosEmp* datosEmp_;
    QLabel* panelHora_;
    QLabel* panelFecha_;
    QAction* accPantalla_;
    QAction* accActualizar_;
    QAction* accRespaldar_;
    QAction* accRestaurar_;
    QAction* accSalir_;
    QAction* accCalculadora_;
    QAction* accContenido_;
    QAction* accAcercaDe_;
    bool cerrado_ = false;
};
