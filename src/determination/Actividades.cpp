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

namespace {

long entero(const QVariant& v) {
    return static_cast<long>(DarGeneric(v).Num_NVL());
}

Money dosDecimales(Money m) {
    return DarGeneric(QVariant::fromValue(m)).Cur_NVL(2);
}

QString siNo(bool v) {
    return v ? QStringLiteral("Si") : QStringLiteral("No");
}

// The declared columns of an activity, in the order they are read and written.
const QStringList& columnasDeclaradas() {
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

QVariantList valoresDeclarados(const DeterminacionActividad& a) {
    QVariantList v = {importeAlmacen(a.Ingreso), importeAlmacen(a.IngresoExento)};
    for (const Money& dif : a.DifBase) {
        v << QVariant::fromValue(dif);
    }
    v << a.CodAlicuota << a.Alicuota << qlonglong(a.CantUnidades) << a.CodMinTipo << a.CodMinPorUni
      << a.CodAlcanceSELA;
    return v;
}

// Edits the row the key finds, or adds it when there is none.
void escribirFila(BaseDatos& base, const QString& tabla, const QStringList& claves,
                  const QVariantList& valoresClave, const QStringList& columnas,
                  const QVariantList& valores) {
    QStringList asignaciones, condiciones, nombres;
    for (const QString& c : columnas) {
        asignaciones << BaseDatos::identificador(c) + QStringLiteral(" = ?");
    }
    for (const QString& c : claves) {
        condiciones << BaseDatos::identificador(c) + QStringLiteral(" = ?");
    }
    const QString t = BaseDatos::identificador(tabla);
    if (base.ejecutar(Sentencia(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                    .arg(t, asignaciones.join(QStringLiteral(", ")),
                                         condiciones.join(QStringLiteral(" AND "))),
                                valores + valoresClave)) > 0) {
        return;
    }
    for (const QString& c : claves + columnas) {
        nombres << BaseDatos::identificador(c);
    }
    QStringList marcas;
    for (int i = 0; i < nombres.size(); ++i) {
        marcas << QStringLiteral("?");
    }
    base.ejecutar(Sentencia(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(t, nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        valoresClave + valores));
}

}  // namespace

QString TextoDJ(const ClsSistema& sistema) {
    const QString secuencia = sistema.SecDJ == 0
                                  ? QStringLiteral(" - Original")
                                  : QStringLiteral(" - Rectificativa %1").arg(sistema.SecDJ);
    return QStringLiteral("Periodo: %1-%2")
               .arg(sistema.AñoDJ)
               .arg(sistema.MesDJ, 2, 10, QLatin1Char('0')) +
           secuencia;
}

bool LocalDeclaraIngresos(const ClsSistema& sistema, bool LocalCentraliza) {
    return !sistema.CentalizaIngresosDJ || LocalCentraliza;
}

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

Sentencia ConsultaActividadesLocal(const ClsSistema& sistema, long CodLocal,
                                   const QString& columnasDeclaradas) {
    return Sentencia(QStringLiteral(
                         "SELECT e.CodActividad, e.CodActividad2, a.Descripcion, e.Tratamiento, "
                         "d.CodLocal IS NOT NULL, %1 FROM EmpActividades e "
                         "JOIN Actividades a ON a.CodActividad = e.CodActividad "
                         "LEFT JOIN DJDeclaracionAct d ON d.CUIT = e.CUIT AND d.CodDJ = e.CodDJ "
                         "AND d.CodLocal = e.CodLocal AND d.CodActividad = e.CodActividad "
                         "AND d.CodActividad2 = e.CodActividad2 "
                         "WHERE e.CUIT = ? AND e.CodDJ = ? AND e.CodLocal = ? AND ")
                         .arg(columnasDeclaradas),
                     {sistema.Cuit(), qlonglong(sistema.CodDJ), qlonglong(CodLocal)}) +
           FiltroVigencia(sistema) + Sentencia(" ORDER BY e.CodActividad, e.CodActividad2");
}

double ClaveActividad(const QString& CodActividad, long CodActividad2) {
    return QStringLiteral("%1%2")
        .arg(CodActividad.toLongLong(), 8, 10, QLatin1Char('0'))
        .arg(CodActividad2, 2, 10, QLatin1Char('0'))
        .toDouble();
}

Actividades::Actividades(ClsSistema& sistema) : sistema_(sistema) {}

void Actividades::CargarTablasMinimos() {
    const BaseDatos& base = sistema_.Base();
    const Sentencia vigencia = FiltroVigencia(sistema_);
    auto cargar = [&](ClsIter& tabla, const char* consulta, const char* orden) {
        tabla.Cargar(base, Sentencia(consulta) + vigencia + Sentencia(orden));
    };
    cargar(minimo_, "SELECT Tipo, Desde, Hasta, * FROM ActMinimo WHERE ",
           " ORDER BY Tipo, Desde, Hasta");
    cargar(minPorUnidad_, "SELECT Tipo, Codigo, * FROM ActMinPorUnidad WHERE ",
           " ORDER BY Tipo, Codigo");
    cargar(minGeneral_,
           "SELECT CantEmpleadosDesde, CantEmpleadosHasta, * FROM ActMinGeneral WHERE ",
           " ORDER BY CantEmpleadosDesde, CantEmpleadosHasta");
    cargar(publicidad_, "SELECT Codigo, * FROM LocalPublicidad WHERE ", " ORDER BY Codigo");
    cargar(mesasYSillas_, "SELECT Codigo, * FROM LocalMesasYSillas WHERE ", " ORDER BY Codigo");
    cargar(minTipo_, "SELECT Codigo, Descripcion FROM ActMinTipo WHERE ", " ORDER BY Codigo");
}

bool Actividades::LocalDeclaraIngresos() const {
    return ::LocalDeclaraIngresos(sistema_, LocalCentraliza);
}

bool Actividades::CargarActividadesLocal(long CodLocal, long CantEmpleados, bool MarcaCentra) {
    LocalCentraliza = MarcaCentra;
    const bool declara = LocalDeclaraIngresos();
    QStringList columnas;
    for (const QString& c : columnasDeclaradas()) {
        columnas << QStringLiteral("d.") + BaseDatos::identificador(c);
    }
    ActividadesLocal.clear();
    QSqlQuery q = sistema_.Base().consultar(
        ConsultaActividadesLocal(sistema_, CodLocal, columnas.join(QStringLiteral(", "))));
    while (q.next()) {
        DeterminacionActividad a;
        a.CodActividad = q.value(0).toString();
        a.CodActividad2 = entero(q.value(1));
        a.Descripcion = DarGeneric(q.value(2)).Str_NVL();
        a.Tratamiento = entero(q.value(3));
        a.Ingreso = Money();
        a.IngresoExento = Money();
        const bool declarada = q.value(4).toBool();
        auto declarado = [&](const char* columna) {
            return q.value(5 + columnasDeclaradas().indexOf(QLatin1String(columna)));
        };
        // The tourism scope is kept whoever declares the income: storing the premises
        // must not lose it.
        if (declarada) {
            a.CodAlcanceSELA = static_cast<int>(entero(declarado("CodAlcanceSELA")));
        }
        if (declarada && declara) {
            a.Ingreso = leerImporteOpcional(declarado("Ingreso"));
            a.IngresoExento = leerImporteOpcional(declarado("IngresoExento"));
            const int enero = columnasDeclaradas().indexOf(QLatin1String("DifBase01"));
            for (int mes = 0; mes < 12; ++mes) {
                a.DifBase[mes] = leerImporte(q.value(5 + enero + mes));
            }
            a.CodAlicuota = static_cast<int>(entero(declarado("CodAlicuota")));
            a.Alicuota = DarGeneric(declarado("Alicuota")).Num_NVL();
            a.CantUnidades = entero(declarado("CantUnidades"));
            a.CodMinTipo = static_cast<int>(entero(declarado("CodMinTipo")));
            a.CodMinPorUni = static_cast<int>(entero(declarado("CodMinPorUni")));
        }
        ActividadesLocal.push_back(a);
    }

    Local = DeterminacionLocal();
    Local.CodLocal = CodLocal;
    Local.Computado = Money();
    Local.CantEmpleados = declara ? CantEmpleados : 1;
    if (!ActividadesLocal.isEmpty()) {
        QSqlQuery l = sistema_.Base().consultar(
            Sentencia("SELECT PagaMinimo, CodPublicidad, CodMesasYSillas FROM "
                      "DJDeclaracionLocal WHERE ") +
            sistema_.SQLFiltro() + Sentencia(" AND CodLocal = ?", {qlonglong(CodLocal)}));
        if (l.next()) {
            Local.PagaMinimo = !sistema_.EsConvenio || entero(l.value(0)) != 0;
            Local.CodPublicidad = static_cast<int>(entero(l.value(1)));
            Local.CodMesasYSillas = static_cast<int>(entero(l.value(2)));
        }
    }
    return !ActividadesLocal.isEmpty();
}

void Actividades::CalcularActividades() {
    Local.TotalDeterminado = Money();
    Local.TodasExentas = true;
    for (DeterminacionActividad& a : ActividadesLocal) {
        CalcularActividad(a);
        const bool sinBaseGravada =
            a.Tratamiento == Tratamientos::Exenta ||
            (a.Tratamiento == Tratamientos::DobleTratamiento && valorOCero(a.Ingreso) == Money());
        Local.TodasExentas = Local.TodasExentas && sinBaseGravada;
        Local.TotalDeterminado += a.DerechoDeterminado;
    }
    CalcularTotalesLocal();
}

void Actividades::CalcularActividad(DeterminacionActividad& a) {
    a.AjusteBase = Money();
    for (const Money& dif : a.DifBase) {
        a.AjusteBase += dif;
    }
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
    a.DerechoCalculado = Money::desdeDouble(a.BaseAjustada.aDouble() * a.Alicuota / 1000);
    if (a.CantUnidades <= 0) {
        a.CodMinTipo = 0;
        a.CodMinPorUni = 0;
        a.MinimoPorUnidad = Money();
        a.MinimoCalculado = Money();
        a.DerechoDeterminado = a.DerechoCalculado;
        return;
    }
    const qlonglong unidades = a.CantUnidades;
    if (EsMinimoPorUnidad(a.CodMinTipo)) {
        a.MinimoPorUnidad = Monto(minPorUnidad_, {{"=", a.CodMinTipo}, {"=", a.CodMinPorUni}});
        a.MinimoCalculado = a.MinimoPorUnidad * unidades;
    } else {
        a.CodMinPorUni = 0;
        a.MinimoPorUnidad = Money();
        a.MinimoCalculado =
            Monto(minimo_, {{"=", a.CodMinTipo}, {"<=", unidades}, {">=", unidades}});
    }
    if (EsMinimoFijo(a.CodMinTipo, a.CodMinPorUni)) {
        a.DerechoDeterminado = a.MinimoCalculado;
    } else if (a.MinimoCalculado >= a.DerechoCalculado && Local.PagaMinimo) {
        a.DerechoDeterminado = a.MinimoCalculado;
    } else {
        a.DerechoDeterminado = a.DerechoCalculado;
    }
}

void Actividades::CalcularTotalesLocal() {
    Local.MinimoGeneral = Money();
    Local.DerechoCalculadoTotal = Money();
    Local.Publicidad = Money();
    Local.PorcPublicidad = 0;
    Local.MesasYSillas = Money();
    Local.PorcMesasYSillas = 0;
    Local.OtrosPagos = Money();
    Local.Resto = Money();
    Local.DerechoTotal = Money();
    Local.Computado = Money();
    if (ActividadesLocal.isEmpty()) {
        return;
    }
    if (!Local.TodasExentas && Local.PagaMinimo) {
        const qlonglong empleados = Local.CantEmpleados;
        Local.MinimoGeneral = Monto(minGeneral_, {{"<=", empleados}, {">=", empleados}});
    }
    Local.DerechoCalculadoTotal = Local.TotalDeterminado;
    if (Local.TotalDeterminado < Local.MinimoGeneral && Local.PagaMinimo) {
        Local.DerechoCalculadoTotal = Local.MinimoGeneral;
    }
    const double derecho = Local.DerechoCalculadoTotal.aDouble();
    if (publicidad_.BuscarDatos({{"=", Local.CodPublicidad}})) {
        Local.PorcPublicidad = DarGeneric(publicidad_.Fields(QStringLiteral("Monto"))).Num_NVL();
        Local.Publicidad = Money::desdeDouble(Local.PorcPublicidad / 100 * derecho);
    }
    if (mesasYSillas_.BuscarDatos({{"=", Local.CodMesasYSillas}})) {
        Local.PorcMesasYSillas =
            DarGeneric(mesasYSillas_.Fields(QStringLiteral("Monto"))).Num_NVL();
        Local.MesasYSillas = Money::desdeDouble(Local.PorcMesasYSillas / 100 * derecho);
    }
    Local.Subtotal1 =
        dosDecimales(Local.DerechoCalculadoTotal + Local.Publicidad + Local.MesasYSillas);
    Local.OtrosPagos = dosDecimales(SumaOtrosPagos());
    const Money computado = Local.Subtotal1 < Local.OtrosPagos ? Local.Subtotal1 : Local.OtrosPagos;
    Local.Computado = computado;
    Local.Resto = Local.OtrosPagos - computado;
    Local.DerechoTotal = Local.Subtotal1 - computado;
}

Money Actividades::SumaOtrosPagos() const {
    Sentencia consulta("SELECT SUM(Impuesto) FROM DedOtrosPagos WHERE ");
    if (OtrosPagosEnEdicion) {
        consulta << sistema_.SQLFiltroMenosUno() << " AND CodLocal = 0";
    } else {
        consulta << sistema_.SQLFiltro()
                 << Sentencia(" AND CodLocal = ?", {qlonglong(Local.CodLocal)});
    }
    return leerImporte(LeerValor(sistema_.Base(), consulta));
}

void Actividades::GuardarDeterminacion(long CodLocal) {
    BaseDatos& base = sistema_.Base();
    const QVariantList clave = {sistema_.Cuit(), qlonglong(sistema_.CodDJ), qlonglong(CodLocal)};
    const QStringList columnasClave = {QStringLiteral("CUIT"), QStringLiteral("CodDJ"),
                                       QStringLiteral("CodLocal")};
    Transaccion transaccion(base);
    for (const DeterminacionActividad& a : ActividadesLocal) {
        escribirFila(base, QStringLiteral("DJDeclaracionAct"),
                     columnasClave + QStringList{QStringLiteral("CodActividad"),
                                                 QStringLiteral("CodActividad2")},
                     clave + QVariantList{a.CodActividad, qlonglong(a.CodActividad2)},
                     columnasDeclaradas(), valoresDeclarados(a));
    }
    escribirFila(base, QStringLiteral("DJDeclaracionLocal"), columnasClave, clave,
                 {QStringLiteral("PagaMinimo"), QStringLiteral("CodPublicidad"),
                  QStringLiteral("CodMesasYSillas")},
                 {Local.PagaMinimo, Local.CodPublicidad, Local.CodMesasYSillas});
    transaccion.confirmar();
}

void Actividades::GenerarFilasReporte(long CodLocal) {
    BaseDatos& base = sistema_.Base();
    Transaccion transaccion(base);
    for (const DeterminacionActividad& a : ActividadesLocal) {
        const auto tipo = Descripcion(minTipo_, {{"=", a.CodMinTipo}});
        const auto unidad =
            Descripcion(minPorUnidad_, {{"=", a.CodMinTipo}, {"=", a.CodMinPorUni}});
        base.ejecutar(Sentencia(
            "INSERT INTO TablaReporte (Cuit, Clave01, Clave02, Clave03, S07, S01, C01, C02, C03, "
            "S02, D01, C04, C05, S03, S04, C06, C07, C08, C09) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {sistema_.Cuit(), qlonglong(sistema_.CodDJ), qlonglong(CodLocal),
             ClaveActividad(a.CodActividad, a.CodActividad2), a.CodActividad,
             a.Descripcion.left(60), importeAlmacen(a.Ingreso), QVariant::fromValue(a.AjusteBase),
             QVariant::fromValue(a.BaseAjustada), TextoTratamiento(a.Tratamiento), a.Alicuota,
             QVariant::fromValue(a.DerechoCalculado),
             QVariant::fromValue(Money::desdeEntero(a.CantUnidades)),
             tipo ? QVariant(*tipo) : QVariant(), unidad ? QVariant(*unidad) : QVariant(),
             QVariant::fromValue(a.MinimoPorUnidad), QVariant::fromValue(a.MinimoCalculado),
             QVariant::fromValue(a.DerechoDeterminado), importeAlmacen(a.IngresoExento)}));
    }
    transaccion.confirmar();
}

FormulasReporte Actividades::FormulasPapelTrabajo(const QString& NombreRazonSocial,
                                                  const QString& LocalDescripcion) const {
    const QString porciento = QStringLiteral(" %");
    return {
        {QStringLiteral("CuitKalp"), sistema_.Cuit()},
        {QStringLiteral("DJ"), TextoDJ(sistema_)},
        {QStringLiteral("NombreRazonSocial "), NombreRazonSocial},
        {QStringLiteral("LocalDescripcion"), LocalDescripcion},
        {QStringLiteral("LocalCentraliza"), siNo(LocalCentraliza)},
        {QStringLiteral("LocalPagaMinimo"), siNo(Local.PagaMinimo)},
        {QStringLiteral("TPMesasYSillas"),
         Convenciones::mostrarNumero(Local.PorcMesasYSillas) + porciento},
        {QStringLiteral("TPPublicidad"),
         Convenciones::mostrarNumero(Local.PorcPublicidad) + porciento},
        {QStringLiteral("TImpuestoDeterminadoTotal"), Local.TotalDeterminado.mostrar()},
        {QStringLiteral("TMinimoGeneral"), Local.MinimoGeneral.mostrar()},
        {QStringLiteral("TImpuestoCalculadoTotal"), Local.DerechoCalculadoTotal.mostrar()},
        {QStringLiteral("TPublicidad"), Local.Publicidad.mostrar()},
        {QStringLiteral("TMesasYSillas"), Local.MesasYSillas.mostrar()},
        {QStringLiteral("TSubtotal1"), Local.Subtotal1.mostrar()},
        {QStringLiteral("TOtrosPagos"),
         QStringLiteral("( ") + Local.OtrosPagos.mostrar() + QStringLiteral(")")},
        {QStringLiteral("TComputado"), valorOCero(Local.Computado).mostrar()},
        {QStringLiteral("TResto"), Local.Resto.mostrar()},
        {QStringLiteral("TImpuestoTotal"), Local.DerechoTotal.mostrar()},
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
    return conTres == 0 || conTres == locales;
}

bool Actividades::EsMinimoPorUnidad(int CodMinTipo) {
    return minPorUnidad_.BuscarDatos({{"=", CodMinTipo}});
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

bool Actividades::AdmiteBaseYCantidad(int CodMinPorUni) {
    return CodMinPorUni == 7 || CodMinPorUni == 8;
}

int Actividades::BuscarActividad(const QString& CodActividad, long CodActividad2) const {
    return PosicionActividad(ActividadesLocal, CodActividad, CodActividad2);
}

Money Actividades::Monto(ClsIter& tabla, const QVector<ClsIter::Condicion>& condiciones) {
    return tabla.BuscarDatos(condiciones) ? leerImporte(tabla.Fields(QStringLiteral("Monto")))
                                          : Money();
}

std::optional<QString> Actividades::Descripcion(ClsIter& tabla,
                                                const QVector<ClsIter::Condicion>& condiciones) {
    if (!tabla.BuscarDatos(condiciones)) {
        return std::nullopt;
    }
    return DarGeneric(tabla.Fields(QStringLiteral("Descripcion"))).Str_NVL().left(60);
}
