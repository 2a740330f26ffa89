#pragma once

class QDialog;
class QWidget;
class ZERTBot;

// Lays out a window that edits from opening to closing: its frame on the left and, on the
// right, the button bar with only Aceptar and Cancelar, in the editing state, over the bar's
// shared picture. Gives the bar.
ZERTBot* armarVentanaEdicion(QDialog& ventana, QWidget* marco);
