#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn rather than shipped.
QPixmap imagenFondo();  // the background tile
QIcon iconoPrograma();  // the main window's icon
