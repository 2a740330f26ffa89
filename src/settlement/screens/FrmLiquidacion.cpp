/*
 * Builds the settlement dialog shared by both levies and wires its buttons, grid and date fields
 * to an EdicionLiquidacion. The constructor lays out the widgets, and the levy's screen calls
 * iniciar once its own detail controls exist. Each button press goes through proteger, so a
 * database error ends only that action. Every change (a mark, a date, cancelling or storing) goes
 * to the edit object first and then to refrescar, which rewrites all fields. The llenando_ flag
 * keeps the fields' own change signals from flowing back into the edit while they are being
 * filled.
 */
#include "settlement/screens/FrmLiquidacion.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/EtiquetaImporte.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/a_c_graph.h"
#include "controls/screens/ucnFecha.h"
#include "declarations/Gravamen.h"
#include "settlement/screens/GrillaLiquidacion.h"
#include "settlement/screens/ImprimirLiquidacion.h"
#include "submission/GeneradorLiquidacion.h"
#include "submission/screens/GenerarPresentacion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The lowest date either field accepts.
const QDate kFechaMinima(1950, 1, 1);

QLabel* titulo(const QString& texto, bool negrita = false) {
    auto* l = new QLabel(texto);
    if (negrita) {
        QFont letra = l->font();
        letra.setBold(true);
        l->setFont(letra);
    }
    return l;
}

}  // namespace

FrmLiquidacion::FrmLiquidacion(ClsSistema& sistema, const Gravamen& gravamen, const Textos& textos,
                               int contextoAyuda, QWidget* padre)
    : QDialog(padre),
      Bot(new ZERTBot()),
      ssDatos(new QTabWidget()),
      GrdDatos(new GrillaLiquidacion(textos.impuesto, textos.anchoDescripcion)),
      fraDet(new QGroupBox(textos.detalle)),
      fraTotalDJ(new QGroupBox()),
      txtFVto(new ucnFecha()),
      txtFPresent(new ucnFecha()),
      lblDifDias(new QLabel()),
      LblTasa(EtiquetaImporte(kAnchoImporte)),
      lblFavorRentasDJ(EtiquetaImporte(kAnchoImporte)),
      lblIntereses(EtiquetaImporte(kAnchoImporte)),
      lblTotalAdeudado(EtiquetaImporte(kAnchoImporte, true)),
      sistema_(sistema),
      edicion_(sistema, gravamen) {
    setWindowTitle(textos.titulo);
    Ayuda::fijarContexto(this, contextoAyuda);
    // A fixed dialog without a close box: Salir is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ssDatos->setObjectName(QStringLiteral("ssDatos"));
    GrdDatos->setObjectName(QStringLiteral("GrdDatos"));
    // The date fields are named after EdicionLiquidacion's field names, so aceptar can find the
    // failing control from the name the check returns.
    txtFVto->setObjectName(QString::fromLatin1(EdicionLiquidacion::kCampoVencimiento));
    txtFPresent->setObjectName(QString::fromLatin1(EdicionLiquidacion::kCampoPresentacion));
    lblDifDias->setObjectName(QStringLiteral("lblDifDias"));
    LblTasa->setObjectName(QStringLiteral("LblTasa"));
    lblIntereses->setObjectName(QStringLiteral("lblIntereses"));
    lblTotalAdeudado->setObjectName(QStringLiteral("lblTotalAdeudado"));

    auto* saldo = new QWidget();
    auto* capaSaldo = new QVBoxLayout(saldo);
    capaSaldo->addWidget(GrdDatos, 1);
    capaSaldo->addWidget(fraDet);
    ssDatos->addTab(saldo, textos.pestañaSaldo);

    auto* declaracion = new QWidget();
    auto* capaDeclaracion = new QVBoxLayout(declaracion);
    capaDeclaracion->addWidget(fraTotalDJ);
    capaDeclaracion->addStretch(1);
    ssDatos->addTab(declaracion, QStringLiteral("Declaración jurada"));
    auto* capaTotal = new QGridLayout(fraTotalDJ);
    auto* LblInfo10 = titulo(QStringLiteral("&Vencimiento"));
    LblInfo10->setBuddy(txtFVto);
    agregarFila(capaTotal, LblInfo10, txtFVto);
    auto* LblInfo14 = titulo(QStringLiteral("Fecha de &Pago"));
    LblInfo14->setBuddy(txtFPresent);
    agregarFila(capaTotal, LblInfo14, txtFPresent);
    agregarFila(capaTotal, titulo(QStringLiteral("Tiempo transcurrido")), lblDifDias);
    agregarFila(capaTotal, titulo(QStringLiteral("Tasa de Interés")), LblTasa);
    agregarFila(capaTotal, titulo(QStringLiteral("A favor de la Municipalidad de Velmora")),
                lblFavorRentasDJ);
    agregarFila(capaTotal, titulo(QStringLiteral("Recargo por intereses")), lblIntereses);
    agregarFila(capaTotal, titulo(textos.adeudado, true), lblTotalAdeudado);
    txtFVto->setLimites(kFechaMinima,
                        QStringLiteral("La fecha ingresada no alcanza el mínimo permitido"));
    txtFPresent->setLimites(
        kFechaMinima,
        QStringLiteral("La fecha de pago ingresada no puede ser menor a la fecha actual"),
        QDate(9999, 12, 31),
        QStringLiteral("La fecha de pago ingresada supera el máximo permitido"));

    auto* capa = new QHBoxLayout(this);
    capa->addWidget(ssDatos, 1);
    capa->addWidget(Bot);
    Bot->setBotones({ZERTBot::Editar, ZERTBot::Imprimir, ZERTBot::ImprimirDecla, ZERTBot::Generar,
                     ZERTBot::Salir});
    // Escape asks before discarding only when the edit reports changes.
    Bot->ConfirmarEscape = [this] {
        return DescartaCambios(sistema_.Mensaje(), edicion_.Modificada());
    };

    // Wraps a member action so that any error it raises goes through AccionProtegida.
    auto accion = [this](void (FrmLiquidacion::*metodo)()) {
        return [this, metodo] { proteger([&] { (this->*metodo)(); }); };
    };
    connect(Bot, &ZERTBot::BotonEditar, this, accion(&FrmLiquidacion::editar));
    connect(Bot, &ZERTBot::BotonCancelar, this, accion(&FrmLiquidacion::cancelar));
    connect(Bot, &ZERTBot::BotonAceptar, this, accion(&FrmLiquidacion::aceptar));
    connect(Bot, &ZERTBot::BotonPapelesdeTrabajo, this, accion(&FrmLiquidacion::papelesDeTrabajo));
    connect(Bot, &ZERTBot::BotonImprimirDecla, this, accion(&FrmLiquidacion::imprimirDeclaracion));
    connect(Bot, &ZERTBot::BotonGenerar, this, accion(&FrmLiquidacion::generar));
    connect(Bot, &ZERTBot::BotonSalir, this, [this] {
        // Salir marks the exit, so reject lets the dialog close without asking again.
        saliendo_ = true;
        accept();
    });
    connect(Bot, &ZERTBot::PermitePresionarBoton, this, [this] {
        // A lock that cannot be read refuses the press too.
        bool bloquea = true;
        AccionProtegida(sistema_.Mensaje(), [&] { bloquea = edicion_.Bloqueada(); });
        if (bloquea) {
            Bot->PuedePresionarBoton = false;
        }
    });
    connect(GrdDatos, &GrillaLiquidacion::Marcar, this, &FrmLiquidacion::marcar);
    // Both signals reach alCambiarFecha; aceptaEntradas filters out the ones raised while the
    // fields are being filled.
    for (ucnFecha* campo : {txtFVto, txtFPresent}) {
        connect(campo, &ucnFecha::Change, this, [this, campo] { alCambiarFecha(campo); });
        connect(campo, &ucnFecha::editingFinished, this, [this, campo] { alCambiarFecha(campo); });
    }
}

FrmLiquidacion::~FrmLiquidacion() = default;

void FrmLiquidacion::iniciar() {
    a_c_graph::CentrarFormulario(this);
    // The grid's current cell is placed at row 0, column 1, in viewing mode. The first tab is
    // chosen outside proteger, so it is set even when loading fails.
    proteger([this] {
        edicion_.Cargar();
        GrdDatos->Mostrar(liq());
        GrdDatos->setCurrentCell(0, 1);
        modo(false);
    });
    ssDatos->setCurrentIndex(0);
}

void FrmLiquidacion::agregarFila(QGridLayout* capa, QLabel* titulo, QWidget* valor) {
    const int fila = capa->rowCount();
    capa->addWidget(titulo, fila, 0);
    capa->addWidget(valor, fila, 1);
}

bool FrmLiquidacion::editando() const {
    return Bot->Estado() == ZERTBot::kEditando;
}

void FrmLiquidacion::modo(bool editar) {
    Bot->setEstado(editar ? ZERTBot::kEditando : ZERTBot::kNavegando);
    // Printing, the declaration print and generation are enabled only once the settlement is
    // stored.
    const bool guardada = liq().ExisteEnTablas;
    for (ZERTBot::Boton b : {ZERTBot::Imprimir, ZERTBot::Generar, ZERTBot::ImprimirDecla}) {
        Bot->HacerOperacion(ZERTBot::Habilitar, b, guardada);
    }
    txtFPresent->setEnabled(editar);
    // The due date comes from the period; the checks still read it.
    txtFVto->setEnabled(false);
    modoDetalle(editar);
    refrescar();
}

void FrmLiquidacion::refrescar() {
    // Filling the fields raises their change signals. The flag turns those calls away and stops
    // recursion, and the scope guard clears it even when a fill throws.
    if (llenando_) {
        return;
    }
    llenando_ = true;
    const auto fin = qScopeGuard([this] { llenando_ = false; });
    mostrarFechas();
    mostrarDetalle();
    GrdDatos->Mostrar(liq());
}

void FrmLiquidacion::mostrarFechas() {
    // The field being typed in keeps its text.
    if (!txtFVto->hasFocus()) {
        txtFVto->setFecha(liq().FechaVencimiento());
    }
    if (!txtFPresent->hasFocus()) {
        txtFPresent->setFecha(liq().FechaPresentacion());
    }
    lblDifDias->setText(EdicionLiquidacion::TextoDias(liq().InteresDiasTranscurridos()));
    LblTasa->setText(EdicionLiquidacion::TextoTasa(liq().InteresTasa()));
    lblFavorRentasDJ->setText(liq().TotalFavorRentas().mostrar());
    lblIntereses->setText(liq().InteresMonto().mostrar());
    lblTotalAdeudado->setText(liq().TotalAdeudado().mostrar());
}

void FrmLiquidacion::alCambiarFecha(ucnFecha* campo) {
    const std::optional<QDate> fecha = campo->Fecha();
    // An incomplete date yields no value and is ignored. So is any input outside editing or while
    // the fields are filling.
    if (!aceptaEntradas() || !fecha) {
        return;
    }
    proteger([&] {
        if (campo == txtFPresent) {
            edicion_.CambiarPresentacion(*fecha);
        } else {
            edicion_.CambiarVencimiento(*fecha);
        }
        refrescar();
    });
}

void FrmLiquidacion::marcar(int posicion, bool paga) {
    // The edit decides whether marks can change; the grid's request is dropped otherwise.
    if (!edicion_.PuedeMarcar()) {
        return;
    }
    proteger([&] {
        edicion_.Marcar(posicion, paga);
        refrescar();
    });
}

void FrmLiquidacion::editar() {
    edicion_.Comenzar();
    modo(true);
    GrdDatos->setFocus(Qt::OtherFocusReason);
}

void FrmLiquidacion::cancelar() {
    // Loading again throws away any unstored changes.
    edicion_.Cargar();
    modo(false);
}

void FrmLiquidacion::aceptar() {
    // An empty field reaches the check as a null date.
    const Validacion v = edicion_.Validar(txtFVto->Fecha().value_or(QDate()),
                                          txtFPresent->Fecha().value_or(QDate()));
    if (!v.valida()) {
        sistema_.Mensaje().Error(v.mensaje);
        if (auto* control = findChild<QWidget*>(v.campo)) {
            // Shows the tab that contains the failing control before giving it focus.
            for (int i = 0; i < ssDatos->count(); ++i) {
                if (ssDatos->widget(i)->isAncestorOf(control)) {
                    ssDatos->setCurrentIndex(i);
                }
            }
            control->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // On a failed store the screen stays in editing.
    if (edicion_.Guardar()) {
        modo(false);
    }
}

void FrmLiquidacion::papelesDeTrabajo() {
    RptGenerarPapelTrabajo(sistema_, edicion_.gravamen(), 1);
}

void FrmLiquidacion::imprimirDeclaracion() {
    RptGenerarImprimirDJ(sistema_, edicion_.gravamen(), 1);
}

void FrmLiquidacion::generar() {
    GeneradorLiquidacion generador(sistema_, edicion_.gravamen(), 1);
    GenerarPresentacion(sistema_, generador, this);
}

void FrmLiquidacion::proteger(const std::function<void()>& accion) {
    AccionProtegida(sistema_.Mensaje(), accion);
}

void FrmLiquidacion::reject() {
    // While editing, the user is asked about unsaved changes first; refusing keeps the dialog
    // open.
    if (!saliendo_ && editando() && !DescartaCambios(sistema_.Mensaje(), edicion_.Modificada())) {
        return;
    }
    // Once the exit is allowed, saliendo_ lets any later call close at once.
    if (saliendo_ ||
        SalidaPermitida(
            sistema_.Mensaje(), editando(), [this] { cancelar(); }, [] { return true; })) {
        saliendo_ = true;
        QDialog::reject();
    }
}
