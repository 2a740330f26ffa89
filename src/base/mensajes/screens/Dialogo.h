#pragma once

#include <Qt>

// Decorations of every dialog: a title and a close button, never minimise or maximise. The
// close button matters on X11: a window that asks for no button at all leaves the window
// manager free to show every one.
constexpr Qt::WindowFlags kBanderasDialogo =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
