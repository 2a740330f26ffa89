/*
 * Works out the tourism levy of one premises. CargarActividadesLocalSELA fills actividades_ and
 * local_ with each activity's chosen scope and declared income, and the premises' radius and
 * payments on account; the calculation, change, check and save methods all read that shared state.
 * Each scope's rate and minimum come from a table that CargarTablaAlcances must load before any
 * lookup. The premises owes the largest amount determined for any one activity, less its payments
 * on account. Saving writes only the scopes and the payments on account, in one transaction.
 */
#include "determination/ActividadesSELA.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/a_c_generic.h"
#include "determination/Importes.h"

#include <QSqlQuery>
#include <stdexcept>

ActividadesSELA::ActividadesSELA(ClsSistema& sistema) : sistema_(sistema) {}

void ActividadesSELA::CargarTablaAlcances() {
    // Keeps only the rows valid in the declared period, ordered by code and then by radius range.
    alcances_.Cargar(sistema_.Base(),
                     Sentencia("SELECT Codigo, RadioDesde, RadioHasta, * FROM ActSELA WHERE ") +
                         FiltroVigencia(sistema_) +
                         Sentencia(" ORDER BY Codigo, RadioDesde, RadioHasta"));
}

bool ActividadesSELA::CargarActividadesLocalSELA(long CodLocal, long Radio, bool MarcaCentra) {
    LocalCentraliza = MarcaCentra;
    const bool declara = LocalDeclaraIngresos(sistema_, LocalCentraliza);
    actividades_.clear();
    // Columns 6, 7 and 8 are the three requested here. Column 5 tells whether the activity has a
    // declared row.
    QSqlQuery q = sistema_.Base().consultar(ConsultaActividades(
        sistema_, CodLocal, QStringLiteral("d.Ingreso, d.IngresoExento, d.CodAlcanceSELA")));
    while (q.next()) {
        DeterminacionActividadSELA a;
        a.CodActividad = q.value(1).toString();
        a.CodActividad2 = static_cast<long>(DarGeneric(q.value(2)).Num_NVL());
        a.Descripcion = DarGeneric(q.value(3)).Str_NVL();
        // The activity's own registration, also when the same code is registered twice.
        a.Tratamiento = static_cast<long>(DarGeneric(q.value(4)).Num_NVL());
        // Stays at zero, not empty, when there is no declared row or when the income is
        // centralised in another premises. In that second case the stored scope is still loaded.
        a.Ingreso = Money();
        if (q.value(5).toBool()) {
            a.CodAlcanceSELA = static_cast<int>(DarGeneric(q.value(8)).Num_NVL());
            if (declara) {
                // An empty amount counts as 0: an exempt income left empty does not take
                // the taxable income with it. Only two empty amounts leave the base empty.
                const auto gravado = leerImporteOpcional(q.value(6));
                const auto exento = leerImporteOpcional(q.value(7));
                // The base here is taxable plus exempt income. For example, 1000 taxable with an
                // empty exempt amount gives 1000.
                a.Ingreso = gravado || exento
                                ? std::optional<Money>(valorOCero(exento) + valorOCero(gravado))
                                : std::nullopt;
            }
        }
        actividades_.push_back(a);
    }
    // The payments on account start at zero. They change only when the premises has its own row,
    // which may hold an empty amount.
    local_ = DeterminacionLocalSELA();
    local_.CodLocal = CodLocal;
    local_.Radio = Radio;
    local_.PagosACuenta = Money();
    QSqlQuery l = sistema_.Base().consultar(
        Sentencia("SELECT PagosACuenta FROM DJDeclaracionLocalSELA WHERE ") + sistema_.SQLFiltro() +
        Sentencia(" AND CodLocal = ?", {qlonglong(CodLocal)}));
    if (l.next()) {
        local_.PagosACuenta = leerImporteOpcional(l.value(0));
    }
    return !actividades_.isEmpty();
}

bool ActividadesSELA::BuscarAlcance(int CodAlcanceSELA) {
    const qlonglong radio = local_.Radio;
    // The code must match, and the premises' radius must fall inside the row's range, both ends
    // included. A hit leaves the table on that row for a following Fields call.
    return alcances_.BuscarDatos({{"=", CodAlcanceSELA}, {"<=", radio}, {">=", radio}});
}

void ActividadesSELA::CalcularActividadesSELA() {
    local_.ContribucionLocal = Money();
    local_.SaldoLocal = Money();
    for (DeterminacionActividadSELA& a : actividades_) {
        // A scope that does not apply to the zone, or none, carries no rate and no minimum,
        // also after another scope was chosen.
        a.Alicuota = 0;
        a.Minimo = Money();
        // Fields is read only after a successful BuscarAlcance, which positions the table on the
        // row.
        if (BuscarAlcance(a.CodAlcanceSELA)) {
            a.Alicuota = DarGeneric(alcances_.Fields(QStringLiteral("Alicuota"))).Num_NVL();
            a.Minimo = leerImporte(alcances_.Fields(QStringLiteral("Minimo")));
        }
        a.BaseImponible = valorOCero(a.Ingreso);
        // The rate is per mille. A base of 200000 at 15 gives 3000; with a minimum of 5000, the
        // activity's determined amount is 5000.
        a.ContribucionCalculada = Money::desdeDouble(a.BaseImponible.aDouble() * a.Alicuota / 1000);
        a.ContribucionDeterminada =
            a.Minimo >= a.ContribucionCalculada ? a.Minimo : a.ContribucionCalculada;
        // The premises' contribution is the largest of the activities' amounts, not their sum.
        if (a.ContribucionDeterminada > local_.ContribucionLocal) {
            local_.ContribucionLocal = a.ContribucionDeterminada;
        }
    }
    CalcularSaldoSELA();
}

void ActividadesSELA::CalcularSaldoSELA() {
    const Money saldo = local_.ContribucionLocal - valorOCero(local_.PagosACuenta);
    // The balance never goes below zero. A contribution of 5000 with 7000 paid on account leaves
    // 0.
    local_.SaldoLocal = saldo < Money() ? Money() : saldo;
}

void ActividadesSELA::CambiarAlcance(int fila, int CodAlcanceSELA) {
    // A row outside the list throws before anything is changed.
    if (fila < 0 || fila >= actividades_.size()) {
        throw std::out_of_range("no such activity");
    }
    Cambiar([&] { actividades_[fila].CodAlcanceSELA = CodAlcanceSELA; }, false);
}

void ActividadesSELA::CambiarPagosACuenta(const std::optional<Money>& PagosACuenta) {
    // Payments on account move only the balance, so the activities are not worked out again.
    Cambiar([&] { local_.PagosACuenta = PagosACuenta; }, true);
}

void ActividadesSELA::Cambiar(const std::function<void()>& cambio, bool soloSaldo) {
    // actividades_ and local_ are handed over so they can be restored when the change or the
    // working out throws.
    DeshacerSiFalla(
        [&] {
            cambio();
            if (soloSaldo) {
                CalcularSaldoSELA();
            } else {
                CalcularActividadesSELA();
            }
        },
        actividades_, local_);
}

// Returns the first amount that does not fit, checking the activities in order before the
// premises. Returns an empty message when every amount fits.
QString ActividadesSELA::ImporteExcedido() const {
    for (const DeterminacionActividadSELA& a : actividades_) {
        const QString mensaje =
            ImporteFueraDeRango({{"Base Imponible", a.BaseImponible},
                                 {"Contribución Calculada", a.ContribucionCalculada},
                                 {"Minimo Calculado", a.Minimo},
                                 {"Contribución Determinada", a.ContribucionDeterminada}},
                                QStringLiteral(" de la actividad ") + a.CodActividad);
        if (!mensaje.isEmpty()) {
            return mensaje;
        }
    }
    return ImporteFueraDeRango({{"Contribución SELA", local_.ContribucionLocal},
                                {"Pagos a cuenta", valorOCero(local_.PagosACuenta)},
                                {"Contribución SELA a pagar", local_.SaldoLocal}},
                               QStringLiteral(" del local"));
}

bool ActividadesSELA::GuardarDeterminacionSELA(long CodLocal) {
    BaseDatos& base = sistema_.Base();
    bool todos = true;
    Transaccion transaccion(base);
    for (const DeterminacionActividadSELA& a : actividades_) {
        const int filas = base.ejecutar(
            Sentencia("UPDATE DJDeclaracionAct SET CodAlcanceSELA = ? WHERE ", {a.CodAlcanceSELA}) +
            sistema_.SQLFiltro() +
            Sentencia(" AND CodLocal = ? AND CodActividad = ? AND CodActividad2 = ?",
                      {qlonglong(CodLocal), a.CodActividad, qlonglong(a.CodActividad2)}));
        // When no row matches, an error is shown and false is returned. The remaining activities
        // are still written, and the transaction still commits.
        if (filas == 0) {
            todos = false;
            sistema_.Mensaje().Error(QStringLiteral("Error al guardar la declaración SELA"));
        }
    }
    const QVariant pagos = importeAlmacen(local_.PagosACuenta);
    const Sentencia local =
        sistema_.SQLFiltro() + Sentencia(" AND CodLocal = ?", {qlonglong(CodLocal)});
    // The premises' row is inserted only when the update touched no row.
    if (base.ejecutar(
            Sentencia("UPDATE DJDeclaracionLocalSELA SET PagosACuenta = ? WHERE ", {pagos}) +
            local) == 0) {
        base.ejecutar(
            Sentencia("INSERT INTO DJDeclaracionLocalSELA (CUIT, CodDJ, CodLocal, "
                      "PagosACuenta) VALUES (?, ?, ?, ?)",
                      {sistema_.Cuit(), qlonglong(sistema_.CodDJ), qlonglong(CodLocal), pagos}));
    }
    transaccion.confirmar();
    return todos;
}

std::optional<QString> ActividadesSELA::DescripcionAlcance(int CodAlcanceSELA) {
    if (!BuscarAlcance(CodAlcanceSELA)) {
        return std::nullopt;
    }
    // Returns nothing when the scope has no row for the premises' radius. Otherwise the
    // description is cut to 60 characters.
    return DarGeneric(alcances_.Fields(QStringLiteral("Descripcion"))).Str_NVL().left(60);
}

FormulasReporte ActividadesSELA::FormulasPapelTrabajoSELA(const QString& LocalDescripcion) const {
    // Of the results, only the balance to pay reaches the working paper.
    return {
        {QStringLiteral("LocalDescripcion"), LocalDescripcion},
        {QStringLiteral("TImpuestoTotal"), local_.SaldoLocal.mostrar()},
    };
}

int ActividadesSELA::BuscarActividadSELA(const QString& CodActividad, long CodActividad2) const {
    // The position is 1-based; 0 means the premises has no such activity.
    return PosicionActividad(actividades_, CodActividad, CodActividad2);
}
