#include "settlement/TextosInteres.h"

#include "base/valores/Convenciones.h"

namespace TextosInteres {

QString TiempoTranscurrido(int dias) {
    if (dias == 0) {
        return QStringLiteral("Ningún día.");
    }
    if (dias == 1) {
        return QStringLiteral("Un día");
    }
    return QString::number(dias) + QStringLiteral(" días");
}

QString Tasa(double coeficiente) {
    // Rounded to seven decimals and cut to six, as the rate has always been shown.
    return Convenciones::agruparDecimal(Convenciones::redondearEscalado(coeficiente, 7), 7)
        .chopped(1);
}

}  // namespace TextosInteres
