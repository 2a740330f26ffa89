/*
 * Builds a fixed-size dialog with the icon beside a bold backup reminder and a wait notice,
 * centred on the primary screen. Cerrando_Mostrar opens it modally through abrirModal; once it is
 * shown, a zero-delay timer repaints it and accepts it, so the modal call returns right after the
 * dialog has been drawn once.
 */
#include "startup/screens/frmXCerrando.h"

#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/Dialogo.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>

frmXCerrando::frmXCerrando(const QIcon& icono, QWidget* padre)
    : QDialog(padre, kBanderasDialogo | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("VoRT / SeLA"));
    auto* imagen = new QLabel(this);
    imagen->setPixmap(icono.pixmap(48, 48));
    auto* respaldo = new QLabel(
        QStringLiteral("Recuerde realizar diariamente un respaldo de la información."), this);
    QFont negrita = respaldo->font();
    negrita.setBold(true);
    respaldo->setFont(negrita);
    auto* espere = new QLabel(QStringLiteral("Espere mientras se cierra el sistema..."), this);
    auto* capa = new QGridLayout(this);
    capa->setContentsMargins(20, 16, 20, 16);
    capa->setHorizontalSpacing(16);
    capa->addWidget(imagen, 0, 0, 2, 1);
    capa->addWidget(respaldo, 0, 1);
    capa->addWidget(espere, 1, 1);
    // Sizing happens before the move so that rect() already has the final size and the centre
    // offset places the dialog in the middle of the available area.
    adjustSize();
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        move(pantalla->availableGeometry().center() - rect().center());
    }
}

void frmXCerrando::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Once it has been painted, it closes: it is there only while the program ends.
    QTimer::singleShot(0, this, [this] {
        repaint();
        accept();
    });
}

void frmXCerrando::Cerrando_Mostrar(const QIcon& Icono, QWidget* padre) {
    frmXCerrando f(Icono, padre);
    abrirModal(f);
}
