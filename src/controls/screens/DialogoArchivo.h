#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// The program's file dialogs: they start in the last folder used for that kind of file (kept in
// the user's settings) or else in the user's documents folder, never in the program's working
// folder; Qt's own dialog with every text in Spanish.
namespace DialogoArchivo {

// The folder a dialog of that kind starts in.
QString carpetaInicial(const QString& clase);
// Keeps the folder of the chosen file for the next dialog of that kind.
void recordar(const QString& clase, const QString& archivo);
// Sets the start folder (with the suggested name when saving), the filter and the texts.
void preparar(QFileDialog& dialogo, const QString& clase, bool guardar, const QString& filtro,
              const QString& nombreSugerido = QString());
// Shows a prepared dialog; the chosen file (its folder remembered), or empty when cancelled.
QString elegir(QFileDialog& dialogo, const QString& clase);
// A file to read, or a name to write to; empty when cancelled.
QString abrir(QWidget* padre, const QString& titulo, const QString& filtro, const QString& clase);
QString guardar(QWidget* padre, const QString& titulo, const QString& filtro, const QString& clase,
                const QString& nombreSugerido);
// A folder, starting in carpeta; empty when cancelled.
QString carpeta(QWidget* padre, const QString& titulo, const QString& carpeta);

}  // namespace DialogoArchivo
