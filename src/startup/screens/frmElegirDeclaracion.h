#pragma once

#include <QDialog>
#include <optional>

class ClsSistema;
class ZERTList;

// Chooses one of the taxpayer's declarations, for a screen that works inside one.
class frmElegirDeclaracion : public QDialog {
    Q_OBJECT
  public:
    explicit frmElegirDeclaracion(ClsSistema& sistema, QWidget* padre = nullptr);

    ZERTList* lista() const { return lista_; }
    // The code of the declaration selected.
    std::optional<long> elegida() const;

    // Asks for a declaration; nothing when the user cancels or the taxpayer has none, which
    // is said.
    static std::optional<long> Elegir(ClsSistema& sistema, QWidget* padre);

  private:
    ZERTList* lista_;
};
