#pragma once

#include <QString>
#include <functional>

class BaseDatos;
class Inicial;
class QApplication;
class QPixmap;
class QWidget;
class frmPrincipal;

// The program's start-up with its windows: splash, main window, welcome window, and the
// closing. Gives the exit code. alMostrar runs once the main window is shown.
int Main(QApplication& app, const std::function<void(frmPrincipal&)>& alMostrar = {});

// The menu entry "Actualización de &Tablas": asks for the update file, replaces the
// reference tables from it, reports the result and opens the data database again. False when
// the data database could not be opened again (the user has been told): the run must end.
bool ActualizarTablas(Inicial& inicial, BaseDatos& base, QWidget* padre);

// How the update file is chosen; tests replace it. An empty function restores the dialog.
using ElectorArchivo = std::function<QString(QWidget*)>;
void reemplazarElectorArchivo(ElectorArchivo elector);
