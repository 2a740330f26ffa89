/*
 * Loads, computes and stores one settlement of the context's declaration for one levy.
 * CargarLiquidacionTotal reads the settlement's row, or takes default dates and withholding period
 * through Clear when no row is stored. It then builds the premises list in CargarLocales, each
 * premises with its levy from ImpuestoLocales and its stored mark, sets the withholdings, and
 * applies the arrangement rule and then the withholding rule to the marks before
 * CalcularTotalesLiq sums them. The date setters pass the dates and the stored rate to clsInteres
 * whenever a date changes; the balances, interest and form type all follow from
 * ImpuestoDeterminado less TotalDebitos. GuardarDatos writes every premises' mark and the
 * settlement's row inside one Transaccion, and puts the old settlement number back if that fails.
 */
#include "settlement/clsLiquidacion.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/LeerValor.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/Ayudantes.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "base/valores/a_c_generic.h"
#include "determination/EscrituraFila.h"
#include "determination/LocalesDeclaracion.h"
#include "settlement/ImpuestoLocales.h"
#include "settlement/clsInteres.h"
#include "slips/ClsMagico.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// Goes through double and Redondear to two decimals. Each premises' levy is rounded before it
// enters any sum, and the total is rounded again.
Money dosDecimales(Money importe) {
    return Money::desdeDouble(Redondear(importe.aDouble(), 2));
}

// Gives the same year*100+month form that the declared period is built in, so periods compare as
// plain numbers: 15 March 2023 gives 202303.
long periodoDe(const QDate& fecha) {
    return fecha.year() * 100L + fecha.month();
}

}  // namespace

clsLiquidacion::clsLiquidacion(ClsSistema& sistema, const Gravamen& gravamen)
    : sistema_(sistema), gravamen_(gravamen), interes_(sistema.Base()) {}

// A linear search by key. CodLocal 57 matches "A57". The result is null when no premises matches,
// which includes an empty list.
clsLiqLocal* clsLiquidacion::Item(const QString& clave) {
    for (clsLiqLocal& l : locales_) {
        if (clave == QLatin1Char('A') + QString::number(l.CodLocal)) {
            return &l;
        }
    }
    return nullptr;
}

// The stored columns are read by position: 0 to 2 always, and 3 to 6 only when the levy is VoRT. A
// column added to the SELECT must keep these indexes in step.
bool clsLiquidacion::CargarLiquidacionTotal(long pCodLiq, bool pGeneraRegInterfaz) {
    CodDJ = sistema_.CodDJ;
    CodLiq = pCodLiq;
    Sentencia consulta("SELECT FechaVencimiento, FechaPresentacion, Interes");
    if (gravamen_.esVoRT()) {
        consulta << ", RetAño, RetMes, RetSecuencia, RetImporte";
    }
    consulta << " FROM " << BaseDatos::identificador(gravamen_.tablaLiquidacion) << " WHERE ";
    consulta << sistema_.SQLFiltro() << Sentencia(" AND CodLiq = ?", {qlonglong(CodLiq)});
    QSqlQuery fila = sistema_.Base().consultar(consulta);
    // This also decides whether CargarLocales treats the settlement as new, and whether Guardar
    // has to number it.
    ExisteEnTablas = fila.next();
    if (ExisteEnTablas) {
        // The stored rate is set before the date setters run, since each setter passes it to
        // clsInteres along with the dates.
        interesTasa_ = DarGeneric(fila.value(2)).Num_NVL();
        FechaVencimiento(DarGeneric(fila.value(0)).Fch_Fecha());
        FechaPresentacion(DarGeneric(fila.value(1)).Fch_Fecha());
        if (gravamen_.esVoRT()) {
            RetAño = static_cast<long>(DarGeneric(fila.value(3)).Num_NVL());
            RetMes = static_cast<long>(DarGeneric(fila.value(4)).Num_NVL());
            RetSecuencia = static_cast<long>(DarGeneric(fila.value(5)).Num_NVL());
            RetPeriodoAnt = Money::desdeAlmacen(fila.value(6));
        }
        // When no carried amount is held, the withholding period goes back to the month before the
        // declared one, with a zero sequence.
        if (RetPeriodoAnt == Money()) {
            RetencionesPorDefecto();
        }
    } else {
        // An unstored settlement starts with a zero rate and days, the due date from the table and
        // the default withholding period.
        Clear();
    }
    // The query is released before CargarLocales runs its own queries.
    fila = QSqlQuery();

    // A settlement with no stored row loads as new. That changes which premises a later settlement
    // takes.
    const bool cargada = CargarLocales(!ExisteEnTablas, pGeneraRegInterfaz);
    Retenciones = gravamen_.esVoRT() ? RetencionesDeLaDeclaracion() : Money();
    // This unmarking comes before the withholding rule, so that rule can mark every premises
    // again.
    if (PeriodoAnteriorAlConcurso()) {
        MarcaTodos(false);
    }
    CalcularTotalesLiq();
    // Withholdings that cover the whole levy leave no premises unpaid: this rule stands over
    // the arrangement's, as it comes after it. The sums follow the marks, so that a settlement
    // stored straight after loading stores its true balance.
    if (TotImpuesto < Retenciones) {
        // Example: the premises' levies add up to 800 and the withholdings are 1000. Every
        // premises is marked paying, even in a period before the arrangement, and the sums are
        // taken again. A premises with a zero levy is marked too, but its Ingresa stays 0.
        MarcaTodos(true);
        CalcularTotalesLiq();
    }
    return cargada;
}

// Reads every stored mark of this settlement in one query. A premises with no stored row starts
// out paying. A zero levy always clears the mark. Later settlements keep only premises that still
// owe something.
bool clsLiquidacion::CargarLocales(bool Nuevo, bool GeneraRegInterfaz) {
    locales_.clear();
    Interfaz.VaciarDeterminacion();
    ImpuestoLocales impuestos(sistema_, gravamen_);

    // The marks of a stored settlement, read at once for every premises.
    QHash<long, bool> marcas;
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia("SELECT CodLocal, MarcaPaga FROM ") +
        Sentencia(BaseDatos::identificador(gravamen_.tablaLiqLocal)) + Sentencia(" WHERE ") +
        sistema_.SQLFiltro() + Sentencia(" AND CodLiq = ?", {qlonglong(CodLiq)}));
    while (q.next()) {
        marcas.insert(static_cast<long>(DarGeneric(q.value(0)).Num_NVL()),
                      DarGeneric(q.value(1)).Num_NVL() != 0);
    }
    q = QSqlQuery();

    Money total;
    for (const LocalDeclaracion& d : LocalesDeLaLiquidacion(Nuevo)) {
        clsLiqLocal l;
        l.CodDJ = CodDJ;
        l.CodLiq = CodLiq;
        l.CodLocal = d.CodLocal;
        // A premises of a settlement not stored yet has no row here, so it starts marked as
        // paying.
        l.Paga = marcas.value(d.CodLocal, true);
        l.ImpuestoDeterminado = dosDecimales(impuestos.Determinar(d));
        l.Descripcion = d.Descripcion;
        l.NroCuentaSinBarra = d.NroCuenta;
        // This overrides any stored mark. A premises that owes nothing never counts as paying.
        if (l.ImpuestoDeterminado == Money()) {
            l.Paga = false;
        }
        total += l.Ingresa();
        // Settlement 1 keeps every premises, including those with a zero or negative levy. A later
        // one drops them. For example, a premises with a levy of -50 leaves a later settlement.
        if (CodLiq != 1 && !l.LocalConPagosPendientes()) {
            continue;
        }
        locales_.append(l);
        if (GeneraRegInterfaz) {
            // Submission records are added only for the premises kept, each with its mark.
            impuestos.AgregarRegistros(Interfaz, l.NroCuentaSinBarra, l.Paga);
        }
    }
    ImpuestoDeterminado = dosDecimales(total);
    // False when nothing was kept, as with a later settlement in which every remaining premises
    // owes nothing.
    return !locales_.isEmpty();
}

// Settlement 1: every premises open in the declared period. A later settlement not stored
// yet: the premises no settlement of the declaration has marked as paying. A stored later
// settlement: its own premises.
QVector<LocalDeclaracion> clsLiquidacion::LocalesDeLaLiquidacion(bool Nuevo) const {
    if (CodLiq == 1) {
        return LocalesDeclaracion(sistema_, !gravamen_.esVoRT(), FiltroAltaBaja(sistema_));
    }
    Sentencia condicion(" AND CodLocal IN (SELECT CodLocal FROM ");
    condicion << BaseDatos::identificador(gravamen_.tablaLiqLocal) << " WHERE "
              << sistema_.SQLFiltro();
    if (Nuevo) {
        // The subquery is filtered by the declaration only, so it counts marks across all its
        // settlements. A premises marked 0 in settlements 1 and 3 is taken; a premises marked
        // paying in any of them is not.
        condicion
            << " GROUP BY CodLocal HAVING SUM(CASE WHEN MarcaPaga <> 0 THEN 1 ELSE 0 END) = 0)";
    } else {
        // A stored later settlement takes only the premises that have a row under its own number.
        condicion << Sentencia(" AND CodLiq = ?)", {qlonglong(CodLiq)});
    }
    return LocalesDeclaracion(sistema_, !gravamen_.esVoRT(), condicion);
}

// The due date is set first, because the presentation date is the later of today and that due
// date. Rate and days are zeroed before the setters run.
void clsLiquidacion::Clear() {
    locales_.clear();
    interesTasa_ = 0;
    interesDias_ = 0;
    FechaVencimiento(VencimientoDeTabla());
    FechaPresentacion(Mayor(Reloj::hoy(), fechaVencimiento_));
    RetencionesPorDefecto();
}

void clsLiquidacion::RetencionesPorDefecto() {
    RetAño = sistema_.AñoDJ;
    // January wraps to December of the year before. For example, AñoDJ 2024 and MesDJ 1 give
    // RetMes 12 and RetAño 2023.
    RetMes = sistema_.MesDJ - 1;
    if (RetMes < 1) {
        RetMes = 12;
        RetAño -= 1;
    }
    RetSecuencia = 0;
    RetPeriodoAnt = Money();
}

// The due date of the declared period by the due-date table; without a row, the end of the
// declared month plus 15 days under the multilateral agreement, plus 10 otherwise.
QDate clsLiquidacion::VencimientoDeTabla() const {
    // March 2024 gives period 202403. Without a usable row, the fallback from the month's last
    // day, 31 March, is 15 April under the agreement and 10 April otherwise.
    const long periodo = sistema_.AñoDJ * 100 + sistema_.MesDJ;
    const QVariant fecha = LeerValor(
        sistema_.Base(),
        Sentencia(sistema_.EsConvenio ? "SELECT VtoCM FROM FechaVencimiento WHERE Periodo = ?"
                                      : "SELECT VtoContrib FROM FechaVencimiento WHERE Periodo = ?",
                  {qlonglong(periodo)}));
    // Both a null value and the convention's no-date value fall through to the computed date.
    if (!fecha.isNull()) {
        const QDate leida = DarGeneric(fecha).Fch_Fecha();
        if (!Convenciones::esSinFecha(leida)) {
            return leida;
        }
    }
    const QDate ultimo =
        UltimoDiaPeriodo(static_cast<int>(sistema_.MesDJ), static_cast<int>(sistema_.AñoDJ));
    return ultimo.addDays(sistema_.EsConvenio ? 15 : 10);
}

// Settlement 1 credits every withholding of the declaration; a later one, what the
// settlement before it left in the taxpayer's favour.
Money clsLiquidacion::RetencionesDeLaDeclaracion() const {
    if (CodLiq == 1) {
        return Money::desdeAlmacen(LeerValor(
            sistema_.Base(),
            Sentencia("SELECT SUM(Importe) FROM DedRetenciones WHERE ") + sistema_.SQLFiltro()));
    }
    // Takes the SaldoRetencion of the nearest lower settlement that is stored. Settlement 4 reads
    // settlement 3's value, or settlement 2's if 3 was never stored. Guardar writes SaldoRetencion
    // as TotalFavorContribuyente.
    return Money::desdeAlmacen(LeerValor(
        sistema_.Base(),
        Sentencia("SELECT SaldoRetencion FROM DJLiquidacion WHERE ") + sistema_.SQLFiltro() +
            Sentencia(" AND CodLiq < ? ORDER BY CodLiq DESC LIMIT 1", {qlonglong(CodLiq)})));
}

bool clsLiquidacion::PeriodoAnteriorAlConcurso() const {
    const long periodo = sistema_.AñoDJ * 100 + sistema_.MesDJ;
    // Declared period 202305 and an arrangement dated 10 July 2023, which gives 202307: 202305 <
    // 202307, so true. A period in the same month as the date gives false.
    return (sistema_.EsConcursado && periodo < periodoDe(sistema_.FechaConcurso)) ||
           (sistema_.EstaEnQuiebra && periodo < periodoDe(sistema_.FechaQuiebra));
}

// ImpuestoDeterminado becomes TotIngresa: the positive levies of the paying premises only.
// Negative levies reduce TotImpuesto but nothing else. PagaVariosLocales counts marks, not
// amounts.
void clsLiquidacion::CalcularTotalesLiq() {
    TotImpuesto = Money();
    TotIngresa = Money();
    TotNoIngresa = Money();
    int pagan = 0;
    for (const clsLiqLocal& l : locales_) {
        TotImpuesto += l.ImpuestoDeterminado;
        TotIngresa += l.Ingresa();
        TotNoIngresa += l.NoIngresa();
        pagan += l.Paga ? 1 : 0;
    }
    ImpuestoDeterminado = TotIngresa;
    PagaVariosLocales = pagan > 1;
}

void clsLiquidacion::MarcaTodos(bool pPaga) {
    for (clsLiqLocal& l : locales_) {
        l.Paga = pPaga;
    }
}

// Each premises in turn becomes the settlement's levy, so TotalFavorRentas, InteresMonto and
// TipoForm are computed per line. Example with RetPeriodoAnt 0, Retenciones 300 and premises owing
// 200 then 250: the first line is 0 and leaves 100 of withholdings; the second is 150 and leaves
// 0.
void clsLiquidacion::DistribuirImportesPorLocal() {
    Interfaz.cDeclaActTot3.clear();
    for (const clsLiqLocal& l : locales_) {
        ImpuestoDeterminado = l.Ingresa();
        Interfaz.cDeclaActTot3.append(
            {l.NroCuentaSinBarra, TotalFavorRentas(), InteresMonto(), TipoForm()});
        if (Retenciones > Money()) {
            Retenciones = Mayor(Retenciones - ImpuestoDeterminado, Money());
        }
    }
}

void clsLiquidacion::FechaVencimiento(const QDate& fecha) {
    // Setting the same date again does not recompute the interest.
    if (fecha != fechaVencimiento_) {
        fechaVencimiento_ = fecha;
        RecalcularInteres();
    }
}

void clsLiquidacion::FechaPresentacion(const QDate& fecha) {
    if (fecha != fechaPresentacion_) {
        fechaPresentacion_ = fecha;
        RecalcularInteres();
    }
}

void clsLiquidacion::RecalcularInteres() {
    interes_.calcularCoef(fechaPresentacion_, fechaVencimiento_, interesDias_, interesTasa_);
}

// At most one of this and TotalFavorContribuyente is positive. For example, a levy of 500 against
// debits of 700 gives 0 here and 200 to the taxpayer.
Money clsLiquidacion::TotalFavorRentas() const {
    return Mayor(ImpuestoDeterminado - TotalDebitos(), Money());
}

Money clsLiquidacion::TotalFavorContribuyente() const {
    return Mayor(TotalDebitos() - ImpuestoDeterminado, Money());
}

Money clsLiquidacion::InteresMonto() const {
    // The interest is taken on the amount due only, at the rate the dates last produced.
    return clsInteres::Monto(TotalFavorRentas(), interesTasa_);
}

int clsLiquidacion::TipoForm() const {
    // A later settlement is always payment only. Settlement 1 is payment only when nothing is due,
    // and presentation and payment otherwise.
    if (CodLiq != 1) {
        return kSoloPago;
    }
    return TotalFavorRentas() > Money() ? kPresentacionYPago : kSoloPresentacion;
}

QString clsLiquidacion::TextoTipoForm(int tipoForm) {
    switch (tipoForm) {
        case kPresentacionYPago:
            return QStringLiteral("Presentación y Pago");
        case kSoloPresentacion:
            return QStringLiteral("Solo Presentación");
        // Any other value, kSoloPago included, reads as "Solo Pago".
        default:
            return QStringLiteral("Solo Pago");
    }
}

long clsLiquidacion::NroFormulario(int pTipoOperacion) const {
    return gravamen_.formulario(TipoForm(), pTipoOperacion);
}

QString clsLiquidacion::NroMagico(Money pNroCta) const {
    return DarMagico().Magico_App(sistema_.Cuit(), (TotalAdeudado() + pNroCta).aDouble(),
                                  ClsMagico::PeriodoDeclaracion(sistema_.AñoDJ, sistema_.MesDJ),
                                  sistema_.SecDJ, fechaPresentacion_, NroFormulario(2), true);
}

bool clsLiquidacion::GuardarDatos() {
    // CodDJ stays below zero until a settlement has been loaded.
    if (CodDJ < 0) {
        sistema_.Mensaje().Error(
            QStringLiteral("No se ha cargado la liquidación de la Declaración Jurada"));
        return false;
    }
    const long codLiq = CodLiq;
    try {
        Guardar();
    } catch (const ErrorBase& e) {
        // Guardar may already have given a new number to the settlement and its premises. Putting
        // the old number back leaves the instance as it was before, so another attempt numbers it
        // anew.
        CodLiq = codLiq;
        for (clsLiqLocal& l : locales_) {
            l.CodLiq = codLiq;
        }
        sistema_.Mensaje().Error(e.descripcion());
        return false;
    }
    return true;
}

// The premises' marks and the settlement's row stand or fall together; a new later
// settlement takes its number once, and every row carries it.
void clsLiquidacion::Guardar() {
    BaseDatos& base = sistema_.Base();
    Transaccion transaccion(base);
    // Settlement 1 always keeps number 1. The number is taken before any row is written, so every
    // row carries the same number.
    if (!ExisteEnTablas && CodLiq != 1) {
        CodLiq = NumeroNuevo();
    }
    const QStringList claves{QStringLiteral("CUIT"), QStringLiteral("CodDJ"),
                             QStringLiteral("CodLiq")};
    EscrituraFila marcas(base, gravamen_.tablaLiqLocal, claves + QStringList{"CodLocal"},
                         {QStringLiteral("MarcaPaga")});
    for (clsLiqLocal& l : locales_) {
        l.CodLiq = CodLiq;
        // One MarcaPaga row per premises, keyed by CUIT, declaration, settlement and premises.
        marcas.escribir(
            {sistema_.Cuit(), qlonglong(CodDJ), qlonglong(CodLiq), qlonglong(l.CodLocal)},
            {l.Paga});
    }
    QStringList columnas{"FechaVencimiento", "FechaPresentacion", "Interes", "Monto", "PagoTotal"};
    // PagoTotal is true when an amount is asked for.
    QVariantList valores{fechaVencimiento_, fechaPresentacion_, interesTasa_,
                         QVariant::fromValue(Monto()), Monto() > Money()};
    if (gravamen_.esVoRT()) {
        columnas << "RetMes"
                 << "RetAño"
                 << "RetSecuencia"
                 << "RetImporte"
                 << "SaldoRetencion";
        // Only the VoRT levy stores these columns. SaldoRetencion is what the next settlement of
        // the declaration credits.
        valores << qlonglong(RetMes) << qlonglong(RetAño) << qlonglong(RetSecuencia)
                << QVariant::fromValue(RetPeriodoAnt)
                << QVariant::fromValue(TotalFavorContribuyente());
    }
    EscrituraFila(base, gravamen_.tablaLiquidacion, claves, columnas)
        .escribir({sistema_.Cuit(), qlonglong(CodDJ), qlonglong(CodLiq)}, valores);
    transaccion.confirmar();
    // This is set only after the commit. An exception earlier leaves the settlement counted as
    // unstored.
    ExisteEnTablas = true;
}

// Above the numerator and above every stored settlement of the declaration.
long clsLiquidacion::NumeroNuevo() const {
    // For example, numerator 3 and a stored maximum of 6 give 7, while numerator 9 gives 9. The
    // floor of 2 keeps number 1 for the first settlement.
    const long numerador = sistema_.DevolverMaximo(gravamen_.numeradorLiquidacion, true);
    const long guardado = static_cast<long>(
        DarGeneric(LeerValor(sistema_.Base(),
                             Sentencia("SELECT MAX(CodLiq) FROM ") +
                                 Sentencia(BaseDatos::identificador(gravamen_.tablaLiquidacion)) +
                                 Sentencia(" WHERE ") + sistema_.SQLFiltro()))
            .Num_NVL());
    return Mayor(numerador, Mayor(guardado + 1, 2L));
}
