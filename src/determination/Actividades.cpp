/*
 * Computes, for one premises at a time, the levy of each enabled activity and the premises'
 * totals, and stores the declared inputs back. CargarTablasMinimos must run first: it fills
 * minimos_, which every minimum, percentage and description lookup reads through the buscados_
 * cache. CargarActividadesLocal then fills actividades_ and local_ from the stored rows. The
 * Cambiar… methods edit those inputs and recompute them, and GuardarDeterminacion writes only what
 * differs from cargado_. PrepararPasada and TerminarPasada bracket a run over all premises that
 * reads the declaration and the other payments once instead of per premises.
 */
#include "determination/Actividades.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/LeerValor.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/valores/Convenciones.h"
#include "base/valores/a_c_generic.h"
#include "determination/Importes.h"

#include <QSqlQuery>
#include <limits>
#include <stdexcept>

namespace {

// Reads the value through DarGeneric's Num_NVL, so a null column is handled the way that helper
// handles it, then casts to long.
long entero(const QVariant& v) {
    return static_cast<long>(DarGeneric(v).Num_NVL());
}

// Passes the amount through Cur_NVL with 2 decimals; Subtotal1 and OtrosPagos are both put in this
// form before they are compared.
Money dosDecimales(Money m) {
    return DarGeneric(QVariant::fromValue(m)).Cur_NVL(2);
}

// Text for the Si/No fields of the work-paper formulas.
QString siNo(bool v) {
    return v ? QStringLiteral("Si") : QStringLiteral("No");
}

// The declared columns of an activity, in the order they are read and written.
const QStringList& columnasDeclaradas() {
    // Built once: Ingreso, IngresoExento, DifBase01 to DifBase12 (month 3 gives "DifBase03"), then
    // the six codes. Twenty columns in all. valoresDeclarados and the positions in LeerDeclaracion
    // depend on this order.
    static const QStringList columnas = [] {
        QStringList c = {QStringLiteral("Ingreso"), QStringLiteral("IngresoExento")};
        for (int mes = 1; mes <= 12; ++mes) {
            c << QStringLiteral("DifBase%1").arg(mes, 2, 10, QLatin1Char('0'));
        }
        c << QStringLiteral("CodAlicuota") << QStringLiteral("Alicuota")
          << QStringLiteral("CantUnidades") << QStringLiteral("CodMinTipo")
          << QStringLiteral("CodMinPorUni") << QStringLiteral("CodAlcanceSELA");
        return c;
    }();
    return columnas;
}

// The key of a premises' rows.
const QStringList& clavesLocal() {
    // Key of a DJDeclaracionLocal row; activity rows add CodActividad and CodActividad2 to it.
    static const QStringList claves = {QStringLiteral("CUIT"), QStringLiteral("CodDJ"),
                                       QStringLiteral("CodLocal")};
    return claves;
}

// Values in the same order as columnasDeclaradas, the column list escrituraActividad_ was built
// with. Incomes go through importeAlmacen; monthly differences go in as plain Money.
QVariantList valoresDeclarados(const DeterminacionActividad& a) {
    QVariantList v = {importeAlmacen(a.Ingreso), importeAlmacen(a.IngresoExento)};
    for (const Money& dif : a.DifBase) {
        v << QVariant::fromValue(dif);
    }
    v << a.CodAlicuota << a.Alicuota << qlonglong(a.CantUnidades) << a.CodMinTipo << a.CodMinPorUni
      << a.CodAlcanceSELA;
    return v;
}

// The declared inputs of both are the same (the columns valoresDeclarados writes).
bool mismasEntradas(const DeterminacionActividad& a, const DeterminacionActividad& b) {
    // Compares exactly the fields valoresDeclarados writes, so GuardarDeterminacion skips a row
    // only when writing it would store the same values.
    return a.Ingreso == b.Ingreso && a.IngresoExento == b.IngresoExento && a.DifBase == b.DifBase &&
           a.CodAlicuota == b.CodAlicuota && a.Alicuota == b.Alicuota &&
           a.CantUnidades == b.CantUnidades && a.CodMinTipo == b.CodMinTipo &&
           a.CodMinPorUni == b.CodMinPorUni && a.CodAlcanceSELA == b.CodAlcanceSELA;
}

}  // namespace

// When the system centralises income in the declaration, only a premises marked as centralising
// declares it. For example, CentalizaIngresosDJ true with LocalCentraliza false gives false;
// CentalizaIngresosDJ false always gives true.
bool LocalDeclaraIngresos(const ClsSistema& sistema, bool LocalCentraliza) {
    return !sistema.CentalizaIngresosDJ || LocalCentraliza;
}

// An unknown treatment code gives an empty text.
QString TextoTratamiento(long Tratamiento) {
    switch (Tratamiento) {
        case Tratamientos::NoExenta:
            return QStringLiteral("No Exenta");
        case Tratamientos::Exenta:
            return QStringLiteral("Exenta");
        case Tratamientos::DobleTratamiento:
            return QStringLiteral("Doble Tratamiento");
        default:
            return QString();
    }
}

// The first six columns are fixed: premises, both activity codes, description, treatment, and
// whether a declared row exists (from the left join). The caller's columns follow. The text ends
// in "AND " so the optional premises filter and FiltroVigencia can be appended before the ORDER
// BY.
Sentencia ConsultaActividades(const ClsSistema& sistema, std::optional<long> CodLocal,
                              const QString& columnas) {
    Sentencia consulta(
        QStringLiteral("SELECT e.CodLocal, e.CodActividad, e.CodActividad2, a.Descripcion, "
                       "e.Tratamiento, d.CodLocal IS NOT NULL, %1 FROM EmpActividades e "
                       "JOIN Actividades a ON a.CodActividad = e.CodActividad "
                       "LEFT JOIN DJDeclaracionAct d ON d.CUIT = e.CUIT AND d.CodDJ = e.CodDJ "
                       "AND d.CodLocal = e.CodLocal AND d.CodActividad = e.CodActividad "
                       "AND d.CodActividad2 = e.CodActividad2 "
                       "WHERE e.CUIT = ? AND e.CodDJ = ? AND ")
            .arg(columnas),
        {sistema.Cuit(), qlonglong(sistema.CodDJ)});
    // The premises condition carries its own trailing "AND " for the validity filter that follows.
    if (CodLocal) {
        consulta << Sentencia("e.CodLocal = ? AND ", {qlonglong(*CodLocal)});
    }
    return consulta + FiltroVigencia(sistema) +
           Sentencia(" ORDER BY e.CodLocal, e.CodActividad, e.CodActividad2");
}

// The activity code is zero-padded to 8 digits and the second code to 2, then read as a number.
// For example, "123" and 4 give "0000012304", that is 12304. A code that is not a number pads as
// 0.
double ClaveActividad(const QString& CodActividad, long CodActividad2) {
    return QStringLiteral("%1%2")
        .arg(CodActividad.toLongLong(), 8, 10, QLatin1Char('0'))
        .arg(CodActividad2, 2, 10, QLatin1Char('0'))
        .toDouble();
}

// Activity rows are keyed by CUIT, CodDJ, CodLocal and both activity codes, and carry the twenty
// declared columns. Premises rows carry only PagaMinimo, CodPublicidad and CodMesasYSillas.
Actividades::Actividades(ClsSistema& sistema)
    : sistema_(sistema),
      escrituraActividad_(sistema.Base(), QStringLiteral("DJDeclaracionAct"),
                          clavesLocal() + QStringList{QStringLiteral("CodActividad"),
                                                      QStringLiteral("CodActividad2")},
                          columnasDeclaradas()),
      escrituraLocal_(sistema.Base(), QStringLiteral("DJDeclaracionLocal"), clavesLocal(),
                      {QStringLiteral("PagaMinimo"), QStringLiteral("CodPublicidad"),
                       QStringLiteral("CodMesasYSillas")}) {}

void Actividades::CargarTablasMinimos() {
    buscados_.clear();
    const QString periodo = sistema_.CodDJ == 0
                                ? QStringLiteral("todos")
                                : QString::number(sistema_.AñoDJ * 100 + sistema_.MesDJ);
    const auto tablas = sistema_.Base().memoria().obtener<TablasMinimos>(
        QStringLiteral("Actividades.minimos.") + periodo,
        {QStringLiteral("ActMinimo"), QStringLiteral("ActMinPorUnidad"),
         QStringLiteral("ActMinGeneral"), QStringLiteral("LocalPublicidad"),
         QStringLiteral("LocalMesasYSillas"), QStringLiteral("ActMinTipo")},
        [this] { return LeerTablasMinimos(); });
    minimos_ = *tablas;
}

// Each table is read with the validity filter of the declared period. Each query puts first the
// columns that the lookups' conditions name, in the same order (Tipo, Desde, Hasta for ActMinimo).
Actividades::TablasMinimos Actividades::LeerTablasMinimos() const {
    TablasMinimos t;
    const BaseDatos& base = sistema_.Base();
    const Sentencia vigencia = FiltroVigencia(sistema_);
    auto cargar = [&](ClsIter& tabla, const char* consulta, const char* orden) {
        tabla.Cargar(base, Sentencia(consulta) + vigencia + Sentencia(orden));
    };
    cargar(t.minimo, "SELECT Tipo, Desde, Hasta, * FROM ActMinimo WHERE ",
           " ORDER BY Tipo, Desde, Hasta");
    cargar(t.minPorUnidad, "SELECT Tipo, Codigo, * FROM ActMinPorUnidad WHERE ",
           " ORDER BY Tipo, Codigo");
    cargar(t.minGeneral,
           "SELECT CantEmpleadosDesde, CantEmpleadosHasta, * FROM ActMinGeneral WHERE ",
           " ORDER BY CantEmpleadosDesde, CantEmpleadosHasta");
    cargar(t.publicidad, "SELECT Codigo, * FROM LocalPublicidad WHERE ", " ORDER BY Codigo");
    cargar(t.mesasYSillas, "SELECT Codigo, * FROM LocalMesasYSillas WHERE ", " ORDER BY Codigo");
    cargar(t.minTipo, "SELECT Codigo, Descripcion FROM ActMinTipo WHERE ", " ORDER BY Codigo");
    return t;
}

bool Actividades::LocalDeclaraIngresos() const {
    return ::LocalDeclaraIngresos(sistema_, LocalCentraliza);
}

// Reads every premises of the declaration at once, and the other payments summed per premises.
// While pasada_ is set, CargarActividadesLocal and SumaOtrosPagos use these instead of querying. A
// premises with payments but no activities still gets an entry here.
void Actividades::PrepararPasada() {
    pasada_ = LeerDeclaracion(std::nullopt);
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia("SELECT CodLocal, SUM(Impuesto) FROM DedOtrosPagos WHERE ") +
        sistema_.SQLFiltro() + Sentencia(" GROUP BY CodLocal"));
    while (q.next()) {
        (*pasada_)[entero(q.value(0))].OtrosPagos = leerImporte(q.value(1));
    }
}

// Later loads go back to the database.
void Actividades::TerminarPasada() {
    pasada_.reset();
}

// Maps each premises code to its declared activities and its stored premises row. An enabled
// activity without a declared row is still listed, with existe false.
QHash<long, Actividades::DeclaradoLocal> Actividades::LeerDeclaracion(
    std::optional<long> CodLocal) const {
    QHash<long, DeclaradoLocal> locales;
    QStringList columnas;
    // Qualified with the join alias and quoted, because the declared columns come from d while the
    // activity columns come from e.
    for (const QString& c : columnasDeclaradas()) {
        columnas << QStringLiteral("d.") + BaseDatos::identificador(c);
    }
    QSqlQuery q = sistema_.Base().consultar(
        ConsultaActividades(sistema_, CodLocal, columnas.join(QStringLiteral(", "))));
    // Positions of the declared columns, after the six the query puts first.
    auto posicion = [](const char* columna) {
        return 6 + columnasDeclaradas().indexOf(QLatin1String(columna));
    };
    static const int ingreso = posicion("Ingreso"), exento = posicion("IngresoExento"),
                     enero = posicion("DifBase01"), codAlicuota = posicion("CodAlicuota"),
                     alicuota = posicion("Alicuota"), unidades = posicion("CantUnidades"),
                     minTipo = posicion("CodMinTipo"), minPorUni = posicion("CodMinPorUni"),
                     alcance = posicion("CodAlcanceSELA");
    while (q.next()) {
        Declarado d;
        DeterminacionActividad& a = d.actividad;
        a.CodActividad = q.value(1).toString();
        a.CodActividad2 = entero(q.value(2));
        a.Descripcion = DarGeneric(q.value(3)).Str_NVL();
        a.Tratamiento = entero(q.value(4));
        d.existe = q.value(5).toBool();
        // Amounts are read only from an existing declared row, so an activity not yet declared
        // keeps the defaults of DeterminacionActividad. Incomes are read as optional and so may
        // stay null.
        if (d.existe) {
            a.Ingreso = leerImporteOpcional(q.value(ingreso));
            a.IngresoExento = leerImporteOpcional(q.value(exento));
            for (int mes = 0; mes < 12; ++mes) {
                a.DifBase[mes] = leerImporte(q.value(enero + mes));
            }
            a.CodAlicuota = static_cast<int>(entero(q.value(codAlicuota)));
            a.Alicuota = DarGeneric(q.value(alicuota)).Num_NVL();
            a.CantUnidades = entero(q.value(unidades));
            a.CodMinTipo = static_cast<int>(entero(q.value(minTipo)));
            a.CodMinPorUni = static_cast<int>(entero(q.value(minPorUni)));
            a.CodAlcanceSELA = static_cast<int>(entero(q.value(alcance)));
        }
        // Rows arrive ordered by premises and activity, so each premises' activities keep that
        // order.
        locales[entero(q.value(0))].actividades.push_back(std::move(d));
    }
    // The premises rows come from a second query. operator[] creates the entry even for a premises
    // with no activities.
    Sentencia filas = Sentencia(
                          "SELECT CodLocal, PagaMinimo, CodPublicidad, CodMesasYSillas FROM "
                          "DJDeclaracionLocal WHERE ") +
                      sistema_.SQLFiltro();
    if (CodLocal) {
        filas << Sentencia(" AND CodLocal = ?", {qlonglong(*CodLocal)});
    }
    QSqlQuery l = sistema_.Base().consultar(filas);
    while (l.next()) {
        DeclaradoLocal& local = locales[entero(l.value(0))];
        local.existe = true;
        local.PagaMinimo = entero(l.value(1)) != 0;
        local.CodPublicidad = static_cast<int>(entero(l.value(2)));
        local.CodMesasYSillas = static_cast<int>(entero(l.value(3)));
    }
    return locales;
}

// LocalCentraliza is set first because declara depends on it. A premises missing from the map
// yields an empty DeclaradoLocal, so the method returns false.
bool Actividades::CargarActividadesLocal(long CodLocal, long CantEmpleados, bool MarcaCentra) {
    LocalCentraliza = MarcaCentra;
    const bool declara = LocalDeclaraIngresos();
    cargado_ = pasada_ ? pasada_->value(CodLocal) : LeerDeclaracion(CodLocal).value(CodLocal);
    actividades_.clear();
    actividades_.reserve(cargado_.actividades.size());
    for (const Declarado& d : cargado_.actividades) {
        DeterminacionActividad a;
        // A premises that does not declare income, or an activity without a declared row, starts
        // blank with zero incomes: any stored amounts, rates and minimum codes are ignored.
        if (d.existe && declara) {
            a = d.actividad;
        } else {
            a.CodActividad = d.actividad.CodActividad;
            a.CodActividad2 = d.actividad.CodActividad2;
            a.Descripcion = d.actividad.Descripcion;
            a.Tratamiento = d.actividad.Tratamiento;
            a.Ingreso = Money();
            a.IngresoExento = Money();
            // The tourism scope is kept whoever declares the income: storing the premises
            // must not lose it.
            a.CodAlcanceSELA = d.actividad.CodAlcanceSELA;
        }
        actividades_.push_back(std::move(a));
    }

    local_ = DeterminacionLocal();
    local_.CodLocal = CodLocal;
    local_.Computado = Money();
    // A premises that does not declare income counts 1 employee for the general minimum, whatever
    // CantEmpleados says.
    local_.CantEmpleados = declara ? CantEmpleados : 1;
    // The stored premises options are used only when that row exists. Outside a convenio
    // PagaMinimo is forced true; under a convenio it follows the stored flag.
    if (!actividades_.isEmpty() && cargado_.existe) {
        local_.PagaMinimo = !sistema_.EsConvenio || cargado_.PagaMinimo;
        local_.CodPublicidad = cargado_.CodPublicidad;
        local_.CodMesasYSillas = cargado_.CodMesasYSillas;
    }
    return !actividades_.isEmpty();
}

// TodasExentas stays true only while every activity is exempt, or is of double treatment with a
// null or zero income. An exempt bookshop next to a taxed hardware store gives false.
void Actividades::CalcularActividades() {
    local_.TotalDeterminado = Money();
    local_.TodasExentas = true;
    for (DeterminacionActividad& a : actividades_) {
        CalcularActividad(a);
        const bool sinBaseGravada =
            a.Tratamiento == Tratamientos::Exenta ||
            (a.Tratamiento == Tratamientos::DobleTratamiento && valorOCero(a.Ingreso) == Money());
        local_.TodasExentas = local_.TodasExentas && sinBaseGravada;
        local_.TotalDeterminado += a.DerechoDeterminado;
    }
    // Must run after the loop, since the totals read TotalDeterminado and TodasExentas.
    CalcularTotalesLocal();
}

// The monthly differences add to a null income as if it were 0. Exempt activities clear the rate
// and the levy; their minimum codes are kept only when units are declared.
void Actividades::CalcularActividad(DeterminacionActividad& a) {
    a.AjusteBase = Money::suma(a.DifBase);
    a.BaseAjustada = Money::desdeDouble(valorOCero(a.Ingreso).aDouble() + a.AjusteBase.aDouble());
    if (a.Tratamiento == Tratamientos::Exenta) {
        a.Alicuota = 0;
        a.CodAlicuota = 0;
        if (a.CantUnidades <= 0) {
            a.CodMinTipo = 0;
            a.CodMinPorUni = 0;
        }
        a.MinimoPorUnidad = Money();
        a.MinimoCalculado = Money();
        a.DerechoCalculado = Money();
        a.DerechoDeterminado = Money();
        return;
    }
    // The rate is per thousand: a base of 100000.00 at 3.5 gives 350.00.
    a.DerechoCalculado = Money::desdeDouble(a.BaseAjustada.aDouble() * a.Alicuota / 1000);
    // Without units there is no minimum, and the determined levy is the calculated one.
    if (a.CantUnidades <= 0) {
        a.CodMinTipo = 0;
        a.CodMinPorUni = 0;
        a.MinimoPorUnidad = Money();
        a.MinimoCalculado = Money();
        a.DerechoDeterminado = a.DerechoCalculado;
        return;
    }
    const qlonglong unidades = a.CantUnidades;
    // A type with rows in ActMinPorUnidad is priced per unit: for example, 40.00 per space times
    // 12 spaces gives 480.00. Any other type takes the ActMinimo amount whose range holds the unit
    // count.
    if (EsMinimoPorUnidad(a.CodMinTipo)) {
        a.MinimoPorUnidad =
            Monto(minimos_.minPorUnidad, {{"=", a.CodMinTipo}, {"=", a.CodMinPorUni}});
        a.MinimoCalculado = a.MinimoPorUnidad * unidades;
    } else {
        a.CodMinPorUni = 0;
        a.MinimoPorUnidad = Money();
        a.MinimoCalculado =
            Monto(minimos_.minimo, {{"=", a.CodMinTipo}, {"<=", unidades}, {">=", unidades}});
    }
    // For fixed types (1, 2, 4, 5, and 3 unless the per-unit code is 7 or 8) the minimum is the
    // levy, even below the calculated one and even if the premises does not pay minimums.
    // Otherwise, with a calculated 350 and a minimum 480, PagaMinimo gives 480 and its absence
    // gives 350.
    if (EsMinimoFijo(a.CodMinTipo, a.CodMinPorUni)) {
        a.DerechoDeterminado = a.MinimoCalculado;
    } else if (a.MinimoCalculado >= a.DerechoCalculado && local_.PagaMinimo) {
        a.DerechoDeterminado = a.MinimoCalculado;
    } else {
        a.DerechoDeterminado = a.DerechoCalculado;
    }
}

void Actividades::CalcularTotalesLocal() {
    local_.MinimoGeneral = Money();
    local_.DerechoCalculadoTotal = Money();
    local_.Publicidad = Money();
    local_.PorcPublicidad = 0;
    local_.MesasYSillas = Money();
    local_.PorcMesasYSillas = 0;
    local_.OtrosPagos = Money();
    local_.Resto = Money();
    local_.DerechoTotal = Money();
    local_.Computado = Money();
    // A premises without activities keeps the amounts just cleared, so no other payment is
    // credited to it.
    if (actividades_.isEmpty()) {
        return;
    }
    // The general minimum comes from the ActMinGeneral row whose employee range holds
    // CantEmpleados. It applies only when some activity is taxed and the premises pays minimums.
    if (!local_.TodasExentas && local_.PagaMinimo) {
        const qlonglong empleados = local_.CantEmpleados;
        local_.MinimoGeneral = Monto(minimos_.minGeneral, {{"<=", empleados}, {">=", empleados}});
    }
    local_.DerechoCalculadoTotal = local_.TotalDeterminado;
    // Raises the total to the general minimum: 830 determined against a general minimum of 1000
    // gives 1000.
    if (local_.TotalDeterminado < local_.MinimoGeneral && local_.PagaMinimo) {
        local_.DerechoCalculadoTotal = local_.MinimoGeneral;
    }
    // Both surcharges are percentages of the total after the general minimum: code percentages of
    // 10 and 5 on 1000 give 100 and 50, so Subtotal1 is 1150.
    const double derecho = local_.DerechoCalculadoTotal.aDouble();
    local_.PorcPublicidad = Porcentaje(minimos_.publicidad, local_.CodPublicidad);
    local_.Publicidad = Money::desdeDouble(local_.PorcPublicidad / 100 * derecho);
    local_.PorcMesasYSillas = Porcentaje(minimos_.mesasYSillas, local_.CodMesasYSillas);
    local_.MesasYSillas = Money::desdeDouble(local_.PorcMesasYSillas / 100 * derecho);
    local_.Subtotal1 =
        dosDecimales(local_.DerechoCalculadoTotal + local_.Publicidad + local_.MesasYSillas);
    local_.OtrosPagos = dosDecimales(SumaOtrosPagos());
    // Other payments are credited up to Subtotal1. With a Subtotal1 of 1150 and payments of 1500,
    // Computado is 1150, Resto 350 and DerechoTotal 0. With payments of 300, Computado is 300,
    // Resto 0 and DerechoTotal 850.
    const Money computado =
        local_.Subtotal1 < local_.OtrosPagos ? local_.Subtotal1 : local_.OtrosPagos;
    local_.Computado = computado;
    local_.Resto = local_.OtrosPagos - computado;
    local_.DerechoTotal = local_.Subtotal1 - computado;
}

// The change and its recomputation run inside DeshacerSiFalla, which is handed actividades_ and
// local_. soloTotales skips the per-activity pass when no activity input changed.
void Actividades::Cambiar(const std::function<void()>& cambio, bool soloTotales) {
    DeshacerSiFalla(
        [&] {
            cambio();
            if (soloTotales) {
                CalcularTotalesLocal();
            } else {
                CalcularActividades();
            }
        },
        actividades_, local_);
}

EntradaActividad Actividades::Entrada(int fila) const {
    return actividades_.at(fila);
}

EntradaLocal Actividades::EntradaDelLocal() const {
    return local_;
}

// Assigns only the EntradaActividad part of the row; the computed fields are then rebuilt by
// CalcularActividades.
void Actividades::CambiarActividad(int fila, const EntradaActividad& entrada) {
    if (fila < 0 || fila >= actividades_.size()) {
        throw std::out_of_range("no such activity");
    }
    Cambiar([&] { static_cast<EntradaActividad&>(actividades_[fila]) = entrada; });
}

void Actividades::CambiarLocal(const EntradaLocal& entrada) {
    // Every activity's minimum follows whether the premises pays minimums.
    const bool soloTotales = entrada.PagaMinimo == local_.PagaMinimo;
    // For example, changing only CodPublicidad recomputes the totals alone.
    Cambiar([&] { static_cast<EntradaLocal&>(local_) = entrada; }, soloTotales);
}

// From now on SumaOtrosPagos runs the in-edit query instead of the pass sum, until
// OtrosPagosCerrados.
void Actividades::OtrosPagosEditados() {
    Cambiar([this] { otrosPagosEnEdicion_ = true; }, true);
}

void Actividades::OtrosPagosCerrados() {
    // Closing does not recompute: the totals keep the amount from the last edit until the next
    // change.
    otrosPagosEnEdicion_ = false;
}

// Returns the first out-of-range amount with its 1-based activity row, or the premises check with
// row 0. An empty message means no amount was out of range.
std::pair<QString, int> Actividades::ImporteExcedido() const {
    for (int i = 0; i < actividades_.size(); ++i) {
        const DeterminacionActividad& a = actividades_[i];
        const QString mensaje =
            ImporteFueraDeRango({{"Base Imponible", valorOCero(a.Ingreso)},
                                 {"Base Imponible Exenta", valorOCero(a.IngresoExento)},
                                 {"Total del Ajuste", a.AjusteBase},
                                 {"Base Imp. Ajustada", a.BaseAjustada},
                                 {"Derecho Calculado", a.DerechoCalculado},
                                 {"Mínimo Calculado", a.MinimoCalculado},
                                 {"Derecho Determ.", a.DerechoDeterminado}},
                                QStringLiteral(" de la actividad ") + a.CodActividad);
        if (!mensaje.isEmpty()) {
            return {mensaje, i + 1};
        }
    }
    const DeterminacionLocal& l = local_;
    return {ImporteFueraDeRango({{"Derecho Det. Total", l.TotalDeterminado},
                                 {"Mínimo General", l.MinimoGeneral},
                                 {"Derecho", l.DerechoCalculadoTotal},
                                 {"Publicidad", l.Publicidad},
                                 {"Mesas y Sillas", l.MesasYSillas},
                                 {"Subtotal (1)", l.Subtotal1},
                                 {"Otros Pagos", l.OtrosPagos},
                                 {"Computado en el periodo", valorOCero(l.Computado)},
                                 {"Resto", l.Resto},
                                 {"Derecho Total", l.DerechoTotal}},
                                QStringLiteral(" del local")),
            0};
}

// Within a pass, and not editing, the sum read by PrepararPasada is used. While editing, the query
// sums the rows with CodLocal 0 under SQLFiltroMenosUno. Otherwise it sums this premises' rows
// under SQLFiltro.
Money Actividades::SumaOtrosPagos() const {
    if (pasada_ && !otrosPagosEnEdicion_) {
        return cargado_.OtrosPagos;
    }
    Sentencia consulta("SELECT SUM(Impuesto) FROM DedOtrosPagos WHERE ");
    if (otrosPagosEnEdicion_) {
        consulta << sistema_.SQLFiltroMenosUno() << " AND CodLocal = 0";
    } else {
        consulta << sistema_.SQLFiltro()
                 << Sentencia(" AND CodLocal = ?", {qlonglong(local_.CodLocal)});
    }
    return leerImporte(LeerValor(sistema_.Base(), consulta));
}

// Works on a copy of cargado_, so cargado_ itself changes only after the outer commit. The
// pointers in cambiadas point into actividades_ and this copy, so neither may change size before
// the loop that writes them.
void Actividades::GuardarDeterminacion(long CodLocal) {
    DeclaradoLocal guardado = cargado_;
    // Only the rows whose inputs changed since they were read are written.
    QVector<std::pair<const DeterminacionActividad*, Declarado*>> cambiadas;
    for (const DeterminacionActividad& a : actividades_) {
        auto previo = std::find_if(guardado.actividades.begin(), guardado.actividades.end(),
                                   [&](const Declarado& d) {
                                       return d.actividad.CodActividad == a.CodActividad &&
                                              d.actividad.CodActividad2 == a.CodActividad2;
                                   });
        const bool hayPrevio = previo != guardado.actividades.end();
        if (!hayPrevio || !previo->existe || !mismasEntradas(previo->actividad, a)) {
            cambiadas.push_back({&a, hayPrevio ? &*previo : nullptr});
        }
    }
    // The premises row is written when none is stored or when any of its three options differs.
    const bool localCambiado = !guardado.existe || guardado.PagaMinimo != local_.PagaMinimo ||
                               guardado.CodPublicidad != local_.CodPublicidad ||
                               guardado.CodMesasYSillas != local_.CodMesasYSillas;
    // Nothing changed, so no transaction is opened.
    if (cambiadas.isEmpty() && !localCambiado) {
        return;
    }

    const QVariantList clave = {sistema_.Cuit(), qlonglong(sistema_.CodDJ), qlonglong(CodLocal)};
    Transaccion transaccion(sistema_.Base());
    for (const auto& [a, previo] : cambiadas) {
        escrituraActividad_.escribir(
            clave + QVariantList{a->CodActividad, qlonglong(a->CodActividad2)},
            valoresDeclarados(*a));
        // Marks the copied row as stored with the written inputs, so a later save compares against
        // them.
        if (previo != nullptr) {
            *previo = {*a, true};
        }
    }
    if (localCambiado) {
        escrituraLocal_.escribir(clave,
                                 {local_.PagaMinimo, local_.CodPublicidad, local_.CodMesasYSillas});
        guardado.existe = true;
        guardado.PagaMinimo = local_.PagaMinimo;
        guardado.CodPublicidad = local_.CodPublicidad;
        guardado.CodMesasYSillas = local_.CodMesasYSillas;
    }
    // The rows count as stored only once the outermost transaction keeps them: a save
    // undone further out must write them again when retried.
    Transaccion::trasConfirmar(sistema_.Base(), [this, vivo = std::weak_ptr<char>(vivo_), CodLocal,
                                                 guardado = std::move(guardado)] {
        if (vivo.expired()) {
            return;
        }
        cargado_ = guardado;
        if (pasada_) {
            (*pasada_)[CodLocal] = guardado;
        }
    });
    transaccion.confirmar();
}

// Description lookups are not cached. The text is cut to 60 characters.
std::optional<QString> Actividades::DescripcionMinTipo(int CodMinTipo) {
    return Descripcion(minimos_.minTipo, {{"=", CodMinTipo}});
}

std::optional<QString> Actividades::DescripcionMinPorUnidad(int CodMinTipo, int CodMinPorUni) {
    return Descripcion(minimos_.minPorUnidad, {{"=", CodMinTipo}, {"=", CodMinPorUni}});
}

// Field values for the work paper. Percentages carry " %", and other payments are shown in
// parentheses since they are deducted.
FormulasReporte Actividades::FormulasPapelTrabajo(const QString& LocalDescripcion) const {
    const QString porciento = QStringLiteral(" %");
    return {
        {QStringLiteral("LocalDescripcion"), LocalDescripcion},
        {QStringLiteral("LocalCentraliza"), siNo(LocalCentraliza)},
        {QStringLiteral("LocalPagaMinimo"), siNo(local_.PagaMinimo)},
        {QStringLiteral("TPMesasYSillas"),
         Convenciones::mostrarNumero(local_.PorcMesasYSillas) + porciento},
        {QStringLiteral("TPPublicidad"),
         Convenciones::mostrarNumero(local_.PorcPublicidad) + porciento},
        {QStringLiteral("TImpuestoDeterminadoTotal"), local_.TotalDeterminado.mostrar()},
        {QStringLiteral("TMinimoGeneral"), local_.MinimoGeneral.mostrar()},
        {QStringLiteral("TImpuestoCalculadoTotal"), local_.DerechoCalculadoTotal.mostrar()},
        {QStringLiteral("TPublicidad"), local_.Publicidad.mostrar()},
        {QStringLiteral("TMesasYSillas"), local_.MesasYSillas.mostrar()},
        {QStringLiteral("TSubtotal1"), local_.Subtotal1.mostrar()},
        {QStringLiteral("TOtrosPagos"),
         QStringLiteral("( ") + local_.OtrosPagos.mostrar() + QStringLiteral(")")},
        {QStringLiteral("TComputado"), valorOCero(local_.Computado).mostrar()},
        {QStringLiteral("TResto"), local_.Resto.mostrar()},
        {QStringLiteral("TImpuestoTotal"), local_.DerechoTotal.mostrar()},
    };
}

bool Actividades::PublicidadUniforme() const {
    // Premises are counted through the declaration's own premises, so that the row left
    // behind by a deleted premises cannot make the rule hold or fail.
    QSqlQuery q = sistema_.Base().consultar(Sentencia(
        "SELECT COUNT(*), COALESCE(SUM(EXISTS (SELECT 1 FROM DJDeclaracionLocal d "
        "WHERE d.CUIT = l.CUIT AND d.CodDJ = l.CodDJ AND d.CodLocal = l.CodLocal "
        "AND d.CodPublicidad = 3)), 0) FROM EmpLocales l WHERE l.CUIT = ? AND l.CodDJ = ?",
        {sistema_.Cuit(), qlonglong(sistema_.CodDJ)}));
    q.next();
    const qlonglong locales = q.value(0).toLongLong();
    const qlonglong conTres = q.value(1).toLongLong();
    // The rule holds when no premises has advertising code 3 or every one has it. With three
    // premises and one with code 3, it fails.
    return conTres == 0 || conTres == locales;
}

// A type counts as per unit when any ActMinPorUnidad row matches the type alone; the answer, a
// miss included, is cached through MontoBuscado.
bool Actividades::EsMinimoPorUnidad(int CodMinTipo) {
    return MontoBuscado(minimos_.minPorUnidad, {{"=", CodMinTipo}}).has_value();
}

bool Actividades::EsMinimoFijo(int CodMinTipo, int CodMinPorUni) {
    switch (CodMinTipo) {
        case 1:
        case 2:
        case 4:
        case 5:
            return true;
        case 3:
            return !AdmiteBaseYCantidad(CodMinPorUni);
        default:
            return false;
    }
}

// Only per-unit codes 7 and 8 keep type 3 out of the fixed minimums in EsMinimoFijo.
bool Actividades::AdmiteBaseYCantidad(int CodMinPorUni) {
    return CodMinPorUni == 7 || CodMinPorUni == 8;
}

int Actividades::BuscarActividad(const QString& CodActividad, long CodActividad2) const {
    return PosicionActividad(actividades_, CodActividad, CodActividad2);
}

// The percentage is the Monto column of the row for that code.
double Actividades::Porcentaje(ClsIter& tabla, int codigo) {
    return DarGeneric(MontoBuscado(tabla, {{"=", codigo}}).value_or(QVariant())).Num_NVL();
}

Money Actividades::Monto(ClsIter& tabla, const QVector<ClsIter::Condicion>& condiciones) {
    return leerImporte(MontoBuscado(tabla, condiciones).value_or(QVariant()));
}

// The key holds the table address and up to three condition values, with missing ones set to the
// minimum qlonglong. So {=5} gives (table, 5, min, min), which differs from {=5, =0}. Operators
// are not part of the key. Misses are cached as nullopt until CargarTablasMinimos clears the
// cache.
std::optional<QVariant> Actividades::MontoBuscado(ClsIter& tabla,
                                                  const QVector<ClsIter::Condicion>& condiciones) {
    // A condition not given is not the same question as a condition on 0.
    constexpr qlonglong sinCondicion = std::numeric_limits<qlonglong>::min();
    Busqueda clave{&tabla, {sinCondicion, sinCondicion, sinCondicion}};
    for (int i = 0; i < condiciones.size() && i < 3; ++i) {
        clave.valores[i] = condiciones[i].valor.toLongLong();
    }
    auto hallado = buscados_.constFind(clave);
    if (hallado == buscados_.cend()) {
        hallado = buscados_.insert(
            clave, tabla.BuscarDatos(condiciones)
                       ? std::optional<QVariant>(tabla.Fields(QStringLiteral("Monto")))
                       : std::nullopt);
    }
    return *hallado;
}

// Searches the table each time, without going through buscados_.
std::optional<QString> Actividades::Descripcion(ClsIter& tabla,
                                                const QVector<ClsIter::Condicion>& condiciones) {
    if (!tabla.BuscarDatos(condiciones)) {
        return std::nullopt;
    }
    return DarGeneric(tabla.Fields(QStringLiteral("Descripcion"))).Str_NVL().left(60);
}
