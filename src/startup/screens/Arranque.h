#pragma once

#include <QString>
#include <functional>

class BaseDatos;
class QDateTime;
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

// Archivo → "Respaldar…": a consistent copy of the data database where the user chooses.
void Respaldar(Inicial& inicial, BaseDatos& base, QWidget* padre);
// Archivo → "Restaurar…": the data database replaced from a chosen copy, once checked and
// confirmed, the current file kept in "respaldos" first. False when the data database could
// not be opened again (the user has been told): the run must end.
bool Restaurar(Inicial& inicial, BaseDatos& base, QWidget* padre);

// The backup's suggested name: date and time in it, so that daily backups do not overwrite
// each other.
QString NombreRespaldo(const QDateTime& momento);

// What a file is chosen for.
enum class Eleccion { Actualizacion, Respaldo, Restauracion };
// How a file is chosen; tests replace it. An empty function restores the dialogs.
using ElectorArchivo = std::function<QString(QWidget*, Eleccion)>;
void reemplazarElectorArchivo(ElectorArchivo elector);
