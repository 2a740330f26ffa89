#pragma once

#include <QWidget>

class QTreeWidget;

// The navigation window "Datos y Liquidaciones": the tree through which every screen is
// reached. It lives inside the main window for the whole run.
class frmDatosEmp : public QWidget {
    Q_OBJECT
  public:
    explicit frmDatosEmp(QWidget* padre = nullptr);
    QTreeWidget* arbol() const { return arbol_; }

  private:
    QTreeWidget* arbol_;
};
