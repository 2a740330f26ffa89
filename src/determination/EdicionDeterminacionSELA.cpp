/*
 * Binds the tourism levy's per-premises screen to ActividadesSELA. Preparar loads the scopes,
 * cargar loads the premises with its zone and works it out, and the only inputs are each
 * activity's scope and the premises' payments on account. Every input opens during an edit, and
 * storing writes the scopes and payments inside the transaction Guardar opened.
 */
#include "determination/EdicionDeterminacionSELA.h"

#include "declarations/Gravamen.h"
#include "determination/PapelesTrabajo.h"

#include <stdexcept>

EdicionDeterminacionSELA::EdicionDeterminacionSELA(ClsSistema& sistema)
    : EdicionPorLocal(sistema, Gravamen::SeLA()), motor_(sistema) {}

EdicionDeterminacionSELA::~EdicionDeterminacionSELA() = default;

void EdicionDeterminacionSELA::Preparar() {
    motor_.CargarTablaAlcances();
}

int EdicionDeterminacionSELA::Filas() const {
    return motor_.ActividadesLocalSELA().size();
}

QStringList EdicionDeterminacionSELA::TextosFila(int fila) const {
    const DeterminacionActividadSELA& a = motor_.ActividadesLocalSELA()[fila];
    return {
        codigoAgrupado(a.CodActividad),    importe(a.Ingreso), alicuotaGrilla(a.Alicuota),
        a.ContribucionCalculada.mostrar(), a.Minimo.mostrar(), a.ContribucionDeterminada.mostrar(),
        QString::number(a.CodActividad2)};
}

bool EdicionDeterminacionSELA::Cambiar(int fila, const QString& entrada, const QVariant& valor) {
    if (entrada == QLatin1String("PagosACuenta")) {
        // Payments change only the balance, hence false; an invalid or null variant stands for
        // none.
        motor_.CambiarPagosACuenta(valor.isValid() && !valor.isNull()
                                       ? std::optional<Money>(valor.value<Money>())
                                       : std::nullopt);
        return false;
    }
    // Any name but the scope throws; the row is handed to the engine as it comes.
    if (entrada != QLatin1String("CodAlcanceSELA")) {
        throw std::invalid_argument("no such input");
    }
    motor_.CambiarAlcance(fila, valor.toInt());
    return true;
}

bool EdicionDeterminacionSELA::Habilitada(int, const QString&) {
    return Editando();
}

EdicionPorLocal::Problema EdicionDeterminacionSELA::Validar() {
    // The first activity with a scope ends the search and the loaded amounts are then checked
    // against the submission file; with no scope at all the problem is the premises' and points at
    // the scope combo.
    for (const DeterminacionActividadSELA& a : motor_.ActividadesLocalSELA()) {
        if (a.CodAlcanceSELA != 0) {
            const QString excedido = motor_.ImporteExcedido();
            if (!excedido.isEmpty()) {
                return {{excedido, QString()}};
            }
            return {};
        }
    }
    return {{QStringLiteral("Debe declarar el alcance al menos en alguna de "
                            "las actividades para este Local"),
             QStringLiteral("CboAlcance")},
            -1};
}

bool EdicionDeterminacionSELA::cargar(const LocalDeclaracion& local) {
    const bool hay =
        motor_.CargarActividadesLocalSELA(local.CodLocal, local.Radio, local.MarcaCentra);
    motor_.CalcularActividadesSELA();
    return hay;
}

void EdicionDeterminacionSELA::guardar() {
    // The result is not used; the engine shows the error of each activity whose scope it cannot
    // keep.
    motor_.GuardarDeterminacionSELA(motor_.LocalSELA().CodLocal);
}

// The tourism levy has a single paper, so detalle is ignored.
PapelTrabajo EdicionDeterminacionSELA::Papel(bool, const QString& LocalDescripcion) {
    return PapelTrabajoSELA(sistema_, motor_, LocalDescripcion);
}
