#pragma once

#include "submission/ClsFileData.h"

#include <QString>

class clsMsgBox;

// The checks a submission file passes before it leaves the program; the caller switches
// on those it wants and registers the record types.
class ClsFileValid {
  public:
    explicit ClsFileValid(clsMsgBox& mensaje) : mensaje_(mensaje) {}

    bool OpcionVerificarCantRegistros = false;
    bool OpcionVerificarLongitudes = false;
    bool OpcionVerificarB64DentroArchivo = false;
    bool OpcionVerificarHash = false;

    void AgregarReg(const QString& Identificador, long Longitud, long CantMinima, long CantMaxima);
    const ClsFileData& Datos() const { return datos_; }

    // The file holds exactly as many line feeds as expected (false when it cannot be read).
    bool VerificarCantRegistros(const QString& archivo, long cantidad) const;
    // Empty when the records are right, else the first problem found.
    QString VerificarLongitudes(const QString& archivo);
    // Every character is allowed in a base64 text file: letters, digits, "+", "/", "=",
    // CR and LF.
    bool VerificarB64Arch(const QString& archivo) const;

    // Line feeds in the file, or -1 when it cannot be read.
    static qint64 DarCantEnters(const QString& archivo);
    static bool ValidarCaracter(char c);

  private:
    clsMsgBox& mensaje_;
    ClsFileData datos_;
};
