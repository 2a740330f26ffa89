#pragma once

#include "base/mensajes/screens/AbrirModal.h"

#include <QHash>
#include <QWidget>
#include <functional>

class ClsSistema;

// Which screen each node of the navigation trees opens: one entry per screen, so that a
// screen is wired to its node with one line.
class PantallasNodo {
  public:
    using Abrir = std::function<void(ClsSistema& sistema, QWidget* padre)>;

    void registrar(long nodo, Abrir abrir);
    // A record screen built from the context alone, opened modally.
    template <typename Pantalla>
    void registrar(long nodo) {
        registrar(nodo, [](ClsSistema& sistema, QWidget* padre) {
            Pantalla pantalla(sistema, padre);
            abrirModal(pantalla);
        });
    }

    // Opens the node's screen over the active window; false when the node has none.
    bool abrir(long nodo, ClsSistema& sistema) const;

  private:
    QHash<long, Abrir> pantallas_;
};
