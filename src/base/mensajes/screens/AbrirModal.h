#pragma once

#include <QDialog>
#include <functional>

// Every modal window of the program opens through here, so that a test can answer a nested
// dialog instead of waiting for a user.
using AbridorModal = std::function<int(QDialog&)>;

int abrirModal(QDialog& dialogo);
// Replaces how modal windows open; an empty function restores QDialog::exec.
void reemplazarAbridorModal(AbridorModal abridor);

// A modal loop under way (a window opened by abrirModal, a message box): counted, so that the
// end of the run waits until every such loop has unwound.
class ModalEnCurso {
  public:
    ModalEnCurso();
    ~ModalEnCurso();
    ModalEnCurso(const ModalEnCurso&) = delete;
    ModalEnCurso& operator=(const ModalEnCurso&) = delete;
};
int modalesEnCurso();

// The run is ending on a termination request: every modal window open is closed, and from
// now on none waits for a user (a window that opens closes itself at once, a message box is
// not shown). reanudarModales() gives a new run its windows back.
void terminarModales();
bool modalesTerminados();
void reanudarModales();
