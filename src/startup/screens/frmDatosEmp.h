#pragma once

#include "declarations/ClsArbol.h"
#include "declarations/screens/PantallasNodo.h"

#include <QWidget>

class ClsSistema;
class ZERTTree;

// The navigation window "Datos y Liquidaciones": the main tree through which every screen is
// reached. It lives inside the main window for the whole run, with the navigation object.
class frmDatosEmp : public QWidget {
    Q_OBJECT
  public:
    explicit frmDatosEmp(ClsSistema& sistema, QWidget* padre = nullptr);
    ZERTTree* arbol() const { return arbol_; }
    ClsArbol& navegacion() { return navegacion_; }

  private:
    ClsSistema& sistema_;
    ZERTTree* arbol_;
    ClsArbol navegacion_;
    PantallasNodo pantallas_;
};
