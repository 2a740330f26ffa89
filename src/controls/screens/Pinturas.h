#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures the controls share, drawn by the program itself so that they scale with the
// screen and carry no outside artwork.
namespace Pinturas {

// Picture of a button of the button bar, by button number.
QIcon boton(int numero);
// Small pictures of the list: 0 "agregar", 1 "persona", 2 "nota1", 3 "marcado",
// 4 "desmarcado".
QIcon lista(int numero);
// Pictures of the tree: 0 "abierto", 1 "cerrado", 2 "lleno", 3 "vacio", 4 "actividades",
// 5 "carga", 6 "agregar", 7 "deducciones".
QIcon arbol(int numero);
// The shared background tile of the button bar ("BOT_IMAGEN").
QPixmap fondoBarra();

}  // namespace Pinturas
