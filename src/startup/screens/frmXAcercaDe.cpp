/*
 * Draws the about box, which is used in two ways chosen by the Comienzo flag. At start-up it is
 * shown without blocking and shows a status line that AcercaDe_Actualizar changes. It lives until
 * AcercaDe_Descargar closes it, and it then deletes itself. Otherwise it is modal, shows the
 * rights line instead of the status line, and any click closes it. Both ways size the window
 * through ajustar once the texts are set.
 */
#include "startup/screens/frmXAcercaDe.h"

#include "base/mensajes/screens/AbrirModal.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <memory>

frmXAcercaDe::frmXAcercaDe(QWidget* padre) : QDialog(padre, Qt::FramelessWindowHint | Qt::Tool) {
    setWindowTitle(QStringLiteral("Acerca De..."));
    // Deleting itself on close serves the start-up use; the modal use turns this off.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xfb, 0xfc, 0xfe));
    setPalette(pal);
    setStyleSheet(QStringLiteral("frmXAcercaDe { border: 1px solid #2a5d9f; }"));

    imgImagen_ = new QLabel(this);
    imgImagen_->setScaledContents(false);
    lblNombre_ = new QLabel(this);
    QFont grande = lblNombre_->font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    grande.setBold(true);
    lblNombre_->setFont(grande);
    lblDescripcion_ = new QLabel(this);
    lblRelease_ = new QLabel(this);
    lblVersion_ = new QLabel(this);
    lblBeta1_ = new QLabel(this);
    lblBeta2_ = new QLabel(this);
    lblEstado_ = new QLabel(this);
    lblDerechos_ = new QLabel(QStringLiteral("Derechos reservados"), this);
    // The release and beta lines stay hidden unless AcercaDe_Mostrar gets text for them.
    for (QLabel* l : {lblRelease_, lblBeta1_, lblBeta2_}) {
        l->setVisible(false);
    }

    auto* capa = new QGridLayout(this);
    capa->setContentsMargins(0, 0, 24, 16);
    capa->setHorizontalSpacing(24);
    // The picture spans rows 0 to 7, beside the texts.
    capa->addWidget(imgImagen_, 0, 0, 8, 1);
    capa->addWidget(lblNombre_, 0, 1);
    capa->addWidget(lblDescripcion_, 1, 1);
    capa->addWidget(lblVersion_, 2, 1);
    capa->addWidget(lblRelease_, 3, 1);
    capa->addWidget(lblBeta1_, 4, 1);
    capa->addWidget(lblBeta2_, 5, 1);
    capa->setRowStretch(6, 1);
    capa->addWidget(lblEstado_, 7, 1);
    capa->addWidget(lblDerechos_, 8, 1);
    capa->setColumnStretch(1, 1);
    setMinimumWidth(460);
}

frmXAcercaDe* frmXAcercaDe::AcercaDe_Mostrar(const QString& CadRelease, const QString& CadVersion,
                                             const QString& CadBeta, bool Comienzo,
                                             const QString& NombreAplicativo,
                                             const QString& DescAplicativo, const QPixmap& Imagen,
                                             QWidget* padre) {
    auto* f = new frmXAcercaDe(padre);
    f->comienzo_ = Comienzo;
    f->lblRelease_->setText(CadRelease);
    f->lblRelease_->setVisible(!CadRelease.isEmpty());
    f->lblVersion_->setText(QStringLiteral("Versión ") + CadVersion);
    f->lblBeta1_->setText(CadBeta);
    f->lblBeta2_->setText(CadBeta);
    f->lblBeta1_->setVisible(!CadBeta.isEmpty());
    f->lblBeta2_->setVisible(!CadBeta.isEmpty());
    f->lblNombre_->setText(NombreAplicativo);
    f->lblDescripcion_->setText(DescAplicativo);
    f->imgImagen_->setFixedWidth(Imagen.isNull() ? 0 : Imagen.width());
    f->lblDerechos_->setVisible(!Comienzo);
    f->lblEstado_->setVisible(Comienzo);
    f->ajustar(Imagen);
    if (Comienzo) {
        f->show();
        f->raise();
        // processEvents lets the box paint before the start-up work goes on; the caller keeps the
        // returned pointer to update the box and later close it.
        QApplication::processEvents();
        return f;
    }
    // Here the caller gets nullptr and this function owns the box. Deleting on close is turned off
    // so that closing does not delete the box, since the unique_ptr still deletes it at return.
    const std::unique_ptr<frmXAcercaDe> propio(f);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->setModal(true);
    abrirModal(*f);
    return nullptr;
}

void frmXAcercaDe::ajustar(const QPixmap& imagen) {
    // The window takes the height of its texts; the picture, a strip that repeats, is cut to
    // it. It never grows past the screen, so every text stays in sight.
    layout()->activate();
    // layout()->activate() above makes this size hint reflect the texts just set; when there is a
    // picture, the height is at least kAltoMinimo.
    const int alto = std::max(layout()->sizeHint().height(), imagen.isNull() ? 0 : kAltoMinimo);
    imgImagen_->setPixmap(imagen.isNull()
                              ? imagen
                              : imagen.copy(0, 0, imagen.width(), std::min(imagen.height(), alto)));
    adjustSize();
    QSize tamano = size().expandedTo(QSize(minimumWidth(), alto));
    // Without a primary screen, the size is used without any bound and the window stays where it
    // is.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->availableGeometry();
        tamano = tamano.boundedTo(area.size());
        resize(tamano);
        move(area.center() - rect().center());
    } else {
        resize(tamano);
    }
}

void frmXAcercaDe::AcercaDe_Actualizar(const QString& estado) {
    lblEstado_->setText(estado);
    // repaint and processEvents make the new status visible at once, even when the caller does not
    // return to the event loop between steps.
    lblEstado_->repaint();
    QApplication::processEvents();
}

QString frmXAcercaDe::estado() const {
    return lblEstado_->text();
}

void frmXAcercaDe::AcercaDe_Descargar() {
    close();
}

void frmXAcercaDe::mousePressEvent(QMouseEvent* evento) {
    // Outside start-up any click accepts and closes the box; during start-up the click goes to
    // QDialog and the box stays open.
    if (!comienzo_) {
        accept();
        return;
    }
    QDialog::mousePressEvent(evento);
}
