/*
 * Writes a settlement's submission file. GenerarDiskette loads the settlement once per generator,
 * writes the header, then writes either the payment records alone or the full declaration. Every
 * record goes through one BloqueRegistros, which reports progress in steps up to 21. Records from
 * database tables go through recorrerTabla. Records from the settlement's collections go through a
 * FormatoRegistro built once per layout, with values given as arrays in the order of a name list.
 * The totals go through ValoresRegistro by name. Payment lines are taken from a copy of the
 * settlement with its amounts spread by local.
 */
#include "submission/GeneradorLiquidacion.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "settlement/clsLiquidacion.h"
#include "submission/ArchivoRegistros.h"
#include "submission/BloqueRegistros.h"
#include "submission/FormatoRegistro.h"

#include <QDateTime>
#include <array>
#include <optional>
#include <utility>

using namespace ArchivoRegistros;
using Id = DisenosRegistro::Id;

namespace {

// Amounts are handed on as Money so that the number and sign shortcuts read their ten-thousandths
// directly.
QVariant importe(const Money& m) {
    return QVariant::fromValue(m);
}

QVariant importe(const std::optional<Money>& m) {
    // An absent amount becomes an invalid QVariant, which a number field writes as zeros.
    return m ? QVariant::fromValue(*m) : QVariant();
}

// The hour the declaration was created, stored with its date.
QTime horaCreacion(const ClsSistema& sistema) {
    // Reads FCreacion from the first DJDatos row that the current filter selects.
    const QVariant v = sistema.Base().leerValor(Sentencia("SELECT FCreacion FROM DJDatos WHERE ")
                                                << sistema.SQLFiltro() << " LIMIT 1");
    // The database may hand the value over as a QDateTime or as text. A text is read from its
    // first 19 characters, and anything unreadable gives midnight.
    if (v.metaType().id() == QMetaType::QDateTime) {
        return v.toDateTime().time();
    }
    const QDateTime f =
        QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return f.isValid() ? f.time() : QTime(0, 0);
}

// The values of the records filled from the settlement's collections, in the order the
// functions below give them.
const QStringList kActividad{
    "NroCuenta",    "CodActividad",    "IngresoExento",    "Ingreso",           "AjusteBase",
    "BaseAjustada", "Alicuota",        "DerechoCalculado", "CantUnidades",      "CodMinTipo",
    "CodMinPorUni", "MinimoPorUnidad", "MinimoCalculado",  "DerechoDeterminado"};

// The array's order must match kActividad entry by entry, because FormatoRegistro finds each
// field's value by that name's index. A column added to one needs the same place in the other.
std::array<QVariant, 14> valoresActividad(const RegistroActividad& r) {
    const DeterminacionActividad& a = r.Actividad;
    return {r.NroCuenta,
            a.CodActividad,
            importe(a.IngresoExento),
            importe(a.Ingreso),
            importe(a.AjusteBase),
            importe(a.BaseAjustada),
            a.Alicuota,
            importe(a.DerechoCalculado),
            qlonglong(a.CantUnidades),
            a.CodMinTipo,
            a.CodMinPorUni,
            importe(a.MinimoPorUnidad),
            importe(a.MinimoCalculado),
            importe(a.DerechoDeterminado)};
}

// Sixteen names, in the order that valoresLocal gives its values.
const QStringList kLocal{"NroCuenta",        "PagaMinimo",
                         "LocalCentraliza",  "TotalDeterminado",
                         "MinimoGeneral",    "DerechoCalculadoTotal",
                         "PorcPublicidad",   "Publicidad",
                         "PorcMesasYSillas", "MesasYSillas",
                         "Subtotal1",        "OtrosPagos",
                         "Computado",        "Resto",
                         "DerechoTotal",     "Paga"};

std::array<QVariant, 16> valoresLocal(const RegistroLocal& r) {
    const DeterminacionLocal& l = r.Local;
    return {r.NroCuenta,
            l.PagaMinimo,
            r.LocalCentraliza,
            importe(l.TotalDeterminado),
            importe(l.MinimoGeneral),
            importe(l.DerechoCalculadoTotal),
            l.PorcPublicidad,
            importe(l.Publicidad),
            l.PorcMesasYSillas,
            importe(l.MesasYSillas),
            importe(l.Subtotal1),
            importe(l.OtrosPagos),
            importe(l.Computado),
            importe(l.Resto),
            importe(l.DerechoTotal),
            r.Paga};
}

QStringList nombresAjustes() {
    // NroCuenta and CodActividad, then DifBase01 to DifBase12, zero-filled to two digits.
    QStringList nombres{"NroCuenta", "CodActividad"};
    for (int mes = 1; mes <= 12; ++mes) {
        nombres << QStringLiteral("DifBase%1").arg(mes, 2, 10, QLatin1Char('0'));
    }
    return nombres;
}

std::array<QVariant, 14> valoresAjustes(const RegistroAjustes& r) {
    std::array<QVariant, 14> v{r.NroCuenta, r.CodActividad};
    for (int mes = 1; mes <= 12; ++mes) {
        // Month 1 goes to place 2 and month 12 to place 13, after the account and the activity.
        v[std::size_t(mes + 1)] = importe(r.DifBase[std::size_t(mes - 1)]);
    }
    return v;
}

const QStringList kActividadSELA{
    "NroCuenta", "CodActividad",          "CodAlcanceSELA", "Ingreso",
    "Alicuota",  "ContribucionCalculada", "Minimo",         "ContribucionDeterminada"};

std::array<QVariant, 8> valoresActividadSELA(const RegistroActividadSELA& r) {
    const DeterminacionActividadSELA& a = r.Actividad;
    return {r.NroCuenta,       a.CodActividad,
            a.CodAlcanceSELA,  importe(a.Ingreso),
            a.Alicuota,        importe(a.ContribucionCalculada),
            importe(a.Minimo), importe(a.ContribucionDeterminada)};
}

const QStringList kLocalSELA{"NroCuenta", "SaldoLocal", "Paga"};

std::array<QVariant, 3> valoresLocalSELA(const RegistroLocalSELA& r) {
    return {r.NroCuenta, importe(r.SaldoLocal), r.Paga};
}

// The interest and the debt, which records 15 and 18 share.
void ponerInteres(ValoresRegistro& v, const clsLiquidacion& liq) {
    v.poner(QStringLiteral("ImpuestoDeterminado"), importe(liq.ImpuestoDeterminado));
    v.poner(QStringLiteral("FechaVencimiento"), liq.FechaVencimiento());
    v.poner(QStringLiteral("FechaPresentacion"), liq.FechaPresentacion());
    v.poner(QStringLiteral("InteresTasa"), liq.InteresTasa());
    v.poner(QStringLiteral("InteresMonto"), importe(liq.InteresMonto()));
    v.poner(QStringLiteral("TotalAdeudado"), importe(liq.TotalAdeudado()));
}

// Registers the layout and writes one record per element, its values given by valores in
// the order of nombres.
template <typename Registro, typename Valores>
void escribirColeccion(BloqueRegistros& bloque, Id id, const QStringList& nombres,
                       const QVector<Registro>& registros, Valores valores) {
    // The layout is registered before its first record. The FormatoRegistro is built once for all
    // elements, and valores(r) is a temporary array that lives until escribir returns.
    bloque.registrar(id);
    const FormatoRegistro formato(DisenosRegistro::diseno(id), nombres);
    for (const Registro& r : registros) {
        bloque.escribir(formato, valores(r).data());
    }
}

}  // namespace

GeneradorLiquidacion::GeneradorLiquidacion(ClsSistema& sistema, const Gravamen& gravamen,
                                           long CodLiq)
    : sistema_(sistema), gravamen_(gravamen), codLiq_(CodLiq) {}

GeneradorLiquidacion::~GeneradorLiquidacion() = default;

clsLiquidacion* GeneradorLiquidacion::liquidacion() const {
    // Loads only once. After the first call cargada_ holds the load's result, so a failed load is
    // not retried and every later call answers nullptr.
    if (!cargada_) {
        liquidacion_ = std::make_unique<clsLiquidacion>(sistema_, gravamen_);
        cargada_ = liquidacion_->CargarLiquidacionTotal(codLiq_, true);
    }
    return *cargada_ ? liquidacion_.get() : nullptr;
}

int GeneradorLiquidacion::TipoForm() const {
    const clsLiquidacion* liq = liquidacion();
    // Without a settlement, the form is taken as presentation and payment.
    return liq ? liq->TipoForm() : clsLiquidacion::kPresentacionYPago;
}

QString GeneradorLiquidacion::NombreFormulario() const {
    const clsLiquidacion* liq = liquidacion();
    // Gives "F" followed by the form number, or an empty text when nothing loaded.
    return liq ? QStringLiteral("F%1").arg(liq->NroFormulario(2)) : QString();
}

QString GeneradorLiquidacion::NroMagico() const {
    const clsLiquidacion* liq = liquidacion();
    return liq ? liq->NroMagico(Money()) : QString();
}

bool GeneradorLiquidacion::GenerarDiskette(SalidaRegistros& salida) {
    return generarProtegido(sistema_, [&] {
        // cuentas_ maps each CodLocal of the current filter to its NroCuenta. It is rebuilt on
        // every run and handed to recorrerTabla for the tables whose rows name a local.
        cuentas_.clear();
        QSqlQuery q = sistema_.Base().consultar(
            Sentencia(" SELECT CodLocal, NroCuenta FROM EmpLocales WHERE ")
            << sistema_.SQLFiltro() << " ORDER BY CodLocal");
        while (q.next()) {
            cuentas_.insert(q.value(0).toLongLong(), q.value(1).toString());
        }
        sistema_.Base().comprobarLectura(q);

        const clsLiquidacion* liq = liquidacion();
        // Without a settlement the user is told and no record is written; the message names the
        // kind of levy.
        if (!liq) {
            sistema_.Mensaje().Mostrar(
                clsMsgBox::Icono::Critico, QStringLiteral("Error"),
                gravamen_.esVoRT() ? QStringLiteral("No se pudo generar la Liquidación")
                                   : QStringLiteral("No se pudo generar la Liquidación SeLA"));
            return false;
        }
        // The distribution changes the amounts it spreads: it works on a copy of the one loaded.
        clsLiquidacion distribuida(*liq);
        distribuida.DistribuirImportesPorLocal();

        BloqueRegistros bloque(salida);
        // 21 steps in all; both the payment path and the declaration path end on the last one.
        bloque.tope(21, QStringLiteral("Generando Información"));
        Encabezado e;
        e.NroFormulario = QString::number(liq->NroFormulario(2));
        e.CodImpuesto = codImpuesto();
        // The period is the year times 100 plus the month, so month 7 gives the year followed by
        // 07.
        e.Periodo = sistema_.AñoDJ * 100 + sistema_.MesDJ;
        e.HoraCreacion = horaCreacion(sistema_);
        // The header carries the magic number of a zero amount, the same one that NroMagico()
        // answers.
        e.NroMagico = liq->NroMagico(Money());
        e.FechaPago = liq->FechaPresentacion();
        escribirEncabezado(bloque, sistema_, e);
        bloque.avance(1);

        // A payment-only form writes the payment lines and the totals, with no declaration
        // records.
        if (liq->TipoForm() == clsLiquidacion::kSoloPago) {
            bloque.registrar(Id::PagoLocal02);
            // Lines of payment-only forms take layout 02 here; all others take 96.
            escribirPagosLocales(bloque, distribuida, Id::PagoLocal02);
            bloque.avance(2);
            // The totals take the loaded settlement's amounts, not those of the distributed copy.
            escribirTotales(bloque, codImpuesto(), liq->TotalFavorRentas(), codInteres(),
                            liq->InteresMonto());
            bloque.avance(3);
        } else {
            escribirDeclaracion(bloque, *liq, distribuida);
        }
        bloque.vaciar();
        return true;
    });
}

void GeneradorLiquidacion::escribirPagosLocales(BloqueRegistros& bloque,
                                                const clsLiquidacion& distribuida,
                                                DisenosRegistro::Id idPrimero) {
    const QStringList nombres{"NroCuenta", "CodImpuesto", "Importe"};
    const FormatoRegistro primero(DisenosRegistro::diseno(idPrimero), nombres);
    const FormatoRegistro local(DisenosRegistro::diseno(Id::ImpuestoLocal96), nombres);
    const QVariant impuesto = codImpuesto();
    const QVariant interes = codInteres();
    // Every line gives two records: its payment under the tax code, then its interest, always in
    // layout 96.
    for (const LineaPagoLocal& l : distribuida.Interfaz.cDeclaActTot3) {
        const QVariant pago[] = {l.NroCuenta, impuesto, importe(l.FavorRentas)};
        bloque.escribir(l.TipoForm == clsLiquidacion::kSoloPago ? primero : local, pago);
        const QVariant intereses[] = {l.NroCuenta, interes, importe(l.Interes)};
        bloque.escribir(local, intereses);
    }
}

void GeneradorLiquidacion::escribirTabla(BloqueRegistros& bloque, DisenosRegistro::Id id,
                                         const QString& tabla, bool cuentaDeLocal) {
    bloque.registrar(id);
    recorrerTabla(sistema_, tabla, id, cuentaDeLocal ? &cuentas_ : nullptr,
                  [&](const FormatoRegistro& formato, const QVariant* fila) {
                      bloque.escribir(formato, fila);
                  });
}

void GeneradorLiquidacion::escribirPrimera(BloqueRegistros& bloque, DisenosRegistro::Id id,
                                           const QString& tabla) {
    // The layout is registered even when the table has no rows. Only the first row is written;
    // later rows reach the callback and are dropped.
    bool primera = true;
    bloque.registrar(id);
    recorrerTabla(sistema_, tabla, id, nullptr,
                  [&](const FormatoRegistro& formato, const QVariant* fila) {
                      if (std::exchange(primera, false)) {
                          bloque.escribir(formato, fila);
                      }
                  });
}

void GeneradorLiquidacion::escribirDeclaracion(BloqueRegistros& bloque, const clsLiquidacion& liq,
                                               const clsLiquidacion& distribuida) {
    escribirPrimera(bloque, Id::Generales02, QStringLiteral("EmpGenerales"));
    bloque.avance(2);
    escribirPrimera(bloque, Id::Convenio03, QStringLiteral("EmpGeneralCM"));
    bloque.avance(3);

    // Records 04 to 09, with progress steps 4 to 9. The flag hands cuentas_ to recorrerTabla for
    // the tables whose rows name a local.
    const struct {
        Id id;
        const char* tabla;
        bool cuentaDeLocal;
    } tablas[] = {{Id::Socio04, "EmpSocios", false},
                  {Id::Firmante05, "EmpFirmante", false},
                  {Id::Local06, "EmpLocales", false},
                  {Id::Habilitacion07, "EmpLocalHabilitacion", true},
                  {Id::Actividad08, "EmpActividades", true},
                  {Id::Exencion09, "EmpActExenciones", true}};
    int avance = 4;
    for (const auto& t : tablas) {
        escribirTabla(bloque, t.id, QString::fromLatin1(t.tabla), t.cuentaDeLocal);
        bloque.avance(avance++);
    }

    // VoRT writes records 10 to 15 and SELA writes 16 to 18. The other kind's steps are never
    // reported, and progress jumps to 19.
    if (gravamen_.esVoRT()) {
        escribirDeterminacionVoRT(bloque, liq);
    } else {
        escribirDeterminacionSELA(bloque, liq);
    }

    escribirTabla(bloque, Id::Domicilio20, QStringLiteral("Domicilios"), false);
    bloque.avance(19);
    bloque.registrar(Id::ImpuestoLocal96);
    // Both layouts passed are 96, so every payment line here is written as 96.
    escribirPagosLocales(bloque, distribuida, Id::ImpuestoLocal96);
    bloque.avance(20);
    escribirTotales(bloque, codImpuesto(), liq.TotalFavorRentas(), codInteres(),
                    liq.InteresMonto());
    bloque.avance(21);
}

void GeneradorLiquidacion::escribirDeterminacionVoRT(BloqueRegistros& bloque,
                                                     const clsLiquidacion& liq) {
    escribirTabla(bloque, Id::OtroPago10, QStringLiteral("DedOtrosPagos"), true);
    bloque.avance(10);

    escribirColeccion(bloque, Id::DeterminacionActividad11, kActividad, liq.Interfaz.cDeclaAct,
                      valoresActividad);
    bloque.avance(11);
    escribirColeccion(bloque, Id::DeterminacionLocal12, kLocal, liq.Interfaz.cDeclaActTot,
                      valoresLocal);
    bloque.avance(12);
    escribirTabla(bloque, Id::Retencion13, QStringLiteral("DedRetenciones"), false);
    bloque.avance(13);
    escribirColeccion(bloque, Id::AjustesBase14, nombresAjustes(), liq.Interfaz.cDeclaActAju,
                      valoresAjustes);
    bloque.avance(14);

    // Record 15 is filled by name; any value that no field of the layout names is not written.
    ValoresRegistro v;
    ponerInteres(v, liq);
    v.poner(QStringLiteral("Retenciones"), importe(liq.Retenciones));
    // A mark that is true only when RetPeriodoAnt is above zero.
    v.poner(QStringLiteral("ConPeriodoAnterior"), liq.RetPeriodoAnt > Money());
    // Month and year are joined without zero-filling, so month 3 gives one digit fewer than month
    // 12.
    v.poner(QStringLiteral("PeriodoAnterior"),
            QString::number(liq.RetMes) + QString::number(liq.RetAño));
    // Passed as qlonglong so that the whole-number shortcut writes it.
    v.poner(QStringLiteral("RetSecuencia"), qlonglong(liq.RetSecuencia));
    v.poner(QStringLiteral("RetPeriodoAnt"), importe(liq.RetPeriodoAnt));
    v.poner(QStringLiteral("TotalFavorContribuyente"), importe(liq.TotalFavorContribuyente()));
    v.poner(QStringLiteral("TotalFavorRentas"), importe(liq.TotalFavorRentas()));
    bloque.registrar(Id::TotalesLiquidacion15);
    bloque.escribir(Id::TotalesLiquidacion15, v);
    bloque.avance(15);
}

void GeneradorLiquidacion::escribirDeterminacionSELA(BloqueRegistros& bloque,
                                                     const clsLiquidacion& liq) {
    escribirColeccion(bloque, Id::ActividadSELA16, kActividadSELA, liq.Interfaz.cDeclaActSeLa,
                      valoresActividadSELA);
    bloque.avance(16);
    escribirColeccion(bloque, Id::LocalSELA17, kLocalSELA, liq.Interfaz.cDeclaActSeLaTot,
                      valoresLocalSELA);
    bloque.avance(17);
    ValoresRegistro v;
    ponerInteres(v, liq);
    // Registered right before its single record, in the same way as record 15.
    bloque.registrar(Id::TotalesSELA18);
    bloque.escribir(Id::TotalesSELA18, v);
    bloque.avance(18);
}
