#include "demo/EscenarioDemo.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/LeerValor.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/registros/CopiaEdicion.h"
#include "base/registros/Registros.h"
#include "base/valores/Convenciones.h"
#include "declarations/ClsOperDJ.h"
#include "deductions/ReglasOtrosPagos.h"
#include "determination/Actividades.h"
#include "determination/ActividadesSELA.h"
#include "determination/LocalesDeclaracion.h"
#include "determination/ReglasDeterminacion.h"
#include "taxpayer/ReglasFirmante.h"

namespace {

constexpr int kAño = 2024;
constexpr int kMesDeterminado = 3;
constexpr int kMesSinDeterminar = 4;

QDate sinFecha() {
    return Convenciones::fechaCero();
}

// An address of the taxpayer outside declarations, in Velmora.
struct Domicilio {
    int dueño;  // 1 the fiscal address, 3 a signatory, 4 a premises
    long referencia;
    int codigo;
    int tipo;  // 1 fiscal, 0 other
    const char* calle;
    const char* numero;
    const char* barrio;
};

void escribirDomicilio(ClsSistema& sistema, const Domicilio& d) {
    sistema.Base().ejecutar(
        Sentencia("INSERT INTO Domicilios (CUIT, CodDJ, CodDueño, CodReferencia, CodDomicilio, "
                  "CodTipoDomicilio, Calle, Numero, Barrio, Localidad, CodPostal, CodProvincia) "
                  "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, 'Velmora', '4650', 21)",
                  {sistema.Cuit(), d.dueño, qlonglong(d.referencia), d.codigo, d.tipo, d.calle,
                   d.numero, d.barrio}));
}

// What March declares for each activity of the general levy, with its tourism scope.
struct Declarada {
    long local;
    const char* codigo;
    const char* ingreso;
    const char* exento;
    const char* ajusteMarzo;
    const char* ajusteMayo;
    int codAlicuota;
    int unidades;
    int minTipo;
    int minPorUni;
    int alcanceSELA;  // 1 lodging, 2 food service
};
// Rooms (type 3, unit 1) and parking spaces (type 1) are fixed minimums; sales area (type 3,
// unit 7) only when above base x rate.
const Declarada kDeclaradas[] = {
    {EscenarioDemo::kLocalHotel, "551010", "6500000", "0", "25000", "-5000", 4, 40, 3, 1, 1},
    {EscenarioDemo::kLocalHotel, "561060", "1234567.89", "0", "0", "0", 4, 0, 0, 0, 2},
    {EscenarioDemo::kLocalFerreteria, "475200", "1850000", "0", "0", "0", 3, 120, 3, 7, 0},
    {EscenarioDemo::kLocalFerreteria, "476100", "0", "420000", "0", "0", 0, 0, 0, 0, 0},
    {EscenarioDemo::kLocalPlaya, "522100", "900000", "0", "0", "0", 4, 35, 1, 0, 0},
    {EscenarioDemo::kLocalPlaya, "476200", "150000", "80000", "0", "0", 3, 0, 0, 0, 0},
};

const Declarada* declarada(long local, const QString& codigo) {
    for (const Declarada& d : kDeclaradas) {
        if (d.local == local && codigo == QLatin1String(d.codigo)) {
            return &d;
        }
    }
    return nullptr;
}

// What March declares for each premises.
struct DeclaradoLocal {
    long local;
    int publicidad;            // 1 none, 2 signs on the premises (5 %)
    int mesasYSillas;          // 1 none, 3 up to 30 tables (10 %)
    const char* pagosACuenta;  // of the tourism levy
};
const DeclaradoLocal kLocales[] = {{EscenarioDemo::kLocalHotel, 2, 3, "5000"},
                                   {EscenarioDemo::kLocalFerreteria, 1, 1, "0"},
                                   {EscenarioDemo::kLocalPlaya, 2, 1, "0"}};

const DeclaradoLocal& declaradoLocal(long local) {
    for (const DeclaradoLocal& l : kLocales) {
        if (l.local == local) {
            return l;
        }
    }
    throw ErrorBase(QStringLiteral("El escenario no declara el local %1.").arg(local));
}

struct OtroPago {
    long local;
    long tipo;
    QDate fecha;
    const char* resolucion;
    int año;
    const char* periodo;
    const char* importe;
};
const OtroPago kPagos[] = {
    {EscenarioDemo::kLocalHotel, ReglasOtrosPagos::PagoACuenta, QDate(), "", 0, "202402", "15000"},
    {EscenarioDemo::kLocalFerreteria, ReglasOtrosPagos::SaldoAFavor, QDate(), "", 0, "202401",
     "20000"},
    {EscenarioDemo::kLocalFerreteria, ReglasOtrosPagos::PorResolucion, QDate(2024, 2, 15),
     "1234/2024", 2024, "", "12500.50"},
};

}  // namespace

Money EscenarioDemo::importe(const QString& texto) {
    const auto m = Money::desdeTexto(texto);
    if (!m) {
        throw ErrorBase(QStringLiteral("Importe de escenario inválido: %1").arg(texto));
    }
    return *m;
}

EscenarioDemo::EscenarioDemo(ClsSistema& sistema, QString razonSocial)
    : sistema_(sistema), razonSocial_(std::move(razonSocial)) {}

bool EscenarioDemo::tieneDeclaraciones() const {
    return sistema_.Base()
               .leerValor(
                   Sentencia("SELECT count(*) FROM DJDatos WHERE CUIT = ?", {sistema_.Cuit()}))
               .toLongLong() > 0;
}

EscenarioDemo::Declaraciones EscenarioDemo::escribir() {
    const long contexto = sistema_.CodDJ;
    Transaccion transaccion(sistema_.Base());
    usarDeclaracion(0);
    escribirContribuyente();
    escribirFirmante();
    escribirLocales();
    escribirActividades();
    ClsOperDJ declaraciones(sistema_);
    Declaraciones d;
    d.determinada = declaraciones.CrearDJ({kAño, kMesDeterminado, 0});
    d.sinDeterminar = declaraciones.CrearDJ({kAño, kMesSinDeterminar, 0});
    usarDeclaracion(d.determinada);
    determinarVoRT();
    determinarSELA();
    transaccion.confirmar();
    usarDeclaracion(contexto);
    return d;
}

void EscenarioDemo::usarDeclaracion(long codDJ) {
    sistema_.UsarDJ(codDJ);
}

void EscenarioDemo::escribirContribuyente() {
    BaseDatos& b = sistema_.Base();
    const QString cuit = sistema_.Cuit();
    b.ejecutar(Sentencia(
        "INSERT INTO EmpGenerales (CUIT, CodDJ, Descripcion, FechaInscripcion, CodCategoria, "
        "MarcaConcursado, FechaConcurso, MarcaFallido, FechaQuiebra, CodTipoOrganizacion, NroCM, "
        "MarcaOtrosLocalesOlvenia, FechaBaja, NroTelefono, DirCorreoElectronico) "
        "VALUES (?, 0, ?, ?, 1, 0, ?, 0, ?, 2, '', 0, ?, ?, ?)",
        {cuit, razonSocial_, QDate(2015, 6, 1), sinFecha(), sinFecha(), sinFecha(),
         QStringLiteral("0387-4211234"), QStringLiteral("administracion@costanera.example")}));
    const Domicilio domicilios[] = {
        {1, 0, 1, 1, "Avenida del Lago", "1450", "Costanera"},
        {4, kLocalHotel, 3, 0, "Avenida del Lago", "1450", "Costanera"},
        {4, kLocalFerreteria, 4, 0, "Doctor Arenales", "2870", "Barrio Norte"},
        {4, kLocalPlaya, 5, 0, "Camino a la Presa", "415", "Villa Sur"},
    };
    for (const Domicilio& d : domicilios) {
        escribirDomicilio(sistema_, d);
    }
    // The running numbers the screens of these rows would have left; the signatory's and
    // the declarations' are kept by their engines.
    const std::pair<const char*, const char*> numeradores[] = {
        {"EmpLocales", "4"}, {"EmpActExenciones", "3"}, {"Domicilios", "6"}};
    for (const auto& [tabla, siguiente] : numeradores) {
        b.ejecutar(Sentencia(
            "INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES (?, ?, '0', ?)",
            {tabla, cuit, siguiente}));
    }
}

// As the signatories' screen adds one, with its address in the same step.
void EscenarioDemo::escribirFirmante() {
    ReglasFirmante reglas(sistema_);
    Registros firmantes(sistema_, reglas.descripcion());
    firmantes.agregar(
        {{QStringLiteral("Apellido"), QStringLiteral("Quiroga")},
         {QStringLiteral("Nombre"), QStringLiteral("Elena Beatriz")},
         {QStringLiteral("CaracterDe"), 4},
         {QStringLiteral("TipoDocumento"), 1},
         {QStringLiteral("NroDocumento"), 23456789},
         {QStringLiteral("CuitFir"), QStringLiteral("27234567891")},
         {QStringLiteral("MarcaPrincipal"), true}},
        [this](long codigo) {
            escribirDomicilio(sistema_, {3, codigo, 2, 0, "Belgrano", "233", "Centro"});
        });
}

void EscenarioDemo::escribirLocales() {
    struct Local {
        long codigo;
        const char* cuenta;
        QDate alta;
        int empleados;
        const char* fantasia;
        int sela;
        int radio;
        const char* descripcion;
    };
    const Local locales[] = {
        {kLocalHotel, "310452708", QDate(2015, 6, 1), 8, "Hotel Costanera", 1, 1,
         "Hotel Costanera"},
        {kLocalFerreteria, "321884004", QDate(2016, 9, 15), 4, "Ferretería y Librería Norte", 0, 0,
         "Ferretería Norte"},
        {kLocalPlaya, "335601209", QDate(2018, 2, 1), 2, "Playa de Estacionamiento Sur", 0, 0,
         "Playa Sur"},
    };
    for (const Local& l : locales) {
        sistema_.Base().ejecutar(Sentencia(
            "INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal, NroCuenta, FechaAlta, FechaBaja, "
            "MarcaCentra, CantEmpleados, NombreFantasia, MarcaSELA, Radio, Descripcion) "
            "VALUES (?, 0, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
            {sistema_.Cuit(), qlonglong(l.codigo), l.cuenta, l.alta, sinFecha(), l.empleados,
             QString::fromUtf8(l.fantasia), l.sela, l.radio, QString::fromUtf8(l.descripcion)}));
    }
}

void EscenarioDemo::escribirActividades() {
    struct Actividad {
        long local;
        const char* codigo;
        int principal;
        int tratamiento;
    };
    const Actividad actividades[] = {
        {kLocalHotel, "551010", 1, Tratamientos::NoExenta},
        {kLocalHotel, "561060", 0, Tratamientos::NoExenta},
        {kLocalFerreteria, "475200", 1, Tratamientos::NoExenta},
        {kLocalFerreteria, "476100", 0, Tratamientos::Exenta},
        {kLocalPlaya, "522100", 1, Tratamientos::NoExenta},
        {kLocalPlaya, "476200", 0, Tratamientos::DobleTratamiento},
    };
    for (const Actividad& a : actividades) {
        sistema_.Base().ejecutar(Sentencia(
            "INSERT INTO EmpActividades (CUIT, CodDJ, CodLocal, CodActividad, CodActividad2, "
            "FechaInicio, MarcaPrincipal, Tratamiento) VALUES (?, 0, ?, ?, 1, ?, ?, ?)",
            {sistema_.Cuit(), qlonglong(a.local), a.codigo, QDate(2016, 9, 15), a.principal,
             a.tratamiento}));
    }
    struct Exencion {
        long local;
        const char* codigo;
        int exencion;
        int resolucion;
        QDate emision;
    };
    const Exencion exenciones[] = {
        {kLocalFerreteria, "476100", 1, 1520, QDate(2019, 3, 11)},
        {kLocalPlaya, "476200", 2, 2214, QDate(2021, 7, 2)},
    };
    for (const Exencion& e : exenciones) {
        sistema_.Base().ejecutar(Sentencia(
            "INSERT INTO EmpActExenciones (CUIT, CodDJ, CodLocal, CodActividad, CodActividad2, "
            "CodExencion, NroResolucion, FechaEmision, FechaDesde, FechaHasta) "
            "VALUES (?, 0, ?, ?, 1, ?, ?, ?, ?, ?)",
            {sistema_.Cuit(), qlonglong(e.local), e.codigo, e.exencion, e.resolucion, e.emision,
             e.emision.addMonths(1), sinFecha()}));
    }
}

double EscenarioDemo::alicuota(int codigo) const {
    const QVariant valor = LeerValor(
        sistema_.Base(), Sentencia("SELECT Alicuota FROM ActAlicuota WHERE ") +
                             FiltroVigencia(sistema_) + Sentencia(" AND Codigo = ?", {codigo}));
    if (valor.isNull()) {
        throw ErrorBase(QStringLiteral("No hay alícuota %1 en el período declarado.").arg(codigo));
    }
    return valor.toDouble();
}

// Each premises as its determination screen stores it: its activities' inputs typed, its
// other payments entered in the editing copy, then accepted. The screen's checks are not run:
// the hotel and the parking declare a base beside a fixed minimum, which the screen refuses
// and the engine settles by the minimum.
void EscenarioDemo::determinarVoRT() {
    Actividades motor(sistema_);
    motor.CargarTablasMinimos();
    for (const LocalDeclaracion& l : LocalesDeclaracion(sistema_, false)) {
        motor.CargarActividadesLocal(l.CodLocal, l.CantEmpleados, l.MarcaCentra);
        for (DeterminacionActividad& a : motor.ActividadesLocal) {
            const Declarada* d = declarada(l.CodLocal, a.CodActividad);
            if (d == nullptr) {
                continue;
            }
            a.Ingreso = importe(d->ingreso);
            a.IngresoExento = importe(d->exento);
            a.DifBase[2] = importe(d->ajusteMarzo);
            a.DifBase[4] = importe(d->ajusteMayo);
            a.CodAlicuota = d->codAlicuota;
            a.Alicuota = d->codAlicuota == 0 ? 0 : alicuota(d->codAlicuota);
            a.CantUnidades = d->unidades;
            a.CodMinTipo = d->minTipo;
            a.CodMinPorUni = d->minPorUni;
        }
        const DeclaradoLocal& dl = declaradoLocal(l.CodLocal);
        motor.Local.CodPublicidad = dl.publicidad;
        motor.Local.CodMesasYSillas = dl.mesasYSillas;

        const std::unique_ptr<CopiaEdicion> pagos =
            ReglasDeterminacion::CopiarOtrosPagos(sistema_, l.CodLocal);
        const ReglasOtrosPagos reglasPagos(sistema_, *pagos);
        Registros filasPagos(sistema_, reglasPagos.descripcion(), pagos.get());
        for (const OtroPago& p : kPagos) {
            if (p.local != l.CodLocal) {
                continue;
            }
            Fila fila{
                {QStringLiteral("TipoPago"), qlonglong(p.tipo)},
                {QStringLiteral("FechaPago"), p.fecha.isValid() ? QVariant(p.fecha) : QVariant()},
                {QStringLiteral("NroComprobante"), QString::fromLatin1(p.resolucion)},
                {QStringLiteral("ano"), p.año},
                {QStringLiteral("Periodo"), QString::fromLatin1(p.periodo)},
                {QStringLiteral("Impuesto"), QVariant::fromValue(importe(p.importe))}};
            reglasPagos.depurar(fila);
            filasPagos.agregar(fila);
        }
        motor.OtrosPagosEnEdicion = true;
        motor.CalcularActividades();
        ReglasDeterminacion::Guardar(sistema_, motor, *pagos);
        motor.OtrosPagosEnEdicion = false;
    }
}

// The tourism premises as its screen stores it: the scope of each activity and the payments
// on account.
void EscenarioDemo::determinarSELA() {
    ActividadesSELA motor(sistema_);
    motor.CargarTablaAlcances();
    for (const LocalDeclaracion& l : LocalesDeclaracion(sistema_, true)) {
        motor.CargarActividadesLocalSELA(l.CodLocal, l.Radio, l.MarcaCentra);
        for (DeterminacionActividadSELA& a : motor.ActividadesLocalSELA) {
            const Declarada* d = declarada(l.CodLocal, a.CodActividad);
            a.CodAlcanceSELA = d != nullptr ? d->alcanceSELA : 0;
        }
        motor.LocalSELA.PagosACuenta = importe(declaradoLocal(l.CodLocal).pagosACuenta);
        motor.CalcularActividadesSELA();
        if (!motor.GuardarDeterminacionSELA(l.CodLocal)) {
            throw ErrorBase(QStringLiteral("Error al guardar la declaración SELA"));
        }
    }
}
