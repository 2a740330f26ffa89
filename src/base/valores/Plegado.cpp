#include "base/valores/Plegado.h"

QString Plegado(const QString& texto) {
    const QChar eñe(0x00F1);
    QString resultado;
    resultado.reserve(texto.size());
    for (const QChar c : texto.toLower()) {
        if (c == eñe) {
            resultado.append(c);
            continue;
        }
        // The letter's decomposition without its marks: "í" is "i" and U+0301.
        for (const QChar parte : QString(c).normalized(QString::NormalizationForm_D)) {
            if (parte.category() != QChar::Mark_NonSpacing) {
                resultado.append(parte);
            }
        }
    }
    return resultado;
}
