/*
 * Holds the general-levy screen's rules outside any widget: which inputs of an activity open, the
 * ordered checks, the editing copy of other payments and the joint save. Validar reads only what
 * the engine has loaded. It stops at the first problem, and that problem carries the control to
 * focus. Guardar needs the copy made earlier by CopiarOtrosPagos. It settles that copy and stores
 * the determination within one transaction.
 */
#include "determination/ReglasDeterminacion.h"

#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/CopiaEdicion.h"
#include "determination/Actividades.h"

namespace ReglasDeterminacion {

Habilitacion Habilitar(Actividades& motor, const DeterminacionActividad& a) {
    Habilitacion h;
    // The minimum type opens once a quantity above zero is declared. The rate and the taxable base
    // share one condition. The exempt base opens for every treatment but NoExenta, so a
    // double-treatment activity has all three bases and the rate open.
    h.minTipo = a.CantUnidades > 0;
    h.minPorUnidad = motor.EsMinimoPorUnidad(a.CodMinTipo);
    h.alicuota = a.Tratamiento != Tratamientos::Exenta;
    h.exento = a.Tratamiento != Tratamientos::NoExenta;
    h.gravado = a.Tratamiento != Tratamientos::Exenta;
    return h;
}

namespace {

// The field name is read as Latin-1, the same way the screen sets each control's object name.
Problema problema(const QString& mensaje, const char* campo, int actividad = 0) {
    return {{mensaje, QString::fromLatin1(campo)}, actividad};
}

}  // namespace

Problema Validar(Actividades& motor) {
    // The activity checks run only when the premises declares income; the premises checks after
    // the loop run in every case.
    if (motor.LocalDeclaraIngresos()) {
        for (int i = 0; i < motor.ActividadesLocal().size(); ++i) {
            const DeterminacionActividad& a = motor.ActividadesLocal()[i];
            // Positions are 1-based: the third activity reports 3, which leaves 0 for problems of
            // the premises itself.
            const int n = i + 1;
            // An Ingreso left empty fails, while a declared zero passes this check.
            if (!a.Ingreso) {
                return problema(QStringLiteral("Debe declarar la actividad ") + a.CodActividad,
                                "TxtIngreso", n);
            }
            // A rate is required only when it can matter: the activity is not exempt and its
            // adjusted base is above zero.
            if (a.CodAlicuota == 0 && a.Tratamiento != Tratamientos::Exenta &&
                a.BaseAjustada > Money()) {
                return problema(QStringLiteral("Debe seleccionar la Alicuota de la actividad ") +
                                    a.CodActividad,
                                "CboAlicuota", n);
            }
            if (a.CantUnidades > 0 && a.CodMinTipo == 0) {
                return problema(
                    QStringLiteral("Debe seleccionar la unidad de medida de la actividad ") +
                        a.CodActividad,
                    "CboMinTipo", n);
            }
            if (motor.EsMinimoPorUnidad(a.CodMinTipo) && a.CodMinPorUni == 0) {
                return problema(
                    QStringLiteral(
                        "Debe seleccionar el tipo de unidad de medida de la actividad ") +
                        a.CodActividad,
                    "CboMinPorUnidad", n);
            }
            // Ingreso holds a value here, since the empty case has already returned. Income above
            // zero and units together fail unless the unit kind admits both.
            if (*a.Ingreso > Money() && a.CantUnidades > 0 &&
                !Actividades::AdmiteBaseYCantidad(a.CodMinPorUni)) {
                return problema(QStringLiteral("Por la actividad  ") + a.CodActividad +
                                    QStringLiteral(" declarada no puede liquidar el Derecho ") +
                                    QStringLiteral("informando Base imponible y Cantidad en la "
                                                   "misma Declaración "),
                                "CboMinTipo", n);
            }
        }
    }
    const DeterminacionLocal& l = motor.Local();
    if (l.CodPublicidad == 0) {
        return problema(QStringLiteral("Debe declarar la tasa de Publicidad"), "CboPublicidad");
    }
    if (l.CodMesasYSillas == 0) {
        return problema(QStringLiteral("Debe declarar la tasa de Mesas y Sillas"),
                        "CboMesasYSillas");
    }
    // An empty Computado is compared as zero against Subtotal1.
    if (valorOCero(l.Computado) > l.Subtotal1) {
        return problema(
            QStringLiteral("El 'Computado en el periodo' debe ser menor que el 'Subtotal1' "),
            "TxtComputado");
    }
    // The engine's overflow test comes last. Its message already names the amount, and the
    // activity position it gives becomes the focus target.
    const auto [excedido, actividad] = motor.ImporteExcedido();
    if (!excedido.isEmpty()) {
        return {{excedido, QStringLiteral("TxtIngreso")}, actividad};
    }
    // An empty Problema means every check passed.
    return {};
}

std::unique_ptr<CopiaEdicion> CopiarOtrosPagos(ClsSistema& sistema, long CodLocal) {
    // The first key is where the editing copy is held (premises 0); the second is the premises it
    // belongs to.
    return std::make_unique<CopiaEdicion>(sistema, QStringLiteral("DedOtrosPagos"),
                                          Fila{{QStringLiteral("CodLocal"), qlonglong(0)}},
                                          Fila{{QStringLiteral("CodLocal"), qlonglong(CodLocal)}});
}

void Guardar(ClsSistema& sistema, Actividades& motor, CopiaEdicion& otrosPagos) {
    Transaccion transaccion(sistema.Base());
    // The copy is settled before the determination is stored, and both run inside the transaction.
    // confirmar is reached only when neither throws.
    otrosPagos.asentar();
    motor.GuardarDeterminacion(motor.Local().CodLocal);
    transaccion.confirmar();
}

}  // namespace ReglasDeterminacion
