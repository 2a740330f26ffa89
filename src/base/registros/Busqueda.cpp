/*
 * Builds one parameterised SELECT over a catalogue. Each blank-separated word becomes a folded
 * LIKE condition, the conditions are joined by AND or OR, and the rows come back as code and
 * description pairs.
 */
#include "base/registros/Busqueda.h"

#include "base/almacen/BaseDatos.h"
#include "base/valores/Plegado.h"
#include "base/valores/a_c_generic.h"

#include <QSqlQuery>

namespace Busqueda {

namespace {

// A word inside a LIKE pattern with '\' as escape: the pattern's own signs stand for
// themselves.
QString patron(QString palabra) {
    // The escape sign is doubled first; done later, it would double the backslashes just put
    // before % and _. Example: 50%_a becomes %50\%\_a%.
    palabra.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + palabra + QLatin1Char('%');
}

}  // namespace

QVector<Item> Buscar(const BaseDatos& base, const QString& tabla, const QString& columnaCodigo,
                     const QString& texto, bool todasLasPalabras) {
    QStringList condiciones;
    QVariantList palabras;
    for (const QString& pieza : DarGeneric(texto).Str_Parse(QStringLiteral(" "))) {
        // Pieces that are empty or only blanks add no condition.
        if (!pieza.trimmed().isEmpty()) {
            // Both sides folded: capitals and accents do not keep a word from matching.
            condiciones.append(QStringLiteral("plegado(Descripcion) LIKE ? ESCAPE '\\'"));
            palabras.append(patron(Plegado(pieza.trimmed())));
        }
    }
    Sentencia consulta(
        QStringLiteral("SELECT %1, Descripcion FROM %2 ")
            .arg(BaseDatos::identificador(columnaCodigo), BaseDatos::identificador(tabla)));
    if (!condiciones.isEmpty()) {
        // The words go as bound values, one per ?, in the order of their conditions. Example:
        // "casa roja" with todasLasPalabras gives two LIKE conditions joined by AND, so a row must
        // hold both words.
        consulta << Sentencia(
            QStringLiteral("WHERE ") + condiciones.join(todasLasPalabras ? QStringLiteral(" AND ")
                                                                         : QStringLiteral(" OR ")),
            palabras);
    }
    consulta << " ORDER BY Descripcion";
    QVector<Item> items;
    QSqlQuery q = base.consultar(consulta);
    while (q.next()) {
        items.append({DarGeneric(q.value(0)).Str_NVL(), DarGeneric(q.value(1)).Str_NVL()});
    }
    return items;
}

}  // namespace Busqueda
