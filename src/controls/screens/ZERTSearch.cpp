/*
 * Lays out a caption, a framed path label and a "..." button in one row. buscar opens a
 * QFileDialog prepared by DialogoArchivo with the filter and the open-or-save mode, starting at
 * the current name. An empty choice, or a missing file when opening, is reported and leaves the
 * name unchanged; otherwise the name is shown with native separators and Busqueda is raised.
 * setNombreArchivo alone raises nothing.
 */
#include "controls/screens/ZERTSearch.h"

#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "controls/screens/DialogoArchivo.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ZERTSearch::ZERTSearch(QWidget* padre)
    : QWidget(padre),
      caption_(new QLabel(this)),
      ruta_(new QLabel(this)),
      boton_(new QToolButton(this)) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(caption_);
    capa->addWidget(ruta_, 1);
    capa->addWidget(boton_);
    ruta_->setFrameShape(QFrame::StyledPanel);
    ruta_->setFrameShadow(QFrame::Sunken);
    ruta_->setAutoFillBackground(true);
    ruta_->setBackgroundRole(QPalette::Base);
    ruta_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // At least 30 average-width characters wide.
    ruta_->setMinimumWidth(ruta_->fontMetrics().averageCharWidth() * 30);
    boton_->setText(QStringLiteral("..."));
    boton_->setToolTip(QStringLiteral("Buscar archivo"));
    // The caption's mnemonic sends the focus to the button.
    caption_->setBuddy(boton_);
    setFocusProxy(boton_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(boton_, &QToolButton::clicked, this, &ZERTSearch::buscar);
}

QString ZERTSearch::Caption() const {
    return caption_->text();
}
void ZERTSearch::setCaption(const QString& caption) {
    caption_->setText(caption);
}
QString ZERTSearch::NombreArchivo() const {
    return ruta_->text();
}
void ZERTSearch::setNombreArchivo(const QString& ruta) {
    ruta_->setText(ruta);
    ruta_->setToolTip(ruta);
}

void ZERTSearch::buscar() {
    QFileDialog dialogo(window());
    const QString clase = QStringLiteral("archivos");
    DialogoArchivo::preparar(dialogo, clase, guardar_, filtro_);
    if (!NombreArchivo().isEmpty()) {
        dialogo.selectFile(NombreArchivo());
    }
    clsMsgBox& mensajes = mensajesControles(this);
    const QString titulo = QStringLiteral("Error:");
    const QString elegido = DialogoArchivo::elegir(dialogo, clase);
    if (elegido.isEmpty()) {
        mensajes.Mostrar(clsMsgBox::Icono::Exclamacion, titulo,
                         QStringLiteral("Busqueda cancelada"));
        return;
    }
    // A save may name a new file, so existence is checked only when opening.
    if (!guardar_ && !QFileInfo::exists(elegido)) {
        mensajes.Mostrar(clsMsgBox::Icono::Exclamacion, titulo,
                         QStringLiteral("El archivo especificado no existe"));
        return;
    }
    setNombreArchivo(QDir::toNativeSeparators(elegido));
    emit Busqueda();
}
