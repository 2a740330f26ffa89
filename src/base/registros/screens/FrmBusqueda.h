#pragma once

#include <QDialog>
#include <optional>

class ClsSistema;
class QLineEdit;
class QRadioButton;
class ZERTBot;
class ZERTList;

// "Búsqueda": finds a row of a catalogue by words of its description ("Todas las palabras"
// or "Alguna de las palabras") and hands its code back to the screen that opened it.
class FrmBusqueda : public QDialog {
    Q_OBJECT
  public:
    // tabla and columnaCodigo are names from the program's text.
    FrmBusqueda(ClsSistema& sistema, QString tabla, QString columnaCodigo,
                QWidget* padre = nullptr);

    // The code of the row chosen with Aceptar; none when the dialog was cancelled.
    const std::optional<QString>& codigoElegido() const { return elegido_; }

    QLineEdit* TxtBusqueda;
    QRadioButton* OptTodasPalabras;
    QRadioButton* Option1;
    ZERTList* LstLista;
    ZERTBot* barra() const { return barra_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void consultar();
    void aceptar();

    ClsSistema& sistema_;
    QString tabla_;
    QString columnaCodigo_;
    ZERTBot* barra_;
    std::optional<QString> elegido_;
};
