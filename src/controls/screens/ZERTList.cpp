#include "controls/screens/ZERTList.h"

#include "base/valores/Convenciones.h"
#include "controls/screens/Pinturas.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kRolClave = Qt::UserRole;
constexpr int kRolImagen = Qt::UserRole + 1;
// Room around a cell's text, and the widest a column grows to show its texts, in pixels.
constexpr int kMargenTexto = 14;
constexpr int kAnchoMaximo = 300;

int px(int twips) {
    return (twips + 7) / 15;
}

// Rows compare as numbers when both texts are numbers, as dates when both are dates, and
// as text otherwise, so amounts and dates sort by value.
class FilaLista : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& otro) const override {
        const int c = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        const QString a = text(c);
        const QString b = otro.text(c);
        const std::optional<double> na = Convenciones::leerNumero(a);
        const std::optional<double> nb = Convenciones::leerNumero(b);
        if (na && nb) {
            return *na < *nb;
        }
        const std::optional<QDate> fa = a.size() == 10 ? Convenciones::leerFecha(a) : std::nullopt;
        const std::optional<QDate> fb = b.size() == 10 ? Convenciones::leerFecha(b) : std::nullopt;
        if (fa && fb) {
            return *fa < *fb;
        }
        return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
    }
};

}  // namespace

ZERTList::ZERTList(QWidget* padre) : QWidget(padre), vista_(new QTreeWidget(this)) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(vista_);
    setFocusProxy(vista_);
    vista_->setRootIsDecorated(false);
    vista_->setUniformRowHeights(true);
    vista_->setAllColumnsShowFocus(true);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setAlternatingRowColors(true);
    vista_->setColumnCount(0);
    vista_->setIconSize(QSize(16, 16));
    QHeaderView* encabezado = vista_->header();
    encabezado->setSectionsClickable(true);
    encabezado->setSortIndicatorShown(false);
    encabezado->setStretchLastSection(true);
    encabezado->setSectionsMovable(false);
    connect(encabezado, &QHeaderView::sectionClicked, this, &ZERTList::alClicEncabezado);
    connect(vista_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!programatico_) {
            if (const auto sel = GetISelectedItem()) {
                emit ItemClick(*sel);
            }
        }
    });
    connect(vista_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it, int) {
        if (!checkList_ || it != vista_->currentItem()) {
            return;
        }
        const int ahora = it->data(0, kRolImagen).toInt();
        const int otra = ahora == Marcado ? Desmarcado : Marcado;
        it->setData(0, kRolImagen, otra);
        it->setIcon(0, icono(otra));
    });
}

void ZERTList::AgregarColumna(const QString& Texto, int Ancho, Qt::Alignment alineacion) {
    const int n = vista_->columnCount();
    vista_->setColumnCount(n + 1);
    QTreeWidgetItem* h = vista_->headerItem();
    h->setText(n, Texto);
    h->setTextAlignment(n, alineacion | Qt::AlignVCenter);
    vista_->setColumnWidth(n, qMax(px(Ancho), vista_->fontMetrics().horizontalAdvance(Texto) + 24));
    ordenColumna_.append(Ascendente);
}

QTreeWidgetItem* ZERTList::crearItem(const ItemLista& item) {
    auto* it = new FilaLista();
    it->setText(0, item.texto);
    it->setData(0, kRolClave, item.clave);
    it->setData(0, kRolImagen, item.imagen);
    it->setIcon(0, icono(item.imagen));
    QTreeWidgetItem* h = vista_->headerItem();
    for (int i = 0; i < item.subitems.size(); ++i) {
        it->setText(i + 1, item.subitems[i]);
        it->setTextAlignment(i + 1, Qt::Alignment(h->textAlignment(i + 1)));
    }
    it->setTextAlignment(0, Qt::Alignment(h->textAlignment(0)));
    return it;
}

void ZERTList::AgregarItem(const QString& Clave, const QString& Texto, int Imagen,
                           const QStringList& valores) {
    AgregarItems({{Clave, Texto, Imagen, valores}});
}

void ZERTList::AgregarItems(const QVector<ItemLista>& items) {
    QList<QTreeWidgetItem*> nuevos;
    nuevos.reserve(items.size());
    // A column widens to show its longest text whole, past the width the screen gave it, up to
    // a limit that keeps the next columns in sight.
    const QFontMetrics medida = vista_->fontMetrics();
    QVector<int> anchos(vista_->columnCount(), 0);
    for (const ItemLista& item : items) {
        nuevos.append(crearItem(item));
        for (int i = 0; i < item.subitems.size() && i + 1 < anchos.size(); ++i) {
            anchos[i + 1] = qMax(anchos[i + 1], medida.horizontalAdvance(item.subitems[i]));
        }
    }
    for (int c = 1; c < anchos.size(); ++c) {
        const int ancho = qMin(anchos[c] + kMargenTexto, kAnchoMaximo);
        if (vista_->columnWidth(c) < ancho) {
            vista_->setColumnWidth(c, ancho);
        }
    }
    programatico_ = true;
    vista_->addTopLevelItems(nuevos);
    programatico_ = false;
}

void ZERTList::Clear() {
    programatico_ = true;
    vista_->clear();
    programatico_ = false;
}

QIcon ZERTList::icono(int imagen) {
    auto it = iconos_.find(imagen);
    if (it == iconos_.end()) {
        it = iconos_.insert(imagen, Pinturas::lista(imagen));
    }
    return *it;
}

QTreeWidgetItem* ZERTList::item(int indice) const {
    return vista_->topLevelItem(indice);
}

int ZERTList::indiceDe(const QString& clave) const {
    for (int i = 0; i < vista_->topLevelItemCount(); ++i) {
        if (item(i)->data(0, kRolClave).toString() == clave) {
            return i;
        }
    }
    return -1;
}

void ZERTList::Eliminar(int indice) {
    programatico_ = true;
    delete vista_->takeTopLevelItem(indice);
    programatico_ = false;
}

void ZERTList::Eliminar(const QString& clave) {
    const int i = indiceDe(clave);
    if (i >= 0) {
        Eliminar(i);
    }
}

void ZERTList::Seleccionar(int indice) {
    QTreeWidgetItem* it = item(indice);
    if (it == nullptr) {
        return;
    }
    programatico_ = true;
    vista_->setCurrentItem(it);
    vista_->scrollToItem(it);
    programatico_ = false;
}

void ZERTList::Seleccionar(const QString& clave) {
    const int i = indiceDe(clave);
    if (i >= 0) {
        Seleccionar(i);
    }
}

ItemLista ZERTList::aItem(const QTreeWidgetItem* it) {
    ItemLista r;
    r.clave = it->data(0, kRolClave).toString();
    r.texto = it->text(0);
    r.imagen = it->data(0, kRolImagen).toInt();
    for (int c = 1; c < it->columnCount(); ++c) {
        r.subitems.append(it->text(c));
    }
    return r;
}

std::optional<ItemLista> ZERTList::GetISelectedItem() const {
    const QList<QTreeWidgetItem*> sel = vista_->selectedItems();
    if (sel.isEmpty()) {
        return std::nullopt;
    }
    return aItem(sel.first());
}

int ZERTList::GetCantFilas() const {
    return vista_->topLevelItemCount();
}

ItemLista ZERTList::GetItems(int indice) const {
    const QTreeWidgetItem* it = item(indice);
    return it != nullptr ? aItem(it) : ItemLista();
}

void ZERTList::ActualizarItem(const QString& clave, const QString& Texto,
                              const QStringList& valores) {
    QTreeWidgetItem* it = item(indiceDe(clave));
    if (it == nullptr) {
        return;
    }
    it->setText(0, Texto);
    for (int i = 0; i < valores.size(); ++i) {
        it->setText(i + 1, valores[i]);
    }
}

void ZERTList::setImagen(int indice, int imagen) {
    if (QTreeWidgetItem* it = item(indice)) {
        it->setData(0, kRolImagen, imagen);
        it->setIcon(0, icono(imagen));
    }
}

void ZERTList::Ordenar(int TipoOrden, int Columna) {
    if (Columna < 0 || Columna >= vista_->columnCount()) {
        return;
    }
    const Qt::SortOrder orden = TipoOrden == Descendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    ordenColumna_[Columna] = TipoOrden == Descendente ? Descendente : Ascendente;
    columnaOrdenada_ = Columna;
    programatico_ = true;
    vista_->sortItems(Columna, orden);
    programatico_ = false;
    // The heading shows the arrow of the direction; its text keeps its alignment.
    vista_->header()->setSortIndicatorShown(true);
    vista_->header()->setSortIndicator(Columna, orden);
    if (QTreeWidgetItem* actual = vista_->currentItem()) {
        vista_->scrollToItem(actual);
    }
}

void ZERTList::alClicEncabezado(int columna) {
    int orden = ordenColumna_.value(columna, Ascendente);
    if (columna == columnaOrdenada_) {
        orden = orden == Ascendente ? Descendente : Ascendente;
    }
    Ordenar(orden, columna);
}

void ZERTList::SetCheckList() {
    checkList_ = true;
}
