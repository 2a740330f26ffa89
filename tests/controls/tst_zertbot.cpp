#include "controls/screens/ZERTBot.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
QList<ZERTBot::Boton> visibles(const ZERTBot& bar) {
    QList<ZERTBot::Boton> lista;
    for (ZERTBot::Boton b : ZERTBot::todos()) {
        if (bar.boton(b)->isVisibleTo(&bar)) {
            lista.append(b);
        }
    }
    return lista;
}

// A window with a text box, where the keys are typed, beside the bar.
struct Ventana {
    // Declared before the two child pointers, so it is constructed first and can be their parent;
    // destroying the dialog deletes both.
    QDialog dialogo;
    QLineEdit* caja = new QLineEdit(&dialogo);
    ZERTBot* bar = new ZERTBot(&dialogo);

    // The layout is parented to the dialog, which owns it and places the text box left of the bar.
    Ventana() {
        auto* fila = new QHBoxLayout(&dialogo);
        fila->addWidget(caja);
        fila->addWidget(bar);
    }
};
}  // namespace

class TstZertBot : public QObject {
    Q_OBJECT
  private slots:
    // estado is the long given to setEstado. 0 shows the four configured buttons with Nuevo as
    // default, and 2 swaps them for Cancelar and Aceptar with Aceptar as default. 1, or an
    // unlisted value such as 7, leaves only Nuevo and Salir.
    void estados_data() {
        QTest::addColumn<long>("estado");
        QTest::addColumn<QList<ZERTBot::Boton>>("esperados");
        QTest::addColumn<int>("porDefecto");
        QTest::newRow("browsing") << 0L
                                  << QList<ZERTBot::Boton>{ZERTBot::Nuevo, ZERTBot::Editar,
                                                           ZERTBot::EliminarDato, ZERTBot::Salir}
                                  << int(ZERTBot::Nuevo);
        QTest::newRow("nothing to browse")
            << 1L << QList<ZERTBot::Boton>{ZERTBot::Nuevo, ZERTBot::Salir} << int(ZERTBot::Nuevo);
        QTest::newRow("any other value")
            << 7L << QList<ZERTBot::Boton>{ZERTBot::Nuevo, ZERTBot::Salir} << int(ZERTBot::Nuevo);
        QTest::newRow("editing") << 2L << QList<ZERTBot::Boton>{ZERTBot::Cancelar, ZERTBot::Aceptar}
                                 << int(ZERTBot::Aceptar);
    }
    void estados() {
        QFETCH(long, estado);
        QFETCH(QList<ZERTBot::Boton>, esperados);
        QFETCH(int, porDefecto);
        ZERTBot bar;
        bar.resize(53, 500);
        bar.setBotones({ZERTBot::Nuevo, ZERTBot::Editar, ZERTBot::EliminarDato, ZERTBot::Salir});
        // Bot reports Aceptar and Cancelar although setBotones did not list them, so these two are
        // present without being configured.
        QVERIFY(bar.Bot(ZERTBot::Aceptar));
        QVERIFY(bar.Bot(ZERTBot::Cancelar));
        bar.setEstado(estado);
        QCOMPARE(visibles(bar), esperados);
        // Checks every button, so a second default or a missing one fails just as the wrong one
        // does.
        for (ZERTBot::Boton b : ZERTBot::todos()) {
            QCOMPARE(bar.boton(b)->isDefault(), int(b) == porDefecto);
        }
        // The tooltip is checked after the state change, so it does not depend on the state.
        QCOMPARE(bar.boton(ZERTBot::EliminarDato)->toolTip(), QStringLiteral("Eliminar"));
    }

    // Expected positions are twips converted at 15 per pixel and rounded to nearest by (t + 7) /
    // 15. Editar, the first button, sits at 80 twips: (80 + 7) / 15 = 5. Imprimir, the second,
    // sits at 2 × 80 + 555 = 715 twips: (715 + 7) / 15 = 48.
    void ubicacion() {
        ZERTBot bar;
        bar.setBotones({ZERTBot::Editar, ZERTBot::Imprimir, ZERTBot::Salir});
        bar.resize(53, 600);  // 9000 twips
        bar.show();
        // Stacked from the top: n × 80 + (n − 1) × 555 twips.
        QCOMPARE(bar.boton(ZERTBot::Editar)->y(), 5);
        QCOMPARE(bar.boton(ZERTBot::Imprimir)->y(), 48);
        // Salir at the bottom, Aceptar above Cancelar.
        QCOMPARE(bar.boton(ZERTBot::Salir)->y(), (9000 - 555 - 250 + 7) / 15);
        QCOMPARE(bar.boton(ZERTBot::Cancelar)->y(), (9000 - 635 - 150 + 7) / 15);
        QCOMPARE(bar.boton(ZERTBot::Aceptar)->y(), (9000 - 2 * 635 - 150 + 7) / 15);
        QVERIFY(bar.boton(ZERTBot::Aceptar)->y() < bar.boton(ZERTBot::Cancelar)->y());
    }

    void permiso() {
        ZERTBot bar;
        bar.setBotones({ZERTBot::Nuevo, ZERTBot::Editar, ZERTBot::Imprimir, ZERTBot::Salir});
        QSignalSpy todos(&bar, &ZERTBot::BotonPresionado);
        QSignalSpy editar(&bar, &ZERTBot::BotonEditar);
        int preguntas = 0;
        // The handler counts questions and refuses each one by clearing PuedePresionarBoton.
        connect(&bar, &ZERTBot::PermitePresionarBoton, &bar, [&] {
            ++preguntas;
            bar.PuedePresionarBoton = false;
        });
        // A mouse click and Presionar both ask, and Nuevo asks as Editar does: three questions,
        // and no BotonEditar because each was refused.
        QTest::mouseClick(bar.boton(ZERTBot::Editar), Qt::LeftButton);
        bar.HacerOperacion(ZERTBot::Presionar, ZERTBot::Editar);
        bar.HacerOperacion(ZERTBot::Presionar, ZERTBot::Nuevo);
        QCOMPARE(editar.count(), 0);
        QCOMPARE(preguntas, 3);
        // Cancelar, Salir and the printing buttons do not ask.
        bar.HacerOperacion(ZERTBot::Presionar, ZERTBot::Cancelar);
        bar.HacerOperacion(ZERTBot::Presionar, ZERTBot::Salir);
        bar.HacerOperacion(ZERTBot::Presionar, ZERTBot::Imprimir);
        QCOMPARE(preguntas, 3);
        // Only these three unasked presses emitted BotonPresionado, so refused presses emit
        // nothing; each emission's first argument is the button, Cancelar first.
        QCOMPARE(todos.count(), 3);
        QCOMPARE(todos.at(0).at(0).value<ZERTBot::Boton>(), ZERTBot::Cancelar);

        // Each question starts with permission granted.
        disconnect(&bar, &ZERTBot::PermitePresionarBoton, nullptr, nullptr);
        bar.HacerOperacion(ZERTBot::Presionar, ZERTBot::Editar);
        QCOMPARE(editar.count(), 1);
    }

    // HacerOperacion takes the operation, the button and a value whose type fits the operation: a
    // bool for Habilitar and Mostrar, a string for Tip.
    void operaciones() {
        ZERTBot bar;
        bar.setBotones({ZERTBot::Nuevo, ZERTBot::Salir});
        bar.HacerOperacion(ZERTBot::Habilitar, ZERTBot::Nuevo, false);
        QVERIFY(!bar.boton(ZERTBot::Nuevo)->isEnabled());
        bar.HacerOperacion(ZERTBot::Tip, ZERTBot::Salir, QStringLiteral("Cerrar"));
        QCOMPARE(bar.boton(ZERTBot::Salir)->toolTip(), QStringLiteral("Cerrar"));
        bar.HacerOperacion(ZERTBot::Mostrar, ZERTBot::Salir, false);
        QVERIFY(!bar.boton(ZERTBot::Salir)->isVisibleTo(&bar));
    }

    // A button shown by hand in a state that hides it (Consultar while editing) stays shown
    // when the bar is placed again, until the next state.
    void mostradoHastaOtroEstado() {
        ZERTBot bar;
        bar.setBotones({ZERTBot::BuscarEditando, ZERTBot::Aceptar, ZERTBot::Cancelar});
        bar.setEstado(ZERTBot::kEditando);
        bar.show();
        QVERIFY(!bar.boton(ZERTBot::BuscarEditando)->isVisibleTo(&bar));
        bar.HacerOperacion(ZERTBot::Mostrar, ZERTBot::BuscarEditando, true);
        // Resizing lays the bar out again; the hand-shown button survives that and Aceptar stays
        // default.
        bar.resize(53, 700);
        QVERIFY(bar.boton(ZERTBot::BuscarEditando)->isVisibleTo(&bar));
        QVERIFY(bar.boton(ZERTBot::Aceptar)->isDefault());
        // Setting the state again, even the same one, reapplies its visibility and hides the
        // button.
        bar.setEstado(ZERTBot::kEditando);
        QVERIFY(!bar.boton(ZERTBot::BuscarEditando)->isVisibleTo(&bar));
    }

    void teclasEnterYEscape() {
        Ventana v;
        QDialog& dialogo = v.dialogo;
        QLineEdit* caja = v.caja;
        ZERTBot* bar = v.bar;
        bar->setBotones({ZERTBot::Nuevo, ZERTBot::Salir});
        QSignalSpy nuevo(bar, &ZERTBot::BotonNuevo);
        QSignalSpy aceptar(bar, &ZERTBot::BotonAceptar);
        QSignalSpy cancelar(bar, &ZERTBot::BotonCancelar);
        QSignalSpy salir(bar, &ZERTBot::BotonSalir);
        dialogo.resize(300, 400);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        caja->setFocus();

        // Return in the text box goes to the default button, Nuevo while browsing; QTRY_COMPARE
        // waits for the emission.
        QTest::keyClick(caja, Qt::Key_Return);
        QTRY_COMPARE(nuevo.count(), 1);
        // Escape without Cancelar shown is the screen's Salir, never the dialog's own close.
        QTest::keyClick(caja, Qt::Key_Escape);
        QTRY_COMPARE(salir.count(), 1);
        QVERIFY(dialogo.isVisible());

        // In the editing state Return reaches Aceptar instead.
        bar->setEstado(ZERTBot::kEditando);
        QTest::keyClick(caja, Qt::Key_Return);
        QTRY_COMPARE(aceptar.count(), 1);
        // The screen may keep the edit that Escape would drop.
        bool descartar = false;
        // ConfirmarEscape is consulted before cancelling: while it returns false, Escape emits
        // nothing during the 300 ms wait. Once it returns true, BotonCancelar fires and the dialog
        // still stays open.
        bar->ConfirmarEscape = [&descartar] { return descartar; };
        QTest::keyClick(caja, Qt::Key_Escape);
        QTest::qWait(300);
        QCOMPARE(cancelar.count(), 0);
        descartar = true;
        QTest::keyClick(caja, Qt::Key_Escape);
        QTRY_COMPARE(cancelar.count(), 1);
        QVERIFY(dialogo.isVisible());
        // None of the later keys reached Nuevo or Salir again.
        QCOMPARE(nuevo.count(), 1);
        QCOMPARE(salir.count(), 1);
    }

    // A picture button's key presses it while it is shown, and names itself in the tip;
    // a hidden button's key does nothing.
    void teclas_data() {
        // Each row pairs a button with its shortcut; Ctrl+P and Ctrl+Shift+P belong to two
        // different print buttons.
        QTest::addColumn<ZERTBot::Boton>("boton");
        QTest::addColumn<QKeySequence>("tecla");
        QTest::newRow("Agregar") << ZERTBot::Nuevo << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("Modificar") << ZERTBot::Editar << QKeySequence(Qt::CTRL | Qt::Key_M);
        QTest::newRow("Imprimir") << ZERTBot::Imprimir << QKeySequence(Qt::CTRL | Qt::Key_P);
        QTest::newRow("Imprimir Formulario")
            << ZERTBot::ImprimirDecla << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
        QTest::newRow("Importar") << ZERTBot::Importar << QKeySequence(Qt::CTRL | Qt::Key_I);
        QTest::newRow("Generar") << ZERTBot::Generar << QKeySequence(Qt::CTRL | Qt::Key_G);
        QTest::newRow("Buscar") << ZERTBot::Buscar << QKeySequence(Qt::CTRL | Qt::Key_F);
    }
    void teclas() {
        QFETCH(ZERTBot::Boton, boton);
        QFETCH(QKeySequence, tecla);
        Ventana v;
        QDialog& dialogo = v.dialogo;
        QLineEdit* caja = v.caja;
        ZERTBot* bar = v.bar;
        bar->setBotones({ZERTBot::Salir});
        QSignalSpy presionados(bar, &ZERTBot::BotonPresionado);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        caja->setFocus();
        // With only Salir configured, the shortcut must press nothing within the 300 ms wait.
        QTest::keySequence(caja, tecla);
        QTest::qWait(300);
        QCOMPARE(presionados.count(), 0);

        bar->setBotones({boton, ZERTBot::Salir});
        // The expected suffix is built with NativeText, so it matches however the platform spells
        // the keys, for example " (Ctrl+N)".
        QVERIFY(bar->boton(boton)->toolTip().endsWith(
            QStringLiteral(" (%1)").arg(tecla.toString(QKeySequence::NativeText))));
        QTest::keySequence(caja, tecla);
        // Exactly one press, carrying the button the shortcut belongs to.
        QTRY_COMPARE(presionados.count(), 1);
        QCOMPARE(presionados.first().first().value<ZERTBot::Boton>(), boton);
    }
};

QTEST_MAIN(TstZertBot)
#include "tst_zertbot.moc"
