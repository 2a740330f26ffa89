/*
 * Builds a QTreeWidget from node descriptions gathered beforehand; ARB_CargarArbol lays out the
 * tree by recursively taking the descriptions whose padre matches the code a parent hands down. An
 * iterator description adds one node per query row, pushing the row's key column and value onto a
 * stack that nested queries read through %column% placeholders and that each node's key encodes.
 * Delayed nodes get one placeholder child and are built on first opening from their saved stack.
 * Choosing a node stores its decoded keys in ARB_ClavesArbol; ObjArbol, when set, supplies
 * captions, per-row child codes and check states.
 */
#include "controls/screens/ZERTTree.h"

#include "base/almacen/BaseDatos.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "controls/screens/Pinturas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Data roles on column 0 of each item: its key string, its description's code (a running number
// for placeholders), the code whose descriptions become its children, its saved stack as
// alternating column and value, its node type, the placeholder mark and its picture number.
constexpr int kRolClave = Qt::UserRole;
constexpr int kRolCodigo = Qt::UserRole + 1;
constexpr int kRolHijos = Qt::UserRole + 2;
constexpr int kRolPila = Qt::UserRole + 3;
constexpr int kRolTipo = Qt::UserRole + 4;
constexpr int kRolMarcador = Qt::UserRole + 5;
constexpr int kRolImagen = Qt::UserRole + 6;

// Zero-pads to six digits, e.g. 42 gives "000042"; the fixed width holds only for 0 to 999999, and
// clavesDe splits keys by that width.
QString seis(long n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}
}  // namespace

// The tree view: a double click with the left button on the selected node, or Enter, chooses.
class ZERTTree::Vista : public QTreeWidget {
  public:
    explicit Vista(ZERTTree* arbol) : QTreeWidget(arbol), arbol_(arbol) {}

  protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QTreeWidgetItem* bajo = itemAt(e->position().toPoint());
        // Decided before the base handler, which opens or closes the node as any double click
        // does; a right-button double click, or one on a node that is not current, only does that.
        const bool elige =
            e->button() == Qt::LeftButton && bajo != nullptr && bajo == currentItem();
        QTreeWidget::mouseDoubleClickEvent(e);
        if (elige) {
            arbol_->registrar(bajo);
            emit arbol_->ArbolSeleccion();
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Enter is taken here and not passed on, so it chooses instead of reaching the base
        // handler.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentItem() != nullptr) {
            arbol_->registrar(currentItem());
            emit arbol_->ArbolSeleccion();
            return;
        }
        QTreeWidget::keyPressEvent(e);
    }

  private:
    ZERTTree* arbol_;
};

ZERTTree::ZERTTree(QWidget* padre) : QWidget(padre), vista_(new Vista(this)) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(vista_);
    setFocusProxy(vista_);
    vista_->setHeaderHidden(true);
    vista_->setUniformRowHeights(true);
    vista_->setExpandsOnDoubleClick(true);
    vista_->setIconSize(QSize(16, 16));
    connect(vista_, &QTreeWidget::itemExpanded, this, &ZERTTree::alAbrir);
    // Collapsing a folder shows its closed picture again; alAbrir shows the open one.
    connect(vista_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* it) {
        if (it->data(0, kRolTipo).toInt() == Carpeta) {
            fijarImagen(it, Cerrado);
        }
    });
    connect(vista_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* actual, QTreeWidgetItem*) {
                if (actual != nullptr) {
                    registrar(actual);
                }
            });
    // A click also records the keys, since clicking the node that is already current raises no
    // current change.
    connect(vista_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it, int) { registrar(it); });
}

ZERTTree::~ZERTTree() = default;

QTreeWidget* ZERTTree::vista() const {
    return vista_;
}

void ZERTTree::ARB_AgregarNodo(long Padre, long Codigo, int TipoNodo, const QString& Caption,
                               int Imagen) {
    Descripcion d;
    d.padre = Padre;
    d.codigo = Codigo;
    d.tipo = TipoNodo;
    d.caption = Caption;
    d.imagen = Imagen;
    // Descriptions are only recorded; nothing appears until ARB_CargarArbol.
    descripciones_.append(d);
}

void ZERTTree::ARB_AgregarNodoIterador(long Padre, long Codigo, const BaseDatos& base,
                                       const Sentencia& SQL, const QString& ClaveCampo,
                                       bool HojasDistintas, bool CargaRetrasada, int Imagen) {
    Descripcion d;
    d.padre = Padre;
    d.codigo = Codigo;
    d.tipo = NodoSimple;
    d.imagen = Imagen;
    d.iterador = true;
    // Only the address of base is kept, so that database must outlive every build from this
    // description, delayed openings included.
    d.base = &base;
    d.sql = SQL;
    d.claveCampo = ClaveCampo;
    d.hojasDistintas = HojasDistintas;
    d.cargaRetrasada = CargaRetrasada;
    descripciones_.append(d);
}

void ZERTTree::ARB_CargarArbol() {
    vista_->setUpdatesEnabled(false);
    vista_->clear();
    Pila pila;
    // Starts from the descriptions whose padre is 0, with an empty stack.
    construir(nullptr, 0, pila);
    vista_->setUpdatesEnabled(true);
}

void ZERTTree::Clear() {
    vista_->clear();
    // The descriptions go too, so ARB_CargarArbol needs new ones before it shows anything.
    descripciones_.clear();
    ARB_ClavesArbol.clear();
}

QString ZERTTree::claveNodo(const QVector<long>& claves) {
    if (claves.isEmpty()) {
        return QString();
    }
    // Stack values come first, outermost first, and the node's own code last. Example: {7, 3, 12}
    // gives "A" + "000003" + "000012" + "000007".
    QString k = QStringLiteral("A");
    for (int i = 1; i < claves.size(); ++i) {
        k += seis(claves[i]);
    }
    return k + seis(claves[0]);
}

QVector<long> ZERTTree::clavesDe(const QString& clave) {
    QVector<long> r;
    const QString digitos = clave.mid(1);
    if (digitos.size() < 6) {
        return r;
    }
    // The last six digits are the own code and go first, then each earlier group in order, undoing
    // claveNodo: "A000003000012000007" gives {7, 3, 12}; fewer than six digits give no keys.
    r.append(digitos.right(6).toLong());
    for (int i = 0; i + 6 < digitos.size(); i += 6) {
        r.append(digitos.mid(i, 6).toLong());
    }
    return r;
}

Sentencia ZERTTree::sustituir(const Sentencia& sql, const Pila& pila) {
    const QString& t = sql.texto();
    QString texto;
    QVariantList valores;
    int siguiente = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // Existing '?' markers keep their values in order, interleaved with stack values at their
        // places in the text, so positional binding still lines up.
        if (c == QLatin1Char('?')) {
            texto += c;
            valores.append(sql.valores().value(siguiente++));
            continue;
        }
        if (c == QLatin1Char('%')) {
            const int fin = t.indexOf(QLatin1Char('%'), i + 1);
            if (fin > i + 1) {
                const QString nombre = t.mid(i + 1, fin - i - 1);
                const Clave* encontrada = nullptr;
                // Searched from the top of the stack down, comparing names without case, so the
                // innermost iterator with that column wins.
                for (int k = pila.size() - 1; k >= 0 && encontrada == nullptr; --k) {
                    if (pila[k].columna.compare(nombre, Qt::CaseInsensitive) == 0) {
                        encontrada = &pila[k];
                    }
                }
                // Example: "WHERE a=? AND b=%Id%" with values {x} and a stack holding Id = 4
                // becomes "WHERE a=? AND b=?" with {x, 4}; a name with no match, or "%%", stays as
                // text.
                if (encontrada != nullptr) {
                    texto += QLatin1Char('?');
                    valores.append(encontrada->valor);
                    i = fin;
                    continue;
                }
            }
        }
        texto += c;
    }
    return Sentencia(texto, valores);
}

QTreeWidgetItem* ZERTTree::nuevoNodo(QTreeWidgetItem* padre, const Descripcion& d, const Pila& pila,
                                     const QString& caption, long codigoHijos) {
    auto* it = padre != nullptr ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(vista_);
    // The key holds the description's code followed by every stack value, so rows of one iterator
    // get distinct keys through the values pushed for them.
    QVector<long> claves{d.codigo};
    QVariantList guardada;
    for (const Clave& c : pila) {
        claves.append(c.valor.toLongLong());
        // Saved as flat column, value pairs so pilaDe can rebuild the stack when the node is
        // opened later.
        guardada << c.columna << c.valor;
    }
    it->setText(0, caption);
    it->setData(0, kRolClave, claveNodo(claves));
    it->setData(0, kRolCodigo, qlonglong(d.codigo));
    it->setData(0, kRolHijos, qlonglong(codigoHijos));
    it->setData(0, kRolPila, guardada);
    // Iterator nodes count as simple nodes, whatever type their description holds.
    it->setData(0, kRolTipo, d.iterador ? NodoSimple : d.tipo);
    if (!d.iterador && d.tipo == Carpeta) {
        fijarImagen(it, Cerrado);
    } else if (!d.iterador && d.tipo == NodoCheck) {
        // Without ObjArbol a check node shows as empty.
        const bool lleno = ObjArbol != nullptr && ObjArbol->EsCheck(d.codigo, claves);
        fijarImagen(it, lleno ? Lleno : Vacio);
    } else {
        fijarImagen(it, d.imagen);
    }
    return it;
}

void ZERTTree::fijarImagen(QTreeWidgetItem* item, int imagen) {
    item->setData(0, kRolImagen, imagen);
    item->setIcon(0, Pinturas::arbol(imagen));
}

void ZERTTree::ponerMarcador(QTreeWidgetItem* item) {
    auto* marcador = new QTreeWidgetItem(item);
    marcador->setText(0, QStringLiteral("nodotemporal"));
    marcador->setData(0, kRolMarcador, true);
    marcador->setData(0, kRolCodigo, qlonglong(proximoMarcador_++));
}

void ZERTTree::construir(QTreeWidgetItem* padre, long codigoPadre, Pila& pila, long soloCodigo) {
    // Copied: a description may be added while the tree asks the navigation object.
    const QVector<Descripcion> descripciones = descripciones_;
    for (const Descripcion& d : descripciones) {
        // soloCodigo 0 takes every description under codigoPadre; any other value takes only that
        // description, as ARB_Recargar_Rama needs.
        if (d.padre != codigoPadre || (soloCodigo != 0 && d.codigo != soloCodigo)) {
            continue;
        }
        if (!d.iterador) {
            QTreeWidgetItem* it = nuevoNodo(padre, d, pila, d.caption, d.codigo);
            if (d.cargaRetrasada) {
                ponerMarcador(it);
            } else {
                // A fixed node's children are the descriptions whose padre is its own code.
                construir(it, d.codigo, pila);
            }
            continue;
        }
        QSqlQuery q = d.base->consultar(sustituir(d.sql, pila));
        while (q.next()) {
            const QSqlRecord fila = q.record();
            // Pushed before the node is made, so its key and its children's queries see the row's
            // value; popped after the children, so the next row and later descriptions do not.
            pila.append({d.claveCampo, fila.value(d.claveCampo)});
            const QString caption =
                ObjArbol != nullptr ? ObjArbol->DarCaption(d.codigo, fila) : QString();
            // With hojasDistintas, ObjArbol picks per row which descriptions go under the node;
            // otherwise the iterator's own code does.
            const long hijos = d.hojasDistintas && ObjArbol != nullptr
                                   ? ObjArbol->DarCondicion(d.codigo, fila)
                                   : d.codigo;
            QTreeWidgetItem* it = nuevoNodo(padre, d, pila, caption, hijos);
            if (d.cargaRetrasada) {
                ponerMarcador(it);
            } else {
                construir(it, hijos, pila);
            }
            pila.removeLast();
        }
    }
}

ZERTTree::Pila ZERTTree::pilaDe(const QTreeWidgetItem* item) {
    const QVariantList guardada = item->data(0, kRolPila).toList();
    Pila pila;
    // A trailing column without its value is ignored.
    for (int i = 0; i + 1 < guardada.size(); i += 2) {
        pila.append({guardada[i].toString(), guardada[i + 1]});
    }
    return pila;
}

void ZERTTree::alAbrir(QTreeWidgetItem* item) {
    if (item->data(0, kRolTipo).toInt() == Carpeta) {
        fijarImagen(item, Abierto);
    }
    // Only a node whose sole child is the placeholder loads; one already loaded just opens.
    if (item->childCount() != 1 || !item->child(0)->data(0, kRolMarcador).toBool()) {
        return;
    }
    // The placeholder is removed first so it does not stay among the real children.
    delete item->takeChild(0);
    Pila pila = pilaDe(item);
    vista_->setUpdatesEnabled(false);
    // Opening runs inside the window system's event loop: a failure is told here, and the
    // node goes back to closed with its placeholder so that opening it again retries.
    const bool construido = AccionProtegida(mensajesControles(this), [&] {
        construir(item, item->data(0, kRolHijos).toLongLong(), pila);
    });
    if (!construido) {
        // Children built before the failure are removed; the collapse runs with the view's signals
        // blocked, so the collapse handler does not run and the folder picture is set here
        // instead.
        qDeleteAll(item->takeChildren());
        ponerMarcador(item);
        const QSignalBlocker bloqueo(vista_);
        item->setExpanded(false);
        if (item->data(0, kRolTipo).toInt() == Carpeta) {
            fijarImagen(item, Cerrado);
        }
    }
    vista_->setUpdatesEnabled(true);
}

void ZERTTree::registrar(QTreeWidgetItem* item) {
    // Placeholders never replace the last recorded keys.
    if (item->data(0, kRolMarcador).toBool()) {
        return;
    }
    ARB_ClavesArbol = clavesDe(item->data(0, kRolClave).toString());
}

QVector<long> ZERTTree::clavesSeleccion() const {
    const QTreeWidgetItem* it = vista_->currentItem();
    if (it == nullptr || it->data(0, kRolMarcador).toBool()) {
        return {};
    }
    return clavesDe(it->data(0, kRolClave).toString());
}

QTreeWidgetItem* ZERTTree::buscar(const QVector<long>& claves) const {
    // Only items already in the view are found: nodes inside a branch not yet opened do not exist
    // yet.
    const QString k = claveNodo(claves);
    QTreeWidgetItemIterator it(vista_);
    for (; *it != nullptr; ++it) {
        if ((*it)->data(0, kRolClave).toString() == k) {
            return *it;
        }
    }
    return nullptr;
}

void ZERTTree::ARB_Expandir(bool abrir, const QVector<long>& claves) {
    if (QTreeWidgetItem* it = buscar(claves)) {
        // Opening a node that holds a placeholder loads it through alAbrir.
        it->setExpanded(abrir);
    }
}

void ZERTTree::ARB_RefrescarNodo(const QVector<long>& claves) {
    // The keys are recorded even when no node has them.
    ARB_ClavesArbol = claves;
    QTreeWidgetItem* it = buscar(claves);
    if (it == nullptr || claves.isEmpty()) {
        return;
    }
    // claves[0] is the node's own code, as clavesDe puts it first.
    const bool lleno = ObjArbol != nullptr && ObjArbol->EsCheck(claves[0], claves);
    fijarImagen(it, lleno ? Lleno : Vacio);
}

void ZERTTree::ARB_RefrescarChecks() {
    if (ObjArbol == nullptr) {
        return;
    }
    for (QTreeWidgetItemIterator it(vista_); *it != nullptr; ++it) {
        if ((*it)->data(0, kRolTipo).toInt() != NodoCheck ||
            (*it)->data(0, kRolMarcador).toBool()) {
            continue;
        }
        const QVector<long> claves = clavesDe((*it)->data(0, kRolClave).toString());
        if (claves.isEmpty()) {
            continue;
        }
        // Only loaded check nodes are asked again; placeholders and branches not yet opened are
        // left out.
        fijarImagen(*it, ObjArbol->EsCheck(claves[0], claves) ? Lleno : Vacio);
    }
}

QString ZERTTree::ARB_NodoCaption(const QVector<long>& claves) const {
    const QTreeWidgetItem* it = buscar(claves);
    return it != nullptr ? it->text(0) : QString();
}

void ZERTTree::setARB_NodoCaption(const QVector<long>& claves, const QString& caption) {
    if (QTreeWidgetItem* it = buscar(claves)) {
        it->setText(0, caption);
    }
}

int ZERTTree::ARB_NodoImage(const QVector<long>& claves) const {
    const QTreeWidgetItem* it = buscar(claves);
    // -1 when no node has those keys.
    return it != nullptr ? it->data(0, kRolImagen).toInt() : -1;
}

void ZERTTree::setARB_NodoImage(const QVector<long>& claves, int imagen) {
    if (QTreeWidgetItem* it = buscar(claves)) {
        fijarImagen(it, imagen);
    }
}

void ZERTTree::ARB_Recargar_Rama(long nodo, const QVector<long>& padre) {
    QTreeWidgetItem* p = buscar(padre);
    if (p == nullptr) {
        return;
    }
    int posicion = -1;
    // Every non-placeholder child with that code is removed; counting down leaves posicion at the
    // lowest of them.
    for (int i = p->childCount() - 1; i >= 0; --i) {
        if (p->child(i)->data(0, kRolCodigo).toLongLong() == nodo &&
            !p->child(i)->data(0, kRolMarcador).toBool()) {
            posicion = i;
            delete p->takeChild(i);
        }
    }
    const int antes = p->childCount();
    Pila pila = pilaDe(p);
    // Rebuilds only description nodo under the parent's child code with the parent's saved stack;
    // the new nodes are appended at the end.
    construir(p, p->data(0, kRolHijos).toLongLong(), pila, nodo);
    // The rebuilt nodes take the place the old ones had.
    if (posicion >= 0 && posicion < antes) {
        // Example: children A, B, C with B of code 2; reloading 2 gives posicion 1 and antes 2, B'
        // is appended after C and then moved to 1, leaving A, B', C. When the old nodes were last,
        // posicion equals antes and they are already in place.
        QList<QTreeWidgetItem*> nuevos;
        while (p->childCount() > antes) {
            nuevos.prepend(p->takeChild(p->childCount() - 1));
        }
        p->insertChildren(posicion, nuevos);
    }
}
