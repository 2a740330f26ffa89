#include "Escenario.h"
#include "ManejoPantalla.h"
#include "PruebaEscenario.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "determination/screens/FrmDJDeclaracionAct.h"
#include "settlement/screens/FrmDJLiquidacionSELA.h"
#include "settlement/screens/GrillaLiquidacion.h"
#include "slips/screens/FrmDJLiqPagos.h"

#include <QtTest>
#include <functional>
#include <memory>

using ManejoPantalla::presionar;

namespace {

// A screen that edits outside the record lists, opened on the demo's March and put in
// editing; `cambiar` types something into it.
struct Pantalla {
    std::unique_ptr<QDialog> ventana;
    std::function<bool()> editando;
    std::function<void()> cambiar;
};

using Apertura = std::function<Pantalla(Escenario&)>;

Pantalla determinacion(Escenario& e) {
    auto* f = new FrmDJDeclaracionAct(e.sistema());
    ManejoPantalla::mostrarActiva(f);
    presionar(f->Bot, ZERTBot::Editar);
    return {std::unique_ptr<QDialog>(f), [f] { return f->editando(); },
            [f] { ManejoPantalla::escribir(f->TxtIngreso->caja(), QStringLiteral("1")); }};
}

Pantalla liquidacion(Escenario& e) {
    auto* f = new FrmDJLiquidacionSELA(e.sistema());
    ManejoPantalla::mostrarActiva(f);
    presionar(f->Bot, ZERTBot::Editar);
    return {std::unique_ptr<QDialog>(f), [f] { return f->editando(); },
            [f] {
                // The hotel, which pays, marked as not paying.
                f->GrdDatos->setCurrentCell(0, GrillaLiquidacion::kColNoPaga);
                QTest::keyClick(f->GrdDatos, Qt::Key_Space);
            }};
}

Pantalla pagos(Escenario& e) {
    auto* f = new FrmDJLiqPagos(e.sistema(), Gravamen::VoRT());
    ManejoPantalla::mostrarActiva(f);
    // A payment of the parking, left unpaid by the settlement.
    presionar(f->Bot, ZERTBot::Nuevo);
    return {std::unique_ptr<QDialog>(f), [f] { return f->editando(); },
            [f] { f->TxtFechaPago->setTexto(QStringLiteral("31/05/2024")); }};
}

}  // namespace
Q_DECLARE_METATYPE(Apertura)

// Leaving a screen with Escape or its close box while something typed is not stored asks
// "¿Descarta los cambios?": No keeps the edit, Sí drops it (Escape) or closes (close box).
// Nothing typed, nothing is asked.
class TstDescarte : public PruebaEscenario {
    Q_OBJECT

  private slots:
    void salir_data() {
        QTest::addColumn<Apertura>("apertura");
        QTest::addColumn<bool>("cambia");
        QTest::addColumn<bool>("cierreDeVentana");
        QTest::addColumn<bool>("descarta");
        const QList<std::pair<const char*, Apertura>> pantallas = {
            {"determinación", determinacion}, {"liquidación", liquidacion}, {"pagos", pagos}};
        for (const auto& [nombre, apertura] : pantallas) {
            QTest::addRow("%s, Escape, No", nombre) << apertura << true << false << false;
            QTest::addRow("%s, cierre, Sí", nombre) << apertura << true << true << true;
            QTest::addRow("%s, sin cambios", nombre) << apertura << false << true << false;
        }
        QTest::newRow("liquidación, Escape, Sí") << Apertura(liquidacion) << true << false << true;
        QTest::newRow("pagos, cierre, No") << Apertura(pagos) << true << true << false;
    }

    void salir() {
        QFETCH(Apertura, apertura);
        QFETCH(bool, cambia);
        QFETCH(bool, cierreDeVentana);
        QFETCH(bool, descarta);
        Pantalla p = apertura(*e_);
        QVERIFY(QTest::qWaitForWindowExposed(p.ventana.get()));
        QVERIFY(p.editando());
        if (cambia) {
            p.cambiar();
        }
        e_->mensajes().limpiar();
        e_->mensajes().respuestas = {descarta};
        if (cierreDeVentana) {
            p.ventana->close();
        } else {
            QWidget* foco = p.ventana->focusWidget();
            QTest::keyClick(foco != nullptr ? foco : p.ventana.get(), Qt::Key_Escape);
        }
        QTest::qWait(300);
        const QStringList preguntas =
            cambia ? QStringList{QStringLiteral("¿Descarta los cambios?")} : QStringList();
        QCOMPARE(e_->mensajes().textos(), preguntas);
        const bool sigue = cambia && !descarta;
        QCOMPARE(p.editando(), sigue);
        QCOMPARE(p.ventana->isVisible(), sigue || !cierreDeVentana);
    }
};

QTEST_MAIN(TstDescarte)
#include "tst_descarte.moc"
