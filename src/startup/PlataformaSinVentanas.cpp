/*
 * Sets Qt's platform to offscreen only when the user has not already chosen one.
 */
#include "startup/PlataformaSinVentanas.h"

#include <QByteArray>
#include <QtGlobal>

void UsarPlataformaSinVentanas() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}
