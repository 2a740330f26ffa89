/*
 * Rules for the other-payments detail of a declaration: which payment kinds it offers, which
 * fields each kind uses, how rows are checked and cleaned before storing, and how the list and
 * total are shown. The constructor reads the kinds in force from PagoTipo. validar first requires
 * an offered kind, then runs that kind's own check, and ends with the amount. depurar blanks the
 * fields a kind does not use, following Campos. Periods are six-digit year-month texts, compared
 * against periodoDeclarado.
 */
#include "deductions/ReglasOtrosPagos.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/LeerValor.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/registros/CopiaEdicion.h"
#include "base/registros/ValoresFila.h"
#include "base/valores/Reloj.h"
#include "base/valores/a_c_generic.h"

#include <QSqlQuery>

using ValoresFila::problema;

namespace {

// Column names of DedOtrosPagos, used as the keys of the row's fields.
const QString kTipo = QStringLiteral("TipoPago");
const QString kFecha = QStringLiteral("FechaPago");
const QString kComprobante = QStringLiteral("NroComprobante");
const QString kAño = QStringLiteral("ano");
const QString kPeriodo = QStringLiteral("Periodo");
const QString kImporte = QStringLiteral("Impuesto");

// A whole number the detail holds as an amount field's value or as a stored number; 0 when
// empty.
qlonglong entero(const QVariant& v) {
    // An amount value yields its whole part, because diezmilesimos is divided by kEscala with
    // integer division; other values convert directly.
    if (v.metaType() == QMetaType::fromType<Money>()) {
        return v.value<Money>().diezmilesimos() / Money::kEscala;
    }
    return v.toLongLong();
}

// Year and month in six digits, compared as texts.
QString añoMes(const QDate& fecha) {
    // For example, 15 March 2026 gives "202603". As long as both texts have four-digit years and
    // two-digit months, text order is the same as date order.
    return QStringLiteral("%1%2").arg(fecha.year()).arg(fecha.month(), 2, 10, QLatin1Char('0'));
}

}  // namespace

ReglasOtrosPagos::ReglasOtrosPagos(ClsSistema& sistema, const CopiaEdicion& copia)
    : ReglasRegistro(sistema), copia_(copia) {
    QSqlQuery q = sistema.Base().consultar(Sentencia(" SELECT Codigo, Descripcion FROM PagoTipo"
                                                     " WHERE ") +
                                           FiltroVigencia(sistema) + Sentencia(" ORDER BY Codigo"));
    while (q.next()) {
        const long codigo = static_cast<long>(DarGeneric(q.value(0)).Num_NVL());
        // The kind coded DeLaOriginal is offered only for a rectification (SecDJ above 0), so an
        // original declaration cannot use it.
        if (codigo == DeLaOriginal && sistema.SecDJ <= 0) {
            continue;
        }
        tipos_.append({QString::number(codigo), DarGeneric(q.value(1)).Str_NVL()});
    }
}

CamposTipoPago ReglasOtrosPagos::Campos(long TipoPago) {
    CamposTipoPago c;
    c.fecha = TipoPago == PorResolucion || TipoPago == DeLaOriginal;
    c.comprobanteYAño = TipoPago == PorResolucion;
    c.periodo = TipoPago == PagoACuenta || TipoPago == SaldoAFavor;
    c.etiquetaImporte =
        TipoPago == SaldoAFavor ? QStringLiteral("Saldo") : QStringLiteral("Importe Pagado");
    return c;
}

Money ReglasOtrosPagos::Total() const {
    return Money::desdeAlmacen(
        LeerValor(sistema_.Base(),
                  Sentencia("SELECT SUM(Impuesto) FROM DedOtrosPagos WHERE ") + copia_.filtro()));
}

DescripcionTabla ReglasOtrosPagos::descripcion() const {
    DescripcionTabla d;
    d.tabla = QStringLiteral("DedOtrosPagos");
    d.columnaCodigo = QStringLiteral("CodOtroPago");
    d.imagen = 2;
    // Copied so that the column's text function holds its own list of kinds; a code that is not in
    // the list shows an empty text.
    const QVector<QPair<QString, QString>> tipos = tipos_;
    d.columnas = {{QStringLiteral("Tipo Pago"), 1300, Qt::AlignLeft, kTipo,
                   [tipos](const Fila& f) {
                       const QString codigo = f.value(kTipo).toString();
                       for (const auto& [c, texto] : tipos) {
                           if (c == codigo) {
                               return texto;
                           }
                       }
                       return QString();
                   }},
                  {QStringLiteral("Periodo"), 600, Qt::AlignLeft, kPeriodo, {}},
                  {QStringLiteral("Importe"), 900, Qt::AlignRight, kImporte, {}}};
    return d;
}

// An annual declaration (MesDJ 0) counts as ending in December, so year 2025 gives "202512".
QString ReglasOtrosPagos::periodoDeclarado() const {
    return QStringLiteral("%1%2")
        .arg(sistema_.AñoDJ)
        .arg(sistema_.MesDJ == 0 ? 12 : sistema_.MesDJ, 2, 10, QLatin1Char('0'));
}

Validacion ReglasOtrosPagos::validar(const Fila& fila, std::optional<long>) const {
    const QVariant tipo = fila.value(kTipo);
    bool ofrecido = false;
    for (const auto& t : tipos_) {
        // A kind that is not in tipos_, including DeLaOriginal in an original declaration, gets
        // the same message as an empty kind.
        ofrecido = ofrecido || (!tipo.isNull() && t.first == tipo.toString());
    }
    if (!ofrecido) {
        return problema("Debe ingresar el tipo de pago", kTipo);
    }
    Validacion v;
    switch (tipo.toLongLong()) {
        case PorResolucion:
            v = validarResolucion(fila);
            break;
        case PagoACuenta:
        case SaldoAFavor:
            v = validarPeriodo(fila);
            break;
        case DeLaOriginal:
            v = validarOriginal(fila);
            break;
        default:
            break;
    }
    // The amount is checked only after the kind's own fields pass, so the first problem reported
    // is about those fields. An amount of zero counts as missing.
    if (v.valida()) {
        const QVariant importe = fila.value(kImporte);
        if (importe.isNull() || importe.value<Money>() == Money()) {
            return problema("Debe ingresar el Importe", kImporte);
        }
    }
    return v;
}

Validacion ReglasOtrosPagos::validarResolucion(const Fila& fila) const {
    const QDate fecha = fila.value(kFecha).toDate();
    const qlonglong año = entero(fila.value(kAño));
    // The checks run in this order and only the first failing one is reported, so a missing date
    // hides every other problem.
    if (!fecha.isValid()) {
        return problema("Debe ingresar la fecha", kFecha);
    }
    if (fila.value(kComprobante).toString().trimmed().isEmpty()) {
        return problema("Debe ingresar el número de Resolución", kComprobante);
    }
    if (año == 0) {
        return problema("Debe ingresar el Año", kAño);
    }
    // The year must lie between the year of FechaInscripcion and the current year, and the date
    // between FechaInicioActs and today.
    if (año > Reloj::hoy().year()) {
        return problema("El año no puede ser mayor al actual", kAño);
    }
    if (fecha < sistema_.FechaInicioActs) {
        return problema("La fecha no puede ser menor a la fecha de inicio de actividades", kFecha);
    }
    if (fecha > Reloj::hoy()) {
        return problema("La fecha no puede ser mayor a la fecha de hoy", kFecha);
    }
    if (año < sistema_.FechaInscripcion.year()) {
        return problema("El año no puede ser anterior a la fecha de inscripción de la empresa",
                        kAño);
    }
    return {};
}

Validacion ReglasOtrosPagos::validarPeriodo(const Fila& fila) const {
    const QString periodo = fila.value(kPeriodo).toString();
    // The period is the stored value read as text, so it must be exactly six characters, such as
    // "202603".
    if (periodo.size() != 6) {
        return problema("El período es inválido", kPeriodo);
    }
    // With a declared period of "202603", "202604" is refused and "202603" is accepted.
    if (periodo > periodoDeclarado()) {
        return problema("El periodo debe ser anterior al último día del período que declara. ",
                        kPeriodo);
    }
    if (periodo < añoMes(sistema_.FechaInscripcion)) {
        return problema("El periodo no puede ser anterior a la fecha de inscripción de la empresa",
                        kPeriodo);
    }
    return {};
}

Validacion ReglasOtrosPagos::validarOriginal(const Fila& fila) const {
    const QDate fecha = fila.value(kFecha).toDate();
    if (!fecha.isValid()) {
        return problema("Debe ingresar la fecha", kFecha);
    }
    if (fecha < sistema_.FechaInicioActs) {
        return problema("La fecha no puede ser menor a la fecha de inicio de actividades", kFecha);
    }
    // The date must fall in a month after the declared period: for "202603", 31 March 2026 is
    // refused and 1 April 2026 is accepted.
    if (añoMes(fecha) <= periodoDeclarado()) {
        return problema("La fecha debe ser posterior al período que liquida", kFecha);
    }
    if (fecha > Reloj::hoy()) {
        return problema("La fecha no puede ser mayor a la fecha de hoy", kFecha);
    }
    return {};
}

void ReglasOtrosPagos::depurar(Fila& fila) const {
    // The kind is read from the row itself, so a row changed to another kind loses the fields of
    // its old kind.
    const CamposTipoPago c = Campos(fila.value(kTipo).toLongLong());
    if (!c.fecha) {
        fila.insert(kFecha, QVariant());
    }
    if (!c.comprobanteYAño) {
        fila.insert(kComprobante, QString());
        fila.insert(kAño, 0);
    }
    // Periodo is stored as a number, so "202603" becomes 202603. Kinds without a period store 0,
    // and so does text that is not a number.
    fila.insert(kPeriodo, c.periodo ? fila.value(kPeriodo).toString().toLongLong() : 0);
}

QString ReglasOtrosPagos::confirmacionEliminar() const {
    return QStringLiteral("Confirma eliminación del pago seleccionado?");
}

QString ReglasOtrosPagos::confirmacionEliminarTodos() const {
    return QStringLiteral("Confirma eliminación de todos los pagos?");
}
