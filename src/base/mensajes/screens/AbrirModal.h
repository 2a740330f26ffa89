#pragma once

#include <QDialog>
#include <functional>

// Every modal window of the program opens through here, so that a test can answer a nested
// dialog instead of waiting for a user.
using AbridorModal = std::function<int(QDialog&)>;

int abrirModal(QDialog& dialogo);
// Replaces how modal windows open; an empty function restores QDialog::exec.
void reemplazarAbridorModal(AbridorModal abridor);
