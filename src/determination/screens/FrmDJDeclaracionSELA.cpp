#include "determination/screens/FrmDJDeclaracionSELA.h"

#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/mensajes/clsMsgBox.h"
#include "controls/ReglasImporte.h"
#include "controls/screens/GrillaDatos.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/a_c_graph.h"
#include "controls/screens/ucnXCurrency.h"
#include "declarations/Declaraciones.h"
#include "determination/PapelesTrabajo.h"
#include "printing/PapelTrabajo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

FrmDJDeclaracionSELA::FrmDJDeclaracionSELA(ClsSistema& sistema, QWidget* padre)
    : FrmDeterminacion(sistema, QStringLiteral("Determinación de la Contribución SeLA"), 33, padre),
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
      motor_(sistema) {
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
    valores_ = {LblDesc,   lblIngreso,     lblAlicuota, lblCalculado,
                LblMinimo, lblDeterminado, LblSubTotal, LblTDerecho};

    GrdDatos->setColumnas({{QStringLiteral("Cód.Actividad "), 1100},
                           {QStringLiteral("Base Imponible"), 1500, true},
                           {QStringLiteral("Alícuota"), 800},
                           {QStringLiteral("Cont. Calculado"), 1500},
                           {QStringLiteral("Minimo Calculado"), 1500},
                           {QStringLiteral("Cont. Determ."), 1500, true},
                           {QStringLiteral("ID Actividad"), 0}});

    connect(CboAlcance, &ZERTCbo::Click, this, [this] {
        if (!editando() || llenando_ || !hayActual()) {
            return;
        }
        proteger([this] {
            motor_.ActividadesLocalSELA[actual()].CodAlcanceSELA =
                CboAlcance->GetCodigoSeleccionado().toInt();
            motor_.CalcularActividadesSELA();
            escribirFilas();
            mostrarActual();
        });
    });
    connect(TxtPagosACuenta, &ucnXCurrency::Change, this, [this] {
        if (!editando() || llenando_) {
            return;
        }
        proteger([this] {
            motor_.LocalSELA.PagosACuenta = leerImporte(TxtPagosACuenta->caja()->text());
            motor_.CalcularSaldoSELA();
            mostrarTotales();
        });
    });
    proteger([this] { motor_.CargarTablaAlcances(); });
    iniciar(LocalesDeclaracion(sistema, true), &LocalDeclaracion::TextoSELA);
}

FrmDJDeclaracionSELA::~FrmDJDeclaracionSELA() = default;

bool FrmDJDeclaracionSELA::cargarActividades(const LocalDeclaracion& local) {
    const bool hay =
        motor_.CargarActividadesLocalSELA(local.CodLocal, local.Radio, local.MarcaCentra);
    if (!hay) {
        avisarSinActividades(QStringLiteral("Actividades"));
    }
    CboAlcance->CargarRs(sistema_.Base(),
                         Sentencia("SELECT Codigo, Descripcion FROM ActSELA WHERE ") +
                             FiltroVigencia(sistema_) +
                             Sentencia(" AND RadioDesde <= ? AND RadioHasta >= ? ORDER BY Codigo",
                                       {qlonglong(local.Radio), qlonglong(local.Radio)}),
                         QStringLiteral("Codigo"), QStringLiteral("Descripcion"));
    motor_.CalcularActividadesSELA();
    escribirFilas();
    return hay;
}

void FrmDJDeclaracionSELA::escribirFilas() {
    for (int i = 0; i < motor_.ActividadesLocalSELA.size(); ++i) {
        const DeterminacionActividadSELA& a = motor_.ActividadesLocalSELA[i];
        GrdDatos->EscribirFila(
            i, {codigoAgrupado(a.CodActividad), importe(a.Ingreso), alicuotaGrilla(a.Alicuota),
                a.ContribucionCalculada.mostrar(), a.Minimo.mostrar(),
                a.ContribucionDeterminada.mostrar(), QString::number(a.CodActividad2)});
    }
}

void FrmDJDeclaracionSELA::mostrarActual() {
    if (!hayActual() || llenando_ || actual() >= motor_.ActividadesLocalSELA.size()) {
        return;
    }
    const QScopedValueRollback<bool> llenando(llenando_, true);
    const DeterminacionActividadSELA& a = motor_.ActividadesLocalSELA[actual()];
    LblDesc->setText(a.Descripcion);
    CboAlcance->SeleccionarPorCodigo(QString::number(a.CodAlcanceSELA));
    lblIngreso->setText(importe(a.Ingreso));
    lblAlicuota->setText(numero(a.Alicuota));
    lblCalculado->setText(a.ContribucionCalculada.mostrar());
    LblMinimo->setText(a.Minimo.mostrar());
    lblDeterminado->setText(a.ContribucionDeterminada.mostrar());
    mostrarTotales();
}

void FrmDJDeclaracionSELA::mostrarTotales() {
    const QScopedValueRollback<bool> llenando(llenando_, true);
    LblSubTotal->setText(motor_.LocalSELA.ContribucionLocal.mostrar());
    TxtPagosACuenta->setValor(motor_.LocalSELA.PagosACuenta);
    LblTDerecho->setText(motor_.LocalSELA.SaldoLocal.mostrar());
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
    for (QGroupBox* marco : {fraDatos, fraTotales}) {
        a_c_graph::HabilitarControlesContenedor(marco, editar);
        // The frames stay enabled so that the results keep their colours.
        marco->setEnabled(true);
    }
    lblDeterminado->setEnabled(true);
    LblTDerecho->setEnabled(true);
    entrarModo(editar);
    if (editar) {
        mostrarActual();
    }
}

void FrmDJDeclaracionSELA::editar() {
    if (motor_.ActividadesLocalSELA.isEmpty()) {
        return;
    }
    modo(true);
    if (CboAlcance->isEnabled()) {
        CboAlcance->setFocus();
    }
}

void FrmDJDeclaracionSELA::cancelar() {
    modo(false);
    cargarLocal();
    mostrarActual();
}

void FrmDJDeclaracionSELA::aceptar() {
    bool conAlcance = false;
    for (const DeterminacionActividadSELA& a : motor_.ActividadesLocalSELA) {
        conAlcance = conAlcance || a.CodAlcanceSELA != 0;
    }
    if (!conAlcance) {
        sistema_.Mensaje().Error(
            QStringLiteral("Debe declarar el alcance al menos en alguna de "
                           "las actividades para este Local"));
        CboAlcance->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString excedido = motor_.ImporteExcedido();
    if (!excedido.isEmpty()) {
        sistema_.Mensaje().Error(excedido);
        return;
    }
    motor_.GuardarDeterminacionSELA(motor_.LocalSELA.CodLocal);
    modo(false);
}

bool FrmDJDeclaracionSELA::salir() {
    return true;
}

void FrmDJDeclaracionSELA::papelesDeTrabajo() {
    if (motor_.ActividadesLocalSELA.isEmpty()) {
        return;
    }
    ImprimirPapelTrabajo(sistema_, PapelTrabajoSELA(sistema_, motor_, textoLocal()));
}

bool FrmDJDeclaracionSELA::bloqueada() {
    return TienePagosPosterioresSELA(sistema_);
}
