#pragma once

#include "base/registros/screens/FrmRegistros.h"
#include "base/valores/Money.h"

class GrupoOpciones;
class QLabel;
class QLineEdit;
class ReglasRetenciones;
class ucnCuit;
class ucnFecha;
class ucnXCurrency;

// "Carga de Retenciones / Percepciones": the certificates of the agents that withheld or
// perceived the levy from the taxpayer in the declaration of the context, their total, the
// working paper, and the import of the agents' files.
class FrmDedRetenciones : public FrmRegistros {
    Q_OBJECT
  public:
    static constexpr int kContextoAyuda = 29;

    explicit FrmDedRetenciones(ClsSistema& sistema, QWidget* padre = nullptr);

    ReglasRetenciones& reglasRetenciones();

    GrupoOpciones* optTipo;
    ucnCuit* TxtCUIT;
    QLineEdit* txtDenom;
    ucnFecha* TxtFecha;
    QLineEdit* TxtNroConstancia;
    ucnXCurrency* TxtImporte;
    QLabel* LblTotalRetenciones;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void mostrarTotal();
    void importar();

    Money totalMostrado_;
};
