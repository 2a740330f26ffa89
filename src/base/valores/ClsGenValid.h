#pragma once

#include <QString>
#include <QVariant>

class ClsTablaCuits;

// Validation of the identifiers the tax forms carry: CUIT by kind of holder, CBU, and the
// file number of the national tax directorate. Every operation reads Valor.
class ClsGenValid {
  public:
    // Kinds of CUIT, the bits of CuitTipo (combinable by addition).
    static constexpr long kPersonas = 1;    // prefixes 20, 23, 24, 27
    static constexpr long kEmpresas = 2;    // prefixes 30, 33, 34
    static constexpr long kListado50 = 4;   // prefix 50, listed with kind digit "1"
    static constexpr long kListado55 = 8;   // prefix 55, listed with kind digit "0"
    static constexpr long kListado51 = 16;  // prefix 51, listed with kind digit "2"

    QVariant Valor;

    // Removes every "-" from Valor (which keeps the result), then checks the 11 digits: a
    // requested kind matches the prefix and the check digit is right; for the listed kinds
    // the CUIT must also be in the list when one is given.
    bool ValidarCUIT(long CuitTipo, const ClsTablaCuits* ObjTablaCuits = nullptr);
    // The first two characters belong to one of the requested kinds (prefix 51 excepted).
    bool EsCUITTipo(long CuitTipo) const;
    // The last digit of Valor is the modulus-11 check of its first digits weighted by
    // NumMultiplicar; a remainder among the digits of ValoresACero expects 0.
    bool VerifModulo11(const QString& NumMultiplicar, const QString& ValoresACero) const;
    // The empty text when Valor is a valid CBU, else the message.
    QString CBU_EsValida() const;
    bool ValidarLegajoRTQ() const;
};

// The CUIT or CUIL of a person or a company (dashes allowed): the check the CUIT-entry
// fields make.
bool CuitValido(const QString& cuit);
