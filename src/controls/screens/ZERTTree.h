#pragma once

#include "base/almacen/Sentencia.h"
#include "controls/ArbolNavegable.h"
#include "controls/NavegadorArbol.h"

#include <QVariantList>
#include <QVector>
#include <QWidget>

class BaseDatos;
class QTreeWidget;
class QTreeWidgetItem;

// The navigation tree: built from node descriptions, with iterator nodes repeated once per row
// of a query, children built when a node is opened, and a choice raised by a double click or
// Enter. Every operation that names a node takes its keys in the order of ARB_ClavesArbol:
// the node's code, then the key values of the enclosing iterator rows, outermost first.
// A database error while a node opens is shown in a message box and leaves the node closed.
class ZERTTree : public QWidget, public ArbolNavegable {
    Q_OBJECT
  public:
    enum TipoNodo { Carpeta = 0, NodoCheck = 1, NodoSimple = 2 };
    enum Imagen {
        Abierto = 0,
        Cerrado = 1,
        Lleno = 2,
        Vacio = 3,
        Actividades = 4,
        Carga = 5,
        Agregar = 6,
        Deducciones = 7
    };

    explicit ZERTTree(QWidget* padre = nullptr);
    ~ZERTTree() override;

    NavegadorArbol* ObjArbol = nullptr;

    void ponerNavegador(NavegadorArbol* navegador) override { ObjArbol = navegador; }
    void ARB_AgregarNodo(long Padre, long Codigo, int TipoNodo, const QString& Caption,
                         int Imagen = 0) override;
    // In the query, "%" + column + "%" stands for the value of that key column of an
    // enclosing iterator row; it is bound, never written into the text.
    void ARB_AgregarNodoIterador(long Padre, long Codigo, const BaseDatos& base,
                                 const Sentencia& SQL, const QString& ClaveCampo,
                                 bool HojasDistintas, bool CargaRetrasada, int Imagen) override;
    void ARB_CargarArbol() override;
    void ARB_Expandir(bool abrir, const QVector<long>& claves) override;
    void ARB_RefrescarNodo(const QVector<long>& claves) override;
    void ARB_RefrescarChecks() override;
    QString ARB_NodoCaption(const QVector<long>& claves) const;
    void setARB_NodoCaption(const QVector<long>& claves, const QString& caption);
    int ARB_NodoImage(const QVector<long>& claves) const;
    void setARB_NodoImage(const QVector<long>& claves, int imagen);
    // Removes the nodes of code nodo under the node padre and builds them again there.
    void ARB_Recargar_Rama(long nodo, const QVector<long>& padre);
    void Clear() override;

    // Keys of the last node clicked or chosen.
    QVector<long> ARB_ClavesArbol;
    QVector<long> claves() const override { return ARB_ClavesArbol; }
    // Keys of the node selected now; empty when none is.
    QVector<long> clavesSeleccion() const;

    // The key text of a node: "A", the key values with six digits each, the code.
    static QString claveNodo(const QVector<long>& claves);
    QTreeWidget* vista() const;

  signals:
    void ArbolSeleccion();

  private:
    struct Descripcion {
        long padre = 0;
        long codigo = 0;
        int tipo = NodoSimple;
        QString caption;
        int imagen = 0;
        bool iterador = false;
        const BaseDatos* base = nullptr;
        Sentencia sql;
        QString claveCampo;
        bool hojasDistintas = false;
        bool cargaRetrasada = false;
    };
    struct Clave {
        QString columna;
        QVariant valor;
    };
    using Pila = QVector<Clave>;

    void construir(QTreeWidgetItem* padre, long codigoPadre, Pila& pila, long soloCodigo = 0);
    QTreeWidgetItem* nuevoNodo(QTreeWidgetItem* padre, const Descripcion& d, const Pila& pila,
                               const QString& caption, long codigoHijos);
    void ponerMarcador(QTreeWidgetItem* item);
    void alAbrir(QTreeWidgetItem* item);
    void registrar(QTreeWidgetItem* item);
    QTreeWidgetItem* buscar(const QVector<long>& claves) const;
    static Sentencia sustituir(const Sentencia& sql, const Pila& pila);
    static QVector<long> clavesDe(const QString& clave);
    // The key values an item was built with, to build its children later.
    static Pila pilaDe(const QTreeWidgetItem* item);
    void fijarImagen(QTreeWidgetItem* item, int imagen);

    class Vista;
    Vista* vista_;
    QVector<Descripcion> descripciones_;
    long proximoMarcador_ = 1001;
};
