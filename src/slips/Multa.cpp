/*
 * Turns a stored fine row into a Multa and derives from it what paying the fine needs: the
 * interest from the due and payment dates, the form and levy codes, the verification number, the
 * bar-code line, the printed slip and the submission record. DeFila is the way in for stored rows.
 * CalcularInteres or ConCoeficiente yields an Interes, which VolanteMulta, Barras and Datos then
 * take as given. NroFormulario feeds the form number to NroMagico, Barras, the slip and Datos, so
 * all of them follow TipoImpuesto.
 */
#include "slips/Multa.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/valores/Convenciones.h"
#include "settlement/EdicionLiquidacion.h"
#include "settlement/clsInteres.h"
#include "slips/ClsMagico.h"

namespace {

// Linear search of a (code, text) list; an unknown code gives an empty text, so the slip shows a
// blank rather than failing.
QString textoDe(const QVector<QPair<long, QString>>& lista, long codigo) {
    for (const auto& [c, texto] : lista) {
        if (c == codigo) {
            return texto;
        }
    }
    return QString();
}

// Only a value that really holds a valid QDate counts; a null value, a text that looks like a date
// or an invalid date all give no date.
std::optional<QDate> fechaDe(const QVariant& valor) {
    if (valor.metaType().id() != QMetaType::QDate || !valor.toDate().isValid()) {
        return std::nullopt;
    }
    return valor.toDate();
}

QString mostrar(const std::optional<QDate>& fecha) {
    return fecha ? Convenciones::mostrarFecha(*fecha) : QString();
}

}  // namespace

const QVector<QPair<long, QString>>& Multa::Tributos() {
    static const QVector<QPair<long, QString>> tributos{{kVoRT, QStringLiteral("VoRT")},
                                                        {kSeLA, QStringLiteral("SeLA")}};
    return tributos;
}

const QVector<QPair<long, QString>>& Multa::TiposMulta() {
    static const QVector<QPair<long, QString>> tipos{
        {1, QStringLiteral("Incumplimiento de Deberes formales")},
        {2, QStringLiteral("Omisión")},
        {3, QStringLiteral("Defraudación Fiscal")},
        {kMFI, QStringLiteral("Multa Formal Imputada - MFI")},
        {5, QStringLiteral("Multa Formal Aplicada - MFA")}};
    return tipos;
}

QString Multa::TextoTributo(long codigo) {
    return textoDe(Tributos(), codigo);
}

QString Multa::TextoTipoMulta(long codigo) {
    return textoDe(TiposMulta(), codigo);
}

// The stored account number is split back into its two boxes, characters 0-6 and the two after
// them, so a text of seven characters or fewer leaves Cuenta2 empty.
Multa Multa::DeFila(const Fila& fila) {
    Multa m;
    const QString cuenta = fila.value(QStringLiteral("NroCuenta")).toString();
    m.Cuenta7 = cuenta.left(7);
    m.Cuenta2 = cuenta.mid(7, 2);
    m.TipoImpuesto = static_cast<long>(fila.value(QStringLiteral("TipoImpuesto")).toLongLong());
    m.TipoMulta = static_cast<long>(fila.value(QStringLiteral("TipoMulta")).toLongLong());
    const QVariant periodo = fila.value(QStringLiteral("Periodo"));
    // A null period, or the stored 0 that an empty period becomes once ReglasMultas::depurar turns
    // it into a number, both read back as an empty period.
    m.Periodo = periodo.isNull() || periodo.toString() == QLatin1String("0") ? QString()
                                                                             : periodo.toString();
    m.Referencia = fila.value(QStringLiteral("Referencia")).toString();
    m.FechaVencimiento = fechaDe(fila.value(QStringLiteral("FechaVencimiento")));
    m.FechaPago = fechaDe(fila.value(QStringLiteral("FechaPago")));
    m.Monto = fila.value(QStringLiteral("MontoIngresar")).value<Money>();
    return m;
}

void Multa::AplicarMFI() {
    // When the payment date is missing, the due date becomes empty too.
    if (VencimientoEsPago()) {
        FechaVencimiento = FechaPago;
    }
}

QString Multa::Interes::TextoDias() const {
    return calculado ? EdicionLiquidacion::TextoDias(Dias) : QString();
}

QString Multa::Interes::TextoTasa() const {
    return calculado ? EdicionLiquidacion::TextoTasa(Coeficiente) : QString();
}

Multa::Interes Multa::CalcularInteres(const BaseDatos& base) const {
    // Without both dates the result carries no interest: Total equals the fine and calculado stays
    // false, so TextoDias and TextoTasa give empty texts on the slip.
    if (!FechaVencimiento || !FechaPago) {
        Interes sinFechas;
        sinFechas.Total = Monto;
        return sinFechas;
    }
    int dias = 0;
    double coeficiente = 0;
    // The payment date goes first and the due date second; calcularCoef fills dias and coeficiente
    // through its reference arguments.
    clsInteres(base).calcularCoef(*FechaPago, *FechaVencimiento, dias, coeficiente);
    return ConCoeficiente(Monto, dias, coeficiente);
}

Multa::Interes Multa::ConCoeficiente(Money monto, int dias, double coeficiente) {
    Interes i;
    i.Dias = dias;
    i.Coeficiente = coeficiente;
    i.Monto = clsInteres::Monto(monto, coeficiente);
    // The total is the fine plus the interest that clsInteres::Monto derives from the coefficient.
    i.Total = monto + i.Monto;
    i.calculado = true;
    return i;
}

long Multa::NroFormulario() const {
    return TipoImpuesto == kVoRT ? 6053 : 6061;
}

QString Multa::Impuesto(int n) const {
    const bool general = TipoImpuesto == kVoRT;
    if (n == 1) {
        return general ? QStringLiteral("6052") : QStringLiteral("6055");
    }
    return general ? QStringLiteral("6060") : QStringLiteral("6061");
}

QString Multa::NroMagico(const ClsSistema& sistema) const {
    const QDate pago = FechaPago.value_or(QDate());
    // The period is the payment's year and month as yyyymm, so a payment in March 2024 gives
    // 202403; without a payment date the period passed is 0 and the date is an invalid QDate.
    const long periodo = FechaPago ? pago.year() * 100 + pago.month() : 0;
    return DarMagico().Magico_App(sistema.Cuit(), Monto.aDouble(), periodo, 0, pago,
                                  NroFormulario(), true);
}

LineaBarras Multa::Barras(const ClsSistema& sistema, const Interes& interes) const {
    return LineaBarrasMulta(NroFormulario(), sistema.Cuit(), static_cast<int>(TipoMulta),
                            Referencia, Monto, interes.Monto, FechaPago.value_or(QDate()));
}

Volante Multa::VolanteMulta(const ClsSistema& sistema, const Interes& interes) const {
    Volante v;
    v.plantilla = QStringLiteral("\\f_multa.rpt");
    v.titulo = QStringLiteral("Multa");
    v.formulas = {
        {QStringLiteral("NroCuenta"), Cuenta7 + QLatin1Char('-') + Cuenta2},
        {QStringLiteral("Tributo"), TextoTributo(TipoImpuesto)},
        {QStringLiteral("TipoMulta"), TextoTipoMulta(TipoMulta)},
        {QStringLiteral("Periodo"), Periodo.right(2) + QStringLiteral(" - ") + Periodo.left(4)},
        {QStringLiteral("Referencia"), Referencia},
        {QStringLiteral("FechaVto"), mostrar(FechaVencimiento)},
        {QStringLiteral("FechaPago"), mostrar(FechaPago)},
        {QStringLiteral("ImporteMulta"), Monto.mostrar()},
        {QStringLiteral("ImporteInteres"), interes.Monto.mostrar()},
        {QStringLiteral("ImporteTotal"), interes.Total.mostrar()},
        {QStringLiteral("TiempoTrans"), interes.TextoDias()},
        {QStringLiteral("TasaInteres"), interes.TextoTasa()},
        {QStringLiteral("NroFormulario"), QString::number(NroFormulario())}};
    // The payment fields and then the signatory's declaration are appended after the fine's own
    // formulas.
    v.formulas += FormulasPago(sistema, NroMagico(sistema), Barras(sistema, interes));
    v.formulas += DeclaracionFirmante(sistema, true);
    return v;
}

DatosMulta Multa::Datos(const ClsSistema& sistema, const Interes& interes) const {
    DatosMulta d;
    d.Cuenta7 = Cuenta7;
    d.Cuenta2 = Cuenta2;
    d.CodTipoMulta = static_cast<int>(TipoMulta);
    d.Referencia = Referencia;
    d.FechaPago = FechaPago.value_or(QDate());
    d.Monto = Monto;
    d.Interes = interes.Monto;
    d.Total = interes.Total;
    d.NroFormulario = NroFormulario();
    // The amount is reported under levy code Impuesto(1) and the interest under Impuesto(2), both
    // chosen by TipoImpuesto.
    d.CodImpuesto = Impuesto(1);
    d.CodInteres = Impuesto(2);
    d.NroMagico = NroMagico(sistema);
    return d;
}
