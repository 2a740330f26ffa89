/*
 * Defines the premises list of the context: its columns, the rows removed along with a premises,
 * the filling and checking of a row before it is stored, and the state left when the screen
 * closes. Counts of EmpLocales go through contar or hayLocales, both restricted by the system's
 * filter, so only the context's premises are compared. Editing is locked once later payments exist
 * for the levy Gravamen::VoRT returns.
 */
#include "taxpayer/ReglasLocales.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/ValoresFila.h"
#include "base/valores/Cifras.h"
#include "base/valores/Reloj.h"
#include "declarations/Declaraciones.h"
#include "declarations/Gravamen.h"

using ValoresFila::fecha;
using ValoresFila::problema;

namespace {

QString siNo(const Fila& fila, const char* columna) {
    return fila.value(QString::fromUtf8(columna)).toBool() ? QStringLiteral("Si")
                                                           : QStringLiteral("No");
}

// The account as it is shown: seven digits, "/" and the check number.
QString cuenta(const Fila& fila) {
    // The first seven and the last two characters are taken separately: '123456789' shows as
    // '1234567/89'.
    const QString n = fila.value(QStringLiteral("NroCuenta")).toString();
    return n.left(7) + QLatin1Char('/') + n.right(2);
}

// Rows of the given table tied to the premises by CodLocal, with no extra condition.
Dependiente delLocal(const char* tabla) {
    return {QString::fromUtf8(tabla), QStringLiteral("CodLocal"), {}};
}

}  // namespace

DescripcionTabla ReglasLocales::descripcion() const {
    DescripcionTabla d;
    d.tabla = QStringLiteral("EmpLocales");
    d.columnaCodigo = QStringLiteral("CodLocal");
    d.columnas = {
        {QStringLiteral("Cuenta"), 800, Qt::AlignLeft, QStringLiteral("NroCuenta"), cuenta},
        {QStringLiteral("Cant Pers"), 600, Qt::AlignLeft, QStringLiteral("CantEmpleados"), {}},
        {QStringLiteral("Alta"), 800, Qt::AlignLeft, QStringLiteral("FechaAlta"), {}},
        {QStringLiteral("Centraliza"), 600, Qt::AlignLeft, QStringLiteral("MarcaCentra"),
         [](const Fila& f) { return siNo(f, "MarcaCentra"); }},
        {QStringLiteral("SeLA"), 350, Qt::AlignLeft, QStringLiteral("MarcaSELA"),
         [](const Fila& f) { return siNo(f, "MarcaSELA"); }},
        {QStringLiteral("Radio"), 350, Qt::AlignLeft, QStringLiteral("Radio"), {}}};
    // Every row that hangs from a premises, its determination of both levies and the other
    // payments of its determination included: left behind, they would count in the
    // determination of a premises that no longer exists.
    d.dependientes = {{QStringLiteral("Domicilios"), QStringLiteral("CodReferencia"),
                       Sentencia(" AND CodDueño = ? ", {qlonglong(kDueñoLocal)})},
                      delLocal("EmpLocalHabilitacion"),
                      delLocal("DJDeclaracionActSELA"),
                      delLocal("DJDeclaracionAct"),
                      delLocal("EmpActividades"),
                      delLocal("EmpActExenciones"),
                      delLocal("DJDeclaracionLocal"),
                      delLocal("DJDeclaracionLocalSELA"),
                      delLocal("DedOtrosPagos")};
    return d;
}

void ReglasLocales::completar(Fila& fila) const {
    // An empty staff count means no staff: stored as 0, never as null.
    const QString personal = QStringLiteral("CantEmpleados");
    if (fila.contains(personal) && fila.value(personal).isNull()) {
        fila.insert(personal, qlonglong(0));
    }
    // Radio is forced to 0 whenever MarcaSELA is off, so a radius typed before unticking is not
    // stored.
    if (!fila.value(QStringLiteral("MarcaSELA")).toBool()) {
        fila.insert(QStringLiteral("Radio"), qlonglong(0));
    }
}

// Counts the context's premises matching the condition, leaving out the edited one when its code
// is given; a new row passes std::nullopt and so is compared with all premises.
long ReglasLocales::contar(const Sentencia& condicion, std::optional<long> excepto) const {
    Sentencia s(" SELECT count(*) FROM EmpLocales WHERE ");
    s << sistema_.SQLFiltro() << condicion;
    if (excepto) {
        s << Sentencia(" AND CodLocal <> ? ", {qlonglong(*excepto)});
    }
    return static_cast<long>(sistema_.Base().leerValor(s).toLongLong());
}

// The first failure is returned, in this order: account, start date, end date, trade name,
// address, repeated account, radius, centralisation, enabled trades.
Validacion ReglasLocales::validar(const Fila& fila, std::optional<long> codigo) const {
    const QString nroCuenta = fila.value(QStringLiteral("NroCuenta")).toString();
    const QString errorCuenta = ValidarCuentaContributiva(nroCuenta);
    if (!errorCuenta.isEmpty()) {
        return {errorCuenta, QStringLiteral("NroCuenta")};
    }
    const QDate hoy = Reloj::hoy();
    const std::optional<QDate> alta = fecha(fila, QStringLiteral("FechaAlta"));
    if (!alta) {
        return problema("Debe ingresar la fecha de inicio de actividades",
                        QStringLiteral("FechaAlta"));
    }
    // The start must fall strictly before today, so today's date is rejected, and not before the
    // system's minimum date.
    if (*alta >= hoy) {
        return problema("La fecha de inicio de actividades no puede ser superior a la fecha de hoy",
                        QStringLiteral("FechaAlta"));
    }
    if (*alta < sistema_.FechaMinima()) {
        return problema(
            "La fecha de inicio de actividades no puede ser menor a la fecha de "
            "inicio de la empresa",
            QStringLiteral("FechaAlta"));
    }
    // The end date is optional; when present it may not precede the start and must also be before
    // today.
    if (const std::optional<QDate> baja = fecha(fila, QStringLiteral("FechaBaja"))) {
        if (*baja < *alta) {
            return problema(
                "La fecha de cese de actividades no puede ser menor a la fecha de "
                "inicio de actividades",
                QStringLiteral("FechaAlta"));
        }
        if (*baja >= hoy) {
            return problema(
                "La fecha de cese de actividades no puede ser superior a la fecha de hoy",
                QStringLiteral("FechaBaja"));
        }
    }
    if (ValoresFila::vacio(fila, QStringLiteral("NombreFantasia"))) {
        return problema("Debe ingresar el nombre de fantasía", QStringLiteral("NombreFantasia"));
    }
    if (ValoresFila::vacio(fila, kCampoDomicilio)) {
        return problema("Debe ingresar el domicilio del Local", kCampoDomicilio);
    }
    // An account already stored on another premises of the context fails; saving the same premises
    // again passes because its own code is excluded.
    if (contar(Sentencia(" AND NroCuenta = ? ", {nroCuenta}), codigo) > 0) {
        return problema("Ya existe un local con el mismo número", QStringLiteral("NroCuenta"));
    }
    if (fila.value(QStringLiteral("MarcaSELA")).toBool() &&
        ValoresFila::ceroOVacio(fila.value(QStringLiteral("Radio")))) {
        return problema("Debe ingresar el Radio", QStringLiteral("Radio"));
    }
    // Only one premises may centralise; the count excludes the edited row, so keeping the mark on
    // the premises that already has it passes.
    if (fila.value(QStringLiteral("MarcaCentra")).toBool() &&
        contar(Sentencia(" AND MarcaCentra <> 0 "), codigo) > 0) {
        return problema("Otro local Centraliza los ingresos. Sólo puede haber uno.",
                        QStringLiteral("MarcaCentra"));
    }
    // A missing count reads as 0 and fails like an explicit zero.
    if (fila.value(kCampoHabilitaciones).toLongLong() == 0) {
        return problema("Debe ingresar las habilitaciones", kCampoHabilitaciones);
    }
    return {};
}

QString ReglasLocales::confirmacionEliminar() const {
    return QStringLiteral("Confirma eliminación del Local seleccionado?");
}

QString ReglasLocales::confirmacionEliminarTodos() const {
    return QStringLiteral("Confirma eliminación de todos los locales?");
}

QString ReglasLocales::avisoAlSalir() const {
    return QStringLiteral("La carga de un domicilio distinto al habilitado ") +
           QStringLiteral("no implica la realización del trámite respectivo, ") +
           QStringLiteral("para el cual deberá dirigirse a la Of. Habilitaciones ") +
           QStringLiteral("del CMD que corresponda");
}

void ReglasLocales::alSalir() {
    // Recomputed over every premises of the context when the screen closes, so deleting the
    // centralising premises clears the flag.
    sistema_.CentalizaIngresosDJ = contar(Sentencia(" AND MarcaCentra <> 0 "), std::nullopt) > 0;
}

// Static so other screens can ask without building the rules; true when the context has at least
// one premises.
bool ReglasLocales::hayLocales(const ClsSistema& sistema) {
    return sistema.Base()
               .leerValor(Sentencia(" SELECT count(*) FROM EmpLocales WHERE ") +
                          sistema.SQLFiltro())
               .toLongLong() > 0;
}

// Locked when TienePagosPosteriores reports later payments for the levy Gravamen::VoRT returns.
bool ReglasLocales::bloqueada() const {
    return TienePagosPosteriores(sistema_, Gravamen::VoRT());
}
