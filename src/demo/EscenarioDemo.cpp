/*
 * Writes a demo taxpayer through the same rule classes and Registros lists the screens use, so
 * each row is completed, checked and trimmed before it is stored, and any failed check throws
 * ErrorBase through rechazado. escribir works in one Transaccion confirmed only after every step.
 * It stores the taxpayer data under declaration code 0, creates the March and April declarations,
 * then switches to March to determine both levies, add a fine and settle. pagarPendientes, called
 * with the March code, pays what the settlement left unpaid. Both switch sistema_'s current
 * declaration and set it back after confirming.
 */
#include "demo/EscenarioDemo.h"

#include "settlement/EdicionLiquidacion.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/LeerValor.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/registros/CopiaEdicion.h"
#include "base/registros/Registros.h"
#include "base/valores/Reloj.h"
#include "declarations/ClsOperDJ.h"
#include "deductions/ReglasOtrosPagos.h"
#include "determination/Actividades.h"
#include "determination/ActividadesSELA.h"
#include "determination/LocalesDeclaracion.h"
#include "determination/ReglasDeterminacion.h"
#include "settlement/EdicionLiquidacion.h"
#include "slips/Multa.h"
#include "slips/ReglasMultas.h"
#include "slips/VolantesPago.h"
#include "taxpayer/Domicilios.h"
#include "taxpayer/Personas.h"
#include "taxpayer/ReglasActividades.h"
#include "taxpayer/ReglasExenciones.h"
#include "taxpayer/ReglasFirmante.h"
#include "taxpayer/ReglasGenerales.h"
#include "taxpayer/ReglasLocalRubro.h"
#include "taxpayer/ReglasLocales.h"

namespace {

// Both declarations are of this year; March gets determinations and settlements, April stays
// empty.
constexpr int kAño = 2024;
constexpr int kMesDeterminado = 3;
constexpr int kMesSinDeterminar = 4;

// The address dialog's box of the neighbourhood.
constexpr int kSlotBarrio = 11;

// Never returns: throws ErrorBase naming which checks failed and their message, which ends the
// whole scenario.
[[noreturn]] void rechazado(const QString& que, const QString& mensaje) {
    throw ErrorBase(QStringLiteral("El escenario de demostración no pasa los controles de %1: %2")
                        .arg(que, mensaje));
}

// The rows of a record-list screen, where its rules keep them, with the values its parts
// (address, editing copies) give for the checks only.
Registros registrosDe(ClsSistema& sistema, const ReglasRegistro& reglas,
                      const QStringList& soloValidacion = {}) {
    // The list reads its table and editing copy from the rules' description, takes the rules'
    // fixed values, and adds the validation-only fields the caller names.
    Registros r(sistema, reglas.descripcion(), reglas.copia());
    r.setFijos(reglas.fijos());
    r.agregarCamposValidacion(soloValidacion);
    return r;
}

// A new row as its screen's Aceptar stores it: completed, checked, trimmed, added.
long agregar(const ReglasRegistro& reglas, Registros& registros, Fila fila,
             const Registros::Ademas& ademas = {}) {
    // Same order as a screen's Aceptar: completar fills derived values, validar with no code
    // treats the row as new, and depurar runs only on a valid row. ademas receives the new row's
    // code, which escribirFirmante and escribirLocales use to link addresses and copies.
    reglas.completar(fila);
    const Validacion v = reglas.validar(fila, std::nullopt);
    if (!v.valida()) {
        rechazado(registros.descripcion().tabla, v.mensaje);
    }
    reglas.depurar(fila);
    return registros.agregar(fila, ademas);
}

// An address of the taxpayer in Velmora.
struct Domicilio {
    const char* calle;
    const char* numero;
    const char* barrio;
};

// Enters the owner's address as its dialog does (owner code kReferenciaNueva for an owner
// not stored yet) and gives the owner's address configuration.
ConfiguracionDomicilio cargarDomicilio(ClsSistema& sistema, long referencia, long dueño,
                                       const char* tipoFijo, const Domicilio& d) {
    // Starts from Domicilios::PorDefecto, sets street, number and neighbourhood, validates and
    // saves; the returned configuration lets the caller tie the address to the owner's code once
    // that code is known.
    const ConfiguracionDomicilio c = ConfiguracionDomicilioVelmora(
        sistema, referencia, dueño, 0, QString::fromLatin1(tipoFijo), true);
    Domicilios::DatosDomicilio datos = Domicilios::PorDefecto(c);
    datos.textos.insert(Domicilios::kSlotCalle, QString::fromUtf8(d.calle));
    datos.textos.insert(Domicilios::kSlotNumero, QString::fromUtf8(d.numero));
    datos.textos.insert(kSlotBarrio, QString::fromUtf8(d.barrio));
    const Domicilios::Problema p = Domicilios::Validar(c, datos);
    if (!p.mensaje.isEmpty()) {
        rechazado(QStringLiteral("Domicilios"), p.mensaje);
    }
    Domicilios::Guardar(c, datos);
    return c;
}

// What March declares for each activity of the general levy, with its tourism scope.
struct Declarada {
    // Amounts are texts parsed by importe; a codAlicuota of 0 makes determinarVoRT use rate 0
    // without reading ActAlicuota.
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
// A declaration gives either a base or a quantity for a fixed minimum: the hotel declares
// its lodging by its income, the car park its spaces (type 1, a fixed minimum) with no base;
// the sales area (type 3, unit 7) takes both and counts only when above base x rate.
const Declarada kDeclaradas[] = {
    {EscenarioDemo::kLocalHotel, "551010", "6500000", "0", "25000", "-5000", 4, 0, 0, 0, 1},
    {EscenarioDemo::kLocalHotel, "561060", "1234567.89", "0", "0", "0", 4, 0, 0, 0, 2},
    {EscenarioDemo::kLocalFerreteria, "475200", "1850000", "0", "0", "0", 3, 120, 3, 7, 0},
    {EscenarioDemo::kLocalFerreteria, "476100", "0", "420000", "0", "0", 0, 0, 0, 0, 0},
    {EscenarioDemo::kLocalPlaya, "522100", "0", "0", "0", "0", 4, 35, 1, 0, 0},
    {EscenarioDemo::kLocalPlaya, "476200", "150000", "80000", "0", "0", 3, 0, 0, 0, 0},
};

// Linear search; null for an activity not in kDeclaradas, which determinarVoRT then leaves as
// loaded and determinarSELA gives scope 0.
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

// A premises missing from kLocales throws, so every premises of the declaration must be listed.
const DeclaradoLocal& declaradoLocal(long local) {
    for (const DeclaradoLocal& l : kLocales) {
        if (l.local == local) {
            return l;
        }
    }
    throw ErrorBase(QStringLiteral("El escenario no declara el local %1.").arg(local));
}

// An invalid fecha is stored as a null FechaPago; resolucion, año and periodo are filled only
// where the kind asks for them.
struct OtroPago {
    long local;
    long tipo;
    QDate fecha;
    const char* resolucion;
    int año;
    const char* periodo;
    const char* importe;
};
// The car park has no other payments; the hardware store has two, of different kinds.
const OtroPago kPagos[] = {
    {EscenarioDemo::kLocalHotel, ReglasOtrosPagos::PagoACuenta, QDate(), "", 0, "202402", "15000"},
    {EscenarioDemo::kLocalFerreteria, ReglasOtrosPagos::SaldoAFavor, QDate(), "", 0, "202401",
     "20000"},
    {EscenarioDemo::kLocalFerreteria, ReglasOtrosPagos::PorResolucion, QDate(2024, 2, 15),
     "1234/2024", 2024, "", "12500.50"},
};

}  // namespace

// Parses a scenario amount; unparseable text throws instead of storing a wrong value.
Money EscenarioDemo::importe(const QString& texto) {
    const auto m = Money::desdeTexto(texto);
    if (!m) {
        throw ErrorBase(QStringLiteral("Importe de escenario inválido: %1").arg(texto));
    }
    return *m;
}

EscenarioDemo::EscenarioDemo(ClsSistema& sistema, const DatosKalp& kalp)
    : sistema_(sistema), kalp_(kalp) {}

// Counts DJDatos rows of the system's CUIT; any row makes CargaDemo leave the taxpayer alone.
bool EscenarioDemo::tieneDeclaraciones() const {
    return sistema_.Base()
               .leerValor(
                   Sentencia("SELECT count(*) FROM DJDatos WHERE CUIT = ?", {sistema_.Cuit()}))
               .toLongLong() > 0;
}

EscenarioDemo::Declaraciones EscenarioDemo::escribir() {
    const long contexto = sistema_.CodDJ;
    // Every write below shares this transaction, which is confirmed only after the last
    // settlement.
    Transaccion transaccion(sistema_.Base());
    // Taxpayer, signatory, premises and activities are written under declaration code 0, before
    // the two declarations are created.
    usarDeclaracion(0);
    escribirContribuyente();
    escribirFirmante();
    escribirLocales();
    escribirActividades();
    ClsOperDJ declaraciones(sistema_);
    Declaraciones d;
    d.determinada = declaraciones.CrearDJ({kAño, kMesDeterminado, 0});
    d.sinDeterminar = declaraciones.CrearDJ({kAño, kMesSinDeterminar, 0});
    // The determinations, fine and settlements below belong to the March declaration.
    usarDeclaracion(d.determinada);
    determinarVoRT();
    determinarSELA();
    escribirMulta();
    // The car park is left unpaid in the VoRT settlement, which gives pagarPendientes a slip to
    // pay.
    liquidar(Gravamen::VoRT(), kLocalPlaya);
    // For the tourism levy sinPagar is 0, so only a premises coded 0 would stay unpaid.
    liquidar(Gravamen::SeLA(), 0);
    transaccion.confirmar();
    usarDeclaracion(contexto);
    // Returns the codes of both declarations; CargaDemo passes the March one to pagarPendientes.
    return d;
}

// As the fines screen stores one: an omission fine of the hotel for February, due today and
// paid ten days later, so that the slip shows interest.
void EscenarioDemo::escribirMulta() {
    // The fine goes through ReglasMultas and its list like any other row.
    ReglasMultas reglas(sistema_);
    Registros multas = registrosDe(sistema_, reglas);
    // Dates follow Reloj::hoy, so each load gets dates relative to its own day.
    const QDate hoy = Reloj::hoy();
    agregar(reglas, multas,
            {{QStringLiteral("NroCuenta"), QStringLiteral("310452708")},
             {QStringLiteral("TipoImpuesto"), qlonglong(Multa::kVoRT)},
             {QStringLiteral("TipoMulta"), qlonglong(2)},
             {QStringLiteral("Periodo"), QStringLiteral("202402")},
             {QStringLiteral("Referencia"), QStringLiteral("240512")},
             {QStringLiteral("FechaVencimiento"), hoy},
             {QStringLiteral("FechaPago"), hoy.addDays(10)},
             {QStringLiteral("MontoIngresar"), QVariant::fromValue(importe("18500"))}});
}

void EscenarioDemo::usarDeclaracion(long codDJ) {
    sistema_.UsarDJ(codDJ);
}

// As the general-data screen takes it: both addresses entered, the rest typed, accepted.
void EscenarioDemo::escribirContribuyente() {
    const Domicilio sede{"Avenida del Lago", "1450", "Costanera"};
    // The same address is entered for the fiscal and head-office owners, each saved on its own.
    cargarDomicilio(sistema_, 0, ReglasGenerales::kDueñoFiscal, "1", sede);
    cargarDomicilio(sistema_, 0, ReglasGenerales::kDueñoCasaCentral, "0", sede);
    ReglasGenerales reglas(sistema_, kalp_);
    // Starts from what reglas.cargar gives and sets only the fields below.
    DatosGenerales d = reglas.cargar();
    // 021-457812-9: 4×1 + 5×3 + 7×9 + 8×7 + 1×1 + 2×3 = 145, 145 mod 11 = 2, 11 − 2 = 9.
    d.numero = QStringLiteral("457812");
    d.verificador = QStringLiteral("9");
    d.fechaInscripcion = QDate(2015, 6, 1);
    d.telefono = QStringLiteral("0387-4211234");
    d.correo = QStringLiteral("administracion@costanera.example");
    d.domicilioFiscal = true;
    d.domicilioCasaCentral = true;
    CopiaEdicion convenio(sistema_, QStringLiteral("EmpGeneralCM"), Sentencia(),
                          CopiaEdicion::Sobrante::Conservar);
    const ValidacionGenerales v = reglas.validar(d, convenio);
    // A warning stops the scenario just as a problem does.
    for (const Validacion& problema : {v.problema, v.aviso}) {
        if (!problema.valida()) {
            rechazado(QStringLiteral("EmpGenerales"), problema.mensaje);
        }
    }
    reglas.guardar(d, convenio);
}

// As the signatories' screen adds one: the address entered first, then the row.
void EscenarioDemo::escribirFirmante() {
    // kReferenciaNueva because the signatory has no code yet; the ademas callback ties the address
    // to the code the new row gets.
    const ConfiguracionDomicilio domicilio =
        cargarDomicilio(sistema_, Domicilios::kReferenciaNueva, Personas::kDueñoFirmante, "0",
                        {"Belgrano", "233", "Centro"});
    ReglasFirmante reglas(sistema_);
    Registros firmantes = registrosDe(sistema_, reglas, {Personas::kCampoDomicilio});
    agregar(reglas, firmantes,
            {{QStringLiteral("Apellido"), QStringLiteral("Quiroga")},
             {QStringLiteral("Nombre"), QStringLiteral("Elena Beatriz")},
             {QStringLiteral("CaracterDe"), 4},
             {QStringLiteral("TipoDocumento"), 1},
             {QStringLiteral("NroDocumento"), 23456789},
             {QStringLiteral("CuitFir"), QStringLiteral("27234567891")},
             {QStringLiteral("MarcaPrincipal"), true},
             {Personas::kCampoDomicilio, Domicilios::DarDomicilios(domicilio)}},
            [&domicilio](long codigo) { Domicilios::Nuevo_Update(domicilio, codigo); });
}

// As the premises screen adds each: the address and the enabled trades entered, then the row.
void EscenarioDemo::escribirLocales() {
    // rubros holds two enabled trade codes per premises, added as separate rows of its copy.
    struct Local {
        long codigo;
        const char* cuenta;
        QDate alta;
        int empleados;
        const char* fantasia;
        bool sela;
        int radio;
        Domicilio domicilio;
        int rubros[2];
    };
    // Trades: hotel 4110, bar 4060; hardware 2160, bookshop 2110; car park 3290, newspapers
    // 2120.
    const Local locales[] = {
        {kLocalHotel,
         "310452708",
         QDate(2015, 6, 1),
         8,
         "Hotel Costanera",
         true,
         1,
         {"Avenida del Lago", "1450", "Costanera"},
         {4110, 4060}},
        {kLocalFerreteria,
         "321884004",
         QDate(2016, 9, 15),
         4,
         "Ferretería y Librería Norte",
         false,
         0,
         {"Doctor Arenales", "2870", "Barrio Norte"},
         {2160, 2110}},
        {kLocalPlaya,
         "335601209",
         QDate(2018, 2, 1),
         2,
         "Playa de Estacionamiento Sur",
         false,
         0,
         {"Camino a la Presa", "415", "Villa Sur"},
         {3290, 2120}},
    };
    ReglasLocales reglas(sistema_);
    Registros filas = registrosDe(
        sistema_, reglas, {ReglasLocales::kCampoDomicilio, ReglasLocales::kCampoHabilitaciones});
    for (const Local& l : locales) {
        const ConfiguracionDomicilio domicilio = cargarDomicilio(
            sistema_, Domicilios::kReferenciaNueva, ReglasLocales::kDueñoLocal, "0", l.domicilio);
        // Each premises gets its own copy of enabled trades. It is filled before the premises row
        // so that its count goes into the row, and settled under the new row's key columns in the
        // callback.
        CopiaEdicion habilitaciones(sistema_, QStringLiteral("EmpLocalHabilitacion"),
                                    ReglasLocalRubro::marcador(), std::nullopt);
        const ReglasLocalRubro reglasRubro(sistema_, habilitaciones);
        Registros rubros = registrosDe(sistema_, reglasRubro);
        for (const int rubro : l.rubros) {
            agregar(reglasRubro, rubros,
                    {{ReglasLocalRubro::kCampoCodigo, rubro},
                     {QStringLiteral("CodRubro"), rubro},
                     {QStringLiteral("Fecha"), l.alta}});
        }
        const long codigo =
            agregar(reglas, filas,
                    {{QStringLiteral("NroCuenta"), QString::fromLatin1(l.cuenta)},
                     {QStringLiteral("MarcaCentra"), false},
                     {QStringLiteral("CantEmpleados"), l.empleados},
                     {QStringLiteral("FechaAlta"), l.alta},
                     {QStringLiteral("FechaBaja"), QVariant()},
                     {QStringLiteral("NombreFantasia"), QString::fromUtf8(l.fantasia)},
                     {ReglasLocales::kCampoDomicilio, Domicilios::DarDomicilios(domicilio)},
                     // What the screen keeps of the address: street, number and floor.
                     {QStringLiteral("Descripcion"),
                      Domicilios::DarDomicilios3(
                          domicilio,
                          {Domicilios::kSlotCalle, Domicilios::kSlotNumero, Domicilios::kSlotPiso})
                          .trimmed()
                          .left(30)},
                     {QStringLiteral("MarcaSELA"), l.sela},
                     {QStringLiteral("Radio"), l.radio},
                     {ReglasLocales::kCampoHabilitaciones, qlonglong(habilitaciones.cantidad())}},
                    [&](long nuevo) {
                        Domicilios::Nuevo_Update(domicilio, nuevo);
                        habilitaciones.asentar(filas.columnasClave(nuevo));
                    });
        // The codes must equal the kLocal constants, since kDeclaradas, kLocales and kPagos refer
        // to premises by them; a different code throws.
        if (codigo != l.codigo) {
            throw ErrorBase(
                QStringLiteral("El local %1 quedó con el código %2.").arg(l.cuenta).arg(codigo));
        }
    }
}

// As the activities screen adds each: its exemptions entered first, then the row.
void EscenarioDemo::escribirActividades() {
    struct Exencion {
        int resolucion;
        QDate emision;
        QDate desde;
        QDate hasta;
    };
    struct Actividad {
        long local;
        const char* codigo;
        QDate inicio;
        bool principal;
        long tratamiento;
        // Set only for the activities with an exempt or double treatment.
        std::optional<Exencion> exencion;
    };
    const Actividad actividades[] = {
        {kLocalHotel, "551010", QDate(2015, 6, 1), true, Tratamientos::NoExenta, {}},
        {kLocalHotel, "561060", QDate(2015, 6, 1), false, Tratamientos::NoExenta, {}},
        {kLocalFerreteria, "475200", QDate(2016, 9, 15), true, Tratamientos::NoExenta, {}},
        {kLocalFerreteria, "476100", QDate(2016, 9, 15), false, Tratamientos::Exenta,
         Exencion{1520, QDate(2019, 3, 11), QDate(2019, 4, 11), QDate(2029, 12, 31)}},
        {kLocalPlaya, "522100", QDate(2018, 2, 1), true, Tratamientos::NoExenta, {}},
        {kLocalPlaya, "476200", QDate(2018, 2, 1), false, Tratamientos::DobleTratamiento,
         Exencion{2214, QDate(2021, 7, 2), QDate(2021, 8, 2), QDate(2027, 12, 31)}},
    };
    ReglasActividades reglas(sistema_);
    for (const Actividad& a : actividades) {
        // The list is rebuilt after setLocal for each activity, so it is read with that premises
        // selected.
        reglas.setLocal(a.local);
        Registros filas = registrosDe(sistema_, reglas, {ReglasActividades::kCampoExenciones});
        // Opened even without an exemption, so the row always records exenciones.cantidad() and
        // the callback always settles the copy.
        CopiaEdicion exenciones(sistema_, QStringLiteral("EmpActExenciones"),
                                ReglasExenciones::marcador(a.local), std::nullopt);
        if (a.exencion) {
            const ReglasExenciones reglasExencion(sistema_, exenciones);
            Registros resoluciones = registrosDe(sistema_, reglasExencion);
            agregar(reglasExencion, resoluciones,
                    {{QStringLiteral("NroResolucion"), a.exencion->resolucion},
                     {QStringLiteral("FechaEmision"), a.exencion->emision},
                     {QStringLiteral("FechaDesde"), a.exencion->desde},
                     {QStringLiteral("FechaHasta"), a.exencion->hasta}});
        }
        const QString codigo = QString::fromLatin1(a.codigo);
        agregar(reglas, filas,
                {{ReglasActividades::kCampoCodigo, codigo},
                 {QStringLiteral("CodActividad"), codigo},
                 {QStringLiteral("FechaInicio"), a.inicio},
                 {QStringLiteral("MarcaPrincipal"), a.principal},
                 {QStringLiteral("Tratamiento"), qlonglong(a.tratamiento)},
                 {ReglasActividades::kCampoExenciones, qlonglong(exenciones.cantidad())}},
                [&](long nueva) { exenciones.asentar(filas.columnasClave(nueva)); });
    }
}

double EscenarioDemo::alicuota(int codigo) const {
    // The rate in force for the declared period, by code; a missing row throws rather than
    // declaring with no rate.
    const QVariant valor = LeerValor(
        sistema_.Base(), Sentencia("SELECT Alicuota FROM ActAlicuota WHERE ") +
                             FiltroVigencia(sistema_) + Sentencia(" AND Codigo = ?", {codigo}));
    if (valor.isNull()) {
        throw ErrorBase(QStringLiteral("No hay alícuota %1 en el período declarado.").arg(codigo));
    }
    return valor.toDouble();
}

// Each premises as its determination screen stores it: its activities' inputs typed, its
// other payments entered in the editing copy, then accepted after the screen's checks.
void EscenarioDemo::determinarVoRT() {
    Actividades motor(sistema_);
    // The tables of minima are loaded once for all premises.
    motor.CargarTablasMinimos();
    // Each premises is loaded with its employees and head-office mark before computing.
    for (const LocalDeclaracion& l : LocalesDeclaracion(sistema_, false)) {
        motor.CargarActividadesLocal(l.CodLocal, l.CantEmpleados, l.MarcaCentra);
        // CalcularActividades runs before the inputs are read, and each activity's Entrada is
        // changed and given back through CambiarActividad.
        motor.CalcularActividades();
        for (int i = 0; i < motor.ActividadesLocal().size(); ++i) {
            const Declarada* d = declarada(l.CodLocal, motor.ActividadesLocal()[i].CodActividad);
            if (d == nullptr) {
                continue;
            }
            EntradaActividad a = motor.Entrada(i);
            a.Ingreso = importe(d->ingreso);
            a.IngresoExento = importe(d->exento);
            a.DifBase[2] = importe(d->ajusteMarzo);
            a.DifBase[4] = importe(d->ajusteMayo);
            a.CodAlicuota = d->codAlicuota;
            a.Alicuota = d->codAlicuota == 0 ? 0 : alicuota(d->codAlicuota);
            a.CantUnidades = d->unidades;
            a.CodMinTipo = d->minTipo;
            a.CodMinPorUni = d->minPorUni;
            motor.CambiarActividad(i, a);
        }
        const DeclaradoLocal& dl = declaradoLocal(l.CodLocal);
        // Advertising and tables-and-chairs codes come from kLocales and replace the premises'
        // inputs.
        EntradaLocal entradaLocal = motor.EntradaDelLocal();
        entradaLocal.CodPublicidad = dl.publicidad;
        entradaLocal.CodMesasYSillas = dl.mesasYSillas;
        motor.CambiarLocal(entradaLocal);

        // The other payments go into a copy of the premises' payments, checked by ReglasOtrosPagos
        // as their screen checks them, and are stored only through Guardar with that copy.
        const std::unique_ptr<CopiaEdicion> pagos =
            ReglasDeterminacion::CopiarOtrosPagos(sistema_, l.CodLocal);
        const ReglasOtrosPagos reglasPagos(sistema_, *pagos);
        Registros filasPagos = registrosDe(sistema_, reglasPagos);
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
            agregar(reglasPagos, filasPagos, fila);
        }
        // The copy is reported as edited before Validar, and closed only after Guardar has stored
        // it.
        motor.OtrosPagosEditados();
        const ReglasDeterminacion::Problema p = ReglasDeterminacion::Validar(motor);
        if (!p.validacion.valida()) {
            rechazado(QStringLiteral("DJDeclaracionAct"), p.validacion.mensaje);
        }
        ReglasDeterminacion::Guardar(sistema_, motor, *pagos);
        motor.OtrosPagosCerrados();
    }
}

// The tourism premises as its screen stores it: the scope of each activity and the payments
// on account.
void EscenarioDemo::determinarSELA() {
    ActividadesSELA motor(sistema_);
    motor.CargarTablaAlcances();
    for (const LocalDeclaracion& l : LocalesDeclaracion(sistema_, true)) {
        motor.CargarActividadesLocalSELA(l.CodLocal, l.Radio, l.MarcaCentra);
        motor.CalcularActividadesSELA();
        for (int i = 0; i < motor.ActividadesLocalSELA().size(); ++i) {
            const Declarada* d =
                declarada(l.CodLocal, motor.ActividadesLocalSELA()[i].CodActividad);
            motor.CambiarAlcance(i, d != nullptr ? d->alcanceSELA : 0);
        }
        // The tourism payments on account come from kLocales for each premises.
        motor.CambiarPagosACuenta(importe(declaradoLocal(l.CodLocal).pagosACuenta));
        if (!motor.GuardarDeterminacionSELA(l.CodLocal)) {
            throw ErrorBase(QStringLiteral("Error al guardar la declaración SELA"));
        }
    }
}

// Settlement 1 as its screen stores it: every premises pays but `sinPagar`, which is left
// for a later payment; payment date today (or the due date when it is still ahead).
void EscenarioDemo::liquidar(const Gravamen& gravamen, long sinPagar) {
    EdicionLiquidacion edicion(sistema_, gravamen);
    // Cargar, then Comenzar, prepare the edit before any premises is unmarked.
    edicion.Cargar();
    edicion.Comenzar();
    for (int i = 0; i < edicion.liq().Count(); ++i) {
        // Only the sinPagar premises is unmarked; if Marcar refuses, the scenario stops instead of
        // paying it.
        if (edicion.liq().Locales()[i].CodLocal == sinPagar && !edicion.Marcar(i, false)) {
            rechazado(QStringLiteral("la liquidación"),
                      QStringLiteral("el local no puede quedar sin pagar"));
        }
    }
    // Validated with the settlement's own due and presentation dates.
    const Validacion v =
        edicion.Validar(edicion.liq().FechaVencimiento(), edicion.liq().FechaPresentacion());
    if (!v.valida()) {
        rechazado(QStringLiteral("la liquidación"), v.mensaje);
    }
    if (!edicion.Guardar()) {
        throw ErrorBase(QStringLiteral("Error al guardar la liquidación"));
    }
}

void EscenarioDemo::pagarPendientes(long codDJ) {
    const long contexto = sistema_.CodDJ;
    // Its own transaction, confirmed only after the payment is accepted.
    Transaccion transaccion(sistema_.Base());
    usarDeclaracion(codDJ);
    VolantesPago pagos(sistema_, Gravamen::VoRT());
    // A false Nuevo is rejected; escribir leaves the car park unpaid for this slip.
    if (!pagos.Nuevo()) {
        rechazado(QStringLiteral("Volantes de Pago"),
                  QStringLiteral("no quedan locales con pagos pendientes"));
    }
    pagos.EntrarEdicion();
    // The settlement's presentation date serves both to validate and to accept the payment.
    const QDate fecha = pagos.Liquidacion()->FechaPresentacion();
    const Validacion v = pagos.Validar(fecha);
    if (!v.valida()) {
        rechazado(QStringLiteral("Volantes de Pago"), v.mensaje);
    }
    if (!pagos.Aceptar(fecha)) {
        throw ErrorBase(QStringLiteral("Error al guardar el pago"));
    }
    transaccion.confirmar();
    usarDeclaracion(contexto);
}
