/*
 * Parses template texts and conditions and evaluates them against a FuenteValores.
 * TextoCompuesto::leer splits a text into literal pieces and {…} references. Condicion::leer turns
 * a condition into alternatives joined by "o", each a list of comparisons joined by "y". Parsing
 * is done once and throws ErrorSintaxis on bad input. Evaluation later asks the source for each
 * reference's text or value. Both types can list their references through referencias.
 */
#include "printing/Expresiones.h"

#include "base/valores/Convenciones.h"

#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace {

// The names allowed after '!', compared in lower case.
const QStringList& especiales() {
    static const QStringList nombres = {QStringLiteral("pagina"), QStringLiteral("paginas"),
                                        QStringLiteral("fecha"), QStringLiteral("titulo"),
                                        QStringLiteral("filas")};
    return nombres;
}

// The names allowed after the last ':' of a reference, compared in lower case.
const QStringList& formatos() {
    static const QStringList nombres = {QStringLiteral("importe"), QStringLiteral("alicuota"),
                                        QStringLiteral("entero"), QStringLiteral("texto"),
                                        QStringLiteral("fecha")};
    return nombres;
}

// Any Unicode letter or digit and the underscore are accepted; the empty text is rejected.
bool esNombre(const QString& s) {
    if (s.isEmpty()) {
        return false;
    }
    for (const QChar c : s) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_')) {
            return false;
        }
    }
    return true;
}

// The part between the braces, without them.
Referencia leerReferencia(const QString& dentro) {
    Referencia ref;
    // The braces are put back around the untrimmed inside, so error messages quote the reference
    // as it was written.
    ref.textoOriginal = QLatin1Char('{') + dentro + QLatin1Char('}');
    const QString s = dentro.trimmed();
    // '@' marks a formula. Its name keeps its case here; only the '@' and the surrounding spaces
    // are removed.
    if (s.startsWith(QLatin1Char('@'))) {
        ref.tipo = Referencia::Tipo::Formula;
        ref.nombre = s.mid(1).trimmed();
        if (ref.nombre.isEmpty()) {
            throw ErrorSintaxis(QStringLiteral("falta el nombre de la fórmula en ") +
                                ref.textoOriginal);
        }
        return ref;
    }
    if (s.startsWith(QLatin1Char('!'))) {
        ref.tipo = Referencia::Tipo::Especial;
        // Special names are lower-cased before the check, so {!Pagina} is accepted as "pagina".
        ref.nombre = s.mid(1).trimmed().toLower();
        if (!especiales().contains(ref.nombre)) {
            throw ErrorSintaxis(ref.textoOriginal + QStringLiteral(" no es un dato especial (") +
                                QStringLiteral("!") + especiales().join(QStringLiteral(", !")) +
                                QLatin1Char(')'));
        }
        return ref;
    }
    QString cuerpo = s;
    // The format follows the last colon. For example, "suma(Total):importe" gives the body
    // "suma(Total)" and the format "importe".
    const int dosPuntos = s.lastIndexOf(QLatin1Char(':'));
    if (dosPuntos >= 0) {
        cuerpo = s.left(dosPuntos).trimmed();
        ref.formato = s.mid(dosPuntos + 1).trimmed().toLower();
        if (!formatos().contains(ref.formato)) {
            throw ErrorSintaxis(QStringLiteral("el formato \"") + ref.formato +
                                QStringLiteral("\" no existe; se usan: ") +
                                formatos().join(QStringLiteral(", ")));
        }
    }
    // The whole body must be suma(…), in any case, with no parentheses inside. The lazy capture
    // drops inner spaces, so "SUMA( Ventas.Total )" captures "Ventas.Total".
    static const QRegularExpression suma(QStringLiteral("^suma\\s*\\(\\s*([^()]*?)\\s*\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = suma.match(cuerpo);
    if (m.hasMatch()) {
        ref.tipo = Referencia::Tipo::Suma;
        cuerpo = m.captured(1);
    } else {
        ref.tipo = Referencia::Tipo::Columna;
    }
    // The first dot splits off the table. "a.b.c" gives tabla "a" and nombre "b.c", which then
    // fails esNombre.
    const int punto = cuerpo.indexOf(QLatin1Char('.'));
    if (punto >= 0) {
        ref.tabla = cuerpo.left(punto).trimmed();
        cuerpo = cuerpo.mid(punto + 1).trimmed();
    }
    ref.nombre = cuerpo;
    // The table name is checked only when a dot was present; a bare column has an empty tabla.
    if (!esNombre(ref.nombre) || (punto >= 0 && !esNombre(ref.tabla))) {
        throw ErrorSintaxis(ref.textoOriginal + QStringLiteral(" no nombra una columna"));
    }
    return ref;
}

// Reads a reference that starts at texto[i] == '{'; leaves i after the closing brace.
Referencia referenciaEn(const QString& texto, int& i) {
    // The first '}' after the opening brace closes the reference, so a reference cannot contain
    // '}'.
    const int cierre = texto.indexOf(QLatin1Char('}'), i + 1);
    if (cierre < 0) {
        throw ErrorSintaxis(QStringLiteral("falta la llave de cierre en \"") + texto.mid(i) +
                            QLatin1Char('"'));
    }
    const Referencia ref = leerReferencia(texto.mid(i + 1, cierre - i - 1));
    i = cierre + 1;
    return ref;
}

// A null value has no number and is later compared as text. Numeric and bool types convert
// directly, with true giving 1. Any other type is turned into text and left to
// Convenciones::leerNumero.
std::optional<double> numeroDe(const QVariant& v) {
    if (v.isNull()) {
        return std::nullopt;
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Bool:
            return v.toDouble();
        default:
            return Convenciones::leerNumero(v.toString());
    }
}

}  // namespace

// Trims and lower-cases, so " Total " and "total" are the same key.
QString claveFormula(const QString& nombre) {
    return nombre.trimmed().toLower();
}

// Doubled braces are literal text, so "{{x}}" yields the literal "{x}". Pending literal text is
// flushed before each reference, so the pieces keep their order. A lone '}' is an error.
TextoCompuesto TextoCompuesto::leer(const QString& texto) {
    TextoCompuesto t;
    QString literal;
    int i = 0;
    while (i < texto.size()) {
        const QChar c = texto.at(i);
        const QChar siguiente = i + 1 < texto.size() ? texto.at(i + 1) : QChar();
        // The doubled-brace test must come before the single '{' and '}' cases, or "{{" would
        // start a reference.
        if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && siguiente == c) {
            literal += c;
            i += 2;
        } else if (c == QLatin1Char('{')) {
            if (!literal.isEmpty()) {
                t.piezas_.push_back({literal, false, {}});
                literal.clear();
            }
            t.piezas_.push_back({QString(), true, referenciaEn(texto, i)});
        } else if (c == QLatin1Char('}')) {
            throw ErrorSintaxis(QStringLiteral("hay una llave de cierre sin su apertura en \"") +
                                texto + QLatin1Char('"'));
        } else {
            literal += c;
            ++i;
        }
    }
    if (!literal.isEmpty()) {
        t.piezas_.push_back({literal, false, {}});
    }
    return t;
}

// Literals are copied as they are, and each reference is replaced by the text the source gives for
// it, in piece order.
QString TextoCompuesto::evaluar(const FuenteValores& fuente) const {
    QString resultado;
    for (const Pieza& p : piezas_) {
        resultado += p.esReferencia ? fuente.texto(p.ref) : p.literal;
    }
    return resultado;
}

QVector<Referencia> TextoCompuesto::referencias() const {
    QVector<Referencia> refs;
    for (const Pieza& p : piezas_) {
        if (p.esReferencia) {
            refs.push_back(p.ref);
        }
    }
    return refs;
}

// The whole reference list is built just to test whether it is empty.
bool TextoCompuesto::soloLiteral() const {
    return referencias().isEmpty();
}

// Works in two passes. The first turns the text into tokens: references, quoted texts, numbers,
// operators and connectors. The second groups those tokens into comparisons.
Condicion Condicion::leer(const QString& texto) {
    // Tokens: references, quoted texts, numbers, operators and the words y / o.
    struct Ficha {
        enum class Clase { Operando, Operador, Y, O } clase;
        Operando operando;
        Operador operador = Operador::Igual;
    };
    QVector<Ficha> fichas;
    int i = 0;
    const auto error = [&texto](const QString& que) {
        return ErrorSintaxis(que + QStringLiteral(" en la condición \"") + texto +
                             QLatin1Char('"'));
    };
    while (i < texto.size()) {
        const QChar c = texto.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('{')) {
            Ficha f{Ficha::Clase::Operando, {}, {}};
            f.operando.esReferencia = true;
            f.operando.ref = referenciaEn(texto, i);
            fichas.push_back(f);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString literal;
            int j = i + 1;
            for (;; ++j) {
                if (j >= texto.size()) {
                    throw error(QStringLiteral("falta la comilla de cierre"));
                }
                if (texto.at(j) == c) {
                    if (j + 1 < texto.size() && texto.at(j + 1) == c) {
                        literal += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                literal += texto.at(j);
            }
            i = j + 1;
            Ficha f{Ficha::Clase::Operando, {}, {}};
            f.operando.literal = literal;
            fichas.push_back(f);
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            // A second character is taken only when it is '=' or '>'. "<>", "<=" and ">=" are
            // valid, while "=>" or ">>" reach the error below.
            QString op(c);
            if (i + 1 < texto.size() &&
                (texto.at(i + 1) == QLatin1Char('=') || texto.at(i + 1) == QLatin1Char('>'))) {
                op += texto.at(i + 1);
            }
            i += op.size();
            Ficha f{Ficha::Clase::Operador, {}, {}};
            if (op == QLatin1String("=")) {
                f.operador = Operador::Igual;
            } else if (op == QLatin1String("<>")) {
                f.operador = Operador::Distinto;
            } else if (op == QLatin1String("<")) {
                f.operador = Operador::Menor;
            } else if (op == QLatin1String(">")) {
                f.operador = Operador::Mayor;
            } else if (op == QLatin1String("<=")) {
                f.operador = Operador::MenorIgual;
            } else if (op == QLatin1String(">=")) {
                f.operador = Operador::MayorIgual;
            } else {
                throw error(QStringLiteral("el operador \"") + op + QStringLiteral("\" no existe"));
            }
            fichas.push_back(f);
        } else {
            // A bare word runs until a space, '{', '=', '<' or '>'. y/and and o/or are connectors
            // in any case; anything else must read as a number.
            int j = i;
            while (j < texto.size() && !texto.at(j).isSpace() && texto.at(j) != QLatin1Char('{') &&
                   texto.at(j) != QLatin1Char('=') && texto.at(j) != QLatin1Char('<') &&
                   texto.at(j) != QLatin1Char('>')) {
                ++j;
            }
            const QString palabra = texto.mid(i, j - i);
            i = j;
            const QString minuscula = palabra.toLower();
            if (minuscula == QLatin1String("y") || minuscula == QLatin1String("and")) {
                fichas.push_back({Ficha::Clase::Y, {}, {}});
            } else if (minuscula == QLatin1String("o") || minuscula == QLatin1String("or")) {
                fichas.push_back({Ficha::Clase::O, {}, {}});
            } else {
                bool esNumero = false;
                QString normal = palabra;
                // A comma counts as the decimal mark, so "1,5" becomes 1.5 and is stored as a
                // double.
                normal.replace(QLatin1Char(','), QLatin1Char('.'));
                normal.toDouble(&esNumero);
                if (!esNumero) {
                    throw error(QStringLiteral("no se entiende \"") + palabra +
                                QStringLiteral("\" (los textos van entre comillas)"));
                }
                Ficha f{Ficha::Clase::Operando, {}, {}};
                f.operando.literal = normal.toDouble();
                fichas.push_back(f);
            }
        }
    }

    Condicion cond;
    // An empty condition has no alternatives, and evaluar then accepts every row.
    if (fichas.isEmpty()) {
        return cond;
    }
    QVector<Comparacion> conjuncion;
    int k = 0;
    while (true) {
        // Tokens are consumed as operand-operator-operand triples with a connector between them.
        // "o" closes the current group and "y" continues it, so "y" binds tighter. For example,
        // "{A} = 1 y {B} > 2 o {C} <> 'x'" gives [[A=1, B>2], [C<>'x']].
        if (k + 3 > fichas.size()) {
            throw error(QStringLiteral("falta parte de una comparación"));
        }
        if (fichas[k].clase != Ficha::Clase::Operando ||
            fichas[k + 1].clase != Ficha::Clase::Operador ||
            fichas[k + 2].clase != Ficha::Clase::Operando) {
            throw error(QStringLiteral("se espera una comparación como {Columna} = 1"));
        }
        conjuncion.push_back({fichas[k].operando, fichas[k + 1].operador, fichas[k + 2].operando});
        k += 3;
        if (k == fichas.size()) {
            break;
        }
        if (fichas[k].clase == Ficha::Clase::O) {
            cond.alternativas_.push_back(conjuncion);
            conjuncion.clear();
        } else if (fichas[k].clase != Ficha::Clase::Y) {
            throw error(QStringLiteral("entre dos comparaciones va \"y\" u \"o\""));
        }
        ++k;
        // A connector with nothing after it is rejected.
        if (k == fichas.size()) {
            throw error(QStringLiteral("falta la comparación final"));
        }
    }
    cond.alternativas_.push_back(conjuncion);
    return cond;
}

// A literal comes back as it was stored: a QString for quoted text, a double for a number.
QVariant Condicion::valorDe(const Operando& op, const FuenteValores& fuente) {
    if (!op.esReferencia) {
        return op.literal;
    }
    return fuente.valor(op.ref);
}

// When both sides give numbers they are compared as numbers; otherwise as text, case-sensitively,
// with null as the empty text. A null against the literal 0 is therefore compared as "" against
// "0", so "=" is false.
bool Condicion::comparar(const QVariant& a, Operador op, const QVariant& b) {
    const std::optional<double> na = numeroDe(a);
    const std::optional<double> nb = numeroDe(b);
    int orden;
    if (na && nb) {
        orden = *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    } else {
        const QString ta = a.isNull() ? QString() : a.toString();
        const QString tb = b.isNull() ? QString() : b.toString();
        orden = ta.compare(tb);
    }
    switch (op) {
        case Operador::Igual:
            return orden == 0;
        case Operador::Distinto:
            return orden != 0;
        case Operador::Menor:
            return orden < 0;
        case Operador::Mayor:
            return orden > 0;
        case Operador::MenorIgual:
            return orden <= 0;
        case Operador::MayorIgual:
            return orden >= 0;
    }
    // Reached only by an Operador value outside the listed cases.
    return false;
}

// A comparison that fails ends its group early, and the first group whose comparisons all hold
// makes the whole condition true.
bool Condicion::evaluar(const FuenteValores& fuente) const {
    if (alternativas_.isEmpty()) {
        return true;
    }
    for (const QVector<Comparacion>& conjuncion : alternativas_) {
        bool todas = true;
        for (const Comparacion& c : conjuncion) {
            if (!comparar(valorDe(c.izquierda, fuente), c.operador, valorDe(c.derecha, fuente))) {
                todas = false;
                break;
            }
        }
        if (todas) {
            return true;
        }
    }
    return false;
}

// References come in alternative order, then comparison order, the left operand before the right.
QVector<Referencia> Condicion::referencias() const {
    QVector<Referencia> refs;
    for (const QVector<Comparacion>& conjuncion : alternativas_) {
        for (const Comparacion& c : conjuncion) {
            for (const Operando* o : {&c.izquierda, &c.derecha}) {
                if (o->esReferencia) {
                    refs.push_back(o->ref);
                }
            }
        }
    }
    return refs;
}
