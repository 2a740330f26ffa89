/*
 * Assembles the main window: a bold title strip over an MDI area, a single subwindow in that area
 * holding the navigation window, the menus, and a status bar with a clock. The window runs the
 * Archivo actions it can handle itself. For updating the tables, for backup and for restore it
 * only emits signals, leaving that work to whatever is connected to them. An event filter on the
 * MDI area keeps the navigation subwindow centred, and the first close shows the closing notice
 * and emits cerrado.
 */
#include "startup/screens/frmPrincipal.h"

#include "submission/screens/frmInspeccion.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/Ayuda.h"
#include "startup/Calculadora.h"
#include "startup/screens/Imagenes.h"
#include "startup/screens/MenuDatos.h"
#include "startup/screens/frmDatosEmp.h"
#include "startup/screens/frmXAcercaDe.h"
#include "startup/screens/frmXCerrando.h"
#include "submission/screens/frmInspeccion.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kContextoAyuda = 4;
// The title strip and the navigation window's measures, in pixels.
constexpr int kAltoTitulo = 20;
constexpr int kAnchoNavegacion = 567;
constexpr int kMargenSuperior = 7;
}  // namespace

frmPrincipal::frmPrincipal(ClsSistema& sistema, const DatosKalp& kalp, QWidget* padre)
    : QMainWindow(padre), sistema_(sistema) {
    setWindowTitle(QStringLiteral("VoRT / Contribución SELA"));
    setWindowIcon(iconoPrograma());
    Ayuda::fijarContexto(this, kContextoAyuda);

    auto* central = new QWidget(this);
    auto* capa = new QVBoxLayout(central);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    lblDesc_ = new QLabel(central);
    lblDesc_->setObjectName(QStringLiteral("LblDesc"));
    QFont negrita = lblDesc_->font();
    negrita.setBold(true);
    lblDesc_->setFont(negrita);
    lblDesc_->setMinimumHeight(kAltoTitulo);
    lblDesc_->setContentsMargins(6, 2, 6, 2);
    lblDesc_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    capa->addWidget(lblDesc_);
    area_ = new QMdiArea(central);
    // The filter lets eventFilter see the area's resizes and place the navigation window again.
    area_->installEventFilter(this);
    capa->addWidget(area_, 1);
    setCentralWidget(central);
    setFondo(imagenFondo());

    // It is created without a parent; addSubWindow then reparents it into the subwindow, which
    // takes ownership.
    datosEmp_ = new frmDatosEmp(sistema_, kalp);
    subventana_ = area_->addSubWindow(datosEmp_, Qt::SubWindow | Qt::WindowTitleHint);
    // The subwindow takes the main window's icon and the navigation window's own title.
    subventana_->setWindowIcon(windowIcon());
    subventana_->setWindowTitle(datosEmp_->windowTitle());

    QMenu* archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    accPantalla_ =
        archivo->addAction(QStringLiteral("&Pantalla"), this, &frmPrincipal::mnuPantalla_Click);
    accPantalla_->setCheckable(true);
    accPantalla_->setToolTip(QStringLiteral("Mostrar la pantalla de bienvenida al iniciar"));
    accActualizar_ = archivo->addAction(QStringLiteral("Actualización de &Tablas"), this,
                                        &frmPrincipal::actualizarTablasPedido);
    archivo->addSeparator();
    accRespaldar_ =
        archivo->addAction(QStringLiteral("&Respaldar…"), this, &frmPrincipal::respaldarPedido);
    accRespaldar_->setToolTip(QStringLiteral("Guardar una copia de los datos"));
    accRestaurar_ =
        archivo->addAction(QStringLiteral("R&estaurar…"), this, &frmPrincipal::restaurarPedido);
    accRestaurar_->setToolTip(QStringLiteral("Reemplazar los datos por los de una copia"));
    archivo->addSeparator();
    // The inspection dialog lives on this lambda's stack and is opened modally.
    archivo->addAction(QStringLiteral("&Inspeccionar archivo de presentación…"), this, [this] {
        frmInspeccion inspeccion(this);
        abrirModal(inspeccion);
    });
    archivo->addSeparator();
    accSalir_ = archivo->addAction(QStringLiteral("&Salir"), this, &QWidget::close);
    accSalir_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* ver = menuBar()->addMenu(QStringLiteral("&Ver"));
    accCalculadora_ =
        ver->addAction(QStringLiteral("&Calculadora"), this, &frmPrincipal::mnuCalculadora_Click);

    // The Datos menu uses the same navigation object as the tree, so both paths open screens the
    // same way.
    agregarMenuDatos(*this, datosEmp_->navegacion(), kalp);

    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("&Ayuda"));
    accContenido_ = ayuda->addAction(QStringLiteral("&Contenido"), this,
                                     [this] { Ayuda::mostrar(kContextoAyuda, this); });
    accAcercaDe_ =
        ayuda->addAction(QStringLiteral("&Acerca de"), this, &frmPrincipal::mnuAcercaDe_Click);

    auto* panelIns = new QLabel(QStringLiteral("INS"), this);
    panelIns->setToolTip(QStringLiteral("Modo de inserción"));
    panelHora_ = new QLabel(this);
    panelHora_->setToolTip(QStringLiteral("Hora actual"));
    panelFecha_ = new QLabel(this);
    panelFecha_->setToolTip(QStringLiteral("Fecha de hoy"));
    for (QLabel* panel : {panelIns, panelHora_, panelFecha_}) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(6, 0, 6, 0);
        statusBar()->addPermanentWidget(panel);
    }
    // The panels are filled once here, so they are not empty during the first second before the
    // timer fires.
    actualizarReloj();
    auto* reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, &frmPrincipal::actualizarReloj);
    reloj->start(1000);

    // The check mark starts from the stored setting; later clicks store it through
    // mnuPantalla_Click.
    marcarPantalla(sistema_.MostrarPantalla(QStringLiteral("PantallaInicio")));
    resize(1024, 720);
}

void frmPrincipal::setDescripcion(const QString& texto) {
    lblDesc_->setText(texto);
}

QString frmPrincipal::descripcion() const {
    return lblDesc_->text();
}

void frmPrincipal::setFondo(const QPixmap& fondo) {
    area_->setBackground(QBrush(fondo));
}

void frmPrincipal::marcarPantalla(bool activa) {
    accPantalla_->setChecked(activa);
}

bool frmPrincipal::pantallaMarcada() const {
    return accPantalla_->isChecked();
}

void frmPrincipal::ubicarNavegacion() {
    // Worked example: a 1000 by 600 area gives a window 567 wide at x 216 and y 7, 586 high. An
    // area 400 wide gives a width of 400 at x 0. The height never drops below 100.
    const QSize area = area_->contentsRect().size();
    const int ancho = std::min(kAnchoNavegacion, area.width());
    const int alto = std::max(area.height() - 2 * kMargenSuperior, 100);
    subventana_->setGeometry((area.width() - ancho) / 2, kMargenSuperior, ancho, alto);
}

bool frmPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    // The navigation window follows the size of the area that holds it.
    if (objeto == area_ && evento->type() == QEvent::Resize) {
        ubicarNavegacion();
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void frmPrincipal::showEvent(QShowEvent* evento) {
    // Opened maximised; where no window manager maximises it, it takes the whole screen.
    if (isMaximized() && screen() != nullptr && size() != screen()->availableGeometry().size()) {
        setGeometry(screen()->availableGeometry());
    }
    QMainWindow::showEvent(evento);
}

void frmPrincipal::changeEvent(QEvent* evento) {
    // The title strip follows the window's width whenever the window is activated.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        lblDesc_->setFixedWidth(width());
    }
    QMainWindow::changeEvent(evento);
}

void frmPrincipal::mnuPantalla_Click() {
    // The action has already toggled its check when this runs, so the value read is the new
    // setting. If storing it throws, the mark is put back and the error is shown.
    const bool activa = accPantalla_->isChecked();
    try {
        sistema_.MostrarPantalla(QStringLiteral("PantallaInicio"), activa);
    } catch (const std::exception& e) {
        accPantalla_->setChecked(!activa);
        sistema_.Mensaje().Error(QString::fromStdString(e.what()));
    }
}

void frmPrincipal::mnuCalculadora_Click() {
    const QString ruta = Calculadora::buscar();
    // A calculator that is not found and one that fails to start give the same message.
    if (ruta.isEmpty() || !QProcess::startDetached(ruta, {})) {
        sistema_.Mensaje().Error(Calculadora::mensajeAusente());
    }
}

void frmPrincipal::mnuAcercaDe_Click() {
    // Opened as the modal about box rather than the start-up one: with no release or beta text
    // those lines stay hidden, and the rights line shows instead of the status line.
    frmXAcercaDe::AcercaDe_Mostrar(
        QString(), QStringLiteral(VORT_VERSION), QString(), false, QStringLiteral("VoRT / SeLA"),
        QStringLiteral("Municipalidad de Velmora"), iconoPrograma().pixmap(128, 128), this);
}

void frmPrincipal::actualizarReloj() {
    // The time is shown as hours and minutes and the date through the program's date convention,
    // both read from Reloj.
    const QDateTime ahora = Reloj::ahora();
    panelHora_->setText(ahora.time().toString(QStringLiteral("HH:mm")));
    panelFecha_->setText(Convenciones::mostrarFecha(ahora.date()));
}

void frmPrincipal::closeEvent(QCloseEvent* evento) {
    // cerrado_ makes the closing notice and the cerrado signal happen only once; any later close
    // event goes straight to QMainWindow.
    if (!cerrado_) {
        cerrado_ = true;
        // The notice is shown before cerrado is emitted, so it appears before the receivers
        // release the databases.
        frmXCerrando::Cerrando_Mostrar(windowIcon(), this);
        evento->accept();
        emit cerrado();
        return;
    }
    QMainWindow::closeEvent(evento);
}
