#include "printing/screens/frmImpresion.h"

#include "base/mensajes/screens/AbrirModal.h"
#include "printing/Cursor.h"
#include "printing/screens/Impresora.h"
#include "printing/screens/VistaReporte.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmImpresion::frmImpresion(const TrabajoImpresion& trabajo, clsMsgBox& mensaje, QWidget* padre)
    : QDialog(padre, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      trabajo_(trabajo),
      mensaje_(mensaje) {
    setObjectName(QStringLiteral("frmImpresion"));
    setWindowTitle(QStringLiteral("Impresión"));
    if (!trabajo_.icono.isNull()) {
        setWindowIcon(trabajo_.icono);
    }

    BotExportar = new QPushButton(QStringLiteral("E&xportar PDF"), this);
    BotExportar->setObjectName(QStringLiteral("BotExportar"));
    BotExportar->setToolTip(QStringLiteral("Guardar el documento como archivo PDF"));
    const int paginas = trabajo_.documento.paginas.size();
    auto* lblPaginas =
        new QLabel(trabajo_.titulo + QStringLiteral(" — ") + QString::number(paginas) +
                       (paginas == 1 ? QStringLiteral(" página") : QStringLiteral(" páginas")),
                   this);
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(BotExportar);
    arriba->addSpacing(12);
    arriba->addWidget(lblPaginas, 1);

    vista_ = new VistaReporte(trabajo_.documento, this);
    vista_->setObjectName(QStringLiteral("vista"));

    BotImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    BotImprimir->setObjectName(QStringLiteral("BotImprimir"));
    BotSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BotSalir->setObjectName(QStringLiteral("BotSalir"));
    auto* abajo = new QHBoxLayout;
    abajo->setSpacing(0);
    abajo->addWidget(BotImprimir, 1);
    abajo->addWidget(BotSalir, 1);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 4, 0, 0);
    capa->setSpacing(4);
    auto* margenArriba = new QWidget(this);
    margenArriba->setLayout(arriba);
    arriba->setContentsMargins(6, 0, 6, 0);
    capa->addWidget(margenArriba);
    capa->addWidget(vista_, 1);
    capa->addLayout(abajo);

    connect(BotImprimir, &QPushButton::clicked, this, &frmImpresion::BotImprimir_Click);
    connect(BotSalir, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotExportar, &QPushButton::clicked, this, &frmImpresion::BotExportar_Click);
    resize(900, 700);
}

void frmImpresion::Mostrar(const TrabajoImpresion& trabajo, clsMsgBox& mensaje, QWidget* padre) {
    frmImpresion ventana(trabajo, mensaje, padre);
    ventana.setWindowState(ventana.windowState() | Qt::WindowMaximized);
    abrirModal(ventana);
}

void frmImpresion::showEvent(QShowEvent* evento) {
    RestaurarCursor();
    QDialog::showEvent(evento);
}

void frmImpresion::paintEvent(QPaintEvent* evento) {
    RestaurarCursor();
    QDialog::paintEvent(evento);
}

void frmImpresion::BotImprimir_Click() {
    ImprimirEnImpresora(trabajo_.documento, this, mensaje_);
}

void frmImpresion::BotExportar_Click() {
    ExportarPdf(trabajo_.documento, this, mensaje_);
}

SalidaImpresionQt::SalidaImpresionQt(QWidget* padre) : padre_(padre) {
    usarSalidaImpresion(this);
}

SalidaImpresionQt::~SalidaImpresionQt() {
    if (salidaImpresion() == this) {
        usarSalidaImpresion(nullptr);
    }
}

void SalidaImpresionQt::VistaPrevia(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) {
    frmImpresion::Mostrar(trabajo, mensaje, padre_);
}

void SalidaImpresionQt::Imprimir(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) {
    ImprimirEnImpresora(trabajo.documento, padre_, mensaje);
}
