/*
 * Tells the generic record screen how to list, complete, check and store the fines held in
 * VolMultas, how to confirm their deletion, and shows the payment-reference notice after each
 * save. completar gives an MFI fine its payment date as due date. depurar turns the typed period
 * into the number the table stores, which Multa::DeFila reads back.
 */
#include "slips/ReglasMultas.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/registros/ValoresFila.h"
#include "base/valores/Cifras.h"
#include "base/valores/Reloj.h"
#include "slips/Multa.h"

using ValoresFila::problema;

namespace {

const QString kCuenta = QStringLiteral("NroCuenta");
const QString kVencimiento = QStringLiteral("FechaVencimiento");
const QString kPago = QStringLiteral("FechaPago");
const QString kPeriodo = QStringLiteral("Periodo");

}  // namespace

QString ReglasMultas::AvisoReferencia() {
    return QStringLiteral(
        "El código de referencia de pago debe ser aquel que figura en el Estado de Cuenta del "
        "VoRT asociado al período y tipo de multa que intenta cancelar. Caso contrario su pago "
        "no será procesado");
}

DescripcionTabla ReglasMultas::descripcion() const {
    DescripcionTabla d;
    d.tabla = QStringLiteral("VolMultas");
    d.columnaCodigo = QStringLiteral("CodMUlta");
    d.columnas = {
        {QStringLiteral("Cuenta"), 800, Qt::AlignLeft, kCuenta,
         [](const Fila& f) {
             const QString n = f.value(kCuenta).toString();
             return n.left(7) + QLatin1Char('/') + n.mid(7, 2);
         }},
        {QStringLiteral("Cod Ref Pago"), 1000, Qt::AlignLeft, QStringLiteral("Referencia"), {}},
        {QStringLiteral("Fecha Pago"), 800, Qt::AlignLeft, kPago, {}},
        {QStringLiteral("Importe"), 1100, Qt::AlignRight, QStringLiteral("MontoIngresar"), {}}};
    return d;
}

void ReglasMultas::completar(Fila& fila) const {
    if (fila.value(QStringLiteral("TipoMulta")).toLongLong() == Multa::kMFI) {
        // The payment date is copied as it stands, empty or not, over whatever due date was typed.
        fila.insert(kVencimiento, fila.value(kPago));
    }
}

Validacion ReglasMultas::validar(const Fila& fila, std::optional<long> /*codigo*/) const {
    const QString error = ValidarCuentaContributiva(fila.value(kCuenta).toString());
    if (!error.isEmpty()) {
        return {error, kCuenta};
    }
    if (ValoresFila::ceroOVacio(fila.value(QStringLiteral("TipoImpuesto")))) {
        return problema("Debe ingresar el Impuesto", QStringLiteral("TipoImpuesto"));
    }
    if (ValoresFila::ceroOVacio(fila.value(QStringLiteral("TipoMulta")))) {
        return problema("Debe ingresar el tipo de multa", QStringLiteral("TipoMulta"));
    }
    // The period is checked only for its length of six characters, not for its digits or its
    // month.
    if (fila.value(kPeriodo).toString().size() != 6) {
        return problema("El período es inválido", kPeriodo);
    }
    const QString referencia = fila.value(QStringLiteral("Referencia")).toString().trimmed();
    // A reference that is blank, not a number, or zero fails, since toLongLong gives 0 for text it
    // cannot read.
    if (referencia.isEmpty() || referencia.toLongLong() == 0) {
        return problema("Debe ingresar el código de referencia de pago",
                        QStringLiteral("Referencia"));
    }
    // From here on each failing check replaces the message of the one before.
    Validacion v;
    const std::optional<QDate> vencimiento = ValoresFila::fecha(fila, kVencimiento);
    const std::optional<QDate> pago = ValoresFila::fecha(fila, kPago);
    if (!vencimiento) {
        v = problema("Debe ingresar la fecha de Vencimiento", kVencimiento);
    }
    if (!pago) {
        v = problema("Debe ingresar la fecha de Pago", kPago);
    }
    // The range checks run only when both dates are present; among them the due-date checks come
    // last and so win over the payment-date ones.
    if (vencimiento && pago) {
        const QDate inscripcion = sistema_.FechaInscripcion;
        if (inscripcion > *pago) {
            v = problema("La fecha de pago tiene que ser mayor o igual que la fecha de inscripción",
                         kPago);
        }
        if (*pago < Reloj::hoy()) {
            v = problema("La fecha de pago debe ser mayor a la fecha actual", kPago);
        }
        if (inscripcion > *vencimiento) {
            v = problema(
                "La fecha de Vencimiento tiene que ser mayor o igual que la fecha de inscripción",
                kVencimiento);
        }
        if (*vencimiento < QDate(2009, 12, 1)) {
            v = problema("La fecha de Vencimiento debe ser mayor al 01/12/2009", kVencimiento);
        }
    }
    // Checked last, so a missing amount replaces any date message; when no check fails, v stays
    // the default Validacion.
    if (ValoresFila::ceroOVacio(fila.value(QStringLiteral("MontoIngresar")))) {
        v = problema("Debe ingresar el monto a ingresar", QStringLiteral("MontoIngresar"));
    }
    return v;
}

void ReglasMultas::depurar(Fila& fila) const {
    // The typed period, such as 202403, is stored as a number; an empty or non-numeric period
    // becomes 0.
    fila.insert(kPeriodo, fila.value(kPeriodo).toString().toLongLong());
}

QString ReglasMultas::confirmacionEliminar() const {
    return QStringLiteral("Confirma eliminación de la multa seleccionada?");
}

QString ReglasMultas::confirmacionEliminarTodos() const {
    return QStringLiteral("Confirma eliminación de todas las multas?");
}

void ReglasMultas::filaGuardada(const Fila& /*fila*/, bool /*nueva*/) {
    // The notice is shown after every save, whether the row is new or changed.
    sistema_.Mensaje().Informacion(AvisoReferencia());
}
