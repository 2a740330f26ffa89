/*
 * Builds and runs one QMessageBox per call, modal over padre_, and counts it as a running modal
 * loop while exec runs.
 */
#include "base/mensajes/screens/MsgBoxQt.h"

#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/Dialogo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

bool MsgBoxQt::presentar(Icono icono, const QString& titulo, const QString& mensaje,
                         bool preguntar) {
    // The run is ending: no box waits for an answer that would never come.
    if (modalesTerminados()) {
        // A question then counts as No.
        return false;
    }
    // A busy pointer left by the work that led here would hide that the box waits.
    while (QApplication::overrideCursor() != nullptr) {
        // Override cursors stack, so they are popped one by one until none is left.
        QApplication::restoreOverrideCursor();
    }
    QMessageBox caja(padre_);
    // A title and a close button only, and a fixed size under Windows.
    caja.setWindowFlags(kBanderasDialogo | Qt::MSWindowsFixedSizeDialogHint);
    caja.setWindowTitle(titulo);
    caja.setText(mensaje);
    switch (icono) {
        case Icono::Pregunta:
            caja.setIcon(QMessageBox::Question);
            break;
        case Icono::Exclamacion:
            caja.setIcon(QMessageBox::Warning);
            break;
        case Icono::Informacion:
            caja.setIcon(QMessageBox::Information);
            break;
        case Icono::Critico:
            caja.setIcon(QMessageBox::Critical);
            break;
        case Icono::Ninguno:
            caja.setIcon(QMessageBox::NoIcon);
            break;
    }
    if (preguntar) {
        QPushButton* si = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        QPushButton* no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        // No is both the default and the Escape button, so Enter or Escape alone never answers
        // Yes.
        caja.setDefaultButton(no);
        caja.setEscapeButton(no);
        // Keeps the box counted in modalesEnCurso until exec returns.
        const ModalEnCurso guarda;
        caja.exec();
        // Anything other than a click on Sí, including closing the box, answers false.
        return caja.clickedButton() == si;
    }
    caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    const ModalEnCurso guarda;
    caja.exec();
    return false;
}
