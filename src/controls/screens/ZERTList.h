#pragma once

#include <QHash>
#include <QIcon>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// One row of the record list: its key ("A" + the row's code), its text, its small picture and
// the texts of the following columns.
struct ItemLista {
    QString clave;
    QString texto;
    int imagen = 0;
    QStringList subitems;
};

// The record list every screen shows: columns with headings, rows with key and picture,
// whole-row selection, sorting by clicking a heading, and an optional check mode.
class ZERTList : public QWidget {
    Q_OBJECT
  public:
    // Small pictures.
    enum Imagen { Agregar = 0, Persona = 1, Nota1 = 2, Marcado = 3, Desmarcado = 4 };
    enum Orden { Ascendente = 0, Descendente = 1 };

    explicit ZERTList(QWidget* padre = nullptr);

    // Widths in twips, as the screens give them.
    void AgregarColumna(const QString& Texto, int Ancho, Qt::Alignment alineacion = Qt::AlignLeft);
    void AgregarItem(const QString& Clave, const QString& Texto, int Imagen,
                     const QStringList& valores = {});
    // Many rows at once, as the list is filled.
    void AgregarItems(const QVector<ItemLista>& items);
    void Clear();
    void Eliminar(int indice);
    void Eliminar(const QString& clave);
    void Seleccionar(int indice);
    void Seleccionar(const QString& clave);
    std::optional<ItemLista> GetISelectedItem() const;
    int GetCantFilas() const;
    ItemLista GetItems(int indice) const;
    int indiceDe(const QString& clave) const;
    // Updates the texts of a row in place (by key).
    void ActualizarItem(const QString& clave, const QString& Texto, const QStringList& valores);
    void setImagen(int indice, int imagen);
    void Ordenar(int TipoOrden, int Columna);
    void SetCheckList();
    bool EsCheckList() const { return checkList_; }

    QTreeWidget* vista() const { return vista_; }

  signals:
    // A row was clicked or chosen with the keyboard.
    void ItemClick(const ItemLista& item);

  private:
    QTreeWidgetItem* item(int indice) const;
    QTreeWidgetItem* crearItem(const ItemLista& item);
    // The small picture of a number, drawn once per list.
    QIcon icono(int imagen);
    static ItemLista aItem(const QTreeWidgetItem* it);
    void alClicEncabezado(int columna);

    QTreeWidget* vista_;
    QHash<int, QIcon> iconos_;
    QList<int> ordenColumna_;  // the column's last direction
    int columnaOrdenada_ = -1;
    bool checkList_ = false;
    bool programatico_ = false;
};
