/*
 * Tests the ZERTList list and the ZERTCbo combo. For the list it covers adding, selecting,
 * removing and sorting rows, check mode, and formatting rows from their values only when the view
 * shows them. For the combo it covers selection by code, text and position, loading from a query
 * on a BaseDePrueba database, and which calls raise Click and Change. The helpers read the row
 * texts in their current order, load two provinces through a query, and click a header section the
 * way a user would.
 */
#include "BaseDePrueba.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/a_c_graph.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

namespace {
// Rows are read by index, so after a sort the list comes back in the new order.
QStringList textos(const ZERTList& l) {
    QStringList r;
    for (int i = 0; i < l.GetCantFilas(); ++i) {
        r << l.GetItems(i).texto;
    }
    return r;
}

// Two provinces, Olvenia (21) first and Capital Federal (1) second.
void cargarProvincias(ZERTCbo& combo, const BaseDatos& base) {
    // Ordering by code descending is what puts 21 before 1.
    combo.CargarRs(base,
                   Sentencia("SELECT Codigo, Descripcion FROM Provincias WHERE Codigo IN (?, ?) "
                             "ORDER BY Codigo DESC",
                             {1, 21}),
                   QStringLiteral("Codigo"), QStringLiteral("Descripcion"));
}

void clicEncabezado(ZERTList& l, int columna) {
    // The click lands 5 pixels inside the section's left edge, at mid height in the header's
    // viewport; sectionViewportPosition already allows for scrolling.
    QHeaderView* h = l.vista()->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(columna) + 5, h->height() / 2));
}
}  // namespace

class TstListas : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }

    void listaItemsYSeleccion() {
        ZERTList lista;
        lista.AgregarColumna(QStringLiteral("Cuenta"), 800);
        lista.AgregarColumna(QStringLiteral("Importe"), 900, Qt::AlignRight);
        // The key, the main text, the image and the texts of the further columns.
        lista.AgregarItem(QStringLiteral("A1"), QStringLiteral("uno"), ZERTList::Persona,
                          {QStringLiteral("10,00")});
        lista.AgregarItem(QStringLiteral("A2"), QStringLiteral("dos"), ZERTList::Nota1,
                          {QStringLiteral("2,00")});
        QCOMPARE(lista.GetCantFilas(), 2);
        // No row is selected until one is chosen.
        QVERIFY(!lista.GetISelectedItem());
        QSignalSpy clics(&lista, &ZERTList::ItemClick);
        lista.Seleccionar(QStringLiteral("A2"));
        QCOMPARE(lista.GetISelectedItem()->clave, QStringLiteral("A2"));
        QCOMPARE(lista.GetISelectedItem()->subitems, QStringList{QStringLiteral("2,00")});
        QCOMPARE(clics.count(), 0);  // only the user's choice raises ItemClick
        // The list is shown so the view lays out its rows and rectanguloFila gives a point that
        // hits row 0.
        lista.show();
        QTest::mouseClick(lista.vista()->viewport(), Qt::LeftButton, {},
                          lista.rectanguloFila(0).center());
        QCOMPARE(clics.count(), 1);
        // The signal carries the clicked row as an ItemLista inside a QVariant.
        QCOMPARE(clics.at(0).at(0).value<ItemLista>().clave, QStringLiteral("A1"));
        lista.Eliminar(QStringLiteral("A1"));
        QCOMPARE(textos(lista), QStringList{QStringLiteral("dos")});
        lista.Clear();
        QCOMPARE(lista.GetCantFilas(), 0);
    }

    void ordenPorEncabezado() {
        ZERTList lista;
        lista.AgregarColumna(QStringLiteral("Nombre"), 900);
        lista.AgregarColumna(QStringLiteral("Importe"), 900, Qt::AlignRight);
        lista.AgregarItem(QStringLiteral("A1"), QStringLiteral("beta"), 0,
                          {QStringLiteral("1.000,00")});
        lista.AgregarItem(QStringLiteral("A2"), QStringLiteral("Alfa"), 0,
                          {QStringLiteral("200,00")});
        lista.AgregarItem(QStringLiteral("A3"), QStringLiteral("gama"), 0,
                          {QStringLiteral("30,50")});
        lista.resize(400, 200);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));

        // The first click on a column never sorted before sorts it ascending.
        clicEncabezado(lista, 0);
        QCOMPARE(textos(lista), (QStringList{"Alfa", "beta", "gama"}));
        clicEncabezado(lista, 0);
        QCOMPARE(textos(lista), (QStringList{"gama", "beta", "Alfa"}));
        QCOMPARE(lista.vista()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        clicEncabezado(lista, 0);
        QCOMPARE(textos(lista), (QStringList{"Alfa", "beta", "gama"}));
        // Amounts sort by value; the first click on a column uses its last direction.
        clicEncabezado(lista, 1);
        QCOMPARE(textos(lista), (QStringList{"gama", "Alfa", "beta"}));
        QCOMPARE(lista.vista()->header()->sortIndicatorSection(), 1);
        // The second click turns column 1 descending.
        clicEncabezado(lista, 1);
        clicEncabezado(lista, 0);  // column 0 was last ascending
        QCOMPARE(textos(lista), (QStringList{"Alfa", "beta", "gama"}));
        clicEncabezado(lista, 1);  // column 1 was last descending
        QCOMPARE(textos(lista), (QStringList{"beta", "Alfa", "gama"}));
        // The header keeps the right alignment given to the column in AgregarColumna.
        QVERIFY(lista.vista()
                    ->model()
                    ->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole)
                    .value<Qt::Alignment>() &
                Qt::AlignRight);

        // Ordenar sorts from code with no header click.
        lista.Ordenar(ZERTList::Descendente, 0);
        QCOMPARE(textos(lista), (QStringList{"gama", "beta", "Alfa"}));
    }

    // Values given with the rows decide the order, whatever their texts look like.
    void ordenPorValores() {
        ZERTList lista;
        lista.AgregarColumna(QString(), 150);
        lista.AgregarColumna(QStringLiteral("Fecha"), 900);
        // The texts x, y and a would give uno, dos, tres in text order; the dates give dos, tres,
        // uno instead.
        lista.AgregarItem(QStringLiteral("A1"), QStringLiteral("uno"), 0, {QStringLiteral("x")},
                          {QDate(2026, 3, 1)});
        lista.AgregarItem(QStringLiteral("A2"), QStringLiteral("dos"), 0, {QStringLiteral("y")},
                          {QDate(2025, 12, 31)});
        lista.AgregarItem(QStringLiteral("A3"), QStringLiteral("tres"), 0, {QStringLiteral("a")},
                          {QDate(2026, 1, 15)});
        lista.Seleccionar(QStringLiteral("A1"));
        lista.Ordenar(ZERTList::Ascendente, 1);
        QCOMPARE(textos(lista), (QStringList{"dos", "tres", "uno"}));
        // The selection and the keys follow their rows.
        QCOMPARE(lista.GetISelectedItem()->clave, QStringLiteral("A1"));
        // indiceDe gives the key's current row: A2, the earliest date, is now first.
        QCOMPARE(lista.indiceDe(QStringLiteral("A2")), 0);
        // Removing A3 from row 1 moves A1 from row 2 to row 1.
        lista.Eliminar(QStringLiteral("A3"));
        QCOMPARE(lista.indiceDe(QStringLiteral("A1")), 1);
    }

    // Rows given as values are formatted only when the view shows them; sorting reads the
    // values, and the texts only of a column without them.
    void textosAlMostrar() {
        // 5000 rows make formatting every row far costlier than the quarter allowed below.
        constexpr int kFilas = 5000;
        ZERTList lista;
        lista.AgregarColumna(QString(), 150);
        lista.AgregarColumna(QStringLiteral("Importe"), 900, Qt::AlignRight);
        lista.AgregarColumna(QStringLiteral("Número"), 900);
        int formateadas = 0;
        // The counter records each call; column 1 shows the amount from the row's first datum, the
        // other columns the number in its second.
        lista.setFormato([&formateadas](const ItemLista& item, int columna) {
            ++formateadas;
            return columna == 1 ? item.datos.value(0).value<Money>().mostrar()
                                : QString::number(item.datos.value(1).toInt());
        });
        QVector<ItemLista> items;
        for (int i = 0; i < kFilas; ++i) {
            // 7919 is prime and shares no factor with 5000, so i * 7919 % 5000 gives each number
            // from 0 to 4999 exactly once, in scrambled order.
            const QVariant importe =
                QVariant::fromValue(Money::desdeDiezmilesimos(qint64((i * 7919) % kFilas) * 100));
            // The second datum counts down, so row i holds 5000 - i.
            const QVariantList datos{importe, kFilas - i};
            // The second value is empty, so column 2 has no value to sort on and falls back to its
            // text.
            items.append({QStringLiteral("A%1").arg(i), QString(), 0, {}, {importe, {}}, datos});
        }
        lista.Llenar(items);
        lista.resize(400, 300);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        // Row 1 holds 5000 - 1, so its column 2 shows 4999, produced by the formatter on demand.
        QCOMPARE(lista.vista()->model()->data(lista.vista()->model()->index(1, 2)).toString(),
                 QStringLiteral("4999"));
        // Fewer than 1250 calls means only the rows the view shows were formatted.
        QVERIFY2(formateadas < kFilas / 4, qPrintable(QString::number(formateadas)));

        formateadas = 0;
        // Sorting column 1 reads the values, so it must not format the rows either.
        lista.Ordenar(ZERTList::Descendente, 1);
        QVERIFY2(formateadas < kFilas / 4, qPrintable(QString::number(formateadas)));
        // The largest amount, 4999 times 100, comes first in descending order.
        QCOMPARE(lista.GetItems(0).datos.value(0).value<Money>(),
                 Money::desdeDiezmilesimos(qint64(kFilas - 1) * 100));
        QCOMPARE(lista.vista()->model()->data(lista.vista()->model()->index(0, 1)).toString(),
                 Money::desdeDiezmilesimos(qint64(kFilas - 1) * 100).mostrar());

        // Without values the column sorts by its texts, read as numbers where they are.
        lista.Ordenar(ZERTList::Ascendente, 2);
        // Read as numbers, the texts run from 1 to 5000; as plain text, 10 would come before 2.
        QCOMPARE(lista.GetItems(0).datos.value(1).toInt(), 1);
        QCOMPARE(lista.GetItems(kFilas - 1).datos.value(1).toInt(), kFilas);
    }

    void modoCheck() {
        ZERTList lista;
        lista.AgregarColumna(QStringLiteral("Rubro"), 900);
        // The row starts with the unchecked image, which check mode toggles.
        lista.AgregarItem(QStringLiteral("A1"), QStringLiteral("uno"), ZERTList::Desmarcado);
        lista.show();
        QTreeView* v = lista.vista();
        const QPoint centro = lista.rectanguloFila(0).center();
        lista.Seleccionar(0);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(lista.GetItems(0).imagen, int(ZERTList::Desmarcado));  // check mode is off
        // From here a double-click switches the row's image between Marcado and Desmarcado.
        lista.SetCheckList();
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(lista.GetItems(0).imagen, int(ZERTList::Marcado));
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, centro);
        QCOMPARE(lista.GetItems(0).imagen, int(ZERTList::Desmarcado));
    }

    void comboSeleccion() {
        ZERTCbo combo;
        combo.AgregarItem(QStringLiteral("0"), QStringLiteral("Original"));
        combo.AgregarItem(QStringLiteral("1"), QStringLiteral("Rectificativa 1"));
        combo.AgregarItem(QStringLiteral("O"), QStringLiteral("Rectificativa"));
        // A combo with items but no selection gives an empty code.
        QCOMPARE(combo.GetCodigoSeleccionado(), QString());
        // The code "O" is a different code from "0".
        combo.SeleccionarPorCodigo(QStringLiteral("O"));
        QCOMPARE(combo.combo()->currentIndex(), 2);
        QCOMPARE(combo.GetTextoSeleccionado(), QStringLiteral("Rectificativa"));
        // An empty code clears the selection rather than picking an item.
        combo.SeleccionarPorCodigo(QString());
        QCOMPARE(combo.combo()->currentIndex(), -1);
        QCOMPARE(combo.GetCodigoSeleccionado(), QString());
        QCOMPARE(combo.GetTextoSeleccionado(), QString());
        combo.SeleccionarPorTexto(QStringLiteral("Rectificativa 1"));
        QCOMPARE(combo.GetCodigoSeleccionado(), QStringLiteral("1"));
        // A text no item has leaves nothing selected.
        combo.SeleccionarPorTexto(QStringLiteral("Otra"));
        QCOMPARE(combo.GetCodigoSeleccionado(), QString());
        combo.SeleccionarOrden(0);
        QCOMPARE(combo.GetCodigoSeleccionado(), QStringLiteral("0"));
        // Position 7 is out of range, so the selection stays on position 0.
        combo.SeleccionarOrden(7);
        QCOMPARE(combo.GetCodigoSeleccionado(), QStringLiteral("0"));
    }

    void comboDesdeConsulta() {
        BaseDePrueba p;
        ZERTCbo combo;
        // With 2 items after the load, the item added earlier is gone: CargarRs replaces the list.
        combo.AgregarItem(QStringLiteral("x"), QStringLiteral("antes"));
        cargarProvincias(combo, p.base());
        QCOMPARE(combo.cantidad(), 2);
        // An item added after the load goes after the two provinces, at index 2.
        combo.AgregarItem(QStringLiteral("99"), QStringLiteral("Otra"));
        combo.SeleccionarPorCodigo(QStringLiteral("21"));
        QCOMPARE(combo.combo()->currentIndex(), 0);
        QCOMPARE(combo.GetTextoSeleccionado(), QStringLiteral("Olvenia"));
        combo.SeleccionarPorTexto(QStringLiteral("Otra"));
        QCOMPARE(combo.GetCodigoSeleccionado(), QStringLiteral("99"));
        combo.Establecerancho(&combo, 0);
        // The popup is widened at least to fit the longest province name.
        QVERIFY(combo.combo()->view()->minimumWidth() >
                combo.fontMetrics().horizontalAdvance(QStringLiteral("Capital Federal")));
    }

    // Filling and clearing the list pick nothing; the program's and the user's choices do.
    void comboEventosSoloAlElegir() {
        BaseDePrueba p;
        ZERTCbo combo;
        QSignalSpy clics(&combo, &ZERTCbo::Click);
        QSignalSpy cambios(&combo, &ZERTCbo::Change);
        // Reads both counts together, as {Click, Change}.
        auto eventos = [&] { return QList<int>{int(clics.count()), int(cambios.count())}; };
        combo.AgregarItem(QStringLiteral("0"), QStringLiteral("Original"));
        combo.AgregarItem(QStringLiteral("1"), QStringLiteral("Rectificativa 1"));
        QCOMPARE(eventos(), (QList<int>{0, 0}));
        cargarProvincias(combo, p.base());
        QCOMPARE(eventos(), (QList<int>{0, 0}));
        QCOMPARE(combo.GetCodigoSeleccionado(), QString());
        combo.SeleccionarPorCodigo(QStringLiteral("21"));
        // A selection made from code raises one Click and one Change.
        QCOMPARE(eventos(), (QList<int>{1, 1}));
        combo.SeleccionarOrden(1);
        QCOMPARE(eventos(), (QList<int>{2, 2}));
        combo.SeleccionarPorTexto(QStringLiteral("Olvenia"));
        QCOMPARE(eventos(), (QList<int>{3, 3}));
        // Down moves from Olvenia at index 0 to Capital Federal at index 1, whose code is 1.
        QTest::keyClick(combo.combo(), Qt::Key_Down);  // the user's pick
        QCOMPARE(combo.GetCodigoSeleccionado(), QStringLiteral("1"));
        QCOMPARE(eventos(), (QList<int>{4, 4}));
        // Limpiar empties the list without raising either signal.
        combo.Limpiar();
        QCOMPARE(combo.cantidad(), 0);
        combo.AgregarItem(QStringLiteral("0"), QStringLiteral("Original"));
        QCOMPARE(eventos(), (QList<int>{4, 4}));
        // The new item is not selected automatically.
        QCOMPARE(combo.GetCodigoSeleccionado(), QString());
    }

    // Clearing the detail frame takes the selection away and keeps the items, so that the
    // frame finds them again when it is filled.
    void comboEnMarcoLimpiado() {
        QGroupBox marco;
        auto* combo = new ZERTCbo(&marco);
        combo->AgregarItem(QStringLiteral("0"), QStringLiteral("Original"));
        combo->AgregarItem(QStringLiteral("1"), QStringLiteral("Rectificativa 1"));
        combo->SeleccionarPorCodigo(QStringLiteral("1"));
        QSignalSpy clics(combo, &ZERTCbo::Click);
        QSignalSpy cambios(combo, &ZERTCbo::Change);
        // Clearing the frame leaves the combo at index -1 without raising Click or Change, and the
        // two items stay.
        a_c_graph::HabilitarControlesContenedor(&marco, false, true);
        QVERIFY(!combo->isEnabled());
        QCOMPARE(combo->combo()->currentIndex(), -1);
        QCOMPARE(combo->GetCodigoSeleccionado(), QString());
        QCOMPARE(combo->cantidad(), 2);
        QCOMPARE(clics.count(), 0);
        QCOMPARE(cambios.count(), 0);
        // Because the items were kept, selecting by code after enabling finds them again.
        a_c_graph::HabilitarControlesContenedor(&marco, true);
        combo->SeleccionarPorCodigo(QStringLiteral("1"));
        QCOMPARE(combo->GetTextoSeleccionado(), QStringLiteral("Rectificativa 1"));
    }
};

QTEST_MAIN(TstListas)
#include "tst_listas.moc"
