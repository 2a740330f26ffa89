#pragma once

#include "startup/ClsKalp.h"

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class BaseDatos;
class clsMsgBox;
class QTemporaryDir;

// The start-up sequence without its windows: every check, the binding to the host, the
// fix-ups and migration of the data database, its opening for the run, and the closing.
// Each step shows its own message and answers false where start-up must stop.
class Inicial {
  public:
    static constexpr const char* kMensajeInstancia =
        "Ya existe una instancia de esta aplicación en ejecución";

    Inicial(const QString& carpeta, clsMsgBox& mensaje);
    ~Inicial();

    // The folder named by VORT_CARPETA when set, else the executable's folder.
    static QString CarpetaPrograma(const QString& carpetaEjecutable);
    // The whole command line after the program's name.
    static QString LineaComando(const QStringList& argumentos);
    // Major, minor and revision joined by ".".
    static QString Version();

    const QString& Carpeta() const { return carpeta_; }
    ClsKalp& Kalp() { return kalp_; }
    clsMsgBox& Mensaje() const { return mensaje_; }

    // Refuses a second run on the same program folder (a lock file there). Only a lock held
    // by a running instance is called one; a folder or lock file that cannot be written is
    // named with the cause.
    bool InstanciaUnica();
    // The number and date conventions in force.
    bool VerificarConfiguracion();
    bool CargarContribuyente(const QString& lineaComando);
    // "CUIT: " + CUIT + 20 spaces + name.
    QString Descripcion() const;
    // Opens the data database with the system database attached and its tables linked.
    bool AbrirBaseDatos(BaseDatos& base);
    // The file, when it exists, is a sound database: damage anywhere inside is found before
    // anything writes to it.
    bool VerificarIntegridad(const QString& ruta);

    // From the regional checks to the opening of the data database, telling each stage.
    // False at the first stop, also when the data database cannot be opened: every window
    // of the run reads it.
    bool Arrancar(const QString& lineaComando, BaseDatos& base,
                  const std::function<void(const QString&)>& estado);
    // The part of Arrancar after the taxpayer: integrity, migration and the opening of the
    // data database. A run for many taxpayers (the batch tool) starts here.
    bool PrepararBases(BaseDatos& base, const std::function<void(const QString&)>& estado);

    // A copy the user chose to restore the data database from, checked: a sound data database
    // of this program, scrambled or not. Gives the plain copy made in the work folder;
    // throws ErrorBase with the reason when it is refused.
    QString PrepararRestauracion(const QString& archivo, const QTemporaryDir& trabajo);
    // Replaces the data database with the checked copy: the current file is kept in
    // "respaldos" first (throws ErrorBase, nothing changed, when it cannot be), then the copy
    // takes its place, is brought up to date and opened into base. False when the data
    // database could not be opened again (the reason shown): the run must end.
    bool Restaurar(const QString& copia, BaseDatos& base);

    // At the end of the run, and wherever start-up stops: releases every database,
    // scrambles the data database and then the system database, and releases the lock.
    // Running it again does nothing more.
    void Cerrar(BaseDatos& base);

  private:
    QString carpeta_;
    clsMsgBox& mensaje_;
    ClsKalp kalp_;
    std::unique_ptr<QLockFile> candado_;
};
