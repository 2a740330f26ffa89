#pragma once

#include <QFontMetrics>
#include <QWidget>
#include <Qt>

// Decorations of every dialog: a title and a close button, never minimise or maximise. The
// close button matters on X11: a window that asks for no button at all leaves the window
// manager free to show every one.
constexpr Qt::WindowFlags kBanderasDialogo =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The width a window needs for the title bar to show its whole title beside the icon and the
// buttons (about a hundred pixels), in the bold face title bars use.
inline int AnchoDelTitulo(const QWidget& ventana) {
    QFont letra = ventana.font();
    letra.setBold(true);
    return QFontMetrics(letra).horizontalAdvance(ventana.windowTitle()) + 100;
}
