/*
 * The SELA levy screen on top of FrmDeterminacion. The constructor builds the detail form
 * (description, scope combo, read-only amounts), the totals form (subtotal, editable payments on
 * account, balance) and the grid columns. It wires the two inputs to cambiar by name:
 * "CodAlcanceSELA" for the current row and "PagosACuenta" for the premises. alCargar refills the
 * scope combo from the premises' Radio on every load. mostrarActual and mostrarTotales copy the
 * engine's records into the widgets with llenando_ set, so the input handlers ignore those writes.
 */
#include "determination/screens/FrmDJDeclaracionSELA.h"

#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "controls/ReglasImporte.h"
#include "controls/screens/GrillaDatos.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/a_c_graph.h"
#include "controls/screens/ucnXCurrency.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

// The help page of the screen.
constexpr int kContextoAyuda = 33;

// The base is built first with the EdicionDeterminacionSELA made here and keeps ownership of it,
// so the cast in the last initialiser refers to that object for the screen's life.
FrmDJDeclaracionSELA::FrmDJDeclaracionSELA(ClsSistema& sistema, QWidget* padre)
    : FrmDeterminacion(sistema, std::make_unique<EdicionDeterminacionSELA>(sistema),
                       QStringLiteral("Determinación de la Contribución SeLA"), kContextoAyuda,
                       QStringLiteral("Actividades"), padre),
      LblDesc(new QLabel()),
      CboAlcance(new ZERTCbo()),
      lblIngreso(etiquetaImporte()),
      lblAlicuota(etiquetaImporte()),
      lblCalculado(etiquetaImporte()),
      LblMinimo(etiquetaImporte()),
      lblDeterminado(etiquetaImporte(true)),
      LblSubTotal(etiquetaImporte()),
      TxtPagosACuenta(new ucnXCurrency()),
      LblTDerecho(etiquetaImporte(true)),
      edicion_(static_cast<EdicionDeterminacionSELA&>(edicion())) {
    // The object name lets FrmDeterminacion::aceptar find and focus this combo when a failing
    // check names it as its field.
    CboAlcance->setObjectName(QStringLiteral("CboAlcance"));
    LblDesc->setWordWrap(true);
    auto* datos = new QFormLayout(fraDatos);
    datos->addRow(LblDesc);
    auto* lblLetraAlcance = new QLabel(QStringLiteral("Alcance SELA"));
    lblLetraAlcance->setBuddy(CboAlcance);
    datos->addRow(lblLetraAlcance, CboAlcance);
    datos->addRow(QStringLiteral("Base Imponible"), lblIngreso);
    datos->addRow(QStringLiteral("Alícuota"), lblAlicuota);
    datos->addRow(QStringLiteral("Contribución Calculada"), lblCalculado);
    datos->addRow(QStringLiteral("Minimo Calculado"), LblMinimo);
    datos->addRow(QStringLiteral("Contribución Determinada"), lblDeterminado);
    auto* totales = new QFormLayout(fraTotales);
    totales->addRow(QStringLiteral("Contribución SELA"), LblSubTotal);
    TxtPagosACuenta->setSoportaNulos(true);
    totales->addRow(QStringLiteral("Pagos a cuenta:"), TxtPagosACuenta);
    totales->addRow(QStringLiteral("Contribución SELA a pagar:"), LblTDerecho);
    // The labels limpiarDetalle clears, in addition to the two inputs.
    valores_ = {LblDesc,   lblIngreso,     lblAlicuota, lblCalculado,
                LblMinimo, lblDeterminado, LblSubTotal, LblTDerecho};

    // The last column has width 0 and carries the activity ID of each row.
    GrdDatos->setColumnas({{QStringLiteral("Cód.Actividad "), 1100},
                           {QStringLiteral("Base Imponible"), 1500, true},
                           {QStringLiteral("Alícuota"), 800},
                           {QStringLiteral("Cont. Calculado"), 1500},
                           {QStringLiteral("Minimo Calculado"), 1500},
                           {QStringLiteral("Cont. Determ."), 1500, true},
                           {QStringLiteral("ID Actividad"), 0}});

    // The scope code goes to the current row; cambiar drops it unless editing, not filling, and on
    // a row.
    connect(CboAlcance, &ZERTCbo::Click, this, [this] {
        cambiar(QStringLiteral("CodAlcanceSELA"), CboAlcance->GetCodigoSeleccionado().toInt());
    });
    // delLocal is true, so the payments reach the premises even when no row accepts inputs; an
    // empty box sends a null value through valor.
    connect(TxtPagosACuenta, &ucnXCurrency::Change, this, [this] {
        cambiar(QStringLiteral("PagosACuenta"), valor(leerImporte(TxtPagosACuenta->caja()->text())),
                true);
    });
    // Preparar runs under proteger, so if it fails, a message is shown and iniciar still runs.
    proteger([this] { edicion_.Preparar(); });
    iniciar();
}

FrmDJDeclaracionSELA::~FrmDJDeclaracionSELA() = default;

// Only scopes in force whose RadioDesde..RadioHasta range holds the premises' Radio are listed:
// with Radio 3, a scope for 1–5 appears and one for 4–9 does not. Both bounds are passed as bound
// parameters.
void FrmDJDeclaracionSELA::alCargar(const LocalDeclaracion& local, bool) {
    CboAlcance->CargarRs(sistema_.Base(),
                         Sentencia("SELECT Codigo, Descripcion FROM ActSELA WHERE ") +
                             FiltroVigencia(sistema_) +
                             Sentencia(" AND RadioDesde <= ? AND RadioHasta >= ? ORDER BY Codigo",
                                       {qlonglong(local.Radio), qlonglong(local.Radio)}),
                         QStringLiteral("Codigo"), QStringLiteral("Descripcion"));
}

void FrmDJDeclaracionSELA::mostrarActual() {
    // The engine list is checked before indexing, since the grid row may point past it; re-entry
    // while filling is also refused.
    if (!hayActual() || llenando_ || actual() >= motor().ActividadesLocalSELA().size()) {
        return;
    }
    // Restored on return, so any Click or Change raised by the writes below never reaches cambiar.
    const QScopedValueRollback<bool> llenando(llenando_, true);
    const DeterminacionActividadSELA& a = motor().ActividadesLocalSELA()[actual()];
    LblDesc->setText(a.Descripcion);
    CboAlcance->SeleccionarPorCodigo(QString::number(a.CodAlcanceSELA));
    lblIngreso->setText(EdicionPorLocal::importe(a.Ingreso));
    lblAlicuota->setText(numero(a.Alicuota));
    lblCalculado->setText(a.ContribucionCalculada.mostrar());
    LblMinimo->setText(a.Minimo.mostrar());
    lblDeterminado->setText(a.ContribucionDeterminada.mostrar());
    // The totals belong to the premises and are shown again with each row.
    mostrarTotales();
}

void FrmDJDeclaracionSELA::mostrarTotales() {
    // Filling the payments box is guarded too, so its Change is not taken as an edit.
    const QScopedValueRollback<bool> llenando(llenando_, true);
    LblSubTotal->setText(motor().LocalSELA().ContribucionLocal.mostrar());
    TxtPagosACuenta->setValor(motor().LocalSELA().PagosACuenta);
    LblTDerecho->setText(motor().LocalSELA().SaldoLocal.mostrar());
}

void FrmDJDeclaracionSELA::limpiarDetalle() {
    const QScopedValueRollback<bool> llenando(llenando_, true);
    CboAlcance->LimpiarDesdeContenedor();
    TxtPagosACuenta->Limpiar();
    for (QLabel* l : valores_) {
        l->clear();
    }
}

void FrmDJDeclaracionSELA::modo(bool editar) {
    // The frame's controls are toggled first; the existing rule then turns the frames back on.
    for (QGroupBox* marco : {fraDatos, fraTotales}) {
        a_c_graph::HabilitarControlesContenedor(marco, editar);
        // The frames stay enabled so that the results keep their colours.
        marco->setEnabled(true);
    }
    // The two highlighted results stay enabled whatever the frame pass did to them.
    lblDeterminado->setEnabled(true);
    LblTDerecho->setEnabled(true);
    // On entering edit, the row is shown again from the editor after the bar changes state.
    entrarModo(editar);
    if (editar) {
        mostrarActual();
    }
}

void FrmDJDeclaracionSELA::enfocarAlEditar() {
    // The combo gets the focus only if the frame pass left it enabled.
    if (CboAlcance->isEnabled()) {
        CboAlcance->setFocus();
    }
}
