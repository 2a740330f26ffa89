#pragma once

#include "base/almacen/Sentencia.h"

#include <QString>
#include <QVector>

class BaseDatos;
class NavegadorArbol;

// What the navigation object needs of a tree to build and refresh it, without knowing the
// window that shows it. Keys are in the order of ARB_ClavesArbol: the node's code first,
// then the key values of the iterator rows it hangs under, outermost first.
class ArbolNavegable {
  public:
    virtual ~ArbolNavegable() = default;

    virtual void ponerNavegador(NavegadorArbol* navegador) = 0;
    virtual void ARB_AgregarNodo(long Padre, long Codigo, int TipoNodo, const QString& Caption,
                                 int Imagen = 0) = 0;
    virtual void ARB_AgregarNodoIterador(long Padre, long Codigo, const BaseDatos& base,
                                         const Sentencia& SQL, const QString& ClaveCampo,
                                         bool HojasDistintas, bool CargaRetrasada, int Imagen) = 0;
    virtual void ARB_CargarArbol() = 0;
    virtual void ARB_Expandir(bool abrir, const QVector<long>& claves) = 0;
    virtual void ARB_RefrescarNodo(const QVector<long>& claves) = 0;
    // Asks again for every check node built so far, keeping what is open and selected.
    virtual void ARB_RefrescarChecks() = 0;
    virtual void Clear() = 0;
    // Keys of the last node clicked or chosen; empty when none.
    virtual QVector<long> claves() const = 0;
};
