/*
 * Tests the a_c_graph and Opciones helpers. These enable, disable and clear every control under a
 * container, tile a pixmap over a given size, check and read radio buttons by their group id, and
 * centre a window on its screen or inside a container. Every widget lives on the stack or is owned
 * by a parent on the stack, so each test frees its widgets when it ends.
 */
#include "controls/screens/Opciones.h"
#include "controls/screens/a_c_graph.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

class TstGraph : public QObject {
    Q_OBJECT
  private slots:
    void habilitarYLimpiarContenedor() {
        QWidget ventana;
        // fuera is a sibling of marco, not a child, so it shows that the call reaches only marco
        // and its descendants.
        auto* fuera = new QLineEdit(QStringLiteral("fuera"), &ventana);
        auto* marco = new QGroupBox(&ventana);
        auto* texto = new QLineEdit(QStringLiteral("abc"), marco);
        // The nested group puts the check box, radio button and combo two levels down, so clearing
        // has to recurse.
        auto* interior = new QGroupBox(marco);
        auto* marca = new QCheckBox(interior);
        marca->setChecked(true);
        auto* opcion = new QRadioButton(interior);
        opcion->setChecked(true);
        auto* combo = new QComboBox(interior);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});

        // With false and true, marco itself is disabled too, and the descendants are cleared: the
        // line edit is emptied, the check box and radio button are unchecked and the combo is left
        // at index -1.
        a_c_graph::HabilitarControlesContenedor(marco, false, true);
        QVERIFY(!marco->isEnabled());
        QVERIFY(!texto->isEnabled());
        QVERIFY(!marca->isEnabled());
        QVERIFY(texto->text().isEmpty());
        QVERIFY(!marca->isChecked());
        QVERIFY(!opcion->isChecked());
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(fuera->isEnabled());
        QCOMPARE(fuera->text(), QStringLiteral("fuera"));

        // Enabling again reaches the controls one by one, also those disabled on their own.
        a_c_graph::HabilitarControlesContenedor(marco, true);
        QVERIFY(texto->isEnabled());
        QVERIFY(marca->isEnabled());

        // Disabling without clearing keeps what was typed.
        texto->setText(QStringLiteral("x"));
        a_c_graph::HabilitarControlesContenedor(marco, false, false);
        QCOMPARE(texto->text(), QStringLiteral("x"));
    }

    void mosaico_data() {
        QTest::addColumn<int>("porcentaje");
        QTest::addColumn<QPoint>("punto");
        QTest::addColumn<bool>("rojo");
        // A 4 × 4 source: red left half, blue right half.
        QTest::newRow("natural, second tile") << 100 << QPoint(5, 1) << true;
        // x 6 is x 2 of the second tile, the first blue column.
        QTest::newRow("natural, blue half") << 100 << QPoint(6, 1) << false;
        // At 200 percent each tile is 8 by 8, so columns 0 to 3 are red and 4 to 7 are blue.
        QTest::newRow("doubled, left half red") << 200 << QPoint(1, 3) << true;
        QTest::newRow("doubled, right half blue") << 200 << QPoint(6, 3) << false;
        // 9 minus 8 gives x 1 and y 1 inside the second tile both ways, which is red.
        QTest::newRow("doubled, second tile") << 200 << QPoint(9, 9) << true;
    }
    void mosaico() {
        QFETCH(int, porcentaje);
        QFETCH(QPoint, punto);
        QFETCH(bool, rojo);
        QPixmap fuente(4, 4);
        fuente.fill(Qt::blue);
        {
            // The painter lives in its own scope so that it finishes before DarMosaico reads the
            // pixmap.
            QPainter p(&fuente);
            p.fillRect(0, 0, 2, 4, Qt::red);
        }
        // 30 by 20 is not a multiple of 4 or 8, so the last row and column of tiles are cut short.
        const QPixmap m = a_c_graph::DarMosaico(fuente, 30, 20, porcentaje);
        QCOMPARE(m.size(), QSize(30, 20));
        const QImage img = m.toImage();
        QCOMPARE(QColor(img.pixel(punto)) == QColor(Qt::red), rojo);
        // The whole picture is covered, the far corner included.
        QVERIFY(qAlpha(img.pixel(29, 19)) == 255);
    }

    void opciones_data() {
        QTest::addColumn<int>("antes");  // option checked before, -1 none
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("despues");  // option checked after, -1 none
        QTest::addColumn<int>("leido");
        // Four options tagged 1, 2, 5 and 5 again.
        QTest::newRow("by tag") << 0 << 2 << 1 << 2;
        // Tag 5 is on buttons 2 and 3, and only the first of them is checked.
        QTest::newRow("first of a repeated tag") << -1 << 5 << 2 << 5;
        // No button has tag 7, so button 1 stays checked and still reads its tag 2.
        QTest::newRow("unknown tag changes nothing") << 1 << 7 << 1 << 2;
        // With nothing checked and no button tagged 3, nothing is checked and the group reads 0.
        QTest::newRow("nothing checked reads 0") << -1 << 3 << -1 << 0;
    }
    void opciones() {
        QFETCH(int, antes);
        QFETCH(int, tag);
        QFETCH(int, despues);
        QFETCH(int, leido);
        QWidget ventana;
        // A QButtonGroup is exclusive by default, so checking one button unchecks the others and
        // at most one is checked.
        QButtonGroup grupo;
        QList<QRadioButton*> botones;
        for (int t : {1, 2, 5, 5}) {
            botones << new QRadioButton(&ventana);
            // The tag is given as the button id, which lets two buttons share 5.
            grupo.addButton(botones.last(), t);
        }
        if (antes >= 0) {
            botones[antes]->setChecked(true);
        }
        SeleccionarOpcionPorTag(grupo, tag);
        for (int i = 0; i < botones.size(); ++i) {
            QCOMPARE(botones[i]->isChecked(), i == despues);
        }
        QCOMPARE(DarOpcionSeleccionada(grupo), leido);
    }

    // A window not shown yet is centred at the size it will open with, not its default one.
    void centrarVentanaSinMostrar() {
        QDialog ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* contenido = new QWidget(&ventana);
        // The fixed 700 by 600 content makes the size hint differ from the size an unshown dialog
        // has by default.
        contenido->setFixedSize(700, 600);
        capa->addWidget(contenido);
        a_c_graph::CentrarFormulario(&ventana);
        const QRect area = ventana.screen()->availableGeometry();
        // The unshown window is first resized to its size hint, and the centring uses that size.
        QCOMPARE(ventana.size(), ventana.sizeHint());
        // The position is the available area's origin plus half the space left over on each axis.
        QCOMPARE(ventana.pos(), QPoint(area.x() + (area.width() - ventana.width()) / 2,
                                       area.y() + (area.height() - ventana.height()) / 2));
    }

    void centrarEnContenedor() {
        QWidget contenedor;
        contenedor.resize(400, 300);
        auto* hijo = new QWidget(&contenedor);
        hijo->resize(100, 50);
        a_c_graph::CentrarFormulario(hijo, &contenedor);
        // (400 - 100) / 2 gives 150 and (300 - 50) / 2 gives 125, in the container's coordinates.
        QCOMPARE(hijo->pos(), QPoint(150, 125));
        hijo->move(3, 4);
        // With no container, the position set by move is left as it was.
        a_c_graph::CentrarFormulario(hijo, nullptr);
        QCOMPARE(hijo->pos(), QPoint(3, 4));
    }
};

QTEST_MAIN(TstGraph)
#include "tst_graph.moc"
