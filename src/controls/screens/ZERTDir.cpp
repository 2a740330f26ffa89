/*
 * Shows the chosen folder in a group box and lets the user change it either through the folder
 * dialog or by creating a subfolder. Both ways end in setPath, which accepts only existing
 * folders, stores the absolute path, shows it with native separators and raises Cambio, even when
 * the folder is the same as before.
 */
#include "controls/screens/ZERTDir.h"

#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "controls/screens/DialogoArchivo.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZERTDir::ZERTDir(QWidget* padre) : QGroupBox(QStringLiteral("Destino"), padre) {
    Carpeta = new QLabel(this);
    Carpeta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Carpeta->setMinimumWidth(300);
    BotonExaminar = new QPushButton(QStringLiteral("examinar ..."), this);
    BotonCrear = new QPushButton(QStringLiteral("&Crear carpeta"), this);
    auto* botones = new QHBoxLayout();
    botones->addStretch();
    botones->addWidget(BotonExaminar);
    botones->addWidget(BotonCrear);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Carpeta);
    capa->addLayout(botones);
    connect(BotonExaminar, &QPushButton::clicked, this, &ZERTDir::Examinar);
    connect(BotonCrear, &QPushButton::clicked, this, &ZERTDir::CrearCarpeta);
}

void ZERTDir::setPath(const QString& carpeta) {
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) {
        return;
    }
    path_ = QDir(carpeta).absolutePath();
    Carpeta->setText(QDir::toNativeSeparators(path_));
    emit Cambio(path_);
}

void ZERTDir::Examinar() {
    // An empty answer or one that is not a folder leaves the current folder as it was.
    setPath(DialogoArchivo::carpeta(this, title(), path_));
}

void ZERTDir::CrearCarpeta() {
    QInputDialog pedido(this);
    pedido.setWindowTitle(QStringLiteral("Nueva carpeta"));
    pedido.setLabelText(QStringLiteral("Ingrese el nombre para la carpeta nueva"));
    pedido.setOkButtonText(QStringLiteral("Aceptar"));
    pedido.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancelling or a blank name ends quietly; surrounding spaces are trimmed, so "  datos "
    // creates "datos".
    if (abrirModal(pedido) != QDialog::Accepted || pedido.textValue().trimmed().isEmpty()) {
        return;
    }
    const QString nombre = pedido.textValue().trimmed();
    const QString nueva = QDir(path_).filePath(nombre);
    // A name is one folder inside the current one, never a path leading elsewhere.
    if (path_.isEmpty() || nombre.contains(QLatin1Char('/')) || nombre == QLatin1String("..") ||
        !QDir(path_).mkdir(nombre)) {
        // QDir::mkdir also fails when the folder already exists, so an existing name is reported
        // as an error and is not chosen.
        mensajesControles(this).Mostrar(
            clsMsgBox::Icono::Critico, QStringLiteral("Error:"),
            QStringLiteral("Imposible crear la carpeta ") + QDir::toNativeSeparators(nueva));
        return;
    }
    // setPath raises Cambio with the new folder.
    setPath(nueva);
}
