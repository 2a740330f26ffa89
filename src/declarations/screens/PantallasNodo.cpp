/*
 * Maps each node to the function that opens its screen, and calls that function for a requested
 * node.
 */
#include "declarations/screens/PantallasNodo.h"

#include <QApplication>

void PantallasNodo::registrar(long nodo, Abrir abrir) {
    pantallas_.insert(nodo, std::move(abrir));
}

bool PantallasNodo::abrir(long nodo, ClsSistema& sistema) const {
    const auto pantalla = pantallas_.constFind(nodo);
    if (pantalla == pantallas_.constEnd()) {
        return false;
    }
    // When a modal dialog is open it becomes the parent, so the new screen stacks over it.
    QWidget* padre = QApplication::activeModalWidget();
    (*pantalla)(sistema, padre != nullptr ? padre : QApplication::activeWindow());
    return true;
}
