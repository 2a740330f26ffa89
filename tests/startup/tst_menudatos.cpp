#include "Escenario.h"
#include "ManejoPantalla.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "declarations/screens/ElegirDeclaracion.h"
#include "startup/screens/MenuDatos.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QtTest>

class TstMenuDatos : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { Convenciones::instalar(); }

    // Each entry of a declaration's data asks for the declaration and opens its screen inside it.
    void enLaDeclaracionElegida_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("VoRT") << "&Determinación VoRT…"
                              << "Determinación del derecho";
        QTest::newRow("SELA") << "Determinación &SELA…"
                              << "Determinación de la Contribución SeLA";
        QTest::newRow("retenciones") << "&Retenciones y Percepciones…"
                                     << "Carga de Retenciones / Percepciones";
    }
    void enLaDeclaracionElegida() {
        QFETCH(QString, entrada);
        QFETCH(QString, titulo);
        Escenario e;
        e.usarDeclaracion(0);
        QMainWindow ventana;
        agregarMenuDatos(ventana, e.sistema());
        QStringList abiertas;
        long contexto = -1;
        long mes = -1;
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.windowTitle();
            if (auto* elegir = qobject_cast<ElegirDeclaracion*>(&d)) {
                elegir->lista->Seleccionar(QStringLiteral("A2"));
                return int(QDialog::Accepted);
            }
            contexto = e.sistema().CodDJ;
            mes = e.sistema().MesDJ;
            return int(QDialog::Rejected);
        });
        QAction* accion = nullptr;
        for (QAction* a : ventana.menuBar()->actions().first()->menu()->actions()) {
            if (a->text() == entrada) {
                accion = a;
            }
        }
        QVERIFY(accion != nullptr);
        accion->trigger();
        reemplazarAbridorModal({});
        QCOMPARE(abiertas, (QStringList{"Elegir Declaración Jurada", titulo}));
        QCOMPARE(contexto, 2L);
        QCOMPARE(mes, 4L);
    }
};

QTEST_MAIN(TstMenuDatos)
#include "tst_menudatos.moc"
