#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

// One row of the record list: its key ("A" + the row's code), its text, its small picture,
// the texts of the following columns and, when the caller has them, their values (Money,
// QDate, numbers) for sorting.
struct ItemLista {
    QString clave;
    QString texto;
    int imagen = 0;
    QStringList subitems;
    QVariantList valores;
};
Q_DECLARE_METATYPE(ItemLista)

// The rows under the record list. Rows are found by key in constant time; sorting compares
// each column's values (amounts and dates as such, texts without regard to case), worked out
// once per sort, so a list of many thousand rows fills and sorts at once.
class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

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
};
