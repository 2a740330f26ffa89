/*
 * Checks that AccionProtegida runs a callable and reports how it ended. When the callable throws,
 * it returns false and shows exactly one exclamation box. When the callable finishes, it returns
 * true and shows nothing. Each data row pairs an action with the text expected in the box: a
 * thrown ErrorBase, failures raised inside bar-number, record-description and edit-copy code, and
 * a thrown int, which gets a generic text. Each run builds its own BaseDePrueba, whose message
 * recorder keeps the boxes.
 */
#include "BaseDePrueba.h"
#include "base/almacen/ErrorBase.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/registros/CopiaEdicion.h"
#include "slips/LineaBarras.h"
#include "submission/ClsFileData.h"

#include <QtTest>
#include <functional>

using Accion = std::function<void(ClsSistema&)>;
// Lets the std::function go into a test data column and come back out through QFETCH.
Q_DECLARE_METATYPE(Accion)

class TstAccionProtegida : public QObject {
    Q_OBJECT

  private slots:
    // Whatever an action throws ends that action in an error box, never past it.
    void todaFallaTerminaEnMensaje_data() {
        QTest::addColumn<Accion>("accion");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("base de datos")
            << Accion([](ClsSistema&) { throw ErrorBase(QStringLiteral("Sin lugar")); })
            << "Sin lugar";
        // Three characters, an odd length.
        QTest::newRow("número de barras impar")
            << Accion([](ClsSistema&) { NumeroBarras(QStringLiteral("123")); })
            << "La longitud de la cadena es impar";
        // The second registration of type 01 is what throws.
        QTest::newRow("tipo de registro repetido") << Accion([](ClsSistema&) {
            ClsFileData datos;
            datos.AgregarDescrip(QStringLiteral("01"), 10, 1, 1);
            datos.AgregarDescrip(QStringLiteral("01"), 10, 1, 1);
        }) << "record type registered twice: 01";
        QTest::newRow("copia de un dueño nuevo") << Accion([](ClsSistema& sistema) {
            CopiaEdicion copia(sistema, QStringLiteral("EmpLocalHabilitacion"),
                               Fila{{QStringLiteral("CodLocal"), 0}}, std::nullopt);
            copia.asentar();
        }) << "a new owner's copy settles under its owner";
        // An int is no known error type, so the box carries the generic text.
        QTest::newRow("cualquier otra cosa")
            << Accion([](ClsSistema&) { throw 7; }) << "Se produjo un error inesperado.";
    }
    void todaFallaTerminaEnMensaje() {
        QFETCH(Accion, accion);
        QFETCH(QString, mensaje);
        BaseDePrueba p;
        p.sistema().CodDJ = 0;
        QVERIFY(!AccionProtegida(p.mensajes(), [&] { accion(p.sistema()); }));
        // A single box: the failure is reported once, not again by the caller.
        QCOMPARE(p.mensajes().cajas.size(), 1);
        QCOMPARE(p.mensajes().cajas.first().icono, clsMsgBox::Icono::Exclamacion);
        QCOMPARE(p.mensajes().ultimo(), mensaje);
    }

    void accionSinFallaNoDiceNada() {
        BaseDePrueba p;
        bool hecha = false;
        QVERIFY(AccionProtegida(p.mensajes(), [&] { hecha = true; }));
        QVERIFY(hecha);
        QVERIFY(p.mensajes().cajas.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstAccionProtegida)
#include "tst_accionprotegida.moc"
