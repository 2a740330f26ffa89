#pragma once

class clsMsgBox;
class QWidget;

// Where the controls send their messages: boxes on screen over the control's window, unless
// the program or a test has put another message object in their place.
clsMsgBox& mensajesControles(const QWidget* desde);
// nullptr restores the boxes on screen.
void usarMensajesControles(clsMsgBox* mensajes);
