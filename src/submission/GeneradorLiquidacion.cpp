#include "submission/GeneradorLiquidacion.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "settlement/clsLiquidacion.h"
#include "submission/ArchivoRegistros.h"

#include <QDateTime>
#include <optional>
#include <utility>

using namespace ArchivoRegistros;
using Id = DisenosRegistro::Id;

namespace {

QVariant importe(const Money& m) {
    return QVariant::fromValue(m);
}

QVariant importe(const std::optional<Money>& m) {
    return m ? QVariant::fromValue(*m) : QVariant();
}

// The hour the declaration was created, stored with its date.
QTime horaCreacion(const ClsSistema& sistema) {
    const QVariant v = sistema.Base().leerValor(Sentencia("SELECT FCreacion FROM DJDatos WHERE ")
                                                << sistema.SQLFiltro() << " LIMIT 1");
    if (v.metaType().id() == QMetaType::QDateTime) {
        return v.toDateTime().time();
    }
    const QDateTime f =
        QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return f.isValid() ? f.time() : QTime(0, 0);
}

void ponerActividad(ValoresRegistro& v, const RegistroActividad& r) {
    const DeterminacionActividad& a = r.Actividad;
    v.poner(QStringLiteral("NroCuenta"), r.NroCuenta);
    v.poner(QStringLiteral("CodActividad"), a.CodActividad);
    v.poner(QStringLiteral("IngresoExento"), importe(a.IngresoExento));
    v.poner(QStringLiteral("Ingreso"), importe(a.Ingreso));
    v.poner(QStringLiteral("AjusteBase"), importe(a.AjusteBase));
    v.poner(QStringLiteral("BaseAjustada"), importe(a.BaseAjustada));
    v.poner(QStringLiteral("Alicuota"), a.Alicuota);
    v.poner(QStringLiteral("DerechoCalculado"), importe(a.DerechoCalculado));
    v.poner(QStringLiteral("CantUnidades"), qlonglong(a.CantUnidades));
    v.poner(QStringLiteral("CodMinTipo"), a.CodMinTipo);
    v.poner(QStringLiteral("CodMinPorUni"), a.CodMinPorUni);
    v.poner(QStringLiteral("MinimoPorUnidad"), importe(a.MinimoPorUnidad));
    v.poner(QStringLiteral("MinimoCalculado"), importe(a.MinimoCalculado));
    v.poner(QStringLiteral("DerechoDeterminado"), importe(a.DerechoDeterminado));
}

void ponerLocal(ValoresRegistro& v, const RegistroLocal& r) {
    const DeterminacionLocal& l = r.Local;
    v.poner(QStringLiteral("NroCuenta"), r.NroCuenta);
    v.poner(QStringLiteral("PagaMinimo"), l.PagaMinimo);
    v.poner(QStringLiteral("LocalCentraliza"), r.LocalCentraliza);
    v.poner(QStringLiteral("TotalDeterminado"), importe(l.TotalDeterminado));
    v.poner(QStringLiteral("MinimoGeneral"), importe(l.MinimoGeneral));
    v.poner(QStringLiteral("DerechoCalculadoTotal"), importe(l.DerechoCalculadoTotal));
    v.poner(QStringLiteral("PorcPublicidad"), l.PorcPublicidad);
    v.poner(QStringLiteral("Publicidad"), importe(l.Publicidad));
    v.poner(QStringLiteral("PorcMesasYSillas"), l.PorcMesasYSillas);
    v.poner(QStringLiteral("MesasYSillas"), importe(l.MesasYSillas));
    v.poner(QStringLiteral("Subtotal1"), importe(l.Subtotal1));
    v.poner(QStringLiteral("OtrosPagos"), importe(l.OtrosPagos));
    v.poner(QStringLiteral("Computado"), importe(l.Computado));
    v.poner(QStringLiteral("Resto"), importe(l.Resto));
    v.poner(QStringLiteral("DerechoTotal"), importe(l.DerechoTotal));
    v.poner(QStringLiteral("Paga"), r.Paga);
}

void ponerAjustes(ValoresRegistro& v, const RegistroAjustes& r) {
    v.poner(QStringLiteral("NroCuenta"), r.NroCuenta);
    v.poner(QStringLiteral("CodActividad"), r.CodActividad);
    for (int mes = 1; mes <= 12; ++mes) {
        v.poner(QStringLiteral("DifBase%1").arg(mes, 2, 10, QLatin1Char('0')),
                importe(r.DifBase[mes - 1]));
    }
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

// Registers the layout and writes one record per element, its values set by poner.
template <typename Registro, typename Poner>
void escribirColeccion(SalidaRegistros& salida, Id id, const QVector<Registro>& registros,
                       Poner poner) {
    registrar(salida, id);
    for (const Registro& r : registros) {
        ValoresRegistro v;
        poner(v, r);
        escribir(salida, id, v);
    }
}

}  // namespace

GeneradorLiquidacion::GeneradorLiquidacion(ClsSistema& sistema, const Gravamen& gravamen,
                                           long CodLiq)
    : sistema_(sistema), gravamen_(gravamen), codLiq_(CodLiq) {}

GeneradorLiquidacion::~GeneradorLiquidacion() = default;

clsLiquidacion* GeneradorLiquidacion::liquidacion() const {
    if (!cargada_) {
        liquidacion_ = std::make_unique<clsLiquidacion>(sistema_, gravamen_);
        cargada_ = liquidacion_->CargarLiquidacionTotal(codLiq_, true);
    }
    return *cargada_ ? liquidacion_.get() : nullptr;
}

int GeneradorLiquidacion::TipoForm() const {
    const clsLiquidacion* liq = liquidacion();
    return liq ? liq->TipoForm() : clsLiquidacion::kPresentacionYPago;
}

QString GeneradorLiquidacion::NombreFormulario() const {
    const clsLiquidacion* liq = liquidacion();
    return liq ? QStringLiteral("F%1").arg(liq->NroFormulario(2)) : QString();
}

QString GeneradorLiquidacion::NroMagico() const {
    const clsLiquidacion* liq = liquidacion();
    return liq ? liq->NroMagico(Money()) : QString();
}

bool GeneradorLiquidacion::GenerarDiskette(SalidaRegistros& salida) {
    return generarProtegido(sistema_, [&] {
        cuentas_.clear();
        QSqlQuery q = sistema_.Base().consultar(
            Sentencia(" SELECT CodLocal, NroCuenta FROM EmpLocales WHERE ")
            << sistema_.SQLFiltro() << " ORDER BY CodLocal");
        while (q.next()) {
            cuentas_.insert(q.value(0).toLongLong(), q.value(1).toString());
        }
        sistema_.Base().comprobarLectura(q);

        const clsLiquidacion* liq = liquidacion();
        if (!liq) {
            sistema_.Mensaje().Mostrar(
                clsMsgBox::Icono::Critico, QStringLiteral("Error"),
                gravamen_.esVoRT() ? QStringLiteral("No se pudo generar la Liquidación")
                                   : QStringLiteral("No se pudo generar la Liquidación SeLA"));
            return false;
        }
        clsLiquidacion distribuida(sistema_, gravamen_);
        distribuida.CargarLiquidacionTotal(codLiq_, true);
        distribuida.DistribuirImportesPorLocal();

        salida.Mensaje_Barra_Tope(21, QStringLiteral("Generando Información"));
        Encabezado e;
        e.NroFormulario = QString::number(liq->NroFormulario(2));
        e.CodImpuesto = codImpuesto();
        e.Periodo = sistema_.AñoDJ * 100 + sistema_.MesDJ;
        e.HoraCreacion = horaCreacion(sistema_);
        e.NroMagico = liq->NroMagico(Money());
        e.FechaPago = liq->FechaPresentacion();
        escribirEncabezado(salida, sistema_, e);
        salida.Mensaje_Barra_Value(1);

        if (liq->TipoForm() == clsLiquidacion::kSoloPago) {
            registrar(salida, Id::PagoLocal02);
            escribirPagosLocales(salida, distribuida, Id::PagoLocal02);
            salida.Mensaje_Barra_Value(2);
            escribirTotales(salida, codImpuesto(), liq->TotalFavorRentas(), codInteres(),
                            liq->InteresMonto());
            salida.Mensaje_Barra_Value(3);
        } else {
            escribirDeclaracion(salida, *liq, distribuida);
        }
        return true;
    });
}

void GeneradorLiquidacion::escribirPagosLocales(SalidaRegistros& salida,
                                                const clsLiquidacion& distribuida,
                                                DisenosRegistro::Id idPrimero) {
    for (const LineaPagoLocal& l : distribuida.Interfaz.cDeclaActTot3) {
        ValoresRegistro v;
        v.poner(QStringLiteral("NroCuenta"), l.NroCuenta);
        v.poner(QStringLiteral("CodImpuesto"), codImpuesto());
        v.poner(QStringLiteral("Importe"), importe(l.FavorRentas));
        escribir(salida, l.TipoForm == clsLiquidacion::kSoloPago ? idPrimero : Id::ImpuestoLocal96,
                 v);
        v.poner(QStringLiteral("CodImpuesto"), codInteres());
        v.poner(QStringLiteral("Importe"), importe(l.Interes));
        escribir(salida, Id::ImpuestoLocal96, v);
    }
}

void GeneradorLiquidacion::escribirTabla(SalidaRegistros& salida, DisenosRegistro::Id id,
                                         const QString& tabla, bool cuentaDeLocal) {
    registrar(salida, id);
    recorrerTabla(sistema_, tabla, [&](ValoresRegistro& v) {
        if (cuentaDeLocal) {
            v.poner(QStringLiteral("NroCuenta"),
                    cuentas_.value(v.valor(QStringLiteral("codlocal")).toLongLong(),
                                   QStringLiteral("0")));
        }
        escribir(salida, id, v);
    });
}

void GeneradorLiquidacion::escribirDeclaracion(SalidaRegistros& salida, const clsLiquidacion& liq,
                                               const clsLiquidacion& distribuida) {
    // Records 02 and 03 take the first row of their table.
    bool primera = true;
    registrar(salida, Id::Generales02);
    recorrerTabla(sistema_, QStringLiteral("EmpGenerales"), [&](ValoresRegistro& v) {
        if (std::exchange(primera, false)) {
            escribir(salida, Id::Generales02, v);
        }
    });
    salida.Mensaje_Barra_Value(2);
    primera = true;
    registrar(salida, Id::Convenio03);
    recorrerTabla(sistema_, QStringLiteral("EmpGeneralCM"), [&](ValoresRegistro& v) {
        if (std::exchange(primera, false)) {
            escribir(salida, Id::Convenio03, v);
        }
    });
    salida.Mensaje_Barra_Value(3);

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
        escribirTabla(salida, t.id, QString::fromLatin1(t.tabla), t.cuentaDeLocal);
        salida.Mensaje_Barra_Value(avance++);
    }

    if (gravamen_.esVoRT()) {
        escribirDeterminacionVoRT(salida, liq);
    } else {
        escribirDeterminacionSELA(salida, liq);
    }

    escribirTabla(salida, Id::Domicilio20, QStringLiteral("Domicilios"), false);
    salida.Mensaje_Barra_Value(19);
    registrar(salida, Id::ImpuestoLocal96);
    escribirPagosLocales(salida, distribuida, Id::ImpuestoLocal96);
    salida.Mensaje_Barra_Value(20);
    escribirTotales(salida, codImpuesto(), liq.TotalFavorRentas(), codInteres(),
                    liq.InteresMonto());
    salida.Mensaje_Barra_Value(21);
}

void GeneradorLiquidacion::escribirDeterminacionVoRT(SalidaRegistros& salida,
                                                     const clsLiquidacion& liq) {
    escribirTabla(salida, Id::OtroPago10, QStringLiteral("DedOtrosPagos"), true);
    salida.Mensaje_Barra_Value(10);

    escribirColeccion(salida, Id::DeterminacionActividad11, liq.Interfaz.cDeclaAct, ponerActividad);
    salida.Mensaje_Barra_Value(11);
    escribirColeccion(salida, Id::DeterminacionLocal12, liq.Interfaz.cDeclaActTot, ponerLocal);
    salida.Mensaje_Barra_Value(12);
    escribirTabla(salida, Id::Retencion13, QStringLiteral("DedRetenciones"), false);
    salida.Mensaje_Barra_Value(13);
    escribirColeccion(salida, Id::AjustesBase14, liq.Interfaz.cDeclaActAju, ponerAjustes);
    salida.Mensaje_Barra_Value(14);

    ValoresRegistro v;
    ponerInteres(v, liq);
    v.poner(QStringLiteral("Retenciones"), importe(liq.Retenciones));
    v.poner(QStringLiteral("ConPeriodoAnterior"), liq.RetPeriodoAnt > Money());
    v.poner(QStringLiteral("PeriodoAnterior"),
            QString::number(liq.RetMes) + QString::number(liq.RetAño));
    v.poner(QStringLiteral("RetSecuencia"), qlonglong(liq.RetSecuencia));
    v.poner(QStringLiteral("RetPeriodoAnt"), importe(liq.RetPeriodoAnt));
    v.poner(QStringLiteral("TotalFavorContribuyente"), importe(liq.TotalFavorContribuyente()));
    v.poner(QStringLiteral("TotalFavorRentas"), importe(liq.TotalFavorRentas()));
    registrar(salida, Id::TotalesLiquidacion15);
    escribir(salida, Id::TotalesLiquidacion15, v);
    salida.Mensaje_Barra_Value(15);
}

void GeneradorLiquidacion::escribirDeterminacionSELA(SalidaRegistros& salida,
                                                     const clsLiquidacion& liq) {
    escribirColeccion(
        salida, Id::ActividadSELA16, liq.Interfaz.cDeclaActSeLa,
        [](ValoresRegistro& v, const RegistroActividadSELA& r) {
            const DeterminacionActividadSELA& a = r.Actividad;
            v.poner(QStringLiteral("NroCuenta"), r.NroCuenta);
            v.poner(QStringLiteral("CodActividad"), a.CodActividad);
            v.poner(QStringLiteral("CodAlcanceSELA"), a.CodAlcanceSELA);
            v.poner(QStringLiteral("Ingreso"), importe(a.Ingreso));
            v.poner(QStringLiteral("Alicuota"), a.Alicuota);
            v.poner(QStringLiteral("ContribucionCalculada"), importe(a.ContribucionCalculada));
            v.poner(QStringLiteral("Minimo"), importe(a.Minimo));
            v.poner(QStringLiteral("ContribucionDeterminada"), importe(a.ContribucionDeterminada));
        });
    salida.Mensaje_Barra_Value(16);
    escribirColeccion(salida, Id::LocalSELA17, liq.Interfaz.cDeclaActSeLaTot,
                      [](ValoresRegistro& v, const RegistroLocalSELA& r) {
                          v.poner(QStringLiteral("NroCuenta"), r.NroCuenta);
                          v.poner(QStringLiteral("SaldoLocal"), importe(r.SaldoLocal));
                          v.poner(QStringLiteral("Paga"), r.Paga);
                      });
    salida.Mensaje_Barra_Value(17);
    ValoresRegistro v;
    ponerInteres(v, liq);
    registrar(salida, Id::TotalesSELA18);
    escribir(salida, Id::TotalesSELA18, v);
    salida.Mensaje_Barra_Value(18);
}
