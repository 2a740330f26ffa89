#include "base/mensajes/screens/AbrirModal.h"

namespace {
AbridorModal& abridor() {
    static AbridorModal a;
    return a;
}
}  // namespace

int abrirModal(QDialog& dialogo) {
    return abridor() ? abridor()(dialogo) : dialogo.exec();
}

void reemplazarAbridorModal(AbridorModal nuevo) {
    abridor() = std::move(nuevo);
}
