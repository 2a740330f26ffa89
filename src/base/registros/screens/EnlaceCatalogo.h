#pragma once

#include <QObject>
#include <QString>

class Catalogo;
class ClsSistema;
class QAbstractButton;
class QFormLayout;
class QLabel;
class ZERTCbo;
class ucnXCurrency;

// A code field and its catalogue's drop-down kept in step: typing a code selects its row,
// choosing a row writes its code, and a label shows the row's description (emptied with
// the detail frame that holds it). The search
// button opens the search dialog over the whole catalogue; when it closes, the code field
// gets the code of the last row chosen in this screen (empty when none was).
class EnlaceCatalogo : public QObject {
    Q_OBJECT
  public:
    // Fills the drop-down from the catalogue, which must outlive the link.
    // The code field takes whole numbers and may be empty; the search button reads "...".
    EnlaceCatalogo(ClsSistema& sistema, const Catalogo& catalogo, ucnXCurrency* codigo,
                   ZERTCbo* combo, QAbstractButton* buscar);

    // Places the fields on the screen's form: "&Código:", "&Descripción:" with the search
    // button, and the description of the chosen row.
    void ubicar(QFormLayout* campos);

    // Lets the user change the row's catalogue entry, or not.
    void setHabilitado(bool habilitado);
    // Opens the search dialog (what the search button does).
    void buscar();

  private:
    void alEscribirCodigo();
    void alElegir();

    ClsSistema& sistema_;
    const Catalogo& catalogo_;
    ucnXCurrency* codigo_;
    ZERTCbo* combo_;
    QLabel* descripcion_;
    QAbstractButton* buscar_;
    QString codigoBuscado_;
    bool escribiendo_ = false;
};
