#pragma once

#include <QDialog>

class ClsArbol;
class ClsSistema;
class QGroupBox;
class QRadioButton;
class SelectorSecuencia;
class TextPF;
class ZERTBot;
class ZERTList;
class ZERTTree;

// "Datos de la Declaración Jurada": the taxpayer's declarations, the period and sequence of
// the selected one and its navigation tree; creates, copies and deletes declarations or one
// part of them. While it is open the navigation object works on its tree and the context
// follows the list's selection.
class FrmDDJJ : public QDialog {
    Q_OBJECT
  public:
    FrmDDJJ(ClsSistema& sistema, ClsArbol& arbol, QWidget* padre = nullptr);
    ~FrmDDJJ() override;

    ZERTList* LstDDJJ;
    QGroupBox* FrDatosDJ;
    TextPF* TxtPeriodo;
    QRadioButton* optMensual;
    QRadioButton* optAnual;
    SelectorSecuencia* Secuencia;
    ZERTTree* Arbol;
    ZERTBot* Bot;

    bool editando() const;
    // Closing, by Salir or otherwise, gives the navigation object back its main tree.
    void done(int resultado) override;

  private:
    void llenarLista();
    void entrarModo(bool editar);
    void mostrarSeleccion();
    void ponerTipo(bool anual);
    void enfocar(const QString& campo);
    void seleccionarYMostrar(long codDJ);

    void nuevo();
    void aceptar();
    void cancelar();
    void eliminarDato();
    void eliminarItem();
    void copiar();

    ClsSistema& sistema_;
    ClsArbol& arbol_;
};
