/*
 * Puts a ModeloLista behind a QTreeView set up as a flat, read-only list with single whole-row
 * selection. Every change the program makes to rows, selection or order runs with programatico_
 * set, so ItemClick reports only the user's own selections. Column widths start in AgregarColumna
 * and afterwards only grow, through ensanchar, as rows arrive. Heading clicks go through
 * alClicEncabezado to Ordenar, which remembers each column's last direction; check mode turns
 * double clicks into toggling a row's picture and leaves Enter to the window.
 */
#include "controls/screens/ZERTList.h"

#include "controls/screens/a_c_graph.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Room around a cell's text, and the widest a column grows to show its texts, in pixels.
constexpr int kMargenTexto = 14;
constexpr int kAnchoMaximo = 300;
// Rows measured for the widths: more than a screen shows, few enough that a long list opens
// at once.
constexpr int kFilasMedidas = 200;

}  // namespace

ZERTList::ZERTList(QWidget* padre)
    : QWidget(padre), modelo_(new ModeloLista(this)), vista_(new QTreeView(this)) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(vista_);
    setFocusProxy(vista_);
    vista_->setModel(modelo_);
    vista_->setRootIsDecorated(false);
    vista_->setItemsExpandable(false);
    vista_->setUniformRowHeights(true);
    vista_->setAllColumnsShowFocus(true);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setAlternatingRowColors(true);
    vista_->setIconSize(QSize(16, 16));
    QHeaderView* h = vista_->header();
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(false);
    h->setStretchLastSection(true);
    h->setSectionsMovable(false);
    connect(h, &QHeaderView::sectionClicked, this, &ZERTList::alClicEncabezado);
    // Runs on any selection change; a cleared selection yields no item and no signal.
    connect(vista_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!programatico_) {
            if (const auto sel = GetISelectedItem()) {
                emit ItemClick(*sel);
            }
        }
    });
    vista_->installEventFilter(this);
    connect(vista_, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        // A double click on a row other than the current one does nothing.
        if (i.row() != vista_->currentIndex().row()) {
            return;
        }
        if (!checkList_) {
            activar();
            return;
        }
        // In check mode the picture toggles: Marcado becomes Desmarcado, and any other picture,
        // such as Persona, becomes Marcado.
        const int ahora = modelo_->item(i.row()).imagen;
        modelo_->cambiarImagen(i.row(), ahora == Marcado ? Desmarcado : Marcado);
    });
}

bool ZERTList::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter on a row takes it here, so that it never reaches the window's default button; a
    // list of checks leaves Enter to the window.
    if (objeto == vista_ && !checkList_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
            vista_->currentIndex().isValid()) {
            activar();
            // Returning true consumes the key, so neither the view nor the window sees it.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void ZERTList::activar() {
    if (const auto sel = GetISelectedItem()) {
        emit ItemActivado(*sel);
    }
}

void ZERTList::AgregarColumna(const QString& Texto, int Ancho, Qt::Alignment alineacion) {
    const int n = modelo_->columnCount();
    modelo_->agregarColumna(Texto, alineacion);
    // The width never drops below the heading's text plus 24 pixels, so even a narrow width shows
    // the whole heading.
    vista_->setColumnWidth(
        n, qMax(a_c_graph::Pixeles(Ancho), vista_->fontMetrics().horizontalAdvance(Texto) + 24));
    // Keeps ordenColumna_ indexed like the columns, each starting at Ascendente.
    ordenColumna_.append(Ascendente);
}

void ZERTList::AgregarItem(const QString& Clave, const QString& Texto, int Imagen,
                           const QStringList& subitems, const QVariantList& valores) {
    ItemLista item{Clave, Texto, Imagen, subitems, valores, {}};
    // Measured before the row is added, so its texts can widen the columns.
    ensanchar({item});
    programatico_ = true;
    // Keeps selection changes the model makes while adding from raising ItemClick.
    modelo_->agregar(std::move(item));
    programatico_ = false;
}

void ZERTList::ensanchar(const QVector<ItemLista>& items) {
    // A column widens to show its longest text whole, past the width the screen gave it, up to
    // a limit that keeps the next columns in sight.
    const QFontMetrics medida = vista_->fontMetrics();
    QVector<int> anchos(modelo_->columnCount(), 0);
    for (int f = 0; f < items.size() && f < kFilasMedidas; ++f) {
        // Column 0 is skipped: the first column keeps the width AgregarColumna gave it.
        for (int c = 1; c < anchos.size(); ++c) {
            anchos[c] = qMax(anchos[c], medida.horizontalAdvance(modelo_->texto(items[f], c)));
        }
    }
    for (int c = 1; c < anchos.size(); ++c) {
        // Example: a 250-pixel text gives 264; a 400-pixel text is held at 300; a column already
        // 320 wide stays so, since widths only grow.
        const int ancho = qMin(anchos[c] + kMargenTexto, kAnchoMaximo);
        if (vista_->columnWidth(c) < ancho) {
            vista_->setColumnWidth(c, ancho);
        }
    }
}

void ZERTList::Llenar(QVector<ItemLista> items) {
    ensanchar(items);
    programatico_ = true;
    modelo_->reemplazar(std::move(items));
    programatico_ = false;
}

void ZERTList::setFormato(ModeloLista::Formato formato) {
    modelo_->setFormato(std::move(formato));
}

void ZERTList::Clear() {
    // An empty list measures nothing, so clearing keeps the current widths.
    Llenar({});
}

int ZERTList::indiceDe(const QString& clave) const {
    return modelo_->filaDe(clave);
}

void ZERTList::Eliminar(int indice) {
    programatico_ = true;
    modelo_->eliminar(indice);
    programatico_ = false;
}

void ZERTList::Eliminar(const QString& clave) {
    const int i = indiceDe(clave);
    // An unknown key is ignored.
    if (i >= 0) {
        Eliminar(i);
    }
}

void ZERTList::Seleccionar(int indice) {
    // Out-of-range indexes are ignored and leave the selection as it was.
    if (indice < 0 || indice >= modelo_->rowCount()) {
        return;
    }
    programatico_ = true;
    const QModelIndex i = modelo_->index(indice, 0);
    vista_->selectionModel()->setCurrentIndex(
        i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vista_->scrollTo(i);
    programatico_ = false;
}

void ZERTList::Seleccionar(const QString& clave) {
    const int i = indiceDe(clave);
    if (i >= 0) {
        Seleccionar(i);
    }
}

std::optional<ItemLista> ZERTList::GetISelectedItem() const {
    // With single selection there is at most one row; the first is taken.
    const QModelIndexList sel = vista_->selectionModel()->selectedRows();
    if (sel.isEmpty()) {
        return std::nullopt;
    }
    return modelo_->conTextos(sel.first().row());
}

int ZERTList::GetCantFilas() const {
    return modelo_->rowCount();
}

ItemLista ZERTList::GetItems(int indice) const {
    return indice >= 0 && indice < modelo_->rowCount() ? modelo_->conTextos(indice) : ItemLista();
}

void ZERTList::ActualizarItem(const QString& clave, const QString& Texto,
                              const QStringList& subitems, const QVariantList& valores) {
    modelo_->actualizar(indiceDe(clave), Texto, subitems, valores);
}

void ZERTList::setImagen(int indice, int imagen) {
    modelo_->cambiarImagen(indice, imagen);
}

void ZERTList::Ordenar(int TipoOrden, int Columna) {
    if (Columna < 0 || Columna >= modelo_->columnCount()) {
        return;
    }
    // Any TipoOrden other than Descendente sorts ascending.
    const Qt::SortOrder orden = TipoOrden == Descendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    ordenColumna_[Columna] = TipoOrden == Descendente ? Descendente : Ascendente;
    columnaOrdenada_ = Columna;
    programatico_ = true;
    modelo_->ordenar(Columna, orden);
    programatico_ = false;
    // The heading shows the arrow of the direction; its text keeps its alignment.
    vista_->header()->setSortIndicatorShown(true);
    vista_->header()->setSortIndicator(Columna, orden);
    // Brings the current row back into sight after sorting moved it.
    if (vista_->currentIndex().isValid()) {
        vista_->scrollTo(vista_->currentIndex());
    }
}

void ZERTList::alClicEncabezado(int columna) {
    // Example: clicking column 2 sorts it ascending and clicking it again descending; clicking
    // column 1 then uses column 1's last direction, and going back to column 2 gives descending
    // again, its remembered direction, without flipping.
    int orden = ordenColumna_.value(columna, Ascendente);
    if (columna == columnaOrdenada_) {
        orden = orden == Ascendente ? Descendente : Ascendente;
    }
    Ordenar(orden, columna);
}

void ZERTList::SetCheckList() {
    // Nothing here sets it back, so the list stays in check mode.
    checkList_ = true;
}

QHeaderView* ZERTList::encabezado() const {
    return vista_->header();
}

QRect ZERTList::rectanguloFila(int indice) const {
    return vista_->visualRect(modelo_->index(indice, 0));
}
