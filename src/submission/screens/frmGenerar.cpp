/*
 * Builds the medium-choice dialog over a ClsFileDisk whose records are already written. It holds
 * one tab and one picture button for each medium the writer enables, a folder box, a progress bar
 * and a status bar. Aceptar hands the chosen folder to the writer's CD or internet writer, which
 * reports its progress back through avanzar. done refuses to close the dialog while that runs;
 * otherwise it calls the writer's BorrarFijo before closing.
 */
#include "submission/screens/frmGenerar.h"

#include "base/mensajes/screens/Dialogo.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTDir.h"
#include "controls/screens/a_c_graph.h"
#include "submission/ClsFileDisk.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

frmGenerar::frmGenerar(ClsFileDisk& escritor, const CifradoCD::Herramienta& herramienta,
                       const QString& carpetaPrograma, QWidget* padre)
    : QDialog(padre, kBanderasDialogo), escritor_(escritor), herramienta_(herramienta) {
    setWindowTitle(QStringLiteral("Generar Disquete / CD / Archivo "));
    Ayuda::fijarContexto(this, kContextoAyuda);

    auto* iconos = new QHBoxLayout();
    Pestañas = new QTabWidget(this);
    // Only the media offered are made, in their order, so their pictures take the leftmost
    // places.
    if (escritor_.HCD) {
        // GCD and GB64 stay null when their medium is off, and aceptar tells the media apart by
        // comparing the current tab with GCD.
        GCD = agregarMedio(QStringLiteral("GCD"), QStringLiteral("Presentación en CD"),
                           QStringLiteral("Generar Archivo para presentación en CD"),
                           style()->standardIcon(QStyle::SP_DriveCDIcon), &IconoCD);
        iconos->addWidget(IconoCD);
    }
    if (escritor_.HB64) {
        GB64 = agregarMedio(QStringLiteral("GB64"), QStringLiteral("Presentación vía Internet"),
                            QStringLiteral("Generar Archivo para Presentaciones vía Internet"),
                            style()->standardIcon(QStyle::SP_DriveNetIcon), &IconoB64);
        iconos->addWidget(IconoB64);
    }
    iconos->addStretch();

    Directorio = new ZERTDir(this);
    // The folder box starts at the program folder that the caller worked out.
    Directorio->setPath(carpetaPrograma);
    BarraProgreso = new QProgressBar(this);
    BarraProgreso->setRange(0, 100);
    BarraProgreso->setValue(0);
    BarraProgreso->setTextVisible(false);
    PorcentajeMostrar = new QLabel(this);
    BarraEstado = new QStatusBar(this);
    BarraEstado->setSizeGripEnabled(false);
    PanelTitulo = new QLabel(QStringLiteral("Porcentaje completado"), BarraEstado);
    PanelPorcentaje = new QLabel(BarraEstado);
    BarraEstado->addWidget(PanelTitulo);
    BarraEstado->addWidget(PanelPorcentaje, 1);

    Bot = new ZERTBot(this);
    Bot->setBotones({ZERTBot::Aceptar, ZERTBot::Cancelar});
    Bot->setEstado(ZERTBot::kEditando);

    auto* avance = new QHBoxLayout();
    avance->addWidget(BarraProgreso, 1);
    avance->addWidget(PorcentajeMostrar);
    auto* cuerpo = new QVBoxLayout();
    cuerpo->addLayout(iconos);
    cuerpo->addWidget(Pestañas);
    cuerpo->addWidget(Directorio);
    cuerpo->addLayout(avance);
    cuerpo->addStretch();
    auto* arriba = new QHBoxLayout();
    arriba->addLayout(cuerpo, 1);
    arriba->addWidget(Bot);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba, 1);
    capa->addWidget(BarraEstado);

    connect(Bot, &ZERTBot::BotonAceptar, this, &frmGenerar::aceptar);
    connect(Bot, &ZERTBot::BotonCancelar, this, &QDialog::reject);
    a_c_graph::CentrarFormulario(this);
}

// Builds the tab page for one medium and its picture button above the tabs. Clicking the button
// only selects that page, so both ways of choosing end in the same current tab that aceptar reads.
// The new button is written through boton so that the caller keeps it in its own member.
QWidget* frmGenerar::agregarMedio(const QString& nombre, const QString& pestaña,
                                  const QString& leyenda, const QIcon& icono, QToolButton** boton) {
    auto* pagina = new QWidget(Pestañas);
    pagina->setObjectName(nombre);
    auto* texto = new QLabel(leyenda, pagina);
    texto->setWordWrap(true);
    auto* capa = new QVBoxLayout(pagina);
    capa->addWidget(texto);
    capa->addStretch();
    Pestañas->addTab(pagina, icono, pestaña);

    *boton = new QToolButton(this);
    (*boton)->setObjectName(QStringLiteral("Icono") + nombre);
    (*boton)->setIcon(icono);
    (*boton)->setIconSize(QSize(48, 48));
    (*boton)->setText(leyenda);
    (*boton)->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    (*boton)->setAutoRaise(true);
    connect(*boton, &QToolButton::clicked, this,
            [this, pagina] { Pestañas->setCurrentWidget(pagina); });
    return pagina;
}

// Shows the writer's percentage in the bar, the label and the status panel. It then lets pending
// paint and timer events run while user input stays queued, so the window keeps drawing during the
// write without handling new clicks.
void frmGenerar::avanzar(int porcentaje) {
    BarraProgreso->setValue(porcentaje);
    PorcentajeMostrar->setText(QStringLiteral("Porcentaje completado: %1%").arg(porcentaje));
    PanelPorcentaje->setText(PorcentajeMostrar->text());
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmGenerar::reiniciarAvance(const QString& panel) {
    BarraProgreso->setValue(0);
    PorcentajeMostrar->clear();
    PanelTitulo->setText(QStringLiteral("Porcentaje completado"));
    PanelPorcentaje->setText(panel);
}

void frmGenerar::aceptar() {
    QWidget* medio = Pestañas->currentWidget();
    // With no medium enabled there is no tab, and Aceptar does nothing.
    if (medio == nullptr) {
        return;
    }
    // The buttons stay off and escribiendo_ stays set for the whole write, so neither a second
    // Aceptar nor a closing can start while the writer is busy.
    Bot->setEnabled(false);
    escribiendo_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto progreso = [this](int p) { avanzar(p); };
    // Any tab other than GCD means the internet file.
    const bool escrito = medio == GCD
                             ? escritor_.GenerarCD(Directorio->Path(), herramienta_, progreso)
                             : escritor_.GenerarInternet(Directorio->Path(), progreso);
    QApplication::restoreOverrideCursor();
    escribiendo_ = false;
    // The bar is reset either way, and the status panel gets a different text depending on whether
    // the write succeeded.
    reiniciarAvance(escrito ? QStringLiteral("%0") : QStringLiteral("0 %"));
    Bot->setEnabled(true);
}

// accept, reject and closing the window all end in done, so this guard covers every way out.
void frmGenerar::done(int resultado) {
    // The window stays while the file is written (the tool runs with the events going on).
    if (escribiendo_) {
        return;
    }
    // The writer's BorrarFijo runs once for each closing, whatever the result.
    escritor_.BorrarFijo();
    QDialog::done(resultado);
}
