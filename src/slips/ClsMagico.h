#pragma once

#include <QDate>
#include <QString>

// The six-digit verification code (NroMagico) of a payment: computed from the CUIT, the
// amount, the period with form number and sequence, and the payment date, each written as
// a 15-digit text. Never stored: made again whenever a slip, a bar-code line or a
// submission file needs it.
class ClsMagico {
  public:
    // The constants of the verification scheme: the second result of the routine is taken
    // modulo kModulo and multiplied by kMultiplicador; the first result is added. Both
    // results enter as their unsigned 16-bit values (a negative one as itself plus 65536),
    // so the sum is at most 983039 and always fits six digits.
    static constexpr int kModulo = 15;
    static constexpr int kMultiplicador = 65536;
    static_assert((kModulo - 1) * kMultiplicador + 65535 <= 999999, "the code must fit six digits");

    // Periodo: as the caller names it (for a declaration, PeriodoDeclaracion); Formulario: the
    // form number for operation 2.
    QString Magico_App(const QString& Cuit, double Monto, long Periodo, long Secuencia,
                       const QDate& FechaPago, long Formulario, bool Variabilidad) const;
    // With Variabilidad: two calls of the routine, the second over the texts as the first
    // left them and in reverse order, combined into six digits. Without it: the first
    // result as plain decimal text. The four texts come back as the routine left them.
    QString Magico_Basico(QString& Param1, QString& Param2, QString& Param3, QString& Param4,
                          bool Variabilidad) const;

    // The four texts Magico_App hands to Magico_Basico.
    static QString TextoCuit(const QString& Cuit);
    static QString TextoMonto(double Monto);
    static QString TextoPeriodo(long Periodo, long Formulario, long Secuencia);
    static QString TextoFecha(const QDate& FechaPago);

    // A declaration's year followed by its month, both without leading zeros, as a number:
    // May 2000 gives 20005, December 2000 gives 200012.
    static long PeriodoDeclaracion(long Anio, long Mes);
};

// A verification-code object for one expression, DarMagico().Magico_App(...); like DarGeneric
// it hands back its own object rather than a shared one, so nested use is safe.
ClsMagico DarMagico();
