/*
 * Parses the two kinds of formula text a job passes: named values written as quoted literals
 * joined by + and ToText(...), and a selection formula of {Tabla.Columna} comparisons joined by
 * "and". The helpers walk the text with an index passed by reference, and each one advances it
 * past what it consumed. Any text that cannot be read is reported by throwing ErrorImpresion with
 * the whole formula.
 */
#include "printing/Formulas.h"

#include "printing/ErrorImpresion.h"

#include <optional>

namespace {

const QChar kMarcaSimple(0);
const QChar kMarcaDoble(1);

[[noreturn]] void errorDeFormula(const QString& texto) {
    throw ErrorImpresion(CodigoMotor::kErrorEnFormula, texto);
}

void saltarBlancos(const QString& t, int& i) {
    while (i < t.size() && t.at(i).isSpace()) {
        ++i;
    }
}

// A literal between quotes starting at t[i]; a doubled quote stands for itself.
std::optional<QString> literal(const QString& t, int& i) {
    if (i >= t.size() || (t.at(i) != QLatin1Char('\'') && t.at(i) != QLatin1Char('"'))) {
        return std::nullopt;
    }
    const QChar comilla = t.at(i);
    QString valor;
    for (int j = i + 1; j < t.size(); ++j) {
        if (t.at(j) == comilla) {
            if (j + 1 < t.size() && t.at(j + 1) == comilla) {
                valor += comilla;
                ++j;
                continue;
            }
            i = j + 1;
            return valor;
        }
        valor += t.at(j);
    }
    return std::nullopt;
}

// A term is a quoted literal or ToText( term ), with the keyword in any case and nesting to any
// depth. ToText returns its inner text unchanged, so ToText("'") is a single quote. i moves only
// when the whole term was read.
std::optional<QString> termino(const QString& t, int& i) {
    saltarBlancos(t, i);
    if (t.mid(i, 6).compare(QLatin1String("ToText"), Qt::CaseInsensitive) == 0) {
        int j = i + 6;
        saltarBlancos(t, j);
        if (j >= t.size() || t.at(j) != QLatin1Char('(')) {
            return std::nullopt;
        }
        ++j;
        std::optional<QString> dentro = termino(t, j);
        saltarBlancos(t, j);
        if (!dentro || j >= t.size() || t.at(j) != QLatin1Char(')')) {
            return std::nullopt;
        }
        i = j + 1;
        return dentro;
    }
    return literal(t, i);
}

// The whole text must be consumed. An empty text, a trailing + or anything after the last term
// yields nothing.
std::optional<QString> expresion(const QString& t) {
    int i = 0;
    QString valor;
    while (true) {
        const std::optional<QString> parte = termino(t, i);
        if (!parte) {
            return std::nullopt;
        }
        valor += *parte;
        saltarBlancos(t, i);
        if (i == t.size()) {
            return valor;
        }
        if (t.at(i) != QLatin1Char('+')) {
            return std::nullopt;
        }
        ++i;
    }
}

}  // namespace

// For example, O'Brien becomes O'+ToText("'")+'Brien, which reads back as O'Brien once it is
// placed between single quotes.
QString ProtegerComillas(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\''), kMarcaSimple);
    t.replace(QLatin1Char('"'), kMarcaDoble);
    t.replace(kMarcaSimple, QStringLiteral("'+ToText(\"'\")+'"));
    t.replace(kMarcaDoble, QStringLiteral("'+ToText('\"')+'"));
    return t;
}

FormulaPasada LeerFormulaPasada(const QString& definicion) {
    const int igual = definicion.indexOf(QLatin1Char('='));
    // -1 means there is no '=', and 0 means the name is empty. The name keeps its blanks; only the
    // value is trimmed.
    if (igual <= 0) {
        errorDeFormula(definicion);
    }
    FormulaPasada f;
    f.nombre = definicion.left(igual);
    const QString valor = definicion.mid(igual + 1).trimmed();
    if (const std::optional<QString> v = expresion(valor)) {
        f.valor = *v;
        return f;
    }
    // 'O'Brien' fails as an expression because B follows 'O' instead of +. Here it becomes
    // O'Brien.
    if (valor.size() >= 2 && valor.startsWith(QLatin1Char('\'')) &&
        valor.endsWith(QLatin1Char('\''))) {
        f.valor = valor.mid(1, valor.size() - 2);
        return f;
    }
    errorDeFormula(definicion);
}

QVector<CondicionSeleccion> LeerSeleccion(const QString& formula) {
    QVector<CondicionSeleccion> condiciones;
    const QString t = formula.trimmed();
    // A blank formula means no conditions.
    if (t.isEmpty()) {
        return condiciones;
    }
    int i = 0;
    while (true) {
        CondicionSeleccion c;
        saltarBlancos(t, i);
        if (i >= t.size() || t.at(i) != QLatin1Char('{')) {
            errorDeFormula(formula);
        }
        const int cierre = t.indexOf(QLatin1Char('}'), i);
        if (cierre < 0) {
            errorDeFormula(formula);
        }
        const QString campo = t.mid(i + 1, cierre - i - 1).trimmed();
        const int punto = campo.indexOf(QLatin1Char('.'));
        if (punto <= 0) {
            errorDeFormula(formula);
        }
        c.tabla = campo.left(punto).trimmed();
        c.columna = campo.mid(punto + 1).trimmed();
        i = cierre + 1;
        saltarBlancos(t, i);
        // Two-character operators are tried first, so <= is not read as < followed by =.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (t.mid(i).startsWith(QLatin1String(op))) {
                c.operador = QLatin1String(op);
                i += c.operador.size();
                break;
            }
        }
        if (c.operador.isEmpty()) {
            errorDeFormula(formula);
        }
        saltarBlancos(t, i);
        if (const std::optional<QString> texto = literal(t, i)) {
            c.valor = *texto;
        } else {
            // An unquoted value runs to the next blank. It is kept as an integer when it reads as
            // one (42), otherwise as a double (2.5).
            int j = i;
            while (j < t.size() && !t.at(j).isSpace()) {
                ++j;
            }
            const QString numero = t.mid(i, j - i);
            bool ok = false;
            const qlonglong entero = numero.toLongLong(&ok);
            if (ok) {
                c.valor = entero;
            } else {
                const double real = numero.toDouble(&ok);
                if (!ok) {
                    errorDeFormula(formula);
                }
                c.valor = real;
            }
            i = j;
        }
        condiciones.push_back(c);
        saltarBlancos(t, i);
        if (i == t.size()) {
            return condiciones;
        }
        // The keyword "and" may be in any case and needs a blank and more text after it, so a
        // formula ending in "and" is rejected.
        if (t.mid(i, 3).compare(QLatin1String("and"), Qt::CaseInsensitive) != 0 ||
            i + 3 >= t.size() || !t.at(i + 3).isSpace()) {
            errorDeFormula(formula);
        }
        i += 3;
    }
}
