#pragma once

#include "controls/screens/ModeloLista.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <optional>

class QHeaderView;
class QTreeView;

// The record list every screen shows: columns with headings, rows with key and picture,
// whole-row selection, sorting by value by clicking a heading, and an optional check mode.
class ZERTList : public QWidget {
    Q_OBJECT
  public:
    // Small pictures.
    enum Imagen { Agregar = 0, Persona = 1, Nota1 = 2, Marcado = 3, Desmarcado = 4 };
    enum Orden { Ascendente = 0, Descendente = 1 };

    explicit ZERTList(QWidget* padre = nullptr);

    // Widths in twips, as the screens give them.
    void AgregarColumna(const QString& Texto, int Ancho, Qt::Alignment alineacion = Qt::AlignLeft);
    // valores: what the columns after the first sort by (amounts, dates); without them a
    // column sorts by its text read as a number or a date when it is one.
    void AgregarItem(const QString& Clave, const QString& Texto, int Imagen,
                     const QStringList& subitems = {}, const QVariantList& valores = {});
    // Replaces every row at once.
    void Llenar(QVector<ItemLista> items);
    // How rows given without texts (their datos only) show each column after the first.
    void setFormato(ModeloLista::Formato formato);
    void Clear();
    void Eliminar(int indice);
    void Eliminar(const QString& clave);
    void Seleccionar(int indice);
    void Seleccionar(const QString& clave);
    // A row with the texts of its columns, also when the list formats them as shown.
    std::optional<ItemLista> GetISelectedItem() const;
    int GetCantFilas() const;
    ItemLista GetItems(int indice) const;
    int indiceDe(const QString& clave) const;
    // Updates the texts of a row in place (by key).
    void ActualizarItem(const QString& clave, const QString& Texto, const QStringList& subitems,
                        const QVariantList& valores = {});
    void setImagen(int indice, int imagen);
    void Ordenar(int TipoOrden, int Columna);
    void SetCheckList();
    bool EsCheckList() const { return checkList_; }

    // For tests: the view, its heading, and where a row is drawn in the view's viewport.
    QTreeView* vista() const { return vista_; }
    QHeaderView* encabezado() const;
    QRect rectanguloFila(int indice) const;

  signals:
    // A row was clicked or chosen with the keyboard.
    void ItemClick(const ItemLista& item);
    // A row was taken: Enter on it or a double click (not on a list of checks).
    void ItemActivado(const ItemLista& item);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void activar();
    void alClicEncabezado(int columna);
    // Widens the columns whose texts do not fit, among the first rows given: those in sight
    // when the list opens.
    void ensanchar(const QVector<ItemLista>& items);

    ModeloLista* modelo_;
    QTreeView* vista_;
    QList<int> ordenColumna_;  // the column's last direction
    int columnaOrdenada_ = -1;
    bool checkList_ = false;
    bool programatico_ = false;
};
