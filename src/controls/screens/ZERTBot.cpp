/*
 * Builds a fixed-width vertical bar of picture buttons for a screen, one QPushButton for each
 * entry of kBotones, all created hidden. The screen marks the buttons it uses with setBot and
 * picks a state with setEstado; visiblePorEstado turns use and state into visibility,
 * HacerOperacion can override it per button, and ubicar places the used buttons again whenever the
 * use or the height changes. A click, shortcut or Escape goes through presionar, which lets the
 * screen veto it through PermitePresionarBoton before emitir sends BotonPresionado and the
 * button's own signal. The bar also paints an optional background picture.
 */
#include "controls/screens/ZERTBot.h"

#include "controls/screens/Pinturas.h"
#include "controls/screens/a_c_graph.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

namespace {

// The bar's measures in twips (1/1440 inch; 15 to a pixel at 96 dpi).
constexpr int kAnchoBarra = 800;
// 555 twips is 37 pixels at 96 dpi; buttons are spaced kLadoBoton plus kMargen, 635 twips, apart.
constexpr int kLadoBoton = 555;
constexpr int kMargen = 80;

using a_c_graph::Pixeles;

// One row of the button table: the button's number and its tool tip, which also serves as its
// accessible name.
struct DatosBoton {
    ZERTBot::Boton boton;
    const char* tip;
    // The key that presses the picture button while it is shown; none for deleting, which
    // stays a deliberate click or Tab and space, and for Aceptar, Cancelar and Salir, which
    // have Enter and Escape.
    QKeyCombination tecla = {};
};

const DatosBoton kBotones[] = {
    {ZERTBot::Nuevo, "Agregar", Qt::CTRL | Qt::Key_N},
    {ZERTBot::Editar, "Modificar", Qt::CTRL | Qt::Key_M},
    {ZERTBot::EliminarDato, "Eliminar"},
    {ZERTBot::EliminarItem, "Eliminar Item"},
    {ZERTBot::EliminarTodos, "Eliminar Todos"},
    {ZERTBot::Imprimir, "Imprimir", Qt::CTRL | Qt::Key_P},
    {ZERTBot::ImprimirDecla, "Imprimir Formulario", Qt::CTRL | Qt::SHIFT | Qt::Key_P},
    {ZERTBot::Importar, "Importar", Qt::CTRL | Qt::Key_I},
    {ZERTBot::Generar, "Generar", Qt::CTRL | Qt::Key_G},
    {ZERTBot::Buscar, "Buscar", Qt::CTRL | Qt::Key_F},
    {ZERTBot::Copiar, "Copiar"},
    {ZERTBot::Opciones, "Opciones"},
    {ZERTBot::Cancelar, "Cancelar"},
    {ZERTBot::Aceptar, "Aceptar"},
    {ZERTBot::BuscarEditando, "Consultar"},
    {ZERTBot::Respaldo, "Respaldo"},
    {ZERTBot::Restauracion, "Restauración"},
    {ZERTBot::Compactar, "Compactar"},
    {ZERTBot::Exportar, "Exportar"},
    {ZERTBot::Check, "Ok"},
    {ZERTBot::Migrar, "Iniciar la migración"},
    {ZERTBot::Salir, "Salir"},
    {ZERTBot::ExportarExcel, "Exportar a Excel"},
};

// Buttons whose action needs no permission from the screen.
bool sinPermiso(ZERTBot::Boton b) {
    // These act without PermitePresionarBoton being asked first.
    return b == ZERTBot::Imprimir || b == ZERTBot::ImprimirDecla || b == ZERTBot::Generar ||
           b == ZERTBot::Cancelar || b == ZERTBot::Salir;
}

}  // namespace

ZERTBot::ZERTBot(QWidget* padre) : QWidget(padre) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    for (const DatosBoton& d : kBotones) {
        auto* b = new QPushButton(this);
        b->setIcon(Pinturas::boton(d.boton));
        // The picture is 10 pixels narrower and shorter than the button.
        b->setIconSize(QSize(Pixeles(kLadoBoton) - 10, Pixeles(kLadoBoton) - 10));
        b->setFixedSize(Pixeles(kLadoBoton), Pixeles(kLadoBoton));
        const QString texto = QString::fromUtf8(d.tip);
        if (d.tecla != QKeyCombination()) {
            b->setShortcut(QKeySequence(d.tecla));
            // The tool tip shows the key in the platform's own notation.
            b->setToolTip(QStringLiteral("%1 (%2)").arg(
                texto, b->shortcut().toString(QKeySequence::NativeText)));
        } else {
            b->setToolTip(texto);
        }
        b->setAccessibleName(texto);
        // Every button starts hidden; aplicarVisibilidad shows those that use and state allow.
        b->hide();
        const Boton numero = d.boton;
        // The number is captured by value so each button reports its own entry.
        connect(b, &QPushButton::clicked, this, [this, numero] { presionar(numero); });
        botones_.insert(d.boton, b);
    }
    // Escape belongs to Cancelar while it is shown, else to Salir, so that a dialog never
    // closes behind the screen's own way out.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WindowShortcut makes Escape work anywhere in the bar's window, not only when the bar has
    // focus.
    escape_->setContext(Qt::WindowShortcut);
    connect(escape_, &QShortcut::activated, this, [this] {
        auto presionable = [this](Boton b) {
            QPushButton* p = botones_.value(b);
            // A button answers Escape only when it is used, shown and enabled and the bar itself
            // is enabled.
            return Bot(b) && p->isVisible() && p->isEnabled() && isEnabled();
        };
        if (presionable(Cancelar)) {
            // When ConfirmarEscape is set, it must return true before Cancelar is pressed;
            // animateClick goes through clicked and so through presionar and its permission check.
            if (!ConfirmarEscape || ConfirmarEscape()) {
                botones_.value(Cancelar)->animateClick();
            }
        } else if (presionable(Salir)) {
            botones_.value(Salir)->animateClick();
        }
    });
    // Equal minimum and maximum fix the bar at 800 twips wide.
    setMinimumWidth(Pixeles(kAnchoBarra));
    setMaximumWidth(Pixeles(kAnchoBarra));
}

// Linear search of the table; a number not in it gives an empty text.
QString ZERTBot::tip(Boton boton) {
    for (const DatosBoton& d : kBotones) {
        if (d.boton == boton) {
            return QString::fromUtf8(d.tip);
        }
    }
    return QString();
}

QList<ZERTBot::Boton> ZERTBot::todos() {
    QList<Boton> lista;
    for (const DatosBoton& d : kBotones) {
        lista.append(d.boton);
    }
    return lista;
}

QPushButton* ZERTBot::boton(Boton boton) const {
    return botones_.value(boton);
}

void ZERTBot::setBot(Boton boton, bool usado) {
    usados_[boton] = usado;
    // Using Nuevo or Editar also uses Aceptar and Cancelar, which end an edit; unmarking Nuevo or
    // Editar later does not unmark these two.
    if (usado && (boton == Nuevo || boton == Editar)) {
        usados_[Aceptar] = true;
        usados_[Cancelar] = true;
    }
    // Placement depends on which buttons are used, so every change places the bar again.
    ubicar();
}

bool ZERTBot::Bot(Boton boton) const {
    return usados_.value(boton, false);
}

void ZERTBot::setBotones(std::initializer_list<Boton> botones) {
    for (Boton b : botones) {
        setBot(b, true);
    }
}

void ZERTBot::setEstado(long estado) {
    estado_ = estado;
    // Forced visibility from HacerOperacion Mostrar lasts only until the next state change.
    mostrados_.clear();
    aplicarVisibilidad();
}

void ZERTBot::setImage(const QPixmap& imagen) {
    imagen_ = imagen;
    update();
}

void ZERTBot::setStretch(bool estirar) {
    estirar_ = estirar;
    update();
}

bool ZERTBot::visiblePorEstado(Boton b) const {
    if (!Bot(b)) {
        return false;
    }
    // While editing only Cancelar and Aceptar show; in kNavegando every used button but those two
    // shows; in any other state only Nuevo, Importar and Salir show.
    const bool editando = estado_ == kEditando;
    if (b == Nuevo || b == Importar || b == Salir) {
        return !editando;
    }
    if (b == Cancelar || b == Aceptar) {
        return editando;
    }
    return estado_ == kNavegando;
}

void ZERTBot::aplicarVisibilidad() {
    for (auto it = botones_.cbegin(); it != botones_.cend(); ++it) {
        QPushButton* b = it.value();
        // A forced value from HacerOperacion wins over the state rule; the default flag is cleared
        // on every button first so only one button ends up the default.
        b->setVisible(mostrados_.value(it.key(), visiblePorEstado(static_cast<Boton>(it.key()))));
        b->setDefault(false);
    }
    // Aceptar is the Enter button while editing; Nuevo while browsing.
    if (visiblePorEstado(Aceptar)) {
        botones_.value(Aceptar)->setDefault(true);
    } else if (visiblePorEstado(Nuevo)) {
        botones_.value(Nuevo)->setDefault(true);
    }
}

void ZERTBot::ubicar() {
    const int lado = Pixeles(kLadoBoton);
    // Heights are worked in twips at 15 per pixel, so a 400-pixel bar is 6000 twips high.
    const int alto = height() * 15;  // twips, as the placing rule counts
    int apilados = 0;
    int abajo = 0;
    QList<QPushButton*> orden;
    for (auto it = botones_.cbegin(); it != botones_.cend(); ++it) {
        const auto numero = static_cast<Boton>(it.key());
        QPushButton* b = it.value();
        if (!Bot(numero)) {
            continue;
        }
        int arriba;
        if (numero == Salir) {
            // Salir sits at the bottom: in a 6000-twip bar its top is 6000 - 555 - 250 = 5195.
            arriba = alto - kLadoBoton - 250;
        } else if (numero == Cancelar || numero == Aceptar) {
            ++abajo;
            // Aceptar and Cancelar climb from the bottom: in a 6000-twip bar the first one met
            // gets 6000 - 635 - 150 = 5215 and the second 4580. The first overlaps Salir's place,
            // but the state rules alone do not show Salir with either of them.
            arriba = alto - abajo * (kLadoBoton + kMargen) - 150;
        } else {
            ++apilados;
            // The other buttons stack from the top at a 635-twip pitch, with tops of 80, 715, 1350
            // and so on.
            arriba = apilados * kMargen + (apilados - 1) * kLadoBoton;
        }
        b->setGeometry(Pixeles(kMargen), Pixeles(arriba), lado, lado);
        if (numero == Salir) {
            // Raised so Salir is drawn above any button overlapping its place.
            b->raise();
        }
        orden.append(b);
    }
    // Aceptar stands above Cancelar and comes before it in the tab chain.
    const int iCancelar = orden.indexOf(botones_.value(Cancelar));
    const int iAceptar = orden.indexOf(botones_.value(Aceptar));
    if (iCancelar >= 0 && iAceptar >= 0) {
        orden.swapItemsAt(iCancelar, iAceptar);
    }
    for (int i = 1; i < orden.size(); ++i) {
        // The tab chain follows placement order, including buttons that are hidden at the moment.
        setTabOrder(orden[i - 1], orden[i]);
    }
    // Visibility is applied again so a button just marked as used shows, or one just unmarked
    // hides.
    aplicarVisibilidad();
}

QSize ZERTBot::sizeHint() const {
    int usados = 0;
    for (Boton b : todos()) {
        usados += Bot(b) ? 1 : 0;
    }
    // Each used button asks for 635 twips plus 400 in all, so four used buttons ask for 2940
    // twips.
    return QSize(Pixeles(kAnchoBarra), Pixeles(usados * (kLadoBoton + kMargen) + 400));
}

QSize ZERTBot::minimumSizeHint() const {
    // Room for two buttons and the bottom margins: 2 × 635 + 150 + 80 = 1500 twips, 100 pixels at
    // 96 dpi.
    return QSize(Pixeles(kAnchoBarra), Pixeles(2 * (kLadoBoton + kMargen) + 150 + kMargen));
}

void ZERTBot::HacerOperacion(Operacion TipoOper, Boton TipoBoton, const QVariant& Valor) {
    QPushButton* b = botones_.value(TipoBoton);
    // A number with no button is ignored.
    if (b == nullptr) {
        return;
    }
    switch (TipoOper) {
        case DarFoco:
            if (b->isEnabled() && b->isVisible()) {
                b->setFocus(Qt::OtherFocusReason);
            }
            break;
        case Habilitar:
            b->setEnabled(Valor.toBool());
            break;
        case Mostrar:
            // Recorded so that placing the bar again keeps the forced visibility until setEstado
            // clears it.
            mostrados_.insert(TipoBoton, Valor.toBool());
            b->setVisible(Valor.toBool());
            break;
        case Presionar:
            // Presionar goes through the same permission check as a click.
            presionar(TipoBoton);
            break;
        case Tip:
            b->setToolTip(Valor.toString());
            break;
    }
}

void ZERTBot::presionar(Boton boton) {
    if (!sinPermiso(boton)) {
        // The flag is set before asking so a handler can veto by setting it false; for the veto to
        // count the handler must run during the emit, as it does over a direct connection.
        PuedePresionarBoton = true;
        emit PermitePresionarBoton();
        if (!PuedePresionarBoton) {
            return;
        }
    }
    emitir(boton);
}

void ZERTBot::emitir(Boton boton) {
    // The general signal goes out before the button's own; Imprimir answers with
    // BotonPapelesdeTrabajo.
    emit BotonPresionado(boton);
    switch (boton) {
        case Nuevo:
            emit BotonNuevo();
            break;
        case Editar:
            emit BotonEditar();
            break;
        case EliminarDato:
            emit BotonEliminarDato();
            break;
        case EliminarItem:
            emit BotonEliminarItem();
            break;
        case EliminarTodos:
            emit BotonEliminarTodos();
            break;
        case Imprimir:
            emit BotonPapelesdeTrabajo();
            break;
        case ImprimirDecla:
            emit BotonImprimirDecla();
            break;
        case Importar:
            emit BotonImportar();
            break;
        case Generar:
            emit BotonGenerar();
            break;
        case Buscar:
            emit BotonBuscar();
            break;
        case Copiar:
            emit BotonCopiar();
            break;
        case Opciones:
            emit BotonOpciones();
            break;
        case Cancelar:
            emit BotonCancelar();
            break;
        case Aceptar:
            emit BotonAceptar();
            break;
        case BuscarEditando:
            emit BotonBuscarEditando();
            break;
        case Respaldo:
            emit BotonRespaldo();
            break;
        case Restauracion:
            emit BotonRestauracion();
            break;
        case Compactar:
            emit BotonCompactar();
            break;
        case Exportar:
            emit BotonExportar();
            break;
        case Check:
            emit BotonCheck();
            break;
        case Migrar:
            emit BotonMigrar();
            break;
        case Salir:
            emit BotonSalir();
            break;
        case ExportarExcel:
            emit BotonExportarExcel();
            break;
    }
}

void ZERTBot::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Aceptar, Cancelar and Salir are placed from the bottom, so a new height moves them.
    ubicar();
}

void ZERTBot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (imagen_.isNull()) {
        return;
    }
    if (estirar_) {
        // Stretched over the whole bar, or drawn at natural size from the top-left corner.
        p.drawPixmap(rect(), imagen_);
    } else {
        p.drawPixmap(0, 0, imagen_);
    }
}

void ZERTBot::mousePressEvent(QMouseEvent* e) {
    // Only presses on the bar itself arrive here, since the buttons take their own clicks.
    if (e->button() == Qt::LeftButton) {
        emit ClickImagen();
    }
    QWidget::mousePressEvent(e);
}

void ZERTBot::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        // Escape follows the bar's enabled state, so a disabled bar does not answer it.
        escape_->setEnabled(isEnabled());
    }
}
