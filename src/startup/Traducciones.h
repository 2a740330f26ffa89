#pragma once

class QCoreApplication;

// Qt's own texts (standard buttons, file dialogs, context menus) in Spanish, from the
// translations Qt ships.
namespace Traducciones {

// Installs them once into the application; false when they are not on this machine.
bool instalarQt(QCoreApplication& app);

}  // namespace Traducciones
