#pragma once

#include <QDialog>

class ClsSistema;
class QLabel;
class SelectorSecuencia;
class ZERTBot;
class ucnXCurrency;

// "Copia de Declaraciones Juradas": copies the context's declaration, with everything it
// holds, into another sequence of the same period.
class frmDDJJCopiar : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kContextoAyuda = 14;

    explicit frmDDJJCopiar(ClsSistema& sistema, QWidget* padre = nullptr);

    QLabel* LblMesOrigen;
    QLabel* LblAnioOrigen;
    QLabel* LblSecuenciaOrigen;
    ucnXCurrency* TxtNroOrigen;
    QLabel* LblMesDestino;
    QLabel* LblAnioDestino;
    SelectorSecuencia* Secuencia;
    ZERTBot* Bot;

    // The code of the copy, once accepted.
    long codigoNuevo() const { return codigo_; }

  private:
    void aceptar();

    ClsSistema& sistema_;
    long codigo_ = 0;
};
