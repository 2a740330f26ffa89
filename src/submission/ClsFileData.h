#pragma once

#include "submission/ClsDescriptor.h"

#include <QString>
#include <QVector>

class clsMsgBox;

// The record types of one submission file, in registration order.
class ClsFileData {
  public:
    // Registering the same type twice is an error of the caller (std::invalid_argument).
    void AgregarDescrip(const QString& Identificador, long Longitud, long CantMinima,
                        long CantMaxima);
    const QVector<ClsDescriptor>& Descriptores() const { return descriptores_; }

    // Empty when every line of a registered type has its length and every type occurs
    // within its limits; otherwise the first problem found. Consecutive lines of one type
    // count as one occurrence; lines of other types are neither measured nor counted.
    QString VerificarArchivo(const QString& archivo, clsMsgBox& mensaje);

  private:
    ClsDescriptor* buscar(const QString& identificador);

    QVector<ClsDescriptor> descriptores_;
};
