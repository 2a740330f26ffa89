#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVector>

// What the navigation tree asks of the object that knows the program's nodes. Keys come in
// the order of ARB_ClavesArbol: the node's code first, then the key values of the iterator
// rows it hangs under, outermost first.
class NavegadorArbol {
  public:
    virtual ~NavegadorArbol() = default;
    // Caption of the node that an iterator row gives.
    virtual QString DarCaption(long codigo, const QSqlRecord& fila) = 0;
    // Whether a check node shows as filled.
    virtual bool EsCheck(long codigo, const QVector<long>& claves) = 0;
    // For an iterator whose children differ per row: the parent code of this row's children.
    virtual long DarCondicion(long codigo, const QSqlRecord& fila) {
        Q_UNUSED(fila);
        return codigo;
    }
};
