#include "base/mensajes/screens/AbrirModal.h"

#include <QApplication>
#include <QTimer>

namespace {
AbridorModal& abridor() {
    static AbridorModal a;
    return a;
}
int& enCurso() {
    static int n = 0;
    return n;
}
bool& terminados() {
    static bool t = false;
    return t;
}

// Closed as its close button would; a screen whose leaving rule keeps it open (its question
// is no longer asked) is ended all the same.
void cerrarModal(QWidget& modal) {
    modal.close();
    if (auto* dialogo = qobject_cast<QDialog*>(&modal);
        dialogo != nullptr && dialogo->isVisible()) {
        dialogo->QDialog::done(QDialog::Rejected);
    }
}
}  // namespace

int abrirModal(QDialog& dialogo) {
    const ModalEnCurso guarda;
    if (terminados()) {
        QTimer::singleShot(0, &dialogo, [&dialogo] { cerrarModal(dialogo); });
    }
    return abridor() ? abridor()(dialogo) : dialogo.exec();
}

void reemplazarAbridorModal(AbridorModal nuevo) {
    abridor() = std::move(nuevo);
}

ModalEnCurso::ModalEnCurso() {
    ++enCurso();
}

ModalEnCurso::~ModalEnCurso() {
    --enCurso();
}

int modalesEnCurso() {
    return enCurso();
}

void terminarModales() {
    terminados() = true;
    // Innermost first: each one closed lets the one below become the active modal window.
    for (int vuelta = 0; vuelta < 32; ++vuelta) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        cerrarModal(*modal);
    }
}

bool modalesTerminados() {
    return terminados();
}

void reanudarModales() {
    terminados() = false;
}
