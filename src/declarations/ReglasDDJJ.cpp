/*
 * Window-free rules of the declarations screen and its copy dialog. This code builds the sequence
 * items and maps a chosen item back to a number, formats the texts shown for a declaration, and
 * checks a new or copied declaration against the database. validarNueva runs its checks in a fixed
 * order: presence of the entries, the not-yet-accrued prompt, the lower limit, duplicates, and
 * finally a due-date warning that does not block. Failures return a Validacion that names the
 * field to focus.
 */
#include "declarations/ReglasDDJJ.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/Reloj.h"
#include "declarations/Declaraciones.h"

namespace ReglasDDJJ {

namespace {
// The first period a declaration may be made for.
constexpr long kPrimerPeriodo = 200912;

// The message comes first and the field name second; the screen uses the field name to move focus
// to the offending control.
Validacion en(const char* campo, const QString& mensaje) {
    return {mensaje, QString::fromLatin1(campo)};
}
}  // namespace

// Eleven items result: "0" for the original, "1" to "9", then kRectificativa for a rectification
// whose number is typed.
QVector<QPair<QString, QString>> itemsSecuencia() {
    QVector<QPair<QString, QString>> items{{QStringLiteral("0"), QStringLiteral("Original")}};
    for (int n = 1; n <= 9; ++n) {
        items.append({QString::number(n), QStringLiteral("Rectificativa %1").arg(n)});
    }
    items.append({QString::fromLatin1(kRectificativa), QStringLiteral("Rectificativa")});
    return items;
}

// Item "3" gives 3; kRectificativa with 12 typed gives 12, and with 0 or nothing typed gives none.
// Any other item is read with QString::toLong, which yields 0 for text that is not a number.
std::optional<long> secuenciaElegida(const QString& item, std::optional<long> numero) {
    if (item.isEmpty()) {
        return std::nullopt;
    }
    if (item != QLatin1String(kRectificativa)) {
        return item.toLong();
    }
    if (numero.value_or(0) <= 0) {
        return std::nullopt;
    }
    return numero;
}

QString textoSecuencia(long secuencia) {
    if (secuencia == 0) {
        return QStringLiteral("Original");
    }
    // From 10 upward the text carries no number, for example 12 gives "Rectificativa ".
    return secuencia <= 9 ? QStringLiteral("Rectificativa %1").arg(secuencia)
                          : QStringLiteral("Rectificativa ");
}

QString textoTipo(long tipoDJ) {
    // Only 2 reads as annual; any other value, 0 included, reads as monthly.
    return tipoDJ == 2 ? QStringLiteral("Anual") : QStringLiteral("Mensual");
}

QString textoPeriodo(long anio, long mes) {
    // The month is zero-padded to two digits: year 2010, month 3 gives "2010-03".
    return mes == 0 ? QString::number(anio)
                    : QStringLiteral("%1-%2").arg(anio).arg(mes, 2, 10, QLatin1Char('0'));
}

bool existeDJ(const BaseDatos& base, const QString& cuit, long anio, long mes, long secuencia) {
    // The bound values follow the placeholder order, which lists Mes before Año.
    return base.leerValor(Sentencia("SELECT count(*) FROM DJDatos WHERE CUIT = ? AND Mes = ? AND "
                                    "Año = ? AND Secuencia = ?",
                                    {cuit, qlonglong(mes), qlonglong(anio), qlonglong(secuencia)}))
               .toLongLong() > 0;
}

Validacion validarNueva(ClsSistema& sistema, const EntradaDJ& entrada, NuevaDJ* nueva) {
    const QString periodo = entrada.periodo.trimmed();
    // A monthly declaration needs its month: a year alone would be read as a month.
    if (periodo.isEmpty() || (!entrada.anual && periodo.size() < 6)) {
        return en(kCampoPeriodo, QStringLiteral("Debe ingresar el período de la declaración "
                                                "jurada"));
    }
    if (!entrada.secuencia) {
        return en(kCampoSecuencia,
                  QStringLiteral("Debe ingresar la secuencia de la declaración jurada"));
    }
    NuevaDJ dj;
    // The year is the first four characters and the month the last two, so "201003" gives 2010 and
    // 3, and "2010-03" gives the same. An annual entry "2010" gets month 0.
    dj.anio = periodo.left(4).toLong();
    dj.mes = entrada.anual ? 0 : periodo.right(2).toLong();
    dj.secuencia = *entrada.secuencia;
    // An annual declaration is compared as its January: 2010 gives 201001, while March 2010 gives
    // 201003. Any period from the current month onward counts as not yet accrued, and the user may
    // choose to go on anyway.
    const long p = dj.anio * 100 + (entrada.anual ? 1 : dj.mes);
    const QDate hoy = Reloj::hoy();
    if (p >= hoy.year() * 100L + hoy.month()) {
        const QString devengado = QStringLiteral("El período a declarar aún no ha sido devengado.");
        if (!sistema.Mensaje().Acepta(devengado + QStringLiteral(" ¿Desea continuar?"))) {
            return en(kCampoPeriodo, devengado);
        }
    }
    // This check runs after the accrual prompt. An annual 2009 declaration gives 200901, which is
    // below the limit and is rejected.
    if (p < kPrimerPeriodo) {
        return en(kCampoPeriodo,
                  QStringLiteral("El período a declarar no puede ser menor al 12/2009."));
    }
    if (existeDJ(sistema.Base(), sistema.Cuit(), dj.anio, dj.mes, dj.secuencia)) {
        return en(kCampoPeriodo,
                  QStringLiteral("La declaración jurada que intenta agregar ya existe"));
    }
    // Missing due dates only inform the user; creation still goes ahead.
    if (!HayVencimientos(sistema.Base(), dj.anio, dj.mes)) {
        sistema.Mensaje().Informacion(
            QStringLiteral("Sr. Contribuyente: la Tabla de Vencimientos al estar ") +
            QStringLiteral("desactualizada le impedirá liquidar la presente Declaración ") +
            QStringLiteral("Jurada. Para actualizarla diríjase a la página web de la "
                           "Municipalidad de Velmora"));
    }
    *nueva = dj;
    // nueva is written only here, once every check has passed; on any failure it keeps whatever
    // the caller passed in.
    return {};
}

Validacion validarCopia(const ClsSistema& sistema, long anio, long mes,
                        std::optional<long> secuencia) {
    // The period comes from the declaration being copied, so only the sequence is checked, and
    // then only for a duplicate.
    if (!secuencia) {
        return en(kCampoSecuencia,
                  QStringLiteral("Debe ingresar la secuencia de la Declaración Jurada."));
    }
    if (existeDJ(sistema.Base(), sistema.Cuit(), anio, mes, *secuencia)) {
        return en(kCampoSecuencia,
                  QStringLiteral("La declaración jurada que intenta agregar ya existe."));
    }
    return {};
}

}  // namespace ReglasDDJJ
