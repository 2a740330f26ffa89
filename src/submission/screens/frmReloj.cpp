/*
 * Implements VentanaProgreso as a modal Qt dialog. Ejecutar opens the window and runs the work
 * from inside its event loop. The work calls Tope and Valor, which move the bar and pump events so
 * the window repaints and Cancelar can be pressed. Cancelling reaches the writer at once, but the
 * window closes only after the work returns. While the window is open, an icon changes picture
 * every 200 ms.
 */
#include "submission/screens/frmReloj.h"

#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/Dialogo.h"
#include "controls/screens/a_c_graph.h"
#include "submission/ClsFileDisk.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The pictures the icon runs through while the work goes on.
const QStyle::StandardPixmap kCuadros[] = {QStyle::SP_BrowserReload, QStyle::SP_ArrowRight,
                                           QStyle::SP_ArrowDown, QStyle::SP_ArrowLeft,
                                           QStyle::SP_ArrowUp};

// Formats a percentage the Argentine Spanish way with two decimals: 12.5 gives "12,50 %".
QString porcentaje(double valor) {
    return QLocale(QLocale::Spanish, QLocale::Argentina).toString(valor, 'f', 2) +
           QStringLiteral(" %");
}

}  // namespace

frmReloj::frmReloj(ClsFileDisk& escritor, QWidget* padre)
    : QDialog(padre, kBanderasDialogo), escritor_(escritor) {
    setWindowTitle(QStringLiteral("Generando"));
    LblMensaje = new QLabel(QStringLiteral("Generando archivo, por favor espere..."), this);
    LblIcono = new QLabel(this);
    auto* marco = new QGroupBox(QStringLiteral(" Progreso de Tareas "), this);
    LblProceso = new QLabel(QStringLiteral("Proceso de Registros"), marco);
    Barra = new QProgressBar(marco);
    Barra->setTextVisible(false);
    Barra->setRange(0, 100);
    Barra->setValue(0);
    LblPorcentaje = new QLabel(porcentaje(0), marco);
    // The label starts as wide as "100,00 %" plus 8 pixels, so the row does not shift as the
    // number grows.
    LblPorcentaje->setMinimumWidth(fontMetrics().horizontalAdvance(porcentaje(100)) + 8);
    LblPorcentaje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BotonCancelar = new QPushButton(QStringLiteral("Cancelar"), this);

    auto* fila = new QHBoxLayout();
    fila->addWidget(Barra, 1);
    fila->addWidget(LblPorcentaje);
    auto* capaMarco = new QVBoxLayout(marco);
    capaMarco->addWidget(LblProceso);
    capaMarco->addLayout(fila);
    auto* cabeza = new QHBoxLayout();
    cabeza->addWidget(LblIcono);
    cabeza->addWidget(LblMensaje, 1);
    auto* pie = new QHBoxLayout();
    pie->addStretch();
    pie->addWidget(BotonCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cabeza);
    capa->addWidget(marco);
    capa->addLayout(pie);
    setMinimumWidth(420);

    animacion_ = new QTimer(this);
    animacion_->setInterval(200);
    connect(animacion_, &QTimer::timeout, this, &frmReloj::animar);
    animar();
    connect(BotonCancelar, &QPushButton::clicked, this, &frmReloj::reject);
    a_c_graph::CentrarFormulario(this);
}

void frmReloj::animar() {
    // The index walks from 0 to 4 and wraps, one picture per timer tick.
    const int cuadros = int(sizeof kCuadros / sizeof kCuadros[0]);
    LblIcono->setPixmap(style()->standardIcon(kCuadros[cuadro_]).pixmap(32, 32));
    cuadro_ = (cuadro_ + 1) % cuadros;
}

bool frmReloj::Ejecutar(const std::function<bool()>& trabajo) {
    bool resultado = false;
    bool hecho = false;
    QTimer arranque;
    arranque.setSingleShot(true);
    // The work starts from a single-shot timer so that it runs inside the modal loop that
    // abrirModal opens, after the window is shown; accept then ends that loop. The timer is local,
    // so if the window is closed first, the call returns and the timer is destroyed without
    // firing.
    connect(&arranque, &QTimer::timeout, this, [&] {
        trabajando_ = true;
        resultado = trabajo();
        hecho = true;
        trabajando_ = false;
        accept();
    });
    arranque.start(100);
    animacion_->start();
    abrirModal(*this);
    animacion_->stop();
    // A window closed before the work started (the run ending) wrote nothing.
    return hecho && resultado;
}

void frmReloj::Tope(int tope, const QString& texto) {
    // A negative tope is taken as 0, which leaves an empty range.
    Barra->setRange(0, qMax(tope, 0));
    Barra->setValue(0);
    if (!texto.isEmpty()) {
        LblProceso->setText(texto);
    }
    LblPorcentaje->setText(porcentaje(0));
}

void frmReloj::Valor(int valor) {
    const int tope = Barra->maximum();
    const int v = qBound(0, valor, tope);
    Barra->setValue(v);
    // The percentage is of the current range: tope 200 and valor 50 show "25,00 %". With tope 0 it
    // shows 0 instead of dividing by zero.
    LblPorcentaje->setText(porcentaje(tope > 0 ? 100.0 * v / tope : 0));
    // The window repaints and Cancelar is heard while the records are written.
    QApplication::processEvents();
}

// Esc and the window's close box also reach reject.
void frmReloj::reject() {
    // Cancelling drops the records; while they are being written the window closes only when
    // the writer has stopped.
    escritor_.Cancelar();
    if (trabajando_) {
        BotonCancelar->setEnabled(false);
        return;
    }
    QDialog::reject();
}
