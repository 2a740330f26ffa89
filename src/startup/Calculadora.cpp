/*
 * Finds a desktop calculator. candidatas lists fixed paths under /usr/bin. buscar returns the
 * first one that is an absolute, existing, executable file, or an empty string when none
 * qualifies. mensajeAusente gives the text for that empty case.
 */
#include "startup/Calculadora.h"

#include <QFileInfo>

namespace Calculadora {

QStringList candidatas() {
    return {QStringLiteral("/usr/bin/galculator"), QStringLiteral("/usr/bin/gnome-calculator"),
            QStringLiteral("/usr/bin/kcalc"),      QStringLiteral("/usr/bin/qalculate-gtk"),
            QStringLiteral("/usr/bin/mate-calc"),  QStringLiteral("/usr/bin/xcalc")};
}

QString buscar(const QStringList& rutas) {
    // The list is checked in order and the first match wins; relative paths are skipped even when
    // they exist.
    for (const QString& ruta : rutas) {
        const QFileInfo archivo(ruta);
        if (archivo.isAbsolute() && archivo.isFile() && archivo.isExecutable()) {
            return archivo.absoluteFilePath();
        }
    }
    return QString();
}

QString mensajeAusente() {
    return QStringLiteral("La calculadora de Windows no está disponible.") +
           QStringLiteral(" No hay ninguna calculadora instalada en este equipo.");
}

}  // namespace Calculadora
