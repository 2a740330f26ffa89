/*
 * Builds the digit strings and readable lines of the bank bar codes for declaration, payment-only
 * and fine slips. It also checks whether payment amounts fit the payment-only fields, and turns a
 * digit string into text for the bar-code font. Each line is a run of fixed-width parts followed
 * by a modulo-10 check digit computed over the joined digits. componer does this for the
 * payment-only and fine lines, while the declaration line is assembled directly.
 */
#include "slips/LineaBarras.h"

#include "base/valores/Cifras.h"

#include <QStringList>

namespace {

QString ceros(qint64 numero, int ancho) {
    // Zero-filled to at least ancho characters; a wider number is not cut, so 12345 with width 4
    // stays "12345".
    return QStringLiteral("%1").arg(numero, ancho, 10, QLatin1Char('0'));
}

QString formulario(long numero) {
    return ceros(numero, 4);
}

// The CUIT's eleven digits, whether the CUIT is held with dashes or without them.
QString digitosCuit(const QString& cuit) {
    return QString(cuit).remove(QLatin1Char('-'));
}

// The parts joined, the check digit appended; readable: the parts separated by single
// spaces, then a space and the check digit.
LineaBarras componer(const QStringList& partes) {
    // The check digit is computed over the parts joined with no separator. For parts "0123" and
    // "45" it is computed over "012345", and the readable form is "0123 45" plus a space and the
    // digit.
    const QString linea = partes.join(QString());
    const QString digito = QString::number(DigitoModulo10(linea));
    return {linea + digito, partes.join(QLatin1Char(' ')) + QLatin1Char(' ') + digito};
}

// The integer part of the amount, rounded to the two decimals the line shows, has more
// digits than the field holds.
bool excede(Money importe, int enteros) {
    // The limit is kEscala × 10^enteros, in the units diezmilesimos returns. With 7 digits, an
    // amount of 9999999.995 rounds away from zero to 10000000.00 and exceeds it.
    qint64 limite = Money::kEscala;
    for (int i = 0; i < enteros; ++i) {
        limite *= 10;
    }
    const qint64 n = importe.redondeadoLejosDeCero(2).diezmilesimos();
    return n >= limite || n <= -limite;
}

}  // namespace

LineaBarras LineaBarrasDeclaracion(long Formulario, const QString& NroMagico) {
    // Form number in four digits, the code, a literal 0, then the check digit. The readable form
    // has two spaces before the digit.
    const QString linea = formulario(Formulario) + NroMagico + QLatin1Char('0');
    const QString digito = QString::number(DigitoModulo10(linea));
    return {linea + digito, formulario(Formulario) + QLatin1Char(' ') + NroMagico +
                                QStringLiteral(" 0 ") + QLatin1Char(' ') + digito};
}

LineaBarras LineaBarrasSoloPago(long Formulario, const QString& Cuit, int Anio, int Mes,
                                const QString& NroCuenta, Money FavorRentas, Money Interes,
                                const QDate& FechaPago) {
    return componer(
        {formulario(Formulario), digitosCuit(Cuit), ceros(Mes, 2), ceros(Anio % 100, 2),
         QString(NroCuenta).remove(QLatin1Char('/')).leftJustified(9, QLatin1Char(' '), true),
         ImporteSinComa(FavorRentas, 7, 2), ImporteSinComa(Interes, 4, 2),
         FechaPago.toString(QStringLiteral("ddMMyy"))});
}

LineaBarras LineaBarrasMulta(long Formulario, const QString& Cuit, int TipoMulta,
                             const QString& Referencia, Money Monto, Money Interes,
                             const QDate& FechaPago) {
    // The fine type is written without padding. The reference is read as a whole number and
    // zero-filled to 9; text that is not a number reads as 0.
    return componer({formulario(Formulario), digitosCuit(Cuit), QString::number(TipoMulta),
                     QStringLiteral("1"), ceros(Referencia.toLongLong(), 9),
                     ImporteSinComa(Monto, 7, 2), ImporteSinComa(Interes, 6, 2),
                     FechaPago.toString(QStringLiteral("ddMMyy"))});
}

QString VerificarMaximosSucursal(const QString& NroCuenta, Money FavorRentas, Money Interes) {
    // The limits match the payment-only line's fields: 7 integer digits for the balance and 4 for
    // the interest.
    if (!excede(FavorRentas, 7) && !excede(Interes, 4)) {
        return QString();
    }
    return QStringLiteral(
               "Los importes que está intentando pagar para el número de Cuenta "
               "Contributiva: ") +
           NroCuenta + QStringLiteral(" ") +
           QStringLiteral(
               "exceden los máximos permitidos para pagos por sucursal bancaria. Por "
               "lo tanto,") +
           QStringLiteral(
               "deberá realizar el mismo electrónicamente mediante la generación de "
               "un VEP");
}

ErrorNumeroBarras::ErrorNumeroBarras() : std::runtime_error("La longitud de la cadena es impar") {}

QString NumeroBarras(const QString& cadena) {
    // Digits are taken in pairs, so an odd length throws before any text is built.
    if (cadena.size() % 2 != 0) {
        throw ErrorNumeroBarras();
    }
    QString texto = QStringLiteral("{");
    for (int i = 0; i < cadena.size(); i += 2) {
        // Each pair reads as 0 to 99: "07" gives code 40, and "95" gives 161 + 95 - 90 = 166.
        const int n = cadena.mid(i, 2).toInt();
        texto += QChar(n < 90 ? 33 + n : 161 + n - 90);
    }
    return texto + QLatin1Char('}');
}
