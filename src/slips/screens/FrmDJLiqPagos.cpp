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
#include "settlement/TextosInteres.h"
#include "settlement/screens/ImprimirLiquidacion.h"
#include "slips/screens/CampoCalculado.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Twips of the original layout to pixels.
int pixeles(int twips) {
    return twips / 15;
}

QTableWidgetItem* celda(const QString& texto, Qt::Alignment alineacion, bool negrita = false) {
    auto* c = new QTableWidgetItem(texto);
    c->setTextAlignment(alineacion | Qt::AlignVCenter);
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (negrita) {
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
    }
    return c;
}

QString marca(bool puesta) {
    return puesta ? QStringLiteral("X") : QString();
}

QString fecha(const QDate& f) {
    return Convenciones::esSinFecha(f) ? QString() : Convenciones::mostrarFecha(f);
}

// Code "O" of the sequence combo: a sequence of 10 or more, typed in "Nro:".
const QString kSecuenciaAlta = QStringLiteral("O");

}  // namespace

FrmDJLiqPagos::FrmDJLiqPagos(ClsSistema& sistema, const Gravamen& gravamen, QWidget* padre)
    : QDialog(padre),
      LstPagos(new ZERTList()),
      Bot(new ZERTBot()),
      Tabs(new QTabWidget()),
      GrdDatos(new QTableWidget()),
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Ayuda::fijarContexto(this, gravamen.esVoRT() ? kContextoAyudaVoRT : kContextoAyudaSeLA);

    auto* capa = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout();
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
    const QString derecho =
        gravamen.esVoRT() ? QStringLiteral("Derecho") : QStringLiteral("Contribución");
    GrdDatos->setColumnCount(8);
    GrdDatos->setHorizontalHeaderLabels(
        {QStringLiteral("Cod"), QStringLiteral("Nro Cuenta Contributiva"),
         QStringLiteral("Descripción"), derecho, QStringLiteral("Paga"), QStringLiteral("Monto"),
         QStringLiteral("No Paga"), QStringLiteral("Monto")});
    const int anchos[] = {0, 1050, 2000, 1000, 300, 1000, 300, 1000};
    for (int i = 0; i < 8; ++i) {
        GrdDatos->setColumnWidth(i,
                                 pixeles(anchos[i]) + (i == kColPaga || i == kColNoPaga ? 30 : 0));
    }
    GrdDatos->setColumnHidden(0, true);
    GrdDatos->verticalHeader()->hide();
    GrdDatos->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdDatos->setSelectionBehavior(QAbstractItemView::SelectItems);
    GrdDatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdDatos->installEventFilter(this);
    connect(GrdDatos, &QTableWidget::cellClicked, this, [this](int fila, int columna) {
        AccionProtegida(sistema_.Mensaje(), [&] { marcarCelda(fila, columna); });
    });
    capaLocales->addWidget(GrdDatos, 1);

    auto* totales =
        new QGroupBox(gravamen.esVoRT() ? QStringLiteral("Débitos") : QStringLiteral("Total"));
    auto* capaTotales = new QFormLayout(totales);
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
        CboRetSecuencia->AgregarItem(kSecuenciaAlta, QStringLiteral("Rectificativa"));
        ret->addWidget(CboRetSecuencia);
        ret->addWidget(new QLabel(QStringLiteral("Nro:")));
        TxtRetNro->setDecimales(0);
        ret->addWidget(TxtRetNro);
        ret->addWidget(TxtRetImporte);
        capaTotales->addRow(FrRetAnterior);
        capaTotales->addRow(QStringLiteral("A favor del Contribuyente"), LblFavorContribuyente);
        capaTotales->addRow(QStringLiteral("A favor de la Municipalidad de Velmora"),
                            LblFavorMunicipalidad);
        for (QWidget* w : std::initializer_list<QWidget*>{TxtRetImporte, TxtRetNro}) {
            connect(qobject_cast<ucnXCurrency*>(w), &ucnXCurrency::Change, this,
                    [this] { leerRetencionAnterior(); });
        }
        connect(TxtRetPeriodo, &TextPF::Change, this, [this] { leerRetencionAnterior(); });
        connect(CboRetSecuencia, &ZERTCbo::Click, this, [this] { leerRetencionAnterior(); });
    } else {
        capaTotales->addRow(QStringLiteral("Contribución"), LblDerecho);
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
    connect(TxtFechaPago, &QLineEdit::editingFinished, this, &FrmDJLiqPagos::cambioFechaPago);
    connect(TxtFechaPago, &ucnFecha::Change, this, [this] {
        if (editando_ && TxtFechaPago->EsFecha()) {
            cambioFechaPago();
        }
    });

    Bot->setBotones({ZERTBot::Nuevo, ZERTBot::Editar, ZERTBot::EliminarDato, ZERTBot::EliminarTodos,
                     ZERTBot::Imprimir, ZERTBot::ImprimirDecla, ZERTBot::Generar, ZERTBot::Salir});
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
    connect(Bot, &ZERTBot::BotonSalir, this, &QDialog::accept);
    connect(LstPagos, &ZERTList::ItemClick, this, accion(&FrmDJLiqPagos::cargarSeleccionado));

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

std::optional<long> FrmDJLiqPagos::seleccionado() const {
    const std::optional<ItemLista> item = LstPagos->GetISelectedItem();
    if (!item) {
        return std::nullopt;
    }
    return item->clave.chopped(1).toLong();
}

void FrmDJLiqPagos::llenarLista() {
    LstPagos->Clear();
    for (const FilaPago& f : pagos_.Lista()) {
        LstPagos->AgregarItem(
            f.Clave(), QString(), ZERTList::Nota1,
            {f.Tipo(), fecha(f.FechaVencimiento), fecha(f.FechaPago), f.Monto.mostrar()});
    }
}

void FrmDJLiqPagos::cargarSeleccionado() {
    if (const std::optional<long> codLiq = seleccionado()) {
        cargar(*codLiq);
    }
}

void FrmDJLiqPagos::cargar(long codLiq) {
    if (pagos_.Cargar(codLiq)) {
        mostrar();
    }
}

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
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    mostrarGrilla();
    mostrarFechas();
    mostrarRetencionAnterior();
}

void FrmDJLiqPagos::mostrarGrilla() {
    clsLiquidacion* liq = pagos_.Liquidacion();
    if (liq == nullptr) {
        return;
    }
    liq->CalcularTotalesLiq();
    const int actualFila = GrdDatos->currentRow();
    const int actualColumna = GrdDatos->currentColumn();
    GrdDatos->setRowCount(liq->Count() + 1);
    const Qt::Alignment derecha = Qt::AlignRight;
    const Qt::Alignment centro = Qt::AlignHCenter;
    for (int i = 0; i < liq->Count(); ++i) {
        const clsLiqLocal& l = liq->Item(i);
        GrdDatos->setItem(i, 0, celda(QString::number(l.CodLocal), Qt::AlignLeft));
        GrdDatos->setItem(i, 1, celda(l.NroCuenta(), centro));
        GrdDatos->setItem(i, 2, celda(l.Descripcion, Qt::AlignLeft));
        GrdDatos->setItem(i, 3, celda(l.ImpuestoDeterminado.mostrar(), derecha));
        GrdDatos->setItem(i, kColPaga, celda(marca(l.Paga), centro));
        GrdDatos->setItem(i, kColPaga + 1, celda(l.Ingresa().mostrar(), derecha));
        GrdDatos->setItem(i, kColNoPaga, celda(marca(!l.Paga), centro));
        GrdDatos->setItem(i, kColNoPaga + 1, celda(l.NoIngresa().mostrar(), derecha));
    }
    const int total = liq->Count();
    GrdDatos->setItem(total, 0, celda(QString(), Qt::AlignLeft));
    GrdDatos->setItem(total, 1, celda(QStringLiteral("Total"), centro, true));
    for (int c : {2, kColPaga, kColNoPaga}) {
        GrdDatos->setItem(total, c, celda(QString(), Qt::AlignLeft));
    }
    GrdDatos->setItem(total, 3, celda(liq->TotImpuesto.mostrar(), derecha, true));
    GrdDatos->setItem(total, kColPaga + 1, celda(liq->TotIngresa.mostrar(), derecha, true));
    GrdDatos->setItem(total, kColNoPaga + 1, celda(liq->TotNoIngresa.mostrar(), derecha, true));
    if (actualFila >= 0 && actualFila < GrdDatos->rowCount()) {
        GrdDatos->setCurrentCell(actualFila, actualColumna);
    } else if (liq->Count() > 0) {
        GrdDatos->setCurrentCell(0, 1);
    }
    LblDerecho->setText(liq->ImpuestoDeterminado.mostrar());
    LblRetenciones->setText(liq->Retenciones.mostrar());
    LblFavorContribuyente->setText(liq->TotalFavorContribuyente().mostrar());
    LblFavorMunicipalidad->setText(liq->TotalFavorRentas().mostrar());
}

void FrmDJLiqPagos::mostrarFechas() {
    const clsLiquidacion* liq = pagos_.Liquidacion();
    TxtFechaVto->setFecha(liq->FechaVencimiento());
    if (!editando_ || !TxtFechaPago->hasFocus()) {
        TxtFechaPago->setFecha(liq->FechaPresentacion());
    }
    LblTiempo->setText(TextosInteres::TiempoTranscurrido(liq->InteresDiasTranscurridos()));
    LblTasa->setText(
        Convenciones::agruparDecimal(Convenciones::redondearEscalado(liq->InteresTasa(), 6), 6));
    LblFavorRentas->setText(liq->TotalFavorRentas().mostrar());
    LblInteres->setText(liq->InteresMonto().mostrar());
    LblAdeudado->setText(liq->TotalAdeudado().mostrar());
}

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
    const bool alta = liq->RetSecuencia >= 10;
    CboRetSecuencia->SeleccionarPorCodigo(alta ? kSecuenciaAlta
                                               : QString::number(liq->RetSecuencia));
    TxtRetNro->setVisible(alta);
    TxtRetNro->setTexto(qlonglong(liq->RetSecuencia));
    TxtRetImporte->setValor(liq->RetPeriodoAnt);
}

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

void FrmDJLiqPagos::marcarCelda(int fila, int columna) {
    clsLiquidacion* liq = pagos_.Liquidacion();
    if (!editando_ || liq == nullptr || fila < 0 || fila >= liq->Count() ||
        (columna != kColPaga && columna != kColNoPaga)) {
        return;
    }
    pagos_.Marcar(fila, columna == kColPaga);
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    mostrarGrilla();
    mostrarFechas();
    GrdDatos->setCurrentCell(fila, columna);
}

bool FrmDJLiqPagos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == GrdDatos && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        AccionProtegida(sistema_.Mensaje(),
                        [this] { marcarCelda(GrdDatos->currentRow(), GrdDatos->currentColumn()); });
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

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

void FrmDJLiqPagos::cancelar() {
    cargarSeleccionado();
    entrarModo(false);
    LstPagos->setFocus();
}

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

void FrmDJLiqPagos::eliminarTodos() {
    if (!pagos_.EliminarTodos()) {
        return;
    }
    llenarLista();
    LstPagos->Seleccionar(0);
    cargarSeleccionado();
    entrarModo(false);
}

void FrmDJLiqPagos::imprimirPapel() {
    if (const std::optional<long> codLiq = seleccionado()) {
        RptGenerarPapelTrabajo(sistema_, pagos_.gravamen(), *codLiq);
    }
}

void FrmDJLiqPagos::imprimirVolantes() {
    if (const std::optional<long> codLiq = seleccionado()) {
        RptGenerarImprimirDJ(sistema_, pagos_.gravamen(), *codLiq);
    }
}

void FrmDJLiqPagos::generar() {
    sistema_.Mensaje().Informacion(QStringLiteral("Funcionalidad no desarrollada"));
}
