/*
 * Builds the out-of-range message for a list of named amounts: the first amount whose enRango
 * fails is named with its caption, its value and Money's maximum.
 */
#include "determination/Importes.h"

QString ImporteFueraDeRango(std::initializer_list<ImporteNombrado> importes, const QString& de) {
    for (const ImporteNombrado& i : importes) {
        if (!i.valor.enRango()) {
            return QStringLiteral("El importe '%1'%2 (%3) supera el máximo permitido de %4.")
                .arg(QString::fromUtf8(i.nombre), de, i.valor.mostrar(), Money::maximo().mostrar());
        }
    }
    return QString();
}
