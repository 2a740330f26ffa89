/*
 * Keeps each cached value together with the lower-cased names of the tables it was read from. A
 * write to any of those tables, in any case, drops every entry that read from it.
 */
#include "base/almacen/MemoriaReferencia.h"

void MemoriaReferencia::escrita(const QString& tabla) {
    if (entradas_.isEmpty()) {
        return;
    }
    const QString nombre = tabla.toLower();
    entradas_.removeIf([&nombre](const auto& e) { return e.value().tablas.contains(nombre); });
}

void MemoriaReferencia::guardar(const QString& clave, const QStringList& tablas,
                                std::shared_ptr<const void> valor) {
    Entrada e;
    for (const QString& t : tablas) {
        e.tablas.insert(t.toLower());
    }
    e.valor = std::move(valor);
    entradas_.insert(clave, std::move(e));
}
