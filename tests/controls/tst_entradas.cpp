/*
 * Tests the date, CUIT, option-group and file-search entry widgets by typing into them, clicking
 * them and setting their text, then checking the text and values they report. Control messages are
 * recorded in mensajes_ instead of being shown, so tests can read the last text and title.
 * initTestCase sets this up once. cleanup runs after every test and clears the dialog replacement
 * and the recorded messages, so no test sees another's boxes or answered dialogs.
 */
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/GrupoOpciones.h"
#include "base/registros/screens/ValorControl.h"
#include "controls/screens/ZERTSearch.h"
#include "controls/screens/a_c_graph.h"
#include "controls/screens/ucnCuit.h"
#include "controls/screens/ucnFecha.h"

#include <QFileDialog>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TstEntradas : public QObject {
    Q_OBJECT
    MsgBoxGrabador mensajes_;

  private slots:
    // Runs once, before any widget is built, so every control is created with the conventions
    // installed and reports its messages to mensajes_.
    void initTestCase() {
        Convenciones::instalar();
        usarMensajesControles(&mensajes_);
    }
    void cleanup() {
        // Clearing the replacement after each test keeps the answering function from
        // buscarArchivo, which captures its locals, from answering dialogs in later tests.
        reemplazarAbridorModal({});
        mensajes_.limpiar();
    }

    void fecha() {
        ucnFecha f;
        QVERIFY(f.Texto().isEmpty());
        QVERIFY(!f.EsFecha());
        // Seven digits do not make a date; the eighth completes day 31, month 03 and year 2010,
        // and the field inserts the slashes itself.
        QTest::keyClicks(&f, QStringLiteral("3103201"));
        QVERIFY(!f.EsFecha());
        QTest::keyClicks(&f, QStringLiteral("0"));
        QCOMPARE(f.Texto(), QStringLiteral("31/03/2010"));
        QCOMPARE(f.Fecha(), std::optional<QDate>(QDate(2010, 3, 31)));
        // 31 February does not exist, so this text is not a date.
        f.setTexto(QStringLiteral("31/02/2010"));
        QVERIFY(!f.EsFecha());
        // The zero date is shown as an empty field, not as a printed date.
        f.setFecha(Convenciones::fechaCero());
        QVERIFY(f.Texto().isEmpty());
        // Text in year-month-day order is rewritten as day/month/year.
        f.setTexto(QStringLiteral("2011-01-05"));
        QCOMPARE(f.Texto(), QStringLiteral("05/01/2011"));
    }

    void cuit_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("valido");
        QTest::newRow("company") << "30712345671" << true;
        QTest::newRow("company, wrong check") << "30712345674" << false;
        QTest::newRow("person, with dashes") << "20-12345678-6" << true;
        QTest::newRow("listed kind not accepted here") << "50000000016" << false;
        QTest::newRow("incomplete") << "3071234" << false;
        QTest::newRow("empty") << "" << false;
    }
    void cuit() {
        QFETCH(QString, entrada);
        QFETCH(bool, valido);
        ucnCuit c;
        c.setTexto(entrada);
        QCOMPARE(c.Valido(), valido);
    }

    void cuitSeparadores() {
        ucnCuit c;
        QVERIFY(c.Texto().isEmpty());
        // The dashes come after the second and the tenth digit as the digits are typed. The last
        // digit here differs from the valid row in cuit_data, so grouping does not depend on
        // validity.
        QTest::keyClicks(&c, QStringLiteral("30712345675"));
        QCOMPARE(c.Texto(), QStringLiteral("30-71234567-5"));
        c.setConSeparadores(false);
        QCOMPARE(c.Texto(), QStringLiteral("30712345675"));
    }

    // The group's value is the tag of its selected option; clearing its container leaves
    // none selected, which reads as no value.
    void grupoDeOpciones() {
        QWidget marco;
        // The group is a child of marco so that clearing marco at the end reaches it.
        auto* g = new GrupoOpciones(&marco);
        g->agregarOpcion(QStringLiteral("&Retención"), 2);
        g->agregarOpcion(QStringLiteral("&Percepción"), 1);
        // With nothing checked, the group reads 0 through its own getter and a null value through
        // ValorControl.
        QCOMPARE(g->DarOpcionSeleccionada(), 0L);
        QVERIFY(ValorControl::leer(g).isNull());
        ValorControl::poner(g, 1);
        QVERIFY(g->opcion(1)->isChecked());
        QCOMPARE(ValorControl::leer(g), QVariant(qlonglong(1)));
        QTest::mouseClick(g->opcion(2), Qt::LeftButton);
        QCOMPARE(g->DarOpcionSeleccionada(), 2L);
        // No option has tag 7, so this unchecks the current one and leaves none checked.
        g->SeleccionarOpcionPorTag(7);
        QCOMPARE(g->DarOpcionSeleccionada(), 0L);
        ValorControl::poner(g, 2);
        // Disabling with clearing unchecks option 2, which was checked just before.
        a_c_graph::HabilitarControlesContenedor(&marco, false, true);
        QVERIFY(!g->opcion(2)->isEnabled());
        QCOMPARE(g->DarOpcionSeleccionada(), 0L);
    }

    void buscarArchivo() {
        // The file has to exist on disk for the dialog to select it, so it is created and closed
        // first.
        QTemporaryDir dir;
        const QString existente = dir.filePath(QStringLiteral("datos.dat"));
        QFile f(existente);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        ZERTSearch s;
        s.setFiltro(QStringLiteral("Datos (*.dat)"));
        QSignalSpy busquedas(&s, &ZERTSearch::Busqueda);
        QString elegir;
        // The dialog is handed to this function instead of being shown. An empty elegir rejects
        // it; otherwise the file is selected and the dialog accepted.
        reemplazarAbridorModal([&](QDialog& d) {
            auto& fd = static_cast<QFileDialog&>(d);
            if (elegir.isEmpty()) {
                return int(QDialog::Rejected);
            }
            fd.selectFile(elegir);
            return int(QDialog::Accepted);
        });
        // A rejected dialog reports "Busqueda cancelada" under the title "Error:", and the count
        // of 1 below shows that it raises no Busqueda.
        s.buscar();
        QCOMPARE(mensajes_.ultimo(), QStringLiteral("Busqueda cancelada"));
        QCOMPARE(mensajes_.cajas.last().titulo, QStringLiteral("Error:"));
        elegir = existente;
        s.buscar();
        QCOMPARE(busquedas.count(), 1);
        // The chosen name is returned with the platform's native separators.
        QCOMPARE(s.NombreArchivo(), QDir::toNativeSeparators(existente));
    }
};

QTEST_MAIN(TstEntradas)
#include "tst_entradas.moc"
