/*
 * The dialog shared by the screens that work one premises at a time. The constructor lays out the
 * premises combo above the grid, the detail and totals frames beside it and the button bar. It
 * routes each button and each grid row change through proteger. A subclass builds its frames and
 * then calls iniciar, which fills CboLocal and loads the first premises. cargarLocal,
 * escribirFilas and the subclass's mostrarActual move data from the EdicionPorLocal into the
 * widgets, and cambiar sends typed inputs back. editar, cancelar, aceptar and salir pair the bar's
 * state with the editor's Comenzar, Descartar, Validar and Guardar, and Salida.
 */
#include "determination/screens/FrmDeterminacion.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/Money.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/EtiquetaImporte.h"
#include "controls/screens/GrillaDatos.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/a_c_graph.h"
#include "printing/PapelTrabajo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

FrmDeterminacion::FrmDeterminacion(ClsSistema& sistema, std::unique_ptr<EdicionPorLocal> edicion,
                                   const QString& titulo, int contextoAyuda, const QString& filas,
                                   QWidget* padre)
    : QDialog(padre),
      CboLocal(new ZERTCbo()),
      Bot(new ZERTBot()),
      GrdDatos(new GrillaDatos()),
      fraDatos(new QGroupBox(QStringLiteral("Datos de la Actividad Seleccionada"))),
      fraTotales(new QGroupBox(QStringLiteral("Totales"))),
      sistema_(sistema),
      edicion_(std::move(edicion)),
      filas_(filas),
      cabecera_(new QHBoxLayout()) {
    setWindowTitle(titulo);
    Ayuda::fijarContexto(this, contextoAyuda);
    // A fixed dialog without a close box: Salir and its rule are the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* capa = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout();
    auto* LblLocal = new QLabel(QStringLiteral("&Local:"));
    LblLocal->setBuddy(CboLocal);
    cabecera_->addWidget(LblLocal);
    cabecera_->addWidget(CboLocal, 1);
    izquierda->addLayout(cabecera_);
    izquierda->addWidget(GrdDatos, 1);
    auto* marcos = new QHBoxLayout();
    marcos->addWidget(fraDatos, 3);
    marcos->addWidget(fraTotales, 2);
    izquierda->addLayout(marcos);
    capa->addLayout(izquierda, 1);
    capa->addWidget(Bot);
    Bot->setBotones({ZERTBot::Editar, ZERTBot::Imprimir, ZERTBot::Salir});
    // Escape asks before discarding only when hayCambios holds, meaning editing with a value
    // typed.
    Bot->ConfirmarEscape = [this] { return DescartaCambios(sistema_.Mensaje(), hayCambios()); };

    // Turns a member function into a slot that runs it under proteger:
    // accion(&FrmDeterminacion::editar) yields a lambda calling this->editar() inside
    // AccionProtegida.
    auto accion = [this](void (FrmDeterminacion::*metodo)()) {
        return [this, metodo] { proteger([&] { (this->*metodo)(); }); };
    };
    connect(Bot, &ZERTBot::BotonEditar, this, accion(&FrmDeterminacion::editar));
    connect(Bot, &ZERTBot::BotonCancelar, this, accion(&FrmDeterminacion::cancelar));
    connect(Bot, &ZERTBot::BotonAceptar, this, accion(&FrmDeterminacion::aceptar));
    connect(Bot, &ZERTBot::BotonPapelesdeTrabajo, this,
            accion(&FrmDeterminacion::papelesDeTrabajo));
    // If salir fails inside proteger, cerrar stays false and the dialog stays open; saliendo_ lets
    // a later reject skip its questions.
    connect(Bot, &ZERTBot::BotonSalir, this, [this] {
        bool cerrar = false;
        proteger([&] { cerrar = salir(); });
        if (cerrar) {
            saliendo_ = true;
            accept();
        }
    });
    // This slot can only veto a press, by clearing PuedePresionarBoton; it never sets it back to
    // true.
    connect(Bot, &ZERTBot::PermitePresionarBoton, this, [this] {
        // A lock that cannot be read refuses the press too.
        bool bloquea = true;
        AccionProtegida(sistema_.Mensaje(), [&] { bloquea = edicion_->Bloqueada(); });
        if (bloquea) {
            Bot->PuedePresionarBoton = false;
        }
    });
    connect(CboLocal, &ZERTCbo::Click, this, &FrmDeterminacion::alElegirLocal);
    connect(GrdDatos, &GrillaDatos::FilaCambiada, this,
            [this] { proteger([this] { mostrarActual(); }); });
}

FrmDeterminacion::~FrmDeterminacion() = default;

void FrmDeterminacion::iniciar() {
    // localActual returns pointers into this copy, which stay valid until iniciar runs again.
    locales_ = edicion_->Locales();
    for (const LocalDeclaracion& l : locales_) {
        CboLocal->AgregarItem(QString::number(l.CodLocal), edicion_->TextoLocal(l));
    }
    // cargando_ is still true here, so any Click raised by this pick is ignored; the load happens
    // explicitly below.
    CboLocal->SeleccionarOrden(0);
    cargando_ = false;
    a_c_graph::CentrarFormulario(this);
    // Order matters: load the premises, then view mode, then show the current row.
    proteger([this] {
        cargarLocal();
        modo(false);
        mostrarActual();
    });
}

void FrmDeterminacion::cargarLocal() {
    // Emptied first so no rows from the previous premises remain when the new one has fewer.
    GrdDatos->Vaciar();
    const LocalDeclaracion* local = localActual();
    bool hay = false;
    if (local != nullptr) {
        // The subclass sees the premises before the editor loads it and again afterwards with the
        // result, as the SELA screen does to refill its scope combo.
        antesDeCargar(*local);
        hay = edicion_->Cargar(*local);
        // With filas_ "Actividades", the text reads "El Local <combo text> no posee Actividades.
        // Debe ingresarlas en la pantalla de Actividades".
        if (!hay) {
            sistema_.Mensaje().Error(QStringLiteral("El Local ") + textoLocal() +
                                     QStringLiteral(" no posee ") + filas_ +
                                     QStringLiteral(". Debe ingresarlas en la pantalla de "
                                                    "Actividades"));
        }
        alCargar(*local, hay);
        escribirFilas();
    }
    // With no premises picked, hay stays false, so Editar is off then too.
    Bot->HacerOperacion(ZERTBot::Habilitar, ZERTBot::Editar, hay);
    if (hay) {
        GrdDatos->setFilaActual(0);
    } else {
        limpiarDetalle();
    }
}

void FrmDeterminacion::escribirFilas() {
    // Every row is rewritten with the subclass's colours, so a change on one row can restyle
    // others.
    for (int i = 0; i < edicion_->Filas(); ++i) {
        GrdDatos->EscribirFila(i, edicion_->TextosFila(i), coloresFila(i));
    }
}

bool FrmDeterminacion::aceptaEntradas() const {
    // The bound on actual() refuses a grid row beyond the editor's rows.
    return editando() && !llenando_ && hayActual() && actual() < edicion_->Filas();
}

void FrmDeterminacion::cambiar(const QString& entrada, const QVariant& valor, bool delLocal) {
    // Premises-level inputs skip the row check but still need editing and not filling.
    if (!editando() || llenando_ || (!delLocal && !aceptaEntradas())) {
        return;
    }
    // Set before the editor call, so a change that then fails still counts for the question about
    // discarding.
    cambios_ = true;
    proteger([&] {
        // Row -1 marks an input for the premises. A true result means the rows changed, so they
        // and the detail are shown again; a false result refreshes only the totals.
        if (edicion_->Cambiar(aceptaEntradas() ? actual() : -1, entrada, valor)) {
            escribirFilas();
            mostrarActual();
        } else {
            mostrarTotales();
        }
    });
}

QVariant FrmDeterminacion::valor(const std::optional<Money>& importe) {
    // A cleared amount box gives an empty optional and so a null QVariant.
    return importe ? QVariant::fromValue(*importe) : QVariant();
}

void FrmDeterminacion::editar() {
    // A premises without rows cannot be edited; cargarLocal also disables the button then.
    if (edicion_->Filas() == 0) {
        return;
    }
    // Comenzar runs before modo(true), so the redisplay inside modo reads the editor after it has
    // started.
    edicion_->Comenzar();
    cambios_ = false;
    modo(true);
    enfocarAlEditar();
}

void FrmDeterminacion::cancelar() {
    // After discarding, the premises is reloaded so the grid and detail show the editor's state
    // again.
    edicion_->Descartar();
    modo(false);
    cargarLocal();
    mostrarActual();
}

void FrmDeterminacion::aceptar() {
    const EdicionPorLocal::Problema p = edicion_->Validar();
    // On a failed check the edit continues: the message is shown, the grid moves to p.fila when it
    // is 0 or more, and the widget whose object name equals the field gets the focus.
    if (!p.validacion.valida()) {
        sistema_.Mensaje().Error(p.validacion.mensaje);
        if (p.fila >= 0) {
            GrdDatos->setFilaActual(p.fila);
        }
        if (auto* control = findChild<QWidget*>(p.validacion.campo)) {
            control->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // Nothing is stored and view mode is not entered unless every check passed.
    edicion_->Guardar();
    modo(false);
}

bool FrmDeterminacion::salir() {
    // A refused exit shows its message and keeps the screen open.
    const Validacion v = edicion_->Salida();
    if (!v.valida()) {
        sistema_.Mensaje().Error(v.mensaje);
    }
    return v.valida();
}

void FrmDeterminacion::papelesDeTrabajo() {
    if (edicion_->Filas() == 0) {
        return;
    }
    const QString pregunta = edicion_->PreguntaDetalle();
    // With no question from the editor, the paper is printed without detail and nothing is asked.
    const bool detalle = !pregunta.isEmpty() && sistema_.Mensaje().Acepta(pregunta);
    ImprimirPapelTrabajo(sistema_, edicion_->Papel(detalle, textoLocal()));
}

void FrmDeterminacion::alElegirLocal() {
    // The pick made while the screen loads is not a user's.
    if (cargando_) {
        return;
    }
    proteger([this] {
        cargarLocal();
        mostrarActual();
    });
}

const LocalDeclaracion* FrmDeterminacion::localActual() const {
    // The picked code is matched against CodLocal; with no match the result is nullptr and
    // cargarLocal loads nothing.
    const long codigo = CboLocal->GetCodigoSeleccionado().toLong();
    for (const LocalDeclaracion& l : locales_) {
        if (l.CodLocal == codigo) {
            return &l;
        }
    }
    return nullptr;
}

QString FrmDeterminacion::textoLocal() const {
    return CboLocal->GetTextoSeleccionado();
}

void FrmDeterminacion::agregarACabecera(QWidget* control) {
    cabecera_->addWidget(control);
}

bool FrmDeterminacion::editando() const {
    return Bot->Estado() == ZERTBot::kEditando;
}

void FrmDeterminacion::entrarModo(bool editar) {
    Bot->setEstado(editar ? ZERTBot::kEditando : ZERTBot::kNavegando);
    CboLocal->setEnabled(!editar);
}

bool FrmDeterminacion::hayActual() const {
    return GrdDatos->FilaActual() >= 0;
}

int FrmDeterminacion::actual() const {
    return GrdDatos->FilaActual();
}

void FrmDeterminacion::proteger(const std::function<void()>& accion) {
    AccionProtegida(sistema_.Mensaje(), accion);
}

void FrmDeterminacion::reject() {
    // Unless already leaving, the user must first agree to discard typed values; SalidaPermitida
    // then decides, cancelling an edit and applying salir's rule through the two callbacks.
    if (!saliendo_ && !DescartaCambios(sistema_.Mensaje(), hayCambios())) {
        return;
    }
    if (saliendo_ ||
        SalidaPermitida(
            sistema_.Mensaje(), editando(), [this] { cancelar(); }, [this] { return salir(); })) {
        // Set so a repeated reject skips both questions.
        saliendo_ = true;
        QDialog::reject();
    }
}

QLabel* FrmDeterminacion::etiquetaImporte(bool resaltada) {
    QLabel* l = EtiquetaImporte(1500, resaltada);
    // Swaps the window and text colours in all three groups and fills the background, so the label
    // shows inverted even when disabled.
    if (resaltada) {
        QPalette paleta = l->palette();
        const QColor fondo = paleta.color(QPalette::Active, QPalette::WindowText);
        const QColor texto = paleta.color(QPalette::Active, QPalette::Window);
        for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            paleta.setColor(grupo, QPalette::Window, fondo);
            paleta.setColor(grupo, QPalette::WindowText, texto);
        }
        l->setPalette(paleta);
        l->setAutoFillBackground(true);
    }
    return l;
}

QString FrmDeterminacion::numero(double valor) {
    // Uses up to 15 significant digits in the current locale, without trailing zeros: 2.5 shows as
    // "2.5" under a point locale and "2,5" under a comma one.
    return QLocale().toString(valor, 'g', 15);
}
