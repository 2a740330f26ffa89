/*
 * Validates Argentine identifiers held in ClsGenValid's Valor: CUIT prefix kinds and their
 * modulo-11 check, the two CBU blocks, and a seven-digit file number. ValidarCUIT builds on
 * EsCUITTipo and VerifModulo11, and for listed kinds on a ClsTablaCuits lookup. It is the one
 * method here that writes Valor back, and CuitValido wraps it for the common case.
 */
#include "base/valores/ClsGenValid.h"

#include "base/valores/a_c_generic.h"
#include "base/valores/ClsTablaCuits.h"

#include <QStringList>

namespace {

bool sonDigitos(const QString& texto) {
    if (texto.isEmpty()) {
        return false;
    }
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// The digit's value, 0 for a missing position or any other character.
int digito(const QString& texto, int posicion) {
    if (posicion < 0 || posicion >= texto.size()) {
        return 0;
    }
    const int d = texto[posicion].digitValue();
    return d < 0 ? 0 : d;
}

bool esCero(const QString& digitos) {
    for (const QChar c : digitos) {
        if (c != QLatin1Char('0')) {
            return false;
        }
    }
    return true;
}

// The CBU check of one block: its digits weighted from the right by 1, 3, 1, 7, 9, 3, …
bool bloqueCbuValido(const QString& bloque) {
    // Weights run from the rightmost digit, and the table's 14 weights cover the longer block. For
    // "12" the sum is 2×1 + 1×3 = 5, which fails; a block passes only when its sum ends in 0.
    static const int pesos[] = {1, 3, 1, 7, 9, 3, 1, 7, 9, 3, 1, 7, 9, 3};
    int suma = 0;
    for (int i = 0; i < bloque.size(); ++i) {
        suma += digito(bloque, bloque.size() - 1 - i) * pesos[i];
    }
    return suma % 10 == 0;
}

bool enLista(const char* lista, const QString& prefijo) {
    return QString::fromLatin1(lista).split(QLatin1Char(';')).contains(prefijo);
}

}  // namespace

bool ClsGenValid::VerifModulo11(const QString& NumMultiplicar, const QString& ValoresACero) const {
    const QString valor = DarGeneric(Valor).Str_NVL();
    int suma = 0;
    // Positions are paired from the left up to the length of the weights. Positions the value
    // lacks count as 0, and the value's last character is taken as the check digit.
    for (int i = NumMultiplicar.size() - 1; i >= 0; --i) {
        suma += digito(valor, i) * digito(NumMultiplicar, i);
    }
    const int resto = suma % 11;
    bool aCero = false;
    for (const QChar c : ValoresACero) {
        aCero = aCero || c.digitValue() == resto;
    }
    // A remainder listed in ValoresACero expects 0; any other remainder expects 11 − remainder.
    // With "0" listed, a remainder of 1 expects 10, which no single digit equals.
    const int esperado = aCero ? 0 : 11 - resto;
    return !valor.isEmpty() && esperado == digito(valor, valor.size() - 1);
}

bool ClsGenValid::EsCUITTipo(long CuitTipo) const {
    const QString valor = DarGeneric(Valor).Str_NVL();
    if (valor.size() < 2) {
        return false;
    }
    const QString prefijo = valor.left(2);
    // The kind is a bit set, so one call may accept several prefix families at once.
    return ((CuitTipo & kPersonas) && enLista("20;23;24;27", prefijo)) ||
           ((CuitTipo & kEmpresas) && enLista("30;33;34", prefijo)) ||
           ((CuitTipo & kListado50) && prefijo == QLatin1String("50")) ||
           ((CuitTipo & kListado55) && prefijo == QLatin1String("55"));
}

bool ClsGenValid::ValidarCUIT(long CuitTipo, const ClsTablaCuits* ObjTablaCuits) {
    const QString cuit = DarGeneric(Valor).Str_NVL().remove(QLatin1Char('-'));
    // Valor keeps the digits without dashes even when the check then fails.
    Valor = cuit;
    if (cuit.size() != 11 || !sonDigitos(cuit)) {
        return false;
    }
    struct Clase {
        long bit;
        long tipoLista;  // 0: not a listed kind
    };
    static const Clase clases[] = {
        {kPersonas, 0}, {kEmpresas, 0}, {kListado50, 1}, {kListado55, 2}, {kListado51, 3}};
    bool alguna = false;
    for (const Clase& clase : clases) {
        if (!(CuitTipo & clase.bit)) {
            continue;
        }
        // EsCUITTipo does not know kListado51, so its prefix is tested here.
        const bool pertenece =
            clase.bit == kListado51 ? cuit.startsWith(QLatin1String("51")) : EsCUITTipo(clase.bit);
        if (!pertenece) {
            continue;
        }
        if (!VerifModulo11(QStringLiteral("5432765432"), QStringLiteral("0"))) {
            return false;
        }
        // Listed kinds are looked up only when a table is given; with a null table the check digit
        // alone decides.
        if (clase.tipoLista != 0 && ObjTablaCuits != nullptr &&
            !ObjTablaCuits->BuscarCUIT(cuit, clase.tipoLista)) {
            return false;
        }
        alguna = true;
    }
    // Every flagged kind whose prefix matches must pass; the result is false if none matched.
    return alguna;
}

QString ClsGenValid::CBU_EsValida() const {
    const QString cbu = DarGeneric(Valor).Str_NVL();
    if (cbu.size() != 22) {
        return QStringLiteral("Longitud diferente a 22 caracteres.");
    }
    const QString bloque1 = cbu.left(8);
    const QString bloque2 = cbu.mid(8);
    if (!sonDigitos(bloque1) || !sonDigitos(bloque2)) {
        return QStringLiteral("Debe ingresar únicamente números.");
    }
    if (esCero(bloque1) || esCero(bloque2)) {
        return QStringLiteral("CBU inválida.");
    }
    if (!bloqueCbuValido(bloque1)) {
        return QStringLiteral("CBU Inválida en sus primeros 8 dígitos.");
    }
    if (!bloqueCbuValido(bloque2)) {
        return QStringLiteral("CBU Inválida en sus últimos 14 dígitos.");
    }
    return QString();
}

bool ClsGenValid::ValidarLegajoRTQ() const {
    const QString legajo = DarGeneric(Valor).Str_NVL();
    if (legajo.size() != 7 || !sonDigitos(legajo) || esCero(legajo)) {
        return false;
    }
    const QString h = legajo.left(5);
    const QString t = legajo.right(2);
    if (h == QLatin1String("99999") && t == QLatin1String("99")) {
        return false;
    }
    const qint64 numero = h.toLongLong();
    const qint64 p = numero * 631;
    const qint64 q = numero * 11111;
    // For head 12345, p = 7789695 gives thousands digit 9 and tens digit 9, so a = 8. q =
    // 137165295 gives ten-thousands digit 6, so the tail must be 86.
    const int a = static_cast<int>((p / 1000 % 10 + p / 10 % 10) % 10);
    const int b = static_cast<int>(q / 10000 % 10);
    return a * 10 + b == t.toInt();
}

bool CuitValido(const QString& cuit) {
    ClsGenValid regla;
    regla.Valor = cuit;
    // Only person and company prefixes are accepted, and no table lookup is made.
    return regla.ValidarCUIT(ClsGenValid::kPersonas + ClsGenValid::kEmpresas);
}
