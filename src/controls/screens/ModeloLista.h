#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// One row of the record list: its key ("A" + the row's code), its text, its small picture,
// the texts of the following columns and, when the caller has them, their values (Money,
// QDate, numbers) for sorting. A row without texts keeps in datos what the list's format
// works them out from when the view shows them.
struct ItemLista {
    QString clave;
    QString texto;
    int imagen = 0;
    QStringList subitems;
    QVariantList valores;
    QVariantList datos;
};
Q_DECLARE_METATYPE(ItemLista)
// Its members are Qt containers: a list of many thousand rows grows without copying them.
Q_DECLARE_TYPEINFO(ItemLista, Q_RELOCATABLE_TYPE);

// The rows under the record list. Rows are found by key in constant time; sorting compares
// each column's values (amounts and dates as such, texts without regard to case), worked out
// once per sort, so a list of many thousand rows fills and sorts at once. Rows given without
// texts are formatted only when the view asks for them: filling costs the values alone.
class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;
    // The text of a column after the first (from 1) of a row given without texts.
    using Formato = std::function<QString(const ItemLista& item, int columna)>;

    void setFormato(Formato formato) { formato_ = std::move(formato); }
    // The text a cell shows.
    QString texto(const ItemLista& item, int columna) const;
    // The row with the texts of its columns, worked out when it was given without them.
    ItemLista conTextos(int fila) const;

    void agregarColumna(const QString& titulo, Qt::Alignment alineacion);
    Qt::Alignment alineacion(int columna) const { return alineaciones_.value(columna); }

    void agregar(const ItemLista& item);
    void reemplazar(QVector<ItemLista> items);
    void eliminar(int fila);
    void actualizar(int fila, const QString& texto, const QStringList& subitems,
                    const QVariantList& valores);
    void cambiarImagen(int fila, int imagen);
    void ordenar(int columna, Qt::SortOrder orden);

    const ItemLista& item(int fila) const { return filas_[fila]; }
    int filaDe(const QString& clave) const { return indice_.value(clave, -1); }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

  private:
    void reindexar();

    QStringList titulos_;
    QVector<Qt::Alignment> alineaciones_;
    QVector<ItemLista> filas_;
    QHash<QString, int> indice_;
    Formato formato_;
};
