/*
 * Loads Qt's qtbase catalogue for Spanish (Argentina) from Qt's translations folder and installs
 * it into the application, at most once.
 */
#include "startup/Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Traducciones {

bool instalarQt(QCoreApplication& app) {
    // The object name marks an earlier install, so a second call returns true without loading
    // again.
    if (app.findChild<QTranslator*>(QStringLiteral("traduccionQt")) != nullptr) {
        return true;
    }
    auto* traduccion = new QTranslator(&app);
    traduccion->setObjectName(QStringLiteral("traduccionQt"));
    if (!traduccion->load(QLocale(QLocale::Spanish, QLocale::Argentina), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleted on a failed load, so no translator stays behind and a later call tries again.
        delete traduccion;
        return false;
    }
    return app.installTranslator(traduccion);
}

}  // namespace Traducciones
