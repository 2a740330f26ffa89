/*
 * Tests the main window and its small screens: menu names and title, the stored start-screen
 * choice, and the table update request. It also covers closing through the closing notice, the
 * calculator entry when none is installed, the welcome and about screens, and context help. Tests
 * that replace the modal opener run the dialog's own buttons or clicks inside the lambda and
 * return the dialog's result. cleanup empties the opener after each test.
 */
#include "BaseDePrueba.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/Ayuda.h"
#include "startup/Calculadora.h"
#include "startup/screens/frmDatosEmp.h"
#include "startup/screens/frmPrincipal.h"
#include "startup/screens/frmXAcercaDe.h"
#include "startup/screens/frmXInicioMensaje.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TstPrincipal : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }
    void cleanup() { reemplazarAbridorModal({}); }

    void menusYTitulo() {
        BaseDePrueba p;
        frmPrincipal f(p.sistema());
        QCOMPARE(f.windowTitle(), QStringLiteral("VoRT / Contribución SELA"));
        QStringList menus;
        for (QAction* a : f.menuBar()->actions()) {
            menus << a->text();
        }
        QCOMPARE(menus, QStringList({QStringLiteral("&Archivo"), QStringLiteral("&Ver"),
                                     QStringLiteral("&Datos"), QStringLiteral("&Ayuda")}));
        QCOMPARE(f.accionActualizarTablas()->text(), QStringLiteral("Actualización de &Tablas"));
        QCOMPARE(f.accionSalir()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // A description padded with spaces must still end with the company name in LblDesc.
        f.setDescripcion(QStringLiteral("CUIT: 30712345675") + QString(20, QLatin1Char(' ')) +
                         QStringLiteral("ACME SA"));
        QVERIFY(f.findChild<QLabel*>(QStringLiteral("LblDesc"))
                    ->text()
                    .endsWith(QStringLiteral("ACME SA")));
        QCOMPARE(f.navegacion()->windowTitle(), QStringLiteral("Datos y Liquidaciones"));
        // The main window carries help context 4, the same number ayudaPorContexto maps to page
        // 4.html.
        QCOMPARE(Ayuda::contextoDe(&f), 4);
    }

    // The start-screen flag lives in the system's stored settings, so a second window on the same
    // base must read what the first one left.
    void pantallaDeInicioSeGuarda() {
        BaseDePrueba p;
        {
            frmPrincipal f(p.sistema());
            QVERIFY(f.pantallaMarcada());  // never stored: on
            f.accionPantalla()->trigger();
            QVERIFY(!f.pantallaMarcada());
        }
        // By the time the first window is gone, the unchecked state is stored under
        // PantallaInicio.
        QVERIFY(!p.sistema().MostrarPantalla(QStringLiteral("PantallaInicio")));
        frmPrincipal f(p.sistema());
        QVERIFY(!f.pantallaMarcada());
        f.accionPantalla()->trigger();
        QVERIFY(p.sistema().MostrarPantalla(QStringLiteral("PantallaInicio")));
    }

    void pedidoDeActualizacion() {
        BaseDePrueba p;
        frmPrincipal f(p.sistema());
        QSignalSpy pedido(&f, &frmPrincipal::actualizarTablasPedido);
        f.accionActualizarTablas()->trigger();
        QCOMPARE(pedido.count(), 1);
    }

    // Every modal is accepted, so quitting must open only frmXCerrando, emit cerrado exactly once
    // and hide the window.
    void cerrarMuestraElAvisoYAvisaUnaVez() {
        BaseDePrueba p;
        frmPrincipal f(p.sistema());
        QStringList abiertas;
        reemplazarAbridorModal([&abiertas](QDialog& d) {
            abiertas << d.metaObject()->className();
            return int(QDialog::Accepted);
        });
        QSignalSpy cerrado(&f, &frmPrincipal::cerrado);
        f.show();
        f.accionSalir()->trigger();
        QCOMPARE(abiertas, QStringList{QStringLiteral("frmXCerrando")});
        QCOMPARE(cerrado.count(), 1);
        QVERIFY(!f.isVisible());
    }

    // Without a calculator installed the entry says so; the search path is never looked at.
    void calculadoraAusente() {
        // buscar() without arguments checks the built-in candidates; the test runs only where none
        // of them is installed.
        if (!Calculadora::buscar().isEmpty()) {
            QSKIP("this machine has a calculator installed");
        }
        BaseDePrueba p;
        frmPrincipal f(p.sistema());
        f.accionCalculadora()->trigger();
        QCOMPARE(p.mensajes().ultimo(),
                 QStringLiteral("La calculadora de Windows no está disponible. No hay ninguna "
                                "calculadora instalada en este equipo."));
    }

    // tildar checks the box that stops the welcome. otraVez is what InicioMensaje_Mostrar must
    // return, true only when the box is left clear.
    void bienvenida_data() {
        QTest::addColumn<bool>("tildar");
        QTest::addColumn<bool>("otraVez");
        QTest::newRow("sin tildar") << false << true;
        QTest::newRow("tildado") << true << false;
    }
    void bienvenida() {
        QFETCH(bool, tildar);
        QFETCH(bool, otraVez);
        QString bienvenida;
        // Drives the welcome screen by hand: reads its first label, sets the box, clicks btnInicio
        // and returns the result that click left in the dialog.
        reemplazarAbridorModal([&](QDialog& d) {
            auto& f = static_cast<frmXInicioMensaje&>(d);
            bienvenida = f.findChildren<QLabel*>().first()->text();
            f.chkNoMostrar->setChecked(tildar);
            f.findChild<QPushButton*>(QStringLiteral("btnInicio"))->click();
            return d.result();
        });
        QCOMPARE(frmXInicioMensaje::InicioMensaje_Mostrar(
                     QStringLiteral("VoRT/SeLA de la Municipalidad de Velmora 2.0.1"), 4),
                 otraVez);
        // The name is wrapped as "¡ Bienvenido a <name>!", with a space after the opening mark and
        // none before the closing one.
        QCOMPARE(bienvenida,
                 QStringLiteral("¡ Bienvenido a VoRT/SeLA de la Municipalidad de Velmora 2.0.1!"));
    }

    void acercaDe() {
        // As a splash it ignores clicks and closes when told.
        frmXAcercaDe* splash = frmXAcercaDe::AcercaDe_Mostrar(
            QString(), QStringLiteral("2.0.1"), QString(), true, QStringLiteral("VoRT / SeLA"),
            QStringLiteral("Municipalidad de Velmora"), QPixmap());
        // As a splash it is already shown when AcercaDe_Mostrar returns, so the test can go on
        // while it is up.
        QVERIFY(splash->isVisible());
        splash->AcercaDe_Actualizar(QStringLiteral("Cargando contribuyente...."));
        QCOMPARE(splash->estado(), QStringLiteral("Cargando contribuyente...."));
        QTest::mouseClick(splash, Qt::LeftButton);
        QVERIFY(splash->isVisible());
        // The splash may be destroyed only once events are processed. So a QPointer watches it and
        // QTRY_VERIFY spins the event loop until it is null.
        QPointer<frmXAcercaDe> vigilado(splash);
        splash->AcercaDe_Descargar();
        QTRY_VERIFY(vigilado.isNull());

        // From the menu it is modal, shows the rights notice and a click closes it.
        bool derechos = false;
        int resultado = -1;
        // derechos turns true if any visible label reads "Derechos reservados". The click must
        // leave the dialog accepted, and that result is passed back as the opener's.
        reemplazarAbridorModal([&](QDialog& d) {
            for (QLabel* l : d.findChildren<QLabel*>()) {
                derechos = derechos ||
                           (l->text() == QStringLiteral("Derechos reservados") && !l->isHidden());
            }
            QTest::mouseClick(&d, Qt::LeftButton);
            resultado = d.result();
            return resultado;
        });
        frmXAcercaDe::AcercaDe_Mostrar(QString(), QStringLiteral("2.0.1"), QString(), false,
                                       QStringLiteral("VoRT / SeLA"),
                                       QStringLiteral("Municipalidad de Velmora"), QPixmap());
        QVERIFY(derechos);
        QCOMPARE(resultado, int(QDialog::Accepted));
    }

    // Help pages are looked up as <context>.html in the installed folder, and a context without a
    // file gives an empty path. A widget with no context of its own takes its parent's.
    void ayudaPorContexto() {
        QTemporaryDir dir;
        QFile pagina(dir.filePath(QStringLiteral("4.html")));
        QVERIFY(pagina.open(QIODevice::WriteOnly));
        pagina.write("<h1>Inicio</h1>");
        pagina.close();
        Ayuda::instalar(dir.path());
        QCOMPARE(Ayuda::rutaPagina(4), pagina.fileName());
        QVERIFY(Ayuda::rutaPagina(999).isEmpty());
        QWidget ventana;
        Ayuda::fijarContexto(&ventana, 7);
        QWidget hijo(&ventana);
        QCOMPARE(Ayuda::contextoDe(&hijo), 7);
    }
};

QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
