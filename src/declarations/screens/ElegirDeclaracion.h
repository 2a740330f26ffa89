#pragma once

#include <QDialog>
#include <optional>

class ClsSistema;
class ZERTBot;
class ZERTList;

// A small chooser of one of the taxpayer's declarations, by period and sequence, for the
// screens that work inside a declaration.
class ElegirDeclaracion : public QDialog {
    Q_OBJECT
  public:
    ElegirDeclaracion(ClsSistema& sistema, const QString& titulo, QWidget* padre = nullptr);

    // How many declarations the taxpayer has.
    int cantidad() const;
    // The declaration selected, none when the list is empty.
    std::optional<long> elegida() const;

    // Asks for a declaration; none when the taxpayer has none (after saying so) or the user
    // cancels.
    static std::optional<long> Elegir(ClsSistema& sistema, const QString& titulo,
                                      QWidget* padre = nullptr);

    ZERTList* lista;
    ZERTBot* barra;
};
