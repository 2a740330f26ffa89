/*
 * Resolves the per-levy values: form numbers chosen by levy, form type and operation, and the two
 * fixed Gravamen descriptions. Each description is a function-local static, built on its first
 * call and then shared by reference for the rest of the program.
 */
#include "declarations/Gravamen.h"

#include "declarations/NodosArbol.h"

// Only form types 0 and 1 ignore the operation. For example, SeLA with form type 2 and operation 2
// gives 6056, while operation 1 gives 6064.
long Gravamen::formulario(int tipoForm, int operacion) const {
    const bool general = esVoRT();
    switch (tipoForm) {
        case 1: return general ? 6050 : 6054;
        case 0: return general ? 6062 : 6055;
        default:
            if (operacion == 2) return general ? 6052 : 6056;
            return general ? 6063 : 6064;
    }
}

const Gravamen& Gravamen::VoRT() {
    // Aggregate initialization is positional, so these values must follow the member order of
    // Gravamen. Swapping two QString or long members there would move values between fields
    // without any compile error.
    static const Gravamen g{Tipo::VoRT,
                            QStringLiteral("VORT"),
                            QStringLiteral("DJDeclaracionLocal"),
                            QStringLiteral("DJDeclaracionAct"),
                            QStringLiteral("DJLiquidacion"),
                            QStringLiteral("DJLiqLocal"),
                            QStringLiteral("DJLiquidacion"),
                            Nodo::DeclaracionVoRT,
                            Nodo::Liquidacion,
                            Nodo::VolantesVoRT,
                            QStringLiteral("F_VORT.rpt"),
                            QStringLiteral(" la pantalla Volantes de Pago")};
    return g;
}

const Gravamen& Gravamen::SeLA() {
    static const Gravamen g{Tipo::SeLA,
                            QStringLiteral("SeLA"),
                            QStringLiteral("DJDeclaracionLocalSELA"),
                            QStringLiteral("DJDeclaracionActSELA"),
                            QStringLiteral("DJLiquidacionSELA"),
                            QStringLiteral("DJLiqLocalSELA"),
                            QStringLiteral("DJLiquidacionSELA"),
                            Nodo::DeclaracionSeLA,
                            Nodo::LiquidacionSeLA,
                            Nodo::VolantesSeLA,
                            QStringLiteral("F_SELA.rpt"),
                            QStringLiteral(" la pantalla Volantes de Pago SELA")};
    return g;
}
