/*
 * Shows the payment settlements of one levy in a list and loads the selected one into a grid of
 * premises, a totals box and a dates tab. It also lets the user create, edit, delete, print and
 * submit them. All data work goes through pagos_, which holds the loaded settlement. The dialog
 * reads figures from it in mostrar and its parts, and pushes typed changes back to it: grid marks,
 * the payment date and earlier-period withholdings. editando_ gates every change handler.
 * mostrando_ is raised while fields are filled, so the change signals that filling fires are not
 * read back as input.
 */
#include "slips/screens/FrmDJLiqPagos.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "settlement/EdicionLiquidacion.h"
#include "settlement/screens/GrillaLiquidacion.h"
#include "settlement/screens/ImprimirLiquidacion.h"
#include "slips/screens/CampoCalculado.h"
#include "submission/GeneradorLiquidacion.h"
#include "submission/screens/GenerarPresentacion.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Dates that the conventions class as "no date" give an empty string, so their list cells stay
// blank.
QString fecha(const QDate& f) {
    return Convenciones::esSinFecha(f) ? QString() : Convenciones::mostrarFecha(f);
}

// Code "O" of the sequence combo: a sequence of 10 or more, typed in "Nro:".
const QString kSecuenciaAlta = QStringLiteral("O");

}  // namespace

// Every control is created in the initialisers, in declaration order, so all pointers are valid
// before any layout or connect below. The grid's heading depends on the levy: "Derecho" for the
// general levy, otherwise "Contribución".
FrmDJLiqPagos::FrmDJLiqPagos(ClsSistema& sistema, const Gravamen& gravamen, QWidget* padre)
    : QDialog(padre),
      LstPagos(new ZERTList()),
      Bot(new ZERTBot()),
      Tabs(new QTabWidget()),
      GrdDatos(new GrillaLiquidacion(
          gravamen.esVoRT() ? QStringLiteral("Derecho") : QStringLiteral("Contribución"), 2000)),
      TxtFechaVto(new ucnFecha()),
      TxtFechaPago(new ucnFecha()),
      LblTiempo(CampoCalculado()),
      LblTasa(CampoCalculado()),
      LblFavorRentas(CampoCalculado()),
      LblInteres(CampoCalculado()),
      LblAdeudado(CampoCalculado()),
      LblDerecho(CampoCalculado()),
      LblRetenciones(CampoCalculado()),
      LblFavorContribuyente(CampoCalculado()),
      LblFavorMunicipalidad(CampoCalculado()),
      FrRetAnterior(new QGroupBox(QStringLiteral("Retenc y Percep Periodos Anterior:"))),
      TxtRetPeriodo(new TextPF()),
      CboRetSecuencia(new ZERTCbo()),
      TxtRetNro(new ucnXCurrency()),
      TxtRetImporte(new ucnXCurrency()),
      sistema_(sistema),
      pagos_(sistema, gravamen) {
    setWindowTitle(QStringLiteral("Volantes de Pago"));
    // The customize hint with only title and close hints leaves the window without minimise or
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const int contextoAyuda = gravamen.esVoRT() ? kContextoAyudaVoRT : kContextoAyudaSeLA;
    Ayuda::fijarContexto(this, contextoAyuda);

    auto* capa = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout();
    // The tabs get twice the list's share of spare height.
    izquierda->addWidget(LstPagos, 1);
    izquierda->addWidget(Tabs, 2);
    capa->addLayout(izquierda, 1);
    capa->addWidget(Bot);

    LstPagos->AgregarColumna(QString(), 150);
    LstPagos->AgregarColumna(QStringLiteral("Tipo de Pago"), 900);
    LstPagos->AgregarColumna(QStringLiteral("Fecha Vto"), 900);
    LstPagos->AgregarColumna(QStringLiteral("Fecha Pago"), 900);
    LstPagos->AgregarColumna(QStringLiteral("Monto"), 900, Qt::AlignRight);

    // First tab: the premises and the totals.
    auto* locales = new QWidget();
    auto* capaLocales = new QVBoxLayout(locales);
    GrdDatos->setObjectName(QStringLiteral("GrdDatos"));
    // Grid marks always reach marcar, which drops them outside edit mode.
    connect(GrdDatos, &GrillaLiquidacion::Marcar, this, &FrmDJLiqPagos::marcar);
    capaLocales->addWidget(GrdDatos, 1);

    auto* totales =
        new QGroupBox(gravamen.esVoRT() ? QStringLiteral("Débitos") : QStringLiteral("Total"));
    auto* capaTotales = new QFormLayout(totales);
    // Only the general levy shows withholdings and the earlier-period group.
    if (gravamen.esVoRT()) {
        capaTotales->addRow(QStringLiteral("Derecho Determinado"), LblDerecho);
        capaTotales->addRow(QStringLiteral("Total de Retenciones y Percepciones"), LblRetenciones);
        auto* ret = new QHBoxLayout(FrRetAnterior);
        TxtRetPeriodo->setFormatoCampo(0);
        ret->addWidget(TxtRetPeriodo);
        CboRetSecuencia->AgregarItem(QStringLiteral("0"), QStringLiteral("Original"));
        for (int i = 1; i <= 9; ++i) {
            CboRetSecuencia->AgregarItem(QString::number(i),
                                         QStringLiteral("Rectificativa %1").arg(i));
        }
        // Added last, so the combo reads Original, Rectificativa 1 to 9, then the open-ended code
        // whose number is typed in Nro.
        CboRetSecuencia->AgregarItem(kSecuenciaAlta, QStringLiteral("Rectificativa"));
        ret->addWidget(CboRetSecuencia);
        ret->addWidget(new QLabel(QStringLiteral("Nro:")));
        // With no decimals, Nro holds whole sequence numbers only.
        TxtRetNro->setDecimales(0);
        ret->addWidget(TxtRetNro);
        ret->addWidget(TxtRetImporte);
        capaTotales->addRow(FrRetAnterior);
        capaTotales->addRow(QStringLiteral("A favor del Contribuyente"), LblFavorContribuyente);
        capaTotales->addRow(QStringLiteral("A favor de la Municipalidad de Velmora"),
                            LblFavorMunicipalidad);
        // The list is typed as QWidget*, so each entry is cast back to ucnXCurrency* to reach its
        // Change signal. Any of the four inputs re-reads the whole group.
        for (QWidget* w : std::initializer_list<QWidget*>{TxtRetImporte, TxtRetNro}) {
            connect(qobject_cast<ucnXCurrency*>(w), &ucnXCurrency::Change, this,
                    [this] { leerRetencionAnterior(); });
        }
        connect(TxtRetPeriodo, &TextPF::Change, this, [this] { leerRetencionAnterior(); });
        connect(CboRetSecuencia, &ZERTCbo::Click, this, [this] { leerRetencionAnterior(); });
    } else {
        capaTotales->addRow(QStringLiteral("Contribución"), LblDerecho);
        // The tourism levy has no withholdings: their controls stay out of sight, owned by
        // the window.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 LblRetenciones, LblFavorContribuyente, LblFavorMunicipalidad, FrRetAnterior,
                 TxtRetPeriodo, CboRetSecuencia, TxtRetNro, TxtRetImporte}) {
            // mostrarGrilla, entrarModo and mostrarRetencionAnterior write to these controls for
            // both levies, so they must exist even when unused.
            w->setParent(this);
            w->hide();
        }
    }
    capaLocales->addWidget(totales);
    Tabs->addTab(locales, QStringLiteral("Locales"));

    // Second tab: the dates and the interest.
    auto* fechas = new QWidget();
    auto* capaFechas = new QFormLayout(fechas);
    capaFechas->addRow(QStringLiteral("Vencimiento"), TxtFechaVto);
    capaFechas->addRow(QStringLiteral("Fecha de Pago"), TxtFechaPago);
    capaFechas->addRow(QStringLiteral("Tiempo transcurrido"), LblTiempo);
    capaFechas->addRow(QStringLiteral("Tasa de Interés"), LblTasa);
    capaFechas->addRow(QStringLiteral("A favor de la Municipalidad de Velmora"), LblFavorRentas);
    capaFechas->addRow(QStringLiteral("Recargo por intereses"), LblInteres);
    capaFechas->addRow(QStringLiteral("Derecho Adeudado"), LblAdeudado);
    Tabs->addTab(fechas, QStringLiteral("Fechas"));
    // Two routes reach cambioFechaPago: leaving the box, and each change while editing once the
    // text is a full date. cambioFechaPago returns early on a missing date or one equal to the
    // settlement's presentation date.
    connect(TxtFechaPago, &QLineEdit::editingFinished, this, &FrmDJLiqPagos::cambioFechaPago);
    connect(TxtFechaPago, &ucnFecha::Change, this, [this] {
        // The EsFecha test keeps half-typed text from triggering a recalculation.
        if (editando_ && TxtFechaPago->EsFecha()) {
            cambioFechaPago();
        }
    });

    Bot->setBotones({ZERTBot::Nuevo, ZERTBot::Editar, ZERTBot::EliminarDato, ZERTBot::EliminarTodos,
                     ZERTBot::Imprimir, ZERTBot::ImprimirDecla, ZERTBot::Generar, ZERTBot::Salir});
    // Escape closes only when DescartaCambios agrees, and it is told whether pagos_ holds unsaved
    // changes.
    Bot->ConfirmarEscape = [this] {
        return DescartaCambios(sistema_.Mensaje(), pagos_.Modificado());
    };
    // Turns a member-function pointer into a slot that runs the method inside AccionProtegida with
    // the system's message object. The pointer and this are captured by value, so the slot
    // outlives the constructor.
    auto accion = [this](void (FrmDJLiqPagos::*metodo)()) {
        return [this, metodo] { AccionProtegida(sistema_.Mensaje(), [&] { (this->*metodo)(); }); };
    };
    connect(Bot, &ZERTBot::BotonNuevo, this, accion(&FrmDJLiqPagos::nuevo));
    connect(Bot, &ZERTBot::BotonEditar, this, accion(&FrmDJLiqPagos::editar));
    connect(Bot, &ZERTBot::BotonAceptar, this, accion(&FrmDJLiqPagos::aceptar));
    connect(Bot, &ZERTBot::BotonCancelar, this, accion(&FrmDJLiqPagos::cancelar));
    connect(Bot, &ZERTBot::BotonEliminarDato, this, accion(&FrmDJLiqPagos::eliminar));
    connect(Bot, &ZERTBot::BotonEliminarTodos, this, accion(&FrmDJLiqPagos::eliminarTodos));
    connect(Bot, &ZERTBot::BotonPapelesdeTrabajo, this, accion(&FrmDJLiqPagos::imprimirPapel));
    connect(Bot, &ZERTBot::BotonImprimirDecla, this, accion(&FrmDJLiqPagos::imprimirVolantes));
    connect(Bot, &ZERTBot::BotonGenerar, this, accion(&FrmDJLiqPagos::generar));
    // accept() bypasses the reject override, so Salir shows no discard prompt.
    connect(Bot, &ZERTBot::BotonSalir, this, &QDialog::accept);
    // Clicking a row loads that settlement into the grid and tabs.
    connect(LstPagos, &ZERTList::ItemClick, this, accion(&FrmDJLiqPagos::cargarSeleccionado));

    // Initial fill: the list, the first row loaded, then browse mode, all inside the same
    // protected call the toolbar uses.
    AccionProtegida(sistema_.Mensaje(), [this] {
        llenarLista();
        LstPagos->Seleccionar(0);
        cargarSeleccionado();
        entrarModo(false);
    });
}

FrmDJLiqPagos::~FrmDJLiqPagos() {
    // The date box loses the focus as the window goes: nothing is worked out by then.
    TxtFechaPago->disconnect(this);
}

// The list key is the settlement code followed by one character, which chopped(1) drops. For
// example, "12A" gives 12. There is no value when nothing is selected, and text that is not a
// number gives 0.
std::optional<long> FrmDJLiqPagos::seleccionado() const {
    const std::optional<ItemLista> item = LstPagos->GetISelectedItem();
    if (!item) {
        return std::nullopt;
    }
    return item->clave.chopped(1).toLong();
}

// Rebuilds the list in the order pagos_.Lista() returns it. Each row shows type, due date, payment
// date (blank when none) and amount.
void FrmDJLiqPagos::llenarLista() {
    LstPagos->Clear();
    for (const FilaPago& f : pagos_.Lista()) {
        LstPagos->AgregarItem(
            f.Clave(), QString(), ZERTList::Nota1,
            {f.Tipo(), fecha(f.FechaVencimiento), fecha(f.FechaPago), f.Monto.mostrar()});
    }
}

// With no selection nothing is loaded, and the screen keeps the previous settlement.
void FrmDJLiqPagos::cargarSeleccionado() {
    if (const std::optional<long> codLiq = seleccionado()) {
        cargar(*codLiq);
    }
}

// The screen is refreshed only when pagos_.Cargar reports success.
void FrmDJLiqPagos::cargar(long codLiq) {
    if (pagos_.Cargar(codLiq)) {
        mostrar();
    }
}

// editando_ is set first because the change handlers test it. The list is disabled while editing
// or when empty. Print and generate are enabled only for a settlement already stored in tables,
// and that check runs only when leaving edit mode.
void FrmDJLiqPagos::entrarModo(bool editar) {
    editando_ = editar;
    const bool hayFilas = LstPagos->GetCantFilas() > 0;
    Bot->setEstado(editar ? ZERTBot::kEditando
                          : (hayFilas ? ZERTBot::kNavegando : ZERTBot::kSinDatos));
    LstPagos->setEnabled(!editar && hayFilas);
    TxtFechaPago->setEnabled(editar);
    // The due date follows from the declaration: shown, never typed here.
    TxtFechaVto->setEnabled(false);
    FrRetAnterior->setEnabled(editar);
    if (!editar) {
        const clsLiquidacion* liq = pagos_.Liquidacion();
        const bool guardada = liq != nullptr && liq->ExisteEnTablas;
        Bot->HacerOperacion(ZERTBot::Habilitar, ZERTBot::Imprimir, guardada);
        Bot->HacerOperacion(ZERTBot::Habilitar, ZERTBot::Generar, guardada);
    }
}

void FrmDJLiqPagos::mostrar() {
    // The rollback sets mostrando_ and restores its earlier value on return, even on exception. A
    // nested fill therefore leaves the flag as it was.
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    mostrarGrilla();
    mostrarFechas();
    mostrarRetencionAnterior();
}

// With no settlement the grid and totals keep their old figures.
void FrmDJLiqPagos::mostrarGrilla() {
    const clsLiquidacion* liq = pagos_.Liquidacion();
    if (liq == nullptr) {
        return;
    }
    GrdDatos->Mostrar(*liq);
    LblDerecho->setText(liq->ImpuestoDeterminado.mostrar());
    LblRetenciones->setText(liq->Retenciones.mostrar());
    LblFavorContribuyente->setText(liq->TotalFavorContribuyente().mostrar());
    LblFavorMunicipalidad->setText(liq->TotalFavorRentas().mostrar());
}

void FrmDJLiqPagos::mostrarFechas() {
    const clsLiquidacion* liq = pagos_.Liquidacion();
    TxtFechaVto->setFecha(liq->FechaVencimiento());
    // While the user types the payment date in edit mode, refills leave that box alone so the text
    // under the cursor is not replaced.
    if (!editando_ || !TxtFechaPago->hasFocus()) {
        TxtFechaPago->setFecha(liq->FechaPresentacion());
    }
    LblTiempo->setText(EdicionLiquidacion::TextoDias(liq->InteresDiasTranscurridos()));
    LblTasa->setText(EdicionLiquidacion::TextoTasa(liq->InteresTasa()));
    LblFavorRentas->setText(liq->TotalFavorRentas().mostrar());
    LblInteres->setText(liq->InteresMonto().mostrar());
    LblAdeudado->setText(liq->TotalAdeudado().mostrar());
}

// The group is hidden when pagos_ reports no earlier withholdings. The period is shown as a
// four-digit year plus a two-digit month, zero-padded: year 5 and month 3 give "000503".
void FrmDJLiqPagos::mostrarRetencionAnterior() {
    const bool hay = pagos_.TieneRetencionesAnteriores();
    FrRetAnterior->setVisible(hay);
    if (!hay) {
        return;
    }
    const clsLiquidacion* liq = pagos_.Liquidacion();
    TxtRetPeriodo->setText(QStringLiteral("%1%2")
                               .arg(liq->RetAño, 4, 10, QLatin1Char('0'))
                               .arg(liq->RetMes, 2, 10, QLatin1Char('0')));
    // A sequence of 10 or more selects the open-ended code and shows Nro. A sequence of 3 selects
    // code "3" and hides Nro. Nro's text is set in both cases.
    const bool alta = liq->RetSecuencia >= 10;
    CboRetSecuencia->SeleccionarPorCodigo(alta ? kSecuenciaAlta
                                               : QString::number(liq->RetSecuencia));
    TxtRetNro->setVisible(alta);
    TxtRetNro->setTexto(qlonglong(liq->RetSecuencia));
    TxtRetImporte->setValor(liq->RetPeriodoAnt);
}

// Skipped while filling, outside edit mode, or when there are no earlier withholdings. The
// period's first four characters are the year and its last two the month, so "000503" gives 5 and
// 3. The sequence is Nro truncated to a whole number for the open-ended code, otherwise the code
// itself. Only the grid and dates are redrawn, so the group's fields being typed are not
// rewritten.
void FrmDJLiqPagos::leerRetencionAnterior() {
    if (mostrando_ || !editando_ || !pagos_.TieneRetencionesAnteriores()) {
        return;
    }
    const QString periodo = TxtRetPeriodo->Text();
    const QString codigo = CboRetSecuencia->GetCodigoSeleccionado();
    const bool alta = codigo == kSecuenciaAlta;
    TxtRetNro->setVisible(alta);
    const long secuencia = alta ? static_cast<long>(TxtRetNro->Valor().aDouble()) : codigo.toLong();
    pagos_.RetencionesAnteriores(TxtRetImporte->Valor(), periodo.left(4).toLong(),
                                 periodo.right(2).toLong(), secuencia);
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    mostrarGrilla();
    mostrarFechas();
}

// Pushes a new payment date to pagos_ and redraws grid and dates, which show the recomputed
// interest.
void FrmDJLiqPagos::cambioFechaPago() {
    if (mostrando_ || !editando_) {
        return;
    }
    const std::optional<QDate> f = TxtFechaPago->Fecha();
    if (!f || *f == pagos_.Liquidacion()->FechaPresentacion()) {
        return;
    }
    pagos_.FechaPago(*f);
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    mostrarGrilla();
    mostrarFechas();
}

// Called from a grid signal, not through accion, so it wraps its own work in AccionProtegida.
// Marks while browsing change nothing.
void FrmDJLiqPagos::marcar(int posicion, bool paga) {
    if (!editando_) {
        return;
    }
    AccionProtegida(sistema_.Mensaje(), [&] {
        pagos_.Marcar(posicion, paga);
        const QScopedValueRollback<bool> mostrando(mostrando_, true);
        mostrarGrilla();
        mostrarFechas();
    });
}

void FrmDJLiqPagos::reject() {
    // The window's close box while editing: the edit is dropped only when the user agrees.
    if (editando_) {
        // When the user agrees, cancelar reloads the selected settlement before the dialog closes.
        // Outside edit mode the dialog closes at once.
        if (!DescartaCambios(sistema_.Mensaje(), pagos_.Modificado())) {
            return;
        }
        AccionProtegida(sistema_.Mensaje(), [this] { cancelar(); });
    }
    QDialog::reject();
}

// When pagos_.Nuevo refuses, the screen falls back to browsing the first row. Otherwise the screen
// enters edit mode before pagos_ enters editing and the fields are filled.
void FrmDJLiqPagos::nuevo() {
    if (!pagos_.Nuevo()) {
        LstPagos->Seleccionar(0);
        cargarSeleccionado();
        entrarModo(false);
        return;
    }
    nuevo_ = true;
    entrarModo(true);
    pagos_.EntrarEdicion();
    mostrar();
    GrdDatos->setFocus();
}

// Same order as nuevo; when pagos_.PuedeEditar refuses, the screen returns to browsing the first
// row.
void FrmDJLiqPagos::editar() {
    if (!pagos_.PuedeEditar()) {
        LstPagos->Seleccionar(0);
        cargarSeleccionado();
        entrarModo(false);
        return;
    }
    nuevo_ = false;
    entrarModo(true);
    pagos_.EntrarEdicion();
    mostrar();
    GrdDatos->setFocus();
}

// Validates with the typed payment date, which is empty when the box holds no date. On failure it
// shows the message and opens the dates tab. Focus goes to the payment box when the failing field
// is kCampoPago, otherwise to the due-date box. If Aceptar fails the screen stays in edit mode. On
// success the row is rebuilt from the stored settlement, updated when its key is already listed or
// added otherwise, then selected.
void FrmDJLiqPagos::aceptar() {
    const std::optional<QDate> pago = TxtFechaPago->Fecha();
    const Validacion v = pagos_.Validar(pago);
    if (!v.valida()) {
        sistema_.Mensaje().Error(v.mensaje);
        Tabs->setCurrentIndex(1);
        (v.campo == QLatin1String(VolantesPago::kCampoPago) ? TxtFechaPago : TxtFechaVto)
            ->setFocus();
        return;
    }
    if (!pagos_.Aceptar(pago)) {
        return;
    }
    const clsLiquidacion* liq = pagos_.Liquidacion();
    const FilaPago f{liq->CodLiq, liq->FechaVencimiento(), liq->FechaPresentacion(), liq->Monto()};
    const QStringList textos{f.Tipo(), fecha(f.FechaVencimiento), fecha(f.FechaPago),
                             f.Monto.mostrar()};
    if (LstPagos->indiceDe(f.Clave()) >= 0) {
        LstPagos->ActualizarItem(f.Clave(), QString(), textos);
    } else {
        LstPagos->AgregarItem(f.Clave(), QString(), ZERTList::Nota1, textos);
    }
    LstPagos->Seleccionar(f.Clave());
    entrarModo(false);
    LstPagos->setFocus();
}

// Reloads the selected settlement through pagos_.Cargar and returns to browse mode.
void FrmDJLiqPagos::cancelar() {
    cargarSeleccionado();
    entrarModo(false);
    LstPagos->setFocus();
}

// The list row goes only after pagos_.Eliminar succeeds, and its key is rebuilt as the code plus
// 'A'. With no rows left nothing is reloaded, and entrarModo then sets the no-data state.
void FrmDJLiqPagos::eliminar() {
    const std::optional<long> codLiq = seleccionado();
    if (!codLiq || !pagos_.Eliminar(*codLiq)) {
        return;
    }
    LstPagos->Eliminar(QString::number(*codLiq) + QLatin1Char('A'));
    if (LstPagos->GetCantFilas() > 0) {
        LstPagos->Seleccionar(0);
        cargarSeleccionado();
    }
    entrarModo(false);
}

// The list is rebuilt from pagos_ rather than cleared, so it shows whatever pagos_ still lists.
void FrmDJLiqPagos::eliminarTodos() {
    if (!pagos_.EliminarTodos()) {
        return;
    }
    llenarLista();
    LstPagos->Seleccionar(0);
    cargarSeleccionado();
    entrarModo(false);
}

// The working paper is printed for the selected settlement only; with no selection nothing
// happens.
void FrmDJLiqPagos::imprimirPapel() {
    if (const std::optional<long> codLiq = seleccionado()) {
        RptGenerarPapelTrabajo(sistema_, pagos_.gravamen(), *codLiq);
    }
}

// The slips are printed for the selected settlement only; with no selection nothing happens.
void FrmDJLiqPagos::imprimirVolantes() {
    if (const std::optional<long> codLiq = seleccionado()) {
        RptGenerarImprimirDJ(sistema_, pagos_.gravamen(), *codLiq);
    }
}

// Builds a generator for the selected settlement and passes it to GenerarPresentacion with this
// dialog as parent.
void FrmDJLiqPagos::generar() {
    if (const std::optional<long> codLiq = seleccionado()) {
        GeneradorLiquidacion generador(sistema_, pagos_.gravamen(), *codLiq);
        GenerarPresentacion(sistema_, generador, this);
    }
}
