/*
 * Holds the rows of a flat record list for a Qt view, with a key-to-row hash kept in step on every
 * change. agregar updates the hash with the new row; reemplazar, eliminar and ordenar rebuild it
 * through reindexar. Display text comes from a row's subitems or, when it has none, from the
 * formato_ callback at the moment the view asks. ordenar computes one sort key per row, sorts a
 * permutation of row numbers, then moves the rows and remaps the views' persistent indexes. Cell
 * pictures come from Pinturas::lista and are cached per number.
 */
#include "controls/screens/ModeloLista.h"

#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "controls/screens/Pinturas.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace {

// What a cell sorts by: a number (amounts, dates as day numbers, counts) or a text.
struct Orden {
    bool esNumero = false;
    double numero = 0;
    QString texto;
};

Orden ordenDe(const QVariant& valor, const QString& texto) {
    if (valor.isValid() && !valor.isNull()) {
        if (valor.metaType() == QMetaType::fromType<Money>()) {
            return {true, double(valor.value<Money>().diezmilesimos()), {}};
        }
        if (valor.metaType().id() == QMetaType::QDate) {
            return {true, double(valor.toDate().toJulianDay()), {}};
        }
        if (valor.metaType().id() != QMetaType::QString) {
            bool ok = false;
            const double n = valor.toDouble(&ok);
            if (ok) {
                return {true, n, {}};
            }
        }
    }
    if (const std::optional<double> n = Convenciones::leerNumero(texto)) {
        return {true, *n, {}};
    }
    if (texto.size() == 10) {
        if (const std::optional<QDate> f = Convenciones::leerFecha(texto)) {
            return {true, double(f->toJulianDay()), {}};
        }
    }
    return {false, 0, texto};
}

// The icon is fetched once per picture number and returned by reference from the cache.
const QIcon& icono(int imagen) {
    static QHash<int, QIcon> iconos;
    auto it = iconos.find(imagen);
    if (it == iconos.end()) {
        it = iconos.insert(imagen, Pinturas::lista(imagen));
    }
    return it.value();
}

}  // namespace

void ModeloLista::agregarColumna(const QString& titulo, Qt::Alignment alineacion) {
    const int n = titulos_.size();
    // The begin and end calls bracket the change so that attached views insert exactly one column.
    beginInsertColumns(QModelIndex(), n, n);
    titulos_.append(titulo);
    alineaciones_.append(alineacion);
    endInsertColumns();
}

void ModeloLista::agregar(const ItemLista& item) {
    const int n = filas_.size();
    beginInsertRows(QModelIndex(), n, n);
    filas_.append(item);
    // A duplicate key overwrites the earlier entry, so filaDe then finds the newest row with that
    // key.
    indice_.insert(item.clave, n);
    endInsertRows();
}

// The vector is taken by value and moved in; the hash is rebuilt before the reset ends, so views
// see consistent lookups.
void ModeloLista::reemplazar(QVector<ItemLista> items) {
    beginResetModel();
    filas_ = std::move(items);
    reindexar();
    endResetModel();
}

void ModeloLista::eliminar(int fila) {
    if (fila < 0 || fila >= filas_.size()) {
        return;
    }
    beginRemoveRows(QModelIndex(), fila, fila);
    filas_.remove(fila);
    // Every row after the removed one moves up by one, so the whole key index is rebuilt.
    reindexar();
    endRemoveRows();
}

void ModeloLista::actualizar(int fila, const QString& texto, const QStringList& subitems,
                             const QVariantList& valores) {
    if (fila < 0 || fila >= filas_.size()) {
        return;
    }
    ItemLista& it = filas_[fila];
    it.texto = texto;
    it.subitems = subitems;
    it.valores = valores;
    // All columns of the row are reported as changed, since both the texts and the sort values may
    // differ.
    emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
}

void ModeloLista::cambiarImagen(int fila, int imagen) {
    if (fila < 0 || fila >= filas_.size()) {
        return;
    }
    filas_[fila].imagen = imagen;
    // The picture is shown only in column 0, so only that cell's decoration role is reported as
    // changed.
    emit dataChanged(index(fila, 0), index(fila, 0), {Qt::DecorationRole});
}

// Column 0 sorts by the row text. Column c sorts by valores[c - 1] when that value is present, not
// null and not a string. Otherwise it sorts by the shown text, which may come from formato_.
void ModeloLista::ordenar(int columna, Qt::SortOrder orden) {
    QVector<Orden> claves;
    claves.reserve(filas_.size());
    for (const ItemLista& it : filas_) {
        // A row's text is worked out only where its value does not say the order.
        const QVariant valor = columna == 0 ? QVariant() : it.valores.value(columna - 1);
        const bool porValor =
            valor.isValid() && !valor.isNull() && valor.metaType().id() != QMetaType::QString;
        // The text is skipped when the value alone decides the order, so unformatted rows are not
        // formatted just to be sorted.
        claves.append(ordenDe(valor, porValor ? QString() : texto(it, columna)));
    }
    QCollator colacion;
    colacion.setCaseSensitivity(Qt::CaseInsensitive);
    const auto menor = [&](int a, int b) {
        const Orden& x = claves[a];
        const Orden& y = claves[b];
        if (x.esNumero && y.esNumero) {
            return x.numero < y.numero;
        }
        if (x.esNumero != y.esNumero) {
            // Ascending order puts numbers before texts. Descending swaps the comparison
            // arguments, so texts then come before numbers.
            return x.esNumero;  // numbers before texts
        }
        return colacion.compare(x.texto, y.texto) < 0;
    };
    QVector<int> permutacion(filas_.size());
    std::iota(permutacion.begin(), permutacion.end(), 0);
    // The sort is stable, so rows with equal keys keep their current relative order in both
    // directions.
    std::stable_sort(permutacion.begin(), permutacion.end(), [&](int a, int b) {
        return orden == Qt::AscendingOrder ? menor(a, b) : menor(b, a);
    });
    // Views must be told before the rows move so they can save their persistent indexes; those are
    // then mapped from old rows to new ones.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList antes = persistentIndexList();
    QVector<ItemLista> ordenadas;
    ordenadas.reserve(filas_.size());
    QVector<int> nuevaFila(filas_.size());
    for (int i = 0; i < permutacion.size(); ++i) {
        ordenadas.append(std::move(filas_[permutacion[i]]));
        // nuevaFila is the inverse of the permutation. With permutacion [2, 0, 1], old row 2
        // becomes row 0, old row 0 becomes row 1 and old row 1 becomes row 2.
        nuevaFila[permutacion[i]] = i;
    }
    filas_ = std::move(ordenadas);
    reindexar();
    QModelIndexList despues;
    for (const QModelIndex& i : antes) {
        despues.append(index(nuevaFila[i.row()], i.column()));
    }
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModeloLista::reindexar() {
    indice_.clear();
    indice_.reserve(filas_.size());
    for (int i = 0; i < filas_.size(); ++i) {
        indice_.insert(filas_[i].clave, i);
    }
}

QString ModeloLista::texto(const ItemLista& item, int columna) const {
    if (columna == 0) {
        return item.texto;
    }
    // The callback is used only for rows given without subitems; a row that has subitems shows
    // them as they are.
    if (item.subitems.isEmpty() && formato_) {
        return formato_(item, columna);
    }
    // A column past the end of the subitems shows an empty text.
    return item.subitems.value(columna - 1);
}

ItemLista ModeloLista::conTextos(int fila) const {
    // This returns a copy, so filling in the texts leaves the stored row without them and it stays
    // cheap to keep.
    ItemLista item = filas_[fila];
    if (item.subitems.isEmpty() && formato_) {
        for (int c = 1; c < columnCount(); ++c) {
            item.subitems.append(formato_(item, c));
        }
    }
    return item;
}

int ModeloLista::rowCount(const QModelIndex& padre) const {
    // The table is flat: any valid parent has no children.
    return padre.isValid() ? 0 : filas_.size();
}

int ModeloLista::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : titulos_.size();
}

QVariant ModeloLista::data(const QModelIndex& indice, int rol) const {
    // The row is bounded here because views may ask about an index while rows are being removed.
    if (!indice.isValid() || indice.row() >= filas_.size()) {
        return QVariant();
    }
    const ItemLista& it = filas_[indice.row()];
    const int c = indice.column();
    switch (rol) {
        case Qt::DisplayRole:
            return texto(it, c);
        case Qt::DecorationRole:
            return c == 0 ? QVariant(icono(it.imagen)) : QVariant();
        case Qt::TextAlignmentRole:
            // A column with no recorded alignment gets an empty alignment plus vertical centring.
            return QVariant::fromValue(alineaciones_.value(c) | Qt::AlignVCenter);
        default:
            return QVariant();
    }
}

QVariant ModeloLista::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= titulos_.size()) {
        return QVariant();
    }
    if (rol == Qt::DisplayRole) {
        return titulos_[seccion];
    }
    if (rol == Qt::TextAlignmentRole) {
        return QVariant::fromValue(alineaciones_[seccion] | Qt::AlignVCenter);
    }
    return QVariant();
}
