#pragma once

#include "base/valores/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The seam between the submission writer, which owns the temporary files, the checks and
// the progress window, and whoever knows a submission's records (a settlement, a payment,
// a fine): the writer hands a SalidaRegistros to the GeneradorRegistros and, once it has
// written, checks and wraps the file.

// What the writer offers the one that writes the records.
class SalidaRegistros {
  public:
    virtual ~SalidaRegistros() = default;
    // Registers a record type with the checks: its length and how often it may occur
    // (-1: unlimited). A type is registered before its records, even when none follow.
    virtual void AgregarReg(const QString& Identificador, long Longitud, long CantMinima,
                            long CantMaxima) = 0;
    // One record without its line feed: characters below 32 and from 128 to 159 become
    // spaces, the text is written in Windows-1252 followed by a line feed, and the record
    // is counted.
    virtual void Escribir(const QString& registro) = 0;
    // cantidad records already as their lines hold them (TextoRegistro), each followed by its
    // line feed: written and counted as Escribir would. By default each goes to Escribir.
    virtual void EscribirBloque(const QByteArray& lineas, long cantidad);
    // The progress window's bar: its maximum with a caption, then the value reached.
    virtual void Mensaje_Barra_Tope(int tope, const QString& texto) = 0;
    virtual void Mensaje_Barra_Value(int valor) = 0;
};

// Who writes the records of one submission file (the object the writer calls back).
class GeneradorRegistros {
  public:
    virtual ~GeneradorRegistros() = default;
    // Writes every record; false when it stopped, after saying why.
    virtual bool GenerarDiskette(SalidaRegistros& salida) = 0;
    // The form type the header noted (a fine notes 1); it decides the CD destination.
    virtual int TipoForm() const = 0;
    // The destination file's name parts: "F" + form number, and the verification code.
    virtual QString NombreFormulario() const = 0;
    virtual QString NroMagico() const = 0;
};

// A fine as its submission file carries it (records 01, 03 and 98), taken from the fines
// screen's values.
struct DatosMulta {
    QString Cuenta7;  // the account's seven-digit box
    QString Cuenta2;  // and its two-digit box
    int CodTipoMulta = 0;
    QString Referencia;  // the payment reference as typed
    QDate FechaPago;
    Money Monto;             // the amount to pay
    Money Interes;           // interest for late payment
    Money Total;             // amount plus interest
    long NroFormulario = 0;  // 6053 general levy, 6061 tourism levy
    QString CodImpuesto;     // the fine's levy code of the records 98 (6052 or 6055)
    QString CodInteres;      // the fine's interest code of the second record 98
    QString NroMagico;       // six-digit verification code
};
