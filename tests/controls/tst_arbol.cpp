/*
 * Tests ZERTTree, a tree widget built from node declarations and SQL iterators, against a small
 * test database with declarations and premises. Navegador stands in for the navigation object: it
 * builds captions as code-value text, records each EsCheck call and can throw to simulate a
 * database fault. describir declares the node layout and ARB_CargarArbol builds it. Branches under
 * an iterated declaration are filled only when they are opened.
 */
#include "BaseDePrueba.h"
#include "base/almacen/ErrorBase.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/ZERTTree.h"

#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

// DarCaption joins the node code and the first column of the iterated row, so declaration 3 under
// iterator 10000 reads "10000-3". EsCheck is true only for node 15 when the second key is 3. With
// falla set it throws ErrorBase before recording anything.
class Navegador : public NavegadorArbol {
  public:
    QList<QVector<long>> consultas;
    bool falla = false;
    QString DarCaption(long codigo, const QSqlRecord& fila) override {
        return QStringLiteral("%1-%2").arg(codigo).arg(fila.value(0).toString());
    }
    bool EsCheck(long codigo, const QVector<long>& claves) override {
        if (falla) {
            throw ErrorBase(QStringLiteral("La base de datos está dañada"));
        }
        consultas.append(claves);
        return codigo == 15 && claves.value(1) == 3;
    }
};

// Looks at direct children only and returns nullptr when no child has that text in column 0.
QTreeWidgetItem* hijoConTexto(QTreeWidgetItem* padre, const QString& texto) {
    for (int i = 0; i < padre->childCount(); ++i) {
        if (padre->child(i)->text(0) == texto) {
            return padre->child(i);
        }
    }
    return nullptr;
}

}  // namespace

class TstArbol : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;
    // One Navegador serves every tree in a test, so init clears its recorded calls.
    Navegador nav_;

    // Node 1 holds folder 11, which lists the monthly declarations through iterator 10000 and the
    // annual one through iterator 25. Each declaration holds folder 14, with check node 15 and the
    // premises iterator 500.
    void describir(ZERTTree& arbol) {
        const QString cuit = p_->sistema().Cuit();
        arbol.ObjArbol = &nav_;
        arbol.ARB_AgregarNodo(0, 1, ZERTTree::Carpeta, QStringLiteral("VoRT / SeLA"));
        arbol.ARB_AgregarNodo(1, 11, ZERTTree::Carpeta, QStringLiteral("Declaraciones"));
        arbol.ARB_AgregarNodoIterador(
            11, 10000, p_->base(),
            Sentencia("SELECT CodDJ FROM DJDatos WHERE CUIT = ? AND Mes <> 0 ORDER BY CodDJ",
                      {cuit}),
            QStringLiteral("CodDJ"), false, true, ZERTTree::Agregar);
        arbol.ARB_AgregarNodoIterador(
            11, 25, p_->base(),
            Sentencia("SELECT CodDJ FROM DJDatos WHERE CUIT = ? AND Mes = 0", {cuit}),
            QStringLiteral("CodDJ"), false, true, ZERTTree::Agregar);
        arbol.ARB_AgregarNodo(10000, 14, ZERTTree::Carpeta, QStringLiteral("Determinación"));
        arbol.ARB_AgregarNodo(14, 15, ZERTTree::NodoCheck, QStringLiteral("Actividades"));
        // Premises of the enclosing declaration: %CodDJ% is that row's key.
        arbol.ARB_AgregarNodoIterador(
            14, 500, p_->base(),
            Sentencia("SELECT CodLocal FROM EmpLocales WHERE CUIT = ? AND CodDJ = %CodDJ% "
                      "AND NombreFantasia LIKE '%a%' ORDER BY CodLocal",
                      {cuit}),
            QStringLiteral("CodLocal"), false, false, ZERTTree::Carga);
    }

  private slots:
    void initTestCase() { Convenciones::instalar(); }
    void init() {
        p_ = std::make_unique<BaseDePrueba>();
        nav_.consultas.clear();
        BaseDatos& b = p_->base();
        const QString cuit = p_->sistema().Cuit();
        // Declarations 3 and 4 are for March and April 2010. Premises 1 and 2 belong to
        // declaration 3 and premise 5 to declaration 4. All are named Casa, so the LIKE '%a%'
        // filter keeps them.
        p_->crearDeclaracion(3, 2010, 3);
        p_->crearDeclaracion(4, 2010, 4);
        for (const auto& [dj, local] : {std::pair{3, 1}, {3, 2}, {4, 5}}) {
            b.ejecutar(
                Sentencia("INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal, NombreFantasia) "
                          "VALUES (?, ?, ?, 'Casa')",
                          {cuit, dj, local}));
        }
    }
    void cleanup() { p_.reset(); }

    void iteradorYCargaAlAbrir() {
        ZERTTree arbol;
        describir(arbol);
        arbol.ARB_CargarArbol();
        QTreeWidget* v = arbol.vista();
        QCOMPARE(v->topLevelItemCount(), 1);
        QTreeWidgetItem* declaraciones = v->topLevelItem(0)->child(0);
        // Two monthly declarations; the annual iterator has no row and adds nothing.
        QCOMPARE(declaraciones->childCount(), 2);
        QTreeWidgetItem* dj3 = declaraciones->child(0);
        QCOMPARE(dj3->text(0), QStringLiteral("10000-3"));
        QCOMPARE(dj3->childCount(), 1);
        // At load each declaration gets only a "nodotemporal" placeholder child, and EsCheck is
        // not called until a declaration opens.
        QCOMPARE(dj3->child(0)->text(0), QStringLiteral("nodotemporal"));
        QVERIFY(nav_.consultas.isEmpty());

        // Opening declaration 3 replaces the placeholder with the Determinación folder and calls
        // EsCheck once with keys {15, 3}. The true answer shows node 15 as Lleno. The folder then
        // holds node 15 and premises 1 and 2, while premise 5 appears only under declaration 4.
        arbol.ARB_Expandir(true, {10000, 3});
        QCOMPARE(dj3->childCount(), 1);
        QTreeWidgetItem* det = hijoConTexto(dj3, QStringLiteral("Determinación"));
        QVERIFY(det != nullptr);
        QCOMPARE(nav_.consultas, (QList<QVector<long>>{{15, 3}}));
        QCOMPARE(arbol.ARB_NodoImage({15, 3}), int(ZERTTree::Lleno));
        QCOMPARE(hijoConTexto(det, QStringLiteral("500-1"))->data(0, Qt::UserRole).toString(),
                 QStringLiteral("A000003000001000500"));
        QCOMPARE(det->childCount(), 3);  // node 15 and the two premises of declaration 3

        arbol.ARB_Expandir(true, {10000, 4});
        // Under declaration 4 EsCheck is false, so node 15 is Vacio. Keys {500, 4, 1} name no
        // node, because premise 1 belongs to declaration 3, so the caption is empty.
        QCOMPARE(arbol.ARB_NodoImage({15, 4}), int(ZERTTree::Vacio));
        QCOMPARE(arbol.ARB_NodoCaption({500, 4, 5}), QStringLiteral("500-5"));
        QCOMPARE(arbol.ARB_NodoCaption({500, 4, 1}), QString());
        // A folder shows open while open.
        QCOMPARE(arbol.ARB_NodoImage({14, 3}), int(ZERTTree::Cerrado));
        arbol.ARB_Expandir(true, {14, 3});
        QCOMPARE(arbol.ARB_NodoImage({14, 3}), int(ZERTTree::Abierto));
    }

    void errorAlAbrirQuedaEnElNodo() {
        ZERTTree arbol;
        describir(arbol);
        arbol.ARB_CargarArbol();
        MsgBoxGrabador mensajes;
        // The recorder collects the message boxes while the fault is on and is unset with nullptr
        // before the checks.
        usarMensajesControles(&mensajes);
        nav_.falla = true;
        // Opening by the user runs inside the event loop: nothing may escape from it.
        QTreeWidgetItem* dj3 = arbol.vista()->topLevelItem(0)->child(0)->child(0);
        dj3->setExpanded(true);
        usarMensajesControles(nullptr);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("La base de datos está dañada")});
        // The error text is shown once, and the item closes again keeping its placeholder, so a
        // later opening retries the load.
        QVERIFY(!dj3->isExpanded());
        QCOMPARE(dj3->childCount(), 1);
        QCOMPARE(dj3->child(0)->text(0), QStringLiteral("nodotemporal"));
        // Once the fault is gone, opening again builds the branch.
        nav_.falla = false;
        dj3->setExpanded(true);
        QVERIFY(hijoConTexto(dj3, QStringLiteral("Determinación")) != nullptr);
    }

    void eleccionYRefresco() {
        ZERTTree arbol;
        describir(arbol);
        arbol.ARB_CargarArbol();
        // Every level down to folder 14 of declaration 3 is opened. The widget is shown so that
        // item rectangles are valid for the simulated clicks.
        arbol.ARB_Expandir(true, {1});
        arbol.ARB_Expandir(true, {11});
        arbol.ARB_Expandir(true, {10000, 3});
        arbol.ARB_Expandir(true, {14, 3});
        arbol.resize(300, 400);
        arbol.show();
        QVERIFY(QTest::qWaitForWindowExposed(&arbol));
        QSignalSpy elecciones(&arbol, &ZERTTree::ArbolSeleccion);
        QTreeWidget* v = arbol.vista();
        QTreeWidgetItem* nodo15 = nullptr;
        for (QTreeWidgetItemIterator it(v); *it; ++it) {
            // The item is found by the identifier stored in Qt::UserRole, compared as exact text.
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("A000003000015")) {
                nodo15 = *it;
            }
        }
        QVERIFY(nodo15 != nullptr);
        const QPoint centro = v->visualItemRect(nodo15).center();
        // A single left click only selects: the keys become {15, 3} and ArbolSeleccion is not
        // emitted. A right double click does not choose either. A left double click and Return on
        // the current item each emit once, and Return on the parent folder sets the keys to {14,
        // 3}.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(arbol.ARB_ClavesArbol, (QVector<long>{15, 3}));
        QCOMPARE(elecciones.count(), 0);
        QTest::mouseDClick(v->viewport(), Qt::RightButton, {}, centro);
        QCOMPARE(elecciones.count(), 0);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(elecciones.count(), 1);
        v->setCurrentItem(nodo15->parent());
        QTest::keyClick(v, Qt::Key_Return);
        QCOMPARE(elecciones.count(), 2);
        QCOMPARE(arbol.ARB_ClavesArbol, (QVector<long>{14, 3}));

        // The picture follows the rows after a screen changed them.
        nav_.consultas.clear();
        // Refreshing calls EsCheck again for that node alone, and the selected keys stay {15, 3}.
        arbol.ARB_RefrescarNodo({15, 3});
        QCOMPARE(nav_.consultas, (QList<QVector<long>>{{15, 3}}));
        QCOMPARE(arbol.ARB_ClavesArbol, (QVector<long>{15, 3}));
    }

    void recargarRama() {
        ZERTTree arbol;
        describir(arbol);
        arbol.ARB_CargarArbol();
        // Declaration 5 is added after the load. Reloading iterator 10000 under node 11 picks it
        // up, and ORDER BY CodDJ places it third. Clear then empties the widget.
        p_->crearDeclaracion(5, 2010, 5);
        arbol.ARB_Recargar_Rama(10000, {11});
        QTreeWidgetItem* declaraciones = arbol.vista()->topLevelItem(0)->child(0);
        QCOMPARE(declaraciones->childCount(), 3);
        QCOMPARE(declaraciones->child(2)->text(0), QStringLiteral("10000-5"));
        QCOMPARE(arbol.ARB_NodoCaption({10000, 5}), QStringLiteral("10000-5"));
        arbol.Clear();
        QCOMPARE(arbol.vista()->topLevelItemCount(), 0);
    }
};

// QTEST_MAIN creates a full application object, which the widgets and simulated input here need.
QTEST_MAIN(TstArbol)
#include "tst_arbol.moc"
