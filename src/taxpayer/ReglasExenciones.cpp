/*
 * Rules for the exemption grid of the activity being edited. Every row lives in the editing copy
 * that copia exposes, under the key values marcador builds for a premises. completar turns the
 * resolution number into a number before the row is checked. validar stops at the first problem,
 * in this order: resolution, emission date, start date, end date, then the start-before-end check.
 */
#include "taxpayer/ReglasExenciones.h"

#include "base/registros/ValoresFila.h"
#include "base/valores/a_c_generic.h"

using ValoresFila::fecha;
using ValoresFila::problema;

// copia_ is a reference, so the CopiaEdicion passed in must outlive this object.
ReglasExenciones::ReglasExenciones(ClsSistema& sistema, const CopiaEdicion& copia)
    : ReglasRegistro(sistema), copia_(copia) {}

// The rows are keyed by the premises code, the fixed activity "XXXXXX" and occurrence 0. Every
// activity of one premises being edited therefore uses the same key.
Fila ReglasExenciones::marcador(long codLocal) {
    return {{QStringLiteral("CodLocal"), qlonglong(codLocal)},
            {QStringLiteral("CodActividad"), QStringLiteral("XXXXXX")},
            {QStringLiteral("CodActividad2"), qlonglong(0)}};
}

DescripcionTabla ReglasExenciones::descripcion() const {
    DescripcionTabla d;
    d.tabla = QStringLiteral("EmpActExenciones");
    d.columnaCodigo = QStringLiteral("CodExencion");
    d.columnas = {
        {QStringLiteral("Resolución"), 900, Qt::AlignLeft, QStringLiteral("NroResolucion"), {}},
        {QStringLiteral("Fecha Desde"), 900, Qt::AlignLeft, QStringLiteral("FechaDesde"), {}},
        {QStringLiteral("Fecha Hasta"), 900, Qt::AlignLeft, QStringLiteral("FechaHasta"), {}}};
    d.imagen = 2;
    return d;
}

// NroResolucion is replaced by the numeric value DarGeneric gives, stored as qlonglong, so the
// ceroOVacio check in validar sees a number.
void ReglasExenciones::completar(Fila& fila) const {
    const QString nro = QStringLiteral("NroResolucion");
    fila.insert(nro, qlonglong(DarGeneric(fila.value(nro)).Num_NVL()));
}

Validacion ReglasExenciones::validar(const Fila& fila, std::optional<long>) const {
    if (ValoresFila::ceroOVacio(fila.value(QStringLiteral("NroResolucion")))) {
        return problema("Debe ingresar el número de resolución", QStringLiteral("NroResolucion"));
    }
    const QString emision = QStringLiteral("FechaEmision");
    const QString desde = QStringLiteral("FechaDesde");
    Validacion v = ValoresFila::fechaHastaHoy(
        fila.value(emision), emision, QStringLiteral("Debe ingresar la fecha emisión"),
        QStringLiteral("La fecha de emisión no puede ser superior a la fecha de hoy"));
    // The start date is checked only after the emission date passes, so just one message is shown
    // at a time.
    if (v.valida()) {
        v = ValoresFila::fechaHastaHoy(
            fila.value(desde), desde, QStringLiteral("Debe ingresar la fecha desde"),
            QStringLiteral("La fecha desde debe ser menor a la fecha de hoy"));
    }
    if (!v.valida()) {
        return v;
    }
    const std::optional<QDate> hasta = fecha(fila, QStringLiteral("FechaHasta"));
    if (!hasta) {
        return problema("Debe ingresar la fecha hasta", QStringLiteral("FechaHasta"));
    }
    // Equal start and end dates are accepted; only a start date after the end date is refused.
    if (*fecha(fila, QStringLiteral("FechaDesde")) > *hasta) {
        return problema("La fecha desde debe ser menor a la fecha hasta.",
                        QStringLiteral("FechaDesde"));
    }
    return {};
}

QString ReglasExenciones::confirmacionEliminar() const {
    return QStringLiteral("Confirma eliminación de la exención seleccionada?");
}

QString ReglasExenciones::confirmacionEliminarTodos() const {
    return QStringLiteral("Confirma eliminación de todas las exenciones?");
}
