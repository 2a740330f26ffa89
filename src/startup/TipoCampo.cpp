/*
 * Translates field types between three spellings: the names used in the system tables (TEXTO,
 * LONG…), the SQL type declared for a column, and the TipoCampo enum. tipoDesdeNombre and
 * nombreDeTipo invert each other for every known type. tipoDeclarado and tipoDesdeDeclarado also
 * round-trip, carrying text lengths in DefinicionTipo::largo, and the reading side accepts
 * synonyms such as VARCHAR, REAL or DATE.
 */
#include "TipoCampo.h"

#include <QRegularExpression>

TipoCampo tipoDesdeNombre(const QString& nombre) {
    // Trimmed and uppercased, so " long " matches; any other name, the empty one included, is
    // Desconocido.
    const QString n = nombre.trimmed().toUpper();
    if (n == QLatin1String("TEXTO"))
        return TipoCampo::Texto;
    if (n == QLatin1String("DOUBLE"))
        return TipoCampo::Double;
    if (n == QLatin1String("LONG"))
        return TipoCampo::Long;
    if (n == QLatin1String("INTEGER"))
        return TipoCampo::Integer;
    if (n == QLatin1String("DATETIME"))
        return TipoCampo::Fecha;
    if (n == QLatin1String("CURRENCY"))
        return TipoCampo::Moneda;
    if (n == QLatin1String("BOOLEAN"))
        return TipoCampo::SiNo;
    return TipoCampo::Desconocido;
}

// Desconocido gives an empty string, which tipoDesdeNombre maps back to Desconocido.
QString nombreDeTipo(TipoCampo tipo) {
    switch (tipo) {
        case TipoCampo::Texto:
            return QStringLiteral("TEXTO");
        case TipoCampo::Double:
            return QStringLiteral("DOUBLE");
        case TipoCampo::Long:
            return QStringLiteral("LONG");
        case TipoCampo::Integer:
            return QStringLiteral("INTEGER");
        case TipoCampo::Fecha:
            return QStringLiteral("DATETIME");
        case TipoCampo::Moneda:
            return QStringLiteral("CURRENCY");
        case TipoCampo::SiNo:
            return QStringLiteral("BOOLEAN");
        case TipoCampo::Desconocido:
            break;
    }
    return QString();
}

QString tipoDeclarado(const DefinicionTipo& def) {
    switch (def.tipo) {
        case TipoCampo::Texto:
            // largo 50 gives "TEXT(50)", and largo 0 gives "TEXT(0)".
            return QStringLiteral("TEXT(%1)").arg(def.largo);
        case TipoCampo::Double:
            return QStringLiteral("DOUBLE");
        case TipoCampo::Long:
            // Long is declared INTEGER and Integer is declared SMALLINT; tipoDesdeDeclarado maps
            // these two back the same way.
            return QStringLiteral("INTEGER");
        case TipoCampo::Integer:
            return QStringLiteral("SMALLINT");
        case TipoCampo::Fecha:
            return QStringLiteral("DATETIME");
        case TipoCampo::Moneda:
            return QStringLiteral("CURRENCY");
        case TipoCampo::SiNo:
            return QStringLiteral("BOOLEAN");
        case TipoCampo::Desconocido:
            break;
    }
    return QString();
}

DefinicionTipo tipoDesdeDeclarado(const QString& declarado) {
    // Static so the pattern is compiled once. Group 3 is the optional length, so "varchar (20)"
    // gives 20, and a bare "TEXT" gives 0 because the empty capture converts to 0.
    static const QRegularExpression texto(
        QStringLiteral("^\\s*(TEXT|VARCHAR|CHAR)\\s*(\\((\\d+)\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = texto.match(declarado);
    if (m.hasMatch()) {
        return {TipoCampo::Texto, m.captured(3).toInt()};
    }
    const QString d = declarado.trimmed().toUpper();
    if (d == QLatin1String("DOUBLE") || d == QLatin1String("REAL") || d == QLatin1String("FLOAT"))
        return {TipoCampo::Double, 0};
    if (d == QLatin1String("INTEGER") || d == QLatin1String("INT") || d == QLatin1String("LONG"))
        return {TipoCampo::Long, 0};
    if (d == QLatin1String("SMALLINT"))
        return {TipoCampo::Integer, 0};
    if (d == QLatin1String("DATETIME") || d == QLatin1String("DATE"))
        return {TipoCampo::Fecha, 0};
    if (d == QLatin1String("CURRENCY"))
        return {TipoCampo::Moneda, 0};
    if (d == QLatin1String("BOOLEAN") || d == QLatin1String("LOGICAL"))
        return {TipoCampo::SiNo, 0};
    return {TipoCampo::Desconocido, 0};
}

// Dates, yes/no and unknown types are not numeric; createdb uses this to fill new numeric columns
// with 0.
bool esNumerico(TipoCampo tipo) {
    return tipo == TipoCampo::Double || tipo == TipoCampo::Long || tipo == TipoCampo::Integer ||
           tipo == TipoCampo::Moneda;
}
