/*
 * Reads a reference table once, at construction. It keeps the rows in description order plus a
 * hash from each code to its first row. descripcion looks codes up through the hash, while
 * codigoDeNumero scans the rows.
 */
#include "base/registros/Catalogo.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/valores/a_c_generic.h"

#include <QSqlQuery>

Catalogo::Catalogo(const ClsSistema& sistema, QString tabla, QString columnaCodigo)
    : tabla_(std::move(tabla)), columnaCodigo_(std::move(columnaCodigo)) {
    // The period filter from FiltroVigencia follows WHERE directly.
    QSqlQuery q =
        sistema.Base().consultar(Sentencia(QStringLiteral(" SELECT %1, Descripcion FROM %2 WHERE ")
                                               .arg(BaseDatos::identificador(columnaCodigo_),
                                                    BaseDatos::identificador(tabla_))) +
                                 FiltroVigencia(sistema) + Sentencia(" ORDER BY Descripcion "));
    while (q.next()) {
        const Entrada e{DarGeneric(q.value(0)).Str_NVL(), DarGeneric(q.value(1)).Str_NVL()};
        // A repeated code keeps the position of its first row, the earliest by description. Every
        // row still stays in entradas_.
        if (!posicion_.contains(e.codigo)) {
            posicion_.insert(e.codigo, entradas_.size());
        }
        entradas_.append(e);
    }
}

QString Catalogo::descripcion(const QString& codigo) const {
    const auto it = posicion_.constFind(codigo);
    // An unknown code gives a null QString.
    return it == posicion_.cend() ? QString() : entradas_.at(*it).descripcion;
}

QString Catalogo::codigoDeNumero(qint64 numero) const {
    for (const Entrada& e : entradas_) {
        bool esNumero = false;
        // esNumero is checked too, because toLongLong gives 0 for a code that is not a number.
        // Example: 0042 parses to 42 and matches 42, and AB would otherwise match 0.
        if (e.codigo.toLongLong(&esNumero) == numero && esNumero) {
            return e.codigo;
        }
    }
    return QString();
}
