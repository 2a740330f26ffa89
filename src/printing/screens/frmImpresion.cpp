/*
 * Builds the preview dialog around a VistaReporte and connects its buttons and keyboard shortcuts
 * to the view's page and zoom slots. mostrarPosicion keeps the page label and the enabled state of
 * the buttons in step, run once at the start and then on every posicionCambiada. Printing and
 * exporting hand the document to ImprimirEnImpresora or ExportarPdf and then raise the window
 * again. SalidaImpresionQt registers itself as the print output when made and unregisters when
 * destroyed, but only if it is still the registered one; its preview opens frmImpresion and its
 * print goes straight to the printer.
 */
#include "printing/screens/frmImpresion.h"

#include "base/mensajes/screens/AbrirModal.h"
#include "printing/Cursor.h"
#include "printing/screens/Impresora.h"
#include "printing/screens/VistaReporte.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

frmImpresion::frmImpresion(const TrabajoImpresion& trabajo, clsMsgBox& mensaje, QWidget* padre)
    : QDialog(padre, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      trabajo_(trabajo),
      mensaje_(mensaje) {
    setObjectName(QStringLiteral("frmImpresion"));
    setWindowTitle(QStringLiteral("Impresión"));
    // A null icon leaves the window's default icon in place.
    if (!trabajo_.icono.isNull()) {
        setWindowIcon(trabajo_.icono);
    }

    BotExportar = new QPushButton(QStringLiteral("E&xportar PDF"), this);
    BotExportar->setObjectName(QStringLiteral("BotExportar"));
    BotExportar->setToolTip(QStringLiteral("Guardar el documento como archivo PDF"));
    const int paginas = trabajo_.documento.paginas.size();
    // The title followed by the count, singular only for exactly one page: "… — 1 página", "… — 3
    // páginas".
    auto* lblPaginas =
        new QLabel(trabajo_.titulo + QStringLiteral(" — ") + QString::number(paginas) +
                       (paginas == 1 ? QStringLiteral(" página") : QStringLiteral(" páginas")),
                   this);
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    vista_ = new VistaReporte(trabajo_.documento, this);
    vista_->setObjectName(QStringLiteral("vista"));

    // Built by boton without focus, so clicking them leaves the keyboard focus where it was.
    BotPrimera =
        boton(QStringLiteral("|◀"), QStringLiteral("BotPrimera"), QStringLiteral("Primera página"));
    BotAnterior = boton(QStringLiteral("◀"), QStringLiteral("BotAnterior"),
                        QStringLiteral("Página anterior (Re Pág)"));
    lblPagina = new QLabel(this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    lblPagina->setAlignment(Qt::AlignCenter);
    BotSiguiente = boton(QStringLiteral("▶"), QStringLiteral("BotSiguiente"),
                         QStringLiteral("Página siguiente (Av Pág)"));
    BotUltima =
        boton(QStringLiteral("▶|"), QStringLiteral("BotUltima"), QStringLiteral("Última página"));
    BotAlejar =
        boton(QStringLiteral("−"), QStringLiteral("BotAlejar"), QStringLiteral("Alejar (Ctrl+-)"));
    BotAcercar = boton(QStringLiteral("+"), QStringLiteral("BotAcercar"),
                       QStringLiteral("Acercar (Ctrl++)"));
    BotAjustar = boton(QStringLiteral("Ajustar al ancho"), QStringLiteral("BotAjustar"),
                       QStringLiteral("La página tan ancha como la ventana (Ctrl+0)"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(BotExportar);
    arriba->addSpacing(12);
    arriba->addWidget(lblPaginas, 1);
    arriba->addWidget(BotPrimera);
    arriba->addWidget(BotAnterior);
    arriba->addWidget(lblPagina);
    arriba->addWidget(BotSiguiente);
    arriba->addWidget(BotUltima);
    arriba->addSpacing(12);
    arriba->addWidget(BotAlejar);
    arriba->addWidget(BotAcercar);
    arriba->addWidget(BotAjustar);

    BotImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    BotImprimir->setObjectName(QStringLiteral("BotImprimir"));
    BotSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BotSalir->setObjectName(QStringLiteral("BotSalir"));
    auto* abajo = new QHBoxLayout;
    abajo->setSpacing(0);
    abajo->addWidget(BotImprimir, 1);
    abajo->addWidget(BotSalir, 1);

    // No side margins, so the view reaches the window's edges; the top row gets its 6-pixel side
    // margins through its own wrapper widget.
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 4, 0, 0);
    capa->setSpacing(4);
    auto* margenArriba = new QWidget(this);
    margenArriba->setLayout(arriba);
    arriba->setContentsMargins(6, 0, 6, 0);
    capa->addWidget(margenArriba);
    // Stretch 1 gives the view all the height the two button rows leave.
    capa->addWidget(vista_, 1);
    capa->addLayout(abajo);

    connect(BotImprimir, &QPushButton::clicked, this, &frmImpresion::BotImprimir_Click);
    // Salir closes with accept.
    connect(BotSalir, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotExportar, &QPushButton::clicked, this, &frmImpresion::BotExportar_Click);
    connect(BotPrimera, &QToolButton::clicked, vista_, &VistaReporte::primeraPagina);
    connect(BotAnterior, &QToolButton::clicked, vista_, &VistaReporte::paginaAnterior);
    connect(BotSiguiente, &QToolButton::clicked, vista_, &VistaReporte::paginaSiguiente);
    connect(BotUltima, &QToolButton::clicked, vista_, &VistaReporte::ultimaPagina);
    connect(BotAlejar, &QToolButton::clicked, vista_, &VistaReporte::alejar);
    connect(BotAcercar, &QToolButton::clicked, vista_, &VistaReporte::acercar);
    connect(BotAjustar, &QToolButton::clicked, vista_, &VistaReporte::ajustarAlAncho);
    connect(vista_, &VistaReporte::posicionCambiada, this, &frmImpresion::mostrarPosicion);
    // The window's shortcuts come before the scroll area's own keys.
    const std::pair<QKeySequence, void (VistaReporte::*)()> atajos[] = {
        {QKeySequence(Qt::Key_PageUp), &VistaReporte::paginaAnterior},
        {QKeySequence(Qt::Key_PageDown), &VistaReporte::paginaSiguiente},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), &VistaReporte::primeraPagina},
        {QKeySequence(Qt::CTRL | Qt::Key_End), &VistaReporte::ultimaPagina},
        {QKeySequence::ZoomIn, &VistaReporte::acercar},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), &VistaReporte::acercar},
        {QKeySequence::ZoomOut, &VistaReporte::alejar},
        {QKeySequence(Qt::CTRL | Qt::Key_0), &VistaReporte::ajustarAlAncho},
    };
    for (const auto& [tecla, accion] : atajos) {
        // Each shortcut is parented to the dialog, so it lives as long as the window and calls the
        // view's slot through the member pointer.
        connect(new QShortcut(tecla, this), &QShortcut::activated, vista_, accion);
    }
    // Called before any layout: with an empty page size the view reports page 0, so the label
    // reads "Página 1 de N" until the first resize lays the pages out.
    mostrarPosicion();
    resize(900, 700);
}

void frmImpresion::Mostrar(const TrabajoImpresion& trabajo, clsMsgBox& mensaje, QWidget* padre) {
    // The window is a local and is destroyed when Mostrar returns.
    frmImpresion ventana(trabajo, mensaje, padre);
    ventana.setWindowState(ventana.windowState() | Qt::WindowMaximized);
    abrirModal(ventana);
}

void frmImpresion::showEvent(QShowEvent* evento) {
    // RestaurarCursor runs on show and again on every paint of the dialog.
    RestaurarCursor();
    QDialog::showEvent(evento);
}

void frmImpresion::paintEvent(QPaintEvent* evento) {
    RestaurarCursor();
    QDialog::paintEvent(evento);
}

QToolButton* frmImpresion::boton(const QString& texto, const QString& nombre,
                                 const QString& ayuda) {
    auto* b = new QToolButton(this);
    b->setText(texto);
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    // NoFocus, so PageUp, PageDown and the other keys keep reaching the window's shortcuts.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void frmImpresion::mostrarPosicion() {
    const int actual = vista_->paginaActual();
    const int total = vista_->paginas();
    lblPagina->setText(
        QStringLiteral("Página %1 de %2").arg(total == 0 ? 0 : actual + 1).arg(total));
    // On page 0 of 3 the first and previous buttons are off and next and last are on; on page 2 of
    // 3 it is the reverse.
    BotPrimera->setEnabled(actual > 0);
    BotAnterior->setEnabled(actual > 0);
    BotSiguiente->setEnabled(actual + 1 < total);
    BotUltima->setEnabled(actual + 1 < total);
    // acercar and alejar clamp to the limits, so the zoom reaches them exactly: 1, 1.25, … 3.81,
    // then 4, which turns + off; and 1, 0.8, … 0.262, then 0.25, which turns − off.
    BotAlejar->setEnabled(vista_->zoom() > VistaReporte::kZoomMinimo);
    BotAcercar->setEnabled(vista_->zoom() < VistaReporte::kZoomMaximo);
}

void frmImpresion::volverAlFrente() {
    // Raised only while shown, so a result arriving after the window has closed does not bring it
    // back.
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void frmImpresion::BotImprimir_Click() {
    // The result is not used; ImprimirEnImpresora shows its own failures.
    ImprimirEnImpresora(trabajo_.documento, this, mensaje_);
    volverAlFrente();
}

void frmImpresion::BotExportar_Click() {
    ExportarPdf(trabajo_.documento, this, mensaje_);
    volverAlFrente();
}

SalidaImpresionQt::SalidaImpresionQt(QWidget* padre) : padre_(padre) {
    // The output in use from here on is this object.
    usarSalidaImpresion(this);
}

SalidaImpresionQt::~SalidaImpresionQt() {
    // A newer output registered after this one is left in place.
    if (salidaImpresion() == this) {
        usarSalidaImpresion(nullptr);
    }
}

void SalidaImpresionQt::VistaPrevia(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) {
    frmImpresion::Mostrar(trabajo, mensaje, padre_);
}

void SalidaImpresionQt::Imprimir(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) {
    // Prints without opening the preview window.
    ImprimirEnImpresora(trabajo.documento, padre_, mensaje);
}
