#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

// What was read from reference tables (the interest tables, say), kept for as long as none
// of them is written on the connection: a run that settles many taxpayers reads them once
// instead of once per settlement. Each key names one kind of value.
class MemoriaReferencia {
  public:
    // The value kept under clave, or the one leer() gives, kept from then on; `tablas` are
    // those it is read from.
    template <typename T, typename Leer>
    std::shared_ptr<const T> obtener(const QString& clave, const QStringList& tablas, Leer&& leer) {
        if (const auto hallada = entradas_.constFind(clave); hallada != entradas_.cend()) {
            return std::static_pointer_cast<const T>(hallada->valor);
        }
        auto valor = std::make_shared<const T>(std::forward<Leer>(leer)());
        guardar(clave, tablas, valor);
        return valor;
    }

    // A statement writes the table (any case): what was read from it is forgotten.
    void escrita(const QString& tabla);
    // The file, its attached system database or its linked tables changed: all is forgotten.
    void olvidarTodo() { entradas_.clear(); }

  private:
    void guardar(const QString& clave, const QStringList& tablas,
                 std::shared_ptr<const void> valor);

    struct Entrada {
        QSet<QString> tablas;  // lower case
        std::shared_ptr<const void> valor;
    };
    QHash<QString, Entrada> entradas_;
};
