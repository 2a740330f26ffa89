/*
 * Lays out and drives the general-levy determination screen: one activity of the loaded premises
 * at a time, beside the premises totals. Each input is wired to cambiar under the engine's field
 * name. mostrarActual and mostrarTotales then copy the engine's values back into the controls.
 * They set llenando_ while doing so, which also keeps mostrarActual from re-entering. modo decides
 * which frames and fields may be edited. disponer moves the exempt-base field between the header
 * row and the taxable base's row according to the activity's treatment.
 */
#include "determination/screens/FrmDJDeclaracionAct.h"

#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "controls/ReglasImporte.h"
#include "controls/screens/ControlLimpiable.h"
#include "controls/screens/GrillaDatos.h"
#include "controls/screens/Pinturas.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/a_c_graph.h"
#include "controls/screens/ucnXCurrency.h"
#include "deductions/screens/FrmDedOtrosPagos.h"
#include "determination/screens/FrmDJDeclaracionAjuste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// Row colours by treatment: double treatment light yellow, exempt red with white text.
GrillaDatos::Colores coloresTratamiento(long Tratamiento) {
    // Every other treatment keeps the grid's default colours.
    switch (Tratamiento) {
        case Tratamientos::DobleTratamiento:
            return {QColor(255, 255, 192), Qt::black};
        case Tratamientos::Exenta:
            return {QColor(255, 128, 128), Qt::white};
        default:
            return {};
    }
}

QLabel* etiqueta(const char* texto) {
    return new QLabel(QString::fromUtf8(texto));
}

// Each rate combo gets one of these marks beside it; mostrarImagenes shows or hides all three
// together.
QLabel* imagen() {
    auto* l = new QLabel();
    l->setPixmap(Pinturas::lista(ZERTList::Marcado).pixmap(16, 16));
    return l;
}

// Nulls are allowed, so the box can be left empty. The unit count uses 0 decimals and the amounts
// use 2.
ucnXCurrency* campoImporte(int decimales) {
    auto* c = new ucnXCurrency();
    c->setDecimales(decimales);
    c->setSoportaNulos(true);
    return c;
}

// Whole units of an amount field's value.
long unidades(const Money& valor) {
    // Dividing the ten-thousandths by kEscala drops any fraction: 12.5 gives 12.
    return static_cast<long>(valor.diezmilesimos() / Money::kEscala);
}

}  // namespace

// The help page of the screen.
constexpr int kContextoAyuda = 28;

FrmDJDeclaracionAct::FrmDJDeclaracionAct(ClsSistema& sistema, QWidget* padre)
    : FrmDeterminacion(sistema, std::make_unique<EdicionDeterminacion>(sistema),
                       QStringLiteral("Determinación del derecho"), kContextoAyuda,
                       QStringLiteral("actividades"), padre),
      chkCentraliza(new QCheckBox(QStringLiteral("Centraliza Ingresos"))),
      chkPagaMinimo(new QCheckBox(QStringLiteral("Paga Mínimo"))),
      LblDesc(new QLabel()),
      lblBIE(etiqueta("Base Imponible Exenta")),
      TxtIngresoExento(campoImporte(2)),
      lblBI(etiqueta("Base Imponible")),
      TxtIngreso(campoImporte(2)),
      CmdAjuste(new QPushButton(QStringLiteral("Ajuste por Cambio Coef"))),
      LblAjuste(etiquetaImporte()),
      LblBaseAjustada(etiquetaImporte()),
      lblLetraAlicuota(etiqueta("Alícuota")),
      CboAlicuota(new ZERTCbo()),
      PicAlicuota(imagen()),
      lblTratamiento(new QLabel()),
      lblCalculado(etiquetaImporte()),
      TxtCantUnidades(campoImporte(0)),
      CboMinTipo(new ZERTCbo()),
      lblLetraTipoUni(etiqueta("Tipo de Unidades")),
      CboMinPorUnidad(new ZERTCbo()),
      lblLetraMinPorUni(etiqueta("Mínimo por Uni")),
      lblMinPorUni(etiquetaImporte()),
      LblMinimo(etiquetaImporte()),
      lblDeterminado(etiquetaImporte(true)),
      lblTDeterminado(etiquetaImporte()),
      lblTMinGenral(etiquetaImporte()),
      lblTCalculado(etiquetaImporte()),
      CboPublicidad(new ZERTCbo()),
      PicPublicidad(imagen()),
      lblTPublicidad(etiquetaImporte()),
      CboMesasYSillas(new ZERTCbo()),
      PicMesas(imagen()),
      lblTMesasYSillas(etiquetaImporte()),
      LblSubtotal1(etiquetaImporte()),
      CmdOtrosPagos(new QPushButton(QStringLiteral("Otros Pagos:"))),
      lblTOtrosPagos(etiquetaImporte()),
      TxtComputado(campoImporte(2)),
      LblResto(etiquetaImporte()),
      LblTDerecho(etiquetaImporte(true)),
      edicion_(static_cast<EdicionDeterminacion&>(edicion())) {
    // The unit count is capped at the engine's maximum before any value reaches the field.
    TxtCantUnidades->setNroMax(Money::desdeEntero(Actividades::kMaximoUnidades));
    // Centralizing only mirrors the premises' mark, which antesDeCargar sets on each load.
    chkCentraliza->setEnabled(false);
    agregarACabecera(chkCentraliza);
    agregarACabecera(chkPagaMinimo);
    // Paga Mínimo is shown only for convenio contexts, and modo uses the same condition to enable
    // it.
    chkPagaMinimo->setVisible(sistema.EsConvenio);
    // The rates are short numbers: their lists need not take the room of a description.
    for (ZERTCbo* tasa : {CboAlicuota, CboPublicidad, CboMesasYSillas}) {
        tasa->combo()->setMinimumContentsLength(5);
    }
    construirDatos();
    construirTotales();
    // valores_ lists the read-only labels that limpiarDetalle clears in one pass.
    valores_ = {LblDesc,       lblTratamiento, LblAjuste,        LblBaseAjustada, lblCalculado,
                lblMinPorUni,  LblMinimo,      lblDeterminado,   lblTDeterminado, lblTMinGenral,
                lblTCalculado, lblTPublicidad, lblTMesasYSillas, LblSubtotal1,    lblTOtrosPagos,
                LblResto,      LblTDerecho};
    // The controls answer to their own names: a failed check names the one to focus.
    const QList<std::pair<QWidget*, const char*>> nombres = {
        {TxtIngreso, "TxtIngreso"},           {TxtIngresoExento, "TxtIngresoExento"},
        {CboAlicuota, "CboAlicuota"},         {CboMinTipo, "CboMinTipo"},
        {CboMinPorUnidad, "CboMinPorUnidad"}, {CboPublicidad, "CboPublicidad"},
        {CboMesasYSillas, "CboMesasYSillas"}, {TxtComputado, "TxtComputado"}};
    for (const auto& [control, nombre] : nombres) {
        control->setObjectName(QString::fromLatin1(nombre));
    }
    GrdDatos->setColumnas({{QStringLiteral("Actividad"), 700},
                           {QStringLiteral("Base Imponible"), 1450, true},
                           {QStringLiteral("Base Imp. Exenta"), 1450},
                           {QStringLiteral("Alícuota"), 700},
                           {QStringLiteral("Der. Calculado"), 1350},
                           {QStringLiteral("Minimo Calculado"), 1350},
                           {QStringLiteral("Der. Derterm."), 1350, true},
                           {QStringLiteral("ID Actividad"), 0}});
    // Preparar runs before the combos are filled, and both run under proteger, the same wrapper
    // the buttons use for their actions.
    proteger([this] {
        edicion_.Preparar();
        llenarCombos();
    });
    // iniciar comes last, once the layout, control names, grid columns and connections all exist.
    conectarEntradas();
    iniciar();
}

FrmDJDeclaracionAct::~FrmDJDeclaracionAct() = default;

void FrmDJDeclaracionAct::construirDatos() {
    // datos_ is kept as a member because disponer moves the exempt-base widgets in and out of it.
    datos_ = new QGridLayout(fraDatos);
    auto* alicuota = new QWidget();
    auto* capaAlicuota = new QHBoxLayout(alicuota);
    // No margins, so the rate combo and its mark line up with the other value fields.
    capaAlicuota->setContentsMargins(0, 0, 0, 0);
    capaAlicuota->addWidget(CboAlicuota, 1);
    capaAlicuota->addWidget(PicAlicuota);
    lblBI->setBuddy(TxtIngreso);
    lblBIE->setBuddy(TxtIngresoExento);
    LblDesc->setWordWrap(true);
    cabeceraDatos_ = new QHBoxLayout();
    exentoCabecera_ = new QHBoxLayout();
    // The exempt field's box and the description each take stretch 1, so they split the header row
    // in half.
    cabeceraDatos_->addLayout(exentoCabecera_, 1);
    cabeceraDatos_->addWidget(LblDesc, 1);
    datos_->addLayout(cabeceraDatos_, 0, 0, 1, 2);
    // One title and one value a row: the amounts take the room of the largest one and the
    // screen still fits the smallest supported display beside the totals.
    auto* cantidad = new QHBoxLayout();
    cantidad->addWidget(TxtCantUnidades);
    cantidad->addWidget(CboMinTipo, 1);
    const QList<std::pair<QWidget*, QWidget*>> filas = {
        {lblBI, TxtIngreso},
        {CmdAjuste, LblAjuste},
        {etiqueta("Base Imp. Ajustada:"), LblBaseAjustada},
        {nullptr, lblTratamiento},
        {lblLetraAlicuota, alicuota},
        {etiqueta("Derecho Calculado"), lblCalculado},
        {etiqueta("Cantidad"), nullptr},
        {lblLetraTipoUni, CboMinPorUnidad},
        {lblLetraMinPorUni, lblMinPorUni},
        {etiqueta("Mínimo Calculado"), LblMinimo},
        {etiqueta("Derecho Determ."), lblDeterminado}};
    // Row 0 is the header, so the list starts at row 1. Row 1 is also where disponer puts the
    // exempt base for an exempt activity.
    int fila = 1;
    for (const auto& [titulo, valor] : filas) {
        if (titulo != nullptr) {
            datos_->addWidget(titulo, fila, 0);
        }
        // A null value marks the quantity row, whose second column holds the unit count and the
        // minimum type side by side.
        if (valor != nullptr) {
            datos_->addWidget(valor, fila, 1);
        } else {
            datos_->addLayout(cantidad, fila, 1);
        }
        ++fila;
    }
    // Only the value column takes spare width.
    datos_->setColumnStretch(1, 1);
    // The exempt base's label may stand in the first column: its width is kept whatever is
    // shown, so the fields keep their places.
    datos_->setColumnMinimumWidth(0, lblBIE->sizeHint().width());
    // The screen starts in the non-exempt arrangement until an activity is shown.
    disponer(Tratamientos::NoExenta);
}

void FrmDJDeclaracionAct::construirTotales() {
    auto* t = new QGridLayout(fraTotales);
    int fila = 0;
    // A surcharge's rate and mark stand beside its title, so the totals take two columns.
    auto renglon = [&](QWidget* titulo, QWidget* importe, QWidget* combo = nullptr,
                       QWidget* imagen = nullptr) {
        // With a combo, the title, the rate combo and its mark share column 0, and the title takes
        // the spare room.
        if (combo != nullptr) {
            auto* capa = new QHBoxLayout();
            capa->addWidget(titulo, 1);
            capa->addWidget(combo);
            capa->addWidget(imagen);
            t->addLayout(capa, fila, 0);
        } else {
            t->addWidget(titulo, fila, 0);
        }
        t->addWidget(importe, fila, 1);
        ++fila;
    };
    renglon(etiqueta("Derecho Det. Total:"), lblTDeterminado);
    renglon(etiqueta("Mínimo General:"), lblTMinGenral);
    renglon(etiqueta("Derecho:"), lblTCalculado);
    renglon(etiqueta("Publicidad:"), lblTPublicidad, CboPublicidad, PicPublicidad);
    renglon(etiqueta("Mesas y Sillas:"), lblTMesasYSillas, CboMesasYSillas, PicMesas);
    renglon(etiqueta("Subtotal (1):"), LblSubtotal1);
    // The other payments' amount stands between parentheses, beside the button that opens them.
    auto* pagos = new QWidget();
    auto* capaPagos = new QHBoxLayout(pagos);
    capaPagos->setContentsMargins(0, 0, 0, 0);
    capaPagos->addWidget(etiqueta("("));
    capaPagos->addWidget(lblTOtrosPagos, 1);
    capaPagos->addWidget(etiqueta(")"));
    renglon(CmdOtrosPagos, pagos);
    renglon(etiqueta("Computado en el periodo:"), TxtComputado);
    renglon(etiqueta("Resto:"), LblResto);
    renglon(etiqueta("Derecho Total:"), LblTDerecho);
    t->setColumnStretch(1, 1);
}

void FrmDJDeclaracionAct::llenarCombos() {
    // The rates and surcharges, each shown as its number.
    auto porcentajes = [&](ZERTCbo* combo, const char* tabla, const char* columna) {
        combo->Limpiar();
        for (const Porcentaje& p :
             Porcentajes(sistema_, QString::fromLatin1(tabla), QString::fromLatin1(columna))) {
            combo->AgregarItem(p.codigo, numero(p.valor));
        }
    };
    porcentajes(CboAlicuota, "ActAlicuota", "Alicuota");
    porcentajes(CboPublicidad, "LocalPublicidad", "Monto");
    porcentajes(CboMesasYSillas, "LocalMesasYSillas", "Monto");
    // Only the minimum types FiltroVigencia lets through are offered, sorted by description. The
    // unit kinds depend on the chosen type, so mostrarActual loads them for each activity.
    CboMinTipo->CargarRs(sistema_.Base(),
                         Sentencia("SELECT Codigo, Descripcion FROM ActMinTipo WHERE ") +
                             FiltroVigencia(sistema_) + Sentencia(" ORDER BY Descripcion"),
                         QStringLiteral("Codigo"), QStringLiteral("Descripcion"));
}

void FrmDJDeclaracionAct::conectarEntradas() {
    // The amount is parsed from the box's text with leerImporte, where empty or non-numeric text
    // counts as 0.
    auto importe = [](ucnXCurrency* campo) { return valor(leerImporte(campo->caja()->text())); };
    auto codigo = [](ZERTCbo* combo) { return combo->GetCodigoSeleccionado().toInt(); };
    connect(TxtIngreso, &ucnXCurrency::Change, this,
            [=] { cambiar(QStringLiteral("Ingreso"), importe(TxtIngreso)); });
    connect(TxtIngresoExento, &ucnXCurrency::Change, this,
            [=] { cambiar(QStringLiteral("IngresoExento"), importe(TxtIngresoExento)); });
    connect(TxtCantUnidades, &ucnXCurrency::Change, this, [=] {
        // The count is passed as whole units through unidades, so any fraction in the box is
        // dropped.
        cambiar(QStringLiteral("CantUnidades"), qlonglong(unidades(TxtCantUnidades->Valor())));
    });
    connect(CboAlicuota, &ZERTCbo::Click, this,
            [=] { cambiar(QStringLiteral("CodAlicuota"), codigo(CboAlicuota)); });
    connect(CboMinTipo, &ZERTCbo::Click, this,
            [=] { cambiar(QStringLiteral("CodMinTipo"), codigo(CboMinTipo)); });
    connect(CboMinPorUnidad, &ZERTCbo::Click, this,
            [=] { cambiar(QStringLiteral("CodMinPorUni"), codigo(CboMinPorUnidad)); });
    // The premises inputs pass true as the third argument; the activity inputs leave it out.
    connect(chkPagaMinimo, &QCheckBox::toggled, this,
            [=](bool marcado) { cambiar(QStringLiteral("PagaMinimo"), marcado, true); });
    connect(CboPublicidad, &ZERTCbo::Click, this,
            [=] { cambiar(QStringLiteral("CodPublicidad"), codigo(CboPublicidad), true); });
    connect(CboMesasYSillas, &ZERTCbo::Click, this,
            [=] { cambiar(QStringLiteral("CodMesasYSillas"), codigo(CboMesasYSillas), true); });
    // Both buttons run their action through proteger, like the constructor's database work.
    connect(CmdAjuste, &QPushButton::clicked, this, [this] { proteger([this] { ajustar(); }); });
    connect(CmdOtrosPagos, &QPushButton::clicked, this,
            [this] { proteger([this] { otrosPagos(); }); });
}

void FrmDJDeclaracionAct::antesDeCargar(const LocalDeclaracion& local) {
    chkCentraliza->setChecked(local.MarcaCentra);
    // The marks are shown on every load, and alCargar hides them again when the premises has
    // nothing to show.
    mostrarImagenes(true);
}

void FrmDJDeclaracionAct::alCargar(const LocalDeclaracion&, bool hay) {
    if (!hay) {
        mostrarImagenes(false);
    }
}

GrillaDatos::Colores FrmDJDeclaracionAct::coloresFila(int fila) const {
    // fila indexes the engine's activities directly, so the grid's rows must follow
    // ActividadesLocal's order.
    return coloresTratamiento(motor().ActividadesLocal()[fila].Tratamiento);
}

void FrmDJDeclaracionAct::mostrarActual() {
    // Nothing is shown with no current row, while already filling, or when the current index is
    // past the activities, as after loading a premises with fewer of them.
    if (!hayActual() || llenando_ || actual() >= motor().ActividadesLocal().size()) {
        return;
    }
    // QScopedValueRollback puts llenando_ back to its old value on any exit, including an
    // exception.
    const QScopedValueRollback<bool> llenando(llenando_, true);
    const int fila = actual();
    const DeterminacionActividad& a = motor().ActividadesLocal()[fila];
    LblDesc->setText(a.Descripcion);
    TxtIngreso->setValor(a.Ingreso);
    TxtIngresoExento->setValor(a.IngresoExento);
    LblAjuste->setText(a.AjusteBase.mostrar());
    LblBaseAjustada->setText(a.BaseAjustada.mostrar());
    PicAlicuota->setVisible(a.CodAlicuota != 0);
    lblTratamiento->setText(TextoTratamiento(a.Tratamiento).left(10));
    CboAlicuota->SeleccionarPorCodigo(QString::number(a.CodAlicuota));
    lblCalculado->setText(a.DerechoCalculado.mostrar());
    TxtCantUnidades->setValor(Money::desdeEntero(a.CantUnidades));
    CboMinTipo->SeleccionarPorCodigo(QString::number(a.CodMinTipo));
    // The unit-kind list is reloaded for each activity because it holds only the kinds of that
    // activity's minimum type. The selection below must come after the load.
    CboMinPorUnidad->CargarRs(sistema_.Base(),
                              Sentencia("SELECT Codigo, Descripcion FROM ActMinPorUnidad WHERE ") +
                                  FiltroVigencia(sistema_) +
                                  Sentencia(" AND Tipo = ? ORDER BY Descripcion", {a.CodMinTipo}),
                              QStringLiteral("Codigo"), QStringLiteral("Descripcion"));
    CboMinPorUnidad->SeleccionarPorCodigo(QString::number(a.CodMinPorUni));
    lblMinPorUni->setText(a.MinimoPorUnidad.mostrar());
    LblMinimo->setText(a.MinimoCalculado.mostrar());
    lblDeterminado->setText(a.DerechoDeterminado.mostrar());
    // Per-field enabling follows the edit's rules only while the data frame is editable; otherwise
    // modo has already disabled the frame's controls.
    if (datosHabilitados_) {
        const auto habilitada = [&](const char* entrada) {
            return edicion_.Habilitada(fila, QString::fromLatin1(entrada));
        };
        CboMinTipo->setEnabled(habilitada("CodMinTipo"));
        const bool porUnidad = habilitada("CodMinPorUni");
        for (QWidget* w :
             std::initializer_list<QWidget*>{CboMinPorUnidad, lblLetraMinPorUni, lblLetraTipoUni}) {
            w->setEnabled(porUnidad);
        }
        const bool alicuota = habilitada("CodAlicuota");
        CboAlicuota->setEnabled(alicuota);
        lblLetraAlicuota->setEnabled(alicuota);
        const bool exento = habilitada("IngresoExento");
        TxtIngresoExento->setEnabled(exento);
        lblBIE->setEnabled(exento);
        const bool gravado = habilitada("Ingreso");
        TxtIngreso->setEnabled(gravado);
        lblBI->setEnabled(gravado);
    }
    // The treatment then rearranges the exempt field, and the premises totals are shown again.
    disponer(a.Tratamiento);
    mostrarTotales();
}

void FrmDJDeclaracionAct::disponer(long Tratamiento) {
    // Both widgets are first taken out of whichever layout holds them. Removing a widget a Qt
    // layout does not hold does nothing, so one call per layout covers both places.
    for (QWidget* w : std::initializer_list<QWidget*>{lblBIE, TxtIngresoExento}) {
        datos_->removeWidget(w);
        exentoCabecera_->removeWidget(w);
    }
    const bool exenta = Tratamiento == Tratamientos::Exenta;
    const bool doble = Tratamiento == Tratamientos::DobleTratamiento;
    if (exenta) {
        // In the taxable base's place.
        datos_->addWidget(lblBIE, 1, 0);
        datos_->addWidget(TxtIngresoExento, 1, 1);
    } else {
        // Before the description, which then takes half the row.
        exentoCabecera_->addWidget(lblBIE);
        exentoCabecera_->addWidget(TxtIngresoExento, 1);
    }
    // Double treatment shows both bases, exempt shows only the exempt one, and non-exempt only the
    // taxable one.
    lblBIE->setVisible(exenta || doble);
    TxtIngresoExento->setVisible(exenta || doble);
    lblBI->setVisible(!exenta);
    TxtIngreso->setVisible(!exenta);
}

void FrmDJDeclaracionAct::mostrarTotales() {
    // When called from mostrarActual the flag is already true, and the rollback restores that same
    // value.
    const QScopedValueRollback<bool> llenando(llenando_, true);
    const DeterminacionLocal& l = motor().Local();
    lblTDeterminado->setText(l.TotalDeterminado.mostrar());
    lblTMinGenral->setText(l.MinimoGeneral.mostrar());
    lblTCalculado->setText(l.DerechoCalculadoTotal.mostrar());
    lblTPublicidad->setText(l.Publicidad.mostrar());
    lblTMesasYSillas->setText(l.MesasYSillas.mostrar());
    lblTOtrosPagos->setText(l.OtrosPagos.mostrar());
    LblTDerecho->setText(l.DerechoTotal.mostrar());
    LblSubtotal1->setText(l.Subtotal1.mostrar());
    LblResto->setText(l.Resto.mostrar());
    CboPublicidad->SeleccionarPorCodigo(QString::number(l.CodPublicidad));
    CboMesasYSillas->SeleccionarPorCodigo(QString::number(l.CodMesasYSillas));
    chkPagaMinimo->setChecked(l.PagaMinimo);
    // Computado is shown here even though modo keeps its field disabled in both modes.
    TxtComputado->setValor(l.Computado);
}

void FrmDJDeclaracionAct::limpiarDetalle() {
    // The controls are cleared with llenando_ set, so mostrarActual returns at once if reached
    // meanwhile.
    const QScopedValueRollback<bool> llenando(llenando_, true);
    for (ControlLimpiable* c : std::initializer_list<ControlLimpiable*>{
             TxtIngreso, TxtIngresoExento, TxtCantUnidades, TxtComputado, CboAlicuota, CboMinTipo,
             CboMinPorUnidad, CboPublicidad, CboMesasYSillas}) {
        c->LimpiarDesdeContenedor();
    }
    for (QLabel* l : valores_) {
        l->clear();
    }
    chkPagaMinimo->setChecked(false);
}

void FrmDJDeclaracionAct::mostrarImagenes(bool mostrar) {
    // All three marks switch together.
    PicAlicuota->setVisible(mostrar);
    PicPublicidad->setVisible(mostrar);
    PicMesas->setVisible(mostrar);
}

void FrmDJDeclaracionAct::modo(bool editar) {
    // Activity data is editable only while editing a premises that declares income; the totals
    // frame follows editar alone.
    datosHabilitados_ = editar && edicion_.DeclaraIngresos();
    a_c_graph::HabilitarControlesContenedor(fraDatos, datosHabilitados_);
    a_c_graph::HabilitarControlesContenedor(fraTotales, editar);
    // The frames themselves stay enabled so that the two results keep their colours.
    fraDatos->setEnabled(true);
    fraTotales->setEnabled(true);
    lblDeterminado->setEnabled(true);
    LblTDerecho->setEnabled(true);
    // Computado stays read-only whether editing or not.
    TxtComputado->setEnabled(false);
    // Paga Mínimo opens only while editing in a convenio context.
    chkPagaMinimo->setEnabled(editar && sistema_.EsConvenio);
    entrarModo(editar);
    if (editar) {
        // Entering edit mode shows the current activity again, since its per-field enabling is
        // applied only while datosHabilitados_ is set.
        mostrarActual();
    }
}

void FrmDJDeclaracionAct::enfocarAlEditar() {
    // Focus goes to the exempt base when it is visible, else to the taxable base. Without editable
    // data it goes to the first surcharge.
    if (datosHabilitados_) {
        (TxtIngresoExento->isVisible() ? TxtIngresoExento : TxtIngreso)->setFocus();
    } else {
        CboPublicidad->setFocus();
    }
}

void FrmDJDeclaracionAct::ajustar() {
    // The dialog opens only when inputs are accepted, starting from the current activity's
    // DifBase.
    if (!aceptaEntradas()) {
        return;
    }
    FrmDJDeclaracionAjuste dialogo(this);
    dialogo.setDifBase(motor().ActividadesLocal()[actual()].DifBase);
    abrirModal(dialogo);
    // The adjustments go back as a QVariantList of Money values, and only when the dialog reports
    // a change.
    if (dialogo.ModificoValores()) {
        QVariantList difs;
        for (const Money& dif : dialogo.DifBase()) {
            difs << QVariant::fromValue(dif);
        }
        cambiar(QStringLiteral("DifBase"), difs);
    }
}

void FrmDJDeclaracionAct::otrosPagos() {
    // The dialog needs edit mode and an existing copy of the other payments.
    if (!editando() || edicion_.OtrosPagos() == nullptr) {
        return;
    }
    FrmDedOtrosPagos pagos(sistema_, *edicion_.OtrosPagos(), this);
    abrirModal(pagos);
    // After the dialog closes, a change is reported with row -1 and an empty value, whether or not
    // anything was edited. The totals are then shown again.
    edicion_.Cambiar(-1, QStringLiteral("OtrosPagos"), QVariant());
    mostrarTotales();
}
