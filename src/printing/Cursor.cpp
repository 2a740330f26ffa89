/*
 * Pops every override cursor the application has stacked until none is left, and returns at once
 * when the running application is not a QGuiApplication.
 */
#include "printing/Cursor.h"

#include <QGuiApplication>

void RestaurarCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
}
