/*
 * Shows the start-up welcome dialog: a shadowed title, a fixed advice text, a "do not show again"
 * check box and the Help and Start buttons. InicioMensaje_Mostrar constructs it, calls llenar to
 * set the title and help context and to fix the height, opens it modally and then reports
 * mostrarOtraVez. Only the Start button copies the check box into mostrarOtraVez_; closing the
 * dialog any other way leaves it true, so the window appears again next time.
 */
#include "startup/screens/frmXInicioMensaje.h"

#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/Dialogo.h"
#include "controls/screens/Ayuda.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmXInicioMensaje::frmXInicioMensaje(QWidget* padre)
    : QDialog(padre, kBanderasDialogo | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("VoRT / SeLA"));

    // The name twice in one cell, grey behind and blue in front, offset: a shadowed title.
    auto* titulo = new QWidget(this);
    auto* capaTitulo = new QGridLayout(titulo);
    capaTitulo->setContentsMargins(0, 0, 0, 0);
    lblNombreFondo_ = new QLabel(titulo);
    lblNombreFrente_ = new QLabel(titulo);
    // The grey copy is pushed 2 pixels down and right and the front copy keeps 2 pixels free on
    // the opposite sides, so both have the same text width, wrap at the same words, and the grey
    // one shows offset behind.
    lblNombreFondo_->setContentsMargins(2, 2, 0, 0);
    lblNombreFrente_->setContentsMargins(0, 0, 2, 2);
    capaTitulo->addWidget(lblNombreFondo_, 0, 0);
    capaTitulo->addWidget(lblNombreFrente_, 0, 0);
    QFont f = lblNombreFrente_->font();
    // The title is 1.6 times the default size, e.g. 9 pt becomes 14.4 pt.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    for (QLabel* l : {lblNombreFondo_, lblNombreFrente_}) {
        l->setFont(f);
        l->setWordWrap(true);
    }
    lblNombreFondo_->setStyleSheet(QStringLiteral("color: #9a9a9a;"));
    lblNombreFrente_->setStyleSheet(QStringLiteral("color: #1f4f9a;"));

    auto* lblMensaje = new QLabel(
        QStringLiteral("Antes de comenzar a utilizar la aplicación,") +
            QStringLiteral(" le recomendamos que lea atentamente la ayuda del sistema.") +
            QStringLiteral(" Allí encontrará toda la información que necesita para poder") +
            QStringLiteral(" utilizar el aplicativo y obtener resultados satisfactorios.") +
            QStringLiteral(" Puede acceder a la ayuda presionando el botón que está a ") +
            QStringLiteral("la derecha de este cuadro o en cualquier momento presionando") +
            QStringLiteral(" la tecla F1."),
        this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setWordWrap(true);

    chkNoMostrar = new QCheckBox(
        QStringLiteral("&No mostrar esta ventana cada vez que inicia el sistema"), this);

    auto* btnAyuda = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton),
                                     QStringLiteral("&Ayuda"), this);
    btnAyuda->setObjectName(QStringLiteral("btnAyuda"));
    btnAyuda->setToolTip(QStringLiteral("Ver ayuda"));
    auto* btnInicio = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                      QStringLiteral("&Iniciar"), this);
    btnInicio->setObjectName(QStringLiteral("btnInicio"));
    btnInicio->setToolTip(QStringLiteral("Salir y ejecutar el sistema"));
    // As the default button, Enter starts the program and applies the check box.
    btnInicio->setDefault(true);
    connect(btnAyuda, &QPushButton::clicked, this, &frmXInicioMensaje::btnAyuda_Click);
    connect(btnInicio, &QPushButton::clicked, this, &frmXInicioMensaje::btnInicio_Click);

    auto* capa = new QGridLayout(this);
    capa->addWidget(titulo, 0, 0);
    capa->addWidget(lblMensaje, 1, 0);
    capa->addWidget(chkNoMostrar, 2, 0);
    auto* botones = new QVBoxLayout;
    botones->addWidget(btnAyuda);
    botones->addWidget(btnInicio);
    botones->addStretch();
    capa->addLayout(botones, 0, 1, 3, 1);
    // The width is fixed here so that llenar can derive the matching height from it.
    setFixedWidth(560);
}

void frmXInicioMensaje::llenar(const QString& DescApp, int IdHelp) {
    const QString texto = QStringLiteral("¡ Bienvenido a ") + DescApp + QStringLiteral("!");
    lblNombreFondo_->setText(texto);
    lblNombreFrente_->setText(texto);
    // Both labels share one grid cell; raising the front one keeps it drawn above the grey copy.
    lblNombreFrente_->raise();
    Ayuda::fijarContexto(this, IdHelp);
    // Activating the layout first makes the height computed below reflect the title text just set.
    layout()->activate();
    // When heightForWidth gives no positive height, the preferred height from sizeHint is used
    // instead.
    setFixedHeight(heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());
}

bool frmXInicioMensaje::InicioMensaje_Mostrar(const QString& DescApp, int IdHelp, QWidget* padre) {
    frmXInicioMensaje f(padre);
    f.llenar(DescApp, IdHelp);
    abrirModal(f);
    return f.mostrarOtraVez();
}

void frmXInicioMensaje::btnAyuda_Click() {
    // The wait cursor covers the time the help takes to open and is restored in the same call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Ayuda::mostrar(Ayuda::contextoDe(this), this);
    QApplication::restoreOverrideCursor();
}

void frmXInicioMensaje::btnInicio_Click() {
    // A ticked box means the window should not show again, so the stored flag is its inverse.
    mostrarOtraVez_ = !chkNoMostrar->isChecked();
    accept();
}
