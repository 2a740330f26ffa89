#pragma once

#include <QString>

class QWidget;

// Help by context number: one HTML page per context in the help folder. F1 anywhere opens
// the page of the nearest window (the focused widget, then its parents) that has a context.
namespace Ayuda {

// Sets the help folder and installs the F1 key for the whole program.
void instalar(const QString& carpeta);
void fijarContexto(QWidget* ventana, int contexto);
int contextoDe(const QWidget* widget);
// The page of a context, or the empty text when it does not exist.
QString rutaPagina(int contexto);
// Shows the page of the context above the window of the widget that asked for it (so it
// stays usable from a modal screen); a missing page is said in the help window itself.
void mostrar(int contexto, QWidget* solicitante);
// The help window now shown, if any.
QWidget* ventana();

}  // namespace Ayuda
