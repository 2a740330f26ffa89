#pragma once

#include <QWidget>

class ZERTTree;

// The navigation window "Datos y Liquidaciones": the tree through which every screen is
// reached. It lives inside the main window for the whole run.
class frmDatosEmp : public QWidget {
    Q_OBJECT
  public:
    explicit frmDatosEmp(QWidget* padre = nullptr);
    ZERTTree* arbol() const { return arbol_; }

  private:
    ZERTTree* arbol_;
};
