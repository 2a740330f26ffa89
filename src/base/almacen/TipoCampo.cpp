/*
 * Translates each storage type among three spellings: the schema description's name, the type
 * declared in SQLite, and the older declared spellings read back as the same type. Texto is
 * handled apart from the table because its declaration carries a length. Every other type comes
 * from kTipos, and any name that is not listed gives Desconocido, which in turn gives the empty
 * text.
 */
#include "base/almacen/TipoCampo.h"

#include <QRegularExpression>

namespace {

// Each storage type with its name in the schema description and its declared SQLite type,
// followed by the older spellings read back as the same type.
struct Nombres {
    TipoCampo tipo;
    const char* descripcion;
    const char* declarado;
    const char* otros[2];
};

// A type's two names may differ. Long is described as LONG but declared INTEGER, and Integer is
// described as INTEGER but declared SMALLINT, so a column declared INTEGER reads back as Long, not
// Integer.
constexpr Nombres kTipos[] = {
    {TipoCampo::Double, "DOUBLE", "DOUBLE", {"REAL", "FLOAT"}},
    {TipoCampo::Long, "LONG", "INTEGER", {"INT", "LONG"}},
    {TipoCampo::Integer, "INTEGER", "SMALLINT", {nullptr, nullptr}},
    {TipoCampo::Fecha, "DATETIME", "DATETIME", {"DATE", nullptr}},
    {TipoCampo::Moneda, "CURRENCY", "CURRENCY", {nullptr, nullptr}},
    {TipoCampo::SiNo, "BOOLEAN", "BOOLEAN", {"LOGICAL", nullptr}},
};

const Nombres* buscar(TipoCampo tipo) {
    for (const Nombres& n : kTipos) {
        if (n.tipo == tipo) {
            return &n;
        }
    }
    return nullptr;
}

}  // namespace

TipoCampo tipoDesdeNombre(const QString& nombre) {
    const QString n = nombre.trimmed().toUpper();
    if (n == QLatin1String("TEXTO")) {
        return TipoCampo::Texto;
    }
    for (const Nombres& t : kTipos) {
        if (n == QLatin1String(t.descripcion)) {
            return t.tipo;
        }
    }
    return TipoCampo::Desconocido;
}

QString nombreDeTipo(TipoCampo tipo) {
    if (tipo == TipoCampo::Texto) {
        return QStringLiteral("TEXTO");
    }
    const Nombres* n = buscar(tipo);
    return n ? QString::fromLatin1(n->descripcion) : QString();
}

QString tipoDeclarado(const DefinicionTipo& def) {
    if (def.tipo == TipoCampo::Texto) {
        return QStringLiteral("TEXT(%1)").arg(def.largo);
    }
    const Nombres* n = buscar(def.tipo);
    return n ? QString::fromLatin1(n->declarado) : QString();
}

DefinicionTipo tipoDesdeDeclarado(const QString& declarado) {
    // Matches TEXT, VARCHAR or CHAR in any case, with an optional length: "varchar(30)" gives
    // Texto with 30. A bare "TEXT" leaves group 3 empty, so its length is 0.
    static const QRegularExpression texto(
        QStringLiteral("^\\s*(TEXT|VARCHAR|CHAR)\\s*(\\((\\d+)\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = texto.match(declarado);
    if (m.hasMatch()) {
        return {TipoCampo::Texto, m.captured(3).toInt()};
    }
    // Other spellings are compared trimmed and upper-cased, so " real " reads back as Double.
    const QString d = declarado.trimmed().toUpper();
    for (const Nombres& t : kTipos) {
        if (d == QLatin1String(t.declarado) ||
            (t.otros[0] != nullptr && d == QLatin1String(t.otros[0])) ||
            (t.otros[1] != nullptr && d == QLatin1String(t.otros[1]))) {
            return {t.tipo, 0};
        }
    }
    return {TipoCampo::Desconocido, 0};
}

bool esNumerico(TipoCampo tipo) {
    return tipo == TipoCampo::Double || tipo == TipoCampo::Long || tipo == TipoCampo::Integer ||
           tipo == TipoCampo::Moneda;
}
