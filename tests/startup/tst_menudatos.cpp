/*
 * Tests the main window's Datos menu. Each entry either asks for a declaration through the chooser
 * and opens its screen inside that declaration, or refuses with the tree's check messages. What a
 * screen stores shows in the tree after it closes. Each test replaces the modal opener with a
 * lambda that records each dialog's title, answers the chooser by selecting a row, and rejects any
 * other screen. insertar and cargar build the taxpayer's rows from a bit set of Datos, and
 * entradaDatos finds an entry by its exact text.
 */
#include "Escenario.h"
#include "ManejoPantalla.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/ZERTTree.h"
#include "declarations/NodosArbol.h"
#include "declarations/screens/ElegirDeclaracion.h"
#include "startup/screens/frmDatosEmp.h"
#include "startup/screens/frmPrincipal.h"

#include <QMenuBar>
#include <QtTest>

namespace {

// Looks only inside the top-level menu whose text is exactly "&Datos" and compares entry texts
// exactly, mnemonic ampersands and ellipsis included. Gives nullptr when nothing matches, which
// all but elArbolMuestraLoGuardado verify before triggering.
QAction* entradaDatos(const frmPrincipal& principal, const QString& texto) {
    for (QAction* menu : principal.menuBar()->actions()) {
        if (menu->text() != QLatin1String("&Datos")) {
            continue;
        }
        for (QAction* a : menu->menu()->actions()) {
            if (a->text() == texto) {
                return a;
            }
        }
    }
    return nullptr;
}

// Builds one parameterised INSERT with CUIT and CodDJ always first, then the map's keys in
// QVariantMap's sorted order and one '?' per column. For example, {CodLocal, NroCuenta} gives
// INSERT INTO T (CUIT, CodDJ, CodLocal, NroCuenta) VALUES (?, ?, ?, ?).
void insertar(BaseDePrueba& p, const QString& tabla, long codDJ, const QVariantMap& valores) {
    QStringList columnas{QStringLiteral("CUIT"), QStringLiteral("CodDJ")};
    QVariantList datos{p.sistema().Cuit(), qlonglong(codDJ)};
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        columnas << it.key();
        datos << it.value();
    }
    p.base().ejecutar(
        Sentencia(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tabla, columnas.join(", "),
                           QStringList(columnas.size(), QStringLiteral("?")).join(", ")),
                  datos));
}

// What the taxpayer has: general data, signatory, activities, premises (plain or of SeLA).
enum Datos { Generales = 1, Firmante = 2, Actividades = 4, Local = 8, LocalSELA = 16 };

// Inserts one row for each flag set in datos, for declaration codDJ. With datos 0 nothing is
// inserted.
void cargar(BaseDePrueba& p, long codDJ, int datos) {
    if (datos & Generales) {
        insertar(p, QStringLiteral("EmpGenerales"), codDJ, {{"CodCategoria", 1}});
    }
    if (datos & Firmante) {
        insertar(p, QStringLiteral("EmpFirmante"), codDJ, {{"CodFirmante", 1}});
    }
    if (datos & Actividades) {
        insertar(p, QStringLiteral("EmpActividades"), codDJ,
                 {{"CodLocal", 1}, {"CodActividad", "523110"}, {"CodActividad2", 1}});
    }
    // Local and LocalSELA share a single EmpLocales row, and MarcaSELA is 1 only when LocalSELA is
    // set. So Local | LocalSELA still gives one row, marked for SeLA.
    if (datos & (Local | LocalSELA)) {
        insertar(p, QStringLiteral("EmpLocales"), codDJ,
                 {{"CodLocal", 1},
                  {"NroCuenta", "300000009"},
                  {"FechaAlta", "2009-01-01"},
                  {"FechaBaja", "1899-12-30"},
                  {"MarcaSELA", (datos & LocalSELA) ? 1 : 0}});
    }
}

}  // namespace

class TstMenuDatos : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before every test, so all of them see the same fixed current time.
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    }
    // An empty opener after each test, since the lambdas capture the finished test's locals by
    // reference.
    void cleanup() { reemplazarAbridorModal({}); }

    // Each entry of a declaration's data asks for the declaration and opens its screen inside it.
    void enLaDeclaracionElegida_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<long>("codDJ");
        QTest::addColumn<long>("mesDJ");
        // codDJ picks the chooser row "A<codDJ>", and mesDJ is the month the system must hold when
        // the screen opens.
        QTest::newRow("VoRT") << "&Determinación VoRT…"
                              << "Determinación del derecho" << 2L << 4L;
        // SeLA opens only where every premises of the levy has declared its activities.
        QTest::newRow("SELA") << "Determinación &SELA…"
                              << "Determinación de la Contribución SeLA" << 1L << 3L;
        QTest::newRow("retenciones") << "&Retenciones y Percepciones…"
                                     << "Carga de Retenciones / Percepciones" << 2L << 4L;
        // The settlements need the levy determined: March has both.
        QTest::newRow("liquidación") << "Li&quidación VoRT…"
                                     << "Liquidación del Derecho" << 1L << 3L;
        QTest::newRow("liquidación SeLA") << "Liquidación S&eLA…"
                                          << "Liquidación del Derecho SeLA" << 1L << 3L;
    }
    void enLaDeclaracionElegida() {
        QFETCH(QString, entrada);
        QFETCH(QString, titulo);
        QFETCH(long, codDJ);
        QFETCH(long, mesDJ);
        Escenario e;
        // Starts on declaration 0, so only the chosen declaration, not the starting one, can
        // explain the CodDJ seen by the screen.
        e.usarDeclaracion(0);
        frmPrincipal principal(e.sistema());
        QStringList abiertas;
        long contexto = -1;
        long mes = -1;
        // The first dialog is the chooser: selecting the row and accepting switches the system's
        // declaration. The next dialog is the screen itself. CodDJ and MesDJ are read at that
        // moment, then it is rejected so it closes at once.
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.windowTitle();
            if (auto* elegir = qobject_cast<ElegirDeclaracion*>(&d)) {
                elegir->lista->Seleccionar(QStringLiteral("A%1").arg(codDJ));
                return int(QDialog::Accepted);
            }
            contexto = e.sistema().CodDJ;
            mes = e.sistema().MesDJ;
            return int(QDialog::Rejected);
        });
        QAction* accion = entradaDatos(principal, entrada);
        QVERIFY(accion != nullptr);
        accion->trigger();
        // No message box may appear, because the chosen declaration passes every check the tree
        // makes for that entry.
        QCOMPARE(e.mensajes().textos(), QStringList());
        QCOMPARE(abiertas, (QStringList{"Elegir Declaración Jurada", titulo}));
        QCOMPARE(contexto, codDJ);
        QCOMPARE(mes, mesDJ);
    }

    // The menu refuses a screen with the messages of the tree's node checks, in their order,
    // and opens nothing then.
    void comprobacionesDelArbol_data() {
        // datos is a Datos bit set loaded into both declarations, and tipoPersona goes to the
        // window. mensajes lists every message box text in the order shown; 0 as tipoPersona makes
        // the Socios entry refuse.
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("datos");
        QTest::addColumn<long>("tipoPersona");
        QTest::addColumn<QStringList>("mensajes");
        const QString empresa = QStringLiteral("Debe ingresar los datos de la Empresa");
        QTest::newRow("socios sin datos generales") << "&Socios" << 0 << 1L << QStringList{empresa};
        QTest::newRow("socios de una persona física")
            << "&Socios" << int(Generales) << 0L
            << QStringList{"Los socios se cargan sólo para una persona jurídica."};
        QTest::newRow("firmantes sin datos generales")
            << "&Firmantes" << 0 << 1L << QStringList{empresa};
        QTest::newRow("locales sin datos generales")
            << "&Locales" << 0 << 1L << QStringList{empresa};
        // Two checks fail here, so both messages appear, the company's first.
        QTest::newRow("actividades sin nada")
            << "&Actividades" << 0 << 1L
            << QStringList{empresa, "Debe ingresar los datos de los Locales"};
        QTest::newRow("determinación sin locales")
            << "&Determinación VoRT…" << int(Generales | Firmante | Actividades) << 1L
            << QStringList{"No hay ningun local vigente"};
        QTest::newRow("determinación sin firmante")
            << "&Determinación VoRT…" << int(Generales | Local) << 1L
            << QStringList{"Debe ingresar los datos del Firmante"};
        QTest::newRow("SELA sin local de SeLA")
            << "Determinación &SELA…" << int(Generales | Firmante | Actividades | Local) << 1L
            << QStringList{"No seleccionó ningún local que liquide para SeLA"};
        QTest::newRow("retenciones sin actividades")
            << "&Retenciones y Percepciones…" << int(Generales | Firmante) << 1L
            << QStringList{"Debe ingresar las Actividades"};
        // Premises, activities and signatory exist but nothing has been determined, so the
        // settlement is refused.
        QTest::newRow("liquidación sin determinar")
            << "Li&quidación VoRT…" << int(Generales | Firmante | Actividades | Local) << 1L
            << QStringList{"Debe declarar las Actividades"};
    }
    void comprobacionesDelArbol() {
        QFETCH(QString, entrada);
        QFETCH(int, datos);
        QFETCH(long, tipoPersona);
        QFETCH(QStringList, mensajes);
        BaseDePrueba p;
        // Adds a second declaration, 2, which the chooser selects as row A2. The same rows are
        // loaded into both, so the checks give the same result before and after choosing.
        p.crearDeclaracion(2, 2010, 4);
        cargar(p, 0, datos);
        cargar(p, 2, datos);
        p.sistema().UsarDJ(0);
        // The person type reaches the window only through this argument, which is what the Socios
        // rows vary.
        frmPrincipal principal(p.sistema(), {tipoPersona, 0});
        QStringList abiertas;
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.windowTitle();
            if (auto* elegir = qobject_cast<ElegirDeclaracion*>(&d)) {
                elegir->lista->Seleccionar(QStringLiteral("A2"));
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        QAction* accion = entradaDatos(principal, entrada);
        QVERIFY(accion != nullptr);
        // Drops messages recorded while the window was built, so only those caused by the trigger
        // are compared.
        p.mensajes().limpiar();
        accion->trigger();
        QStringList dichos;
        for (const MsgBoxGrabador::Caja& caja : p.mensajes().cajas) {
            dichos << caja.texto;
        }
        QCOMPARE(dichos, mensajes);
        // Entries ending in an ellipsis (U+2026) first open the chooser, which is accepted, before
        // a check refuses. The others refuse without opening any dialog.
        QCOMPARE(abiertas, entrada.endsWith(QChar(0x2026))
                               ? QStringList{"Elegir Declaración Jurada"}
                               : QStringList());
    }

    // What a screen opened from the menu stores shows in the tree when it closes.
    void elArbolMuestraLoGuardado() {
        BaseDePrueba p;
        // Only general data, so the Locales check passes but the Locales node starts empty.
        cargar(p, 0, Generales);
        p.sistema().UsarDJ(0);
        frmPrincipal principal(p.sistema(), {1, 0});
        ZERTTree* arbol = principal.navegacion()->arbol();
        QStringList abiertas;
        // The opened screen stands for one that saves: it inserts a premises row before rejecting.
        // The node can then only turn full if the tree is refreshed after the dialog closes.
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.windowTitle();
            cargar(p, 0, Local);
            return int(QDialog::Rejected);
        });
        QCOMPARE(arbol->ARB_NodoImage({Nodo::Locales}), int(ZERTTree::Vacio));
        entradaDatos(principal, QStringLiteral("&Locales"))->trigger();
        QCOMPARE(abiertas.size(), 1);
        QCOMPARE(arbol->ARB_NodoImage({Nodo::Locales}), int(ZERTTree::Lleno));
        // The Locales entry had everything it needs, so no message box appeared.
        QCOMPARE(p.mensajes().cajas.size(), 0);
    }
};

QTEST_MAIN(TstMenuDatos)
#include "tst_menudatos.moc"
