/*
 * Tests the catalogue search dialog and the way a code field, a drop-down and a search button stay
 * linked. Each dialog slot opens a fresh FrmBusqueda over the Actividades table through abrir. It
 * drives the dialog with the ManejoPantalla helpers or the button bar, then checks the listed
 * codes, the messages gathered by p_ and the dialog's result. Pantalla wires a ucnXCurrency, a
 * ZERTCbo and a QToolButton through EnlaceCatalogo, so tests can check that typing a code selects
 * its row and that choosing a row writes the code back. codigoBuscado swaps the modal opener, so
 * the search runs inside a callback rather than waiting for a user.
 */
#include "ManejoPantalla.h"
#include "PruebaPantalla.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/registros/Catalogo.h"
#include "base/registros/screens/EnlaceCatalogo.h"
#include "base/registros/screens/FrmBusqueda.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnXCurrency.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using ManejoPantalla::presionar;

namespace {

// Takes the first subitem of each row in list order, so comparing with an expected list checks
// both which codes were found and their order; an empty list gives an empty QStringList.
QStringList codigos(const ZERTList* lista) {
    QStringList c;
    for (int i = 0; i < lista->GetCantFilas(); ++i) {
        c << lista->GetItems(i).subitems.value(0);
    }
    return c;
}

// A code field with its catalogue's drop-down, as a screen lays them out.
class Pantalla : public QWidget {
  public:
    // The three controls start without a parent and are handed to EnlaceCatalogo; ubicar is given
    // a form layout set on this widget, which is where they get laid out.
    Pantalla(ClsSistema& sistema, const Catalogo& catalogo)
        : codigo(new ucnXCurrency()), combo(new ZERTCbo()), buscar(new QToolButton()) {
        enlace = new EnlaceCatalogo(sistema, catalogo, codigo, combo, buscar);
        enlace->ubicar(new QFormLayout(this));
    }
    ucnXCurrency* codigo;
    ZERTCbo* combo;
    QToolButton* buscar;
    EnlaceCatalogo* enlace;

    // The description: the one label that names no field.
    QString texto() const {
        // Labels with a buddy are field captions, so the first one without a buddy is taken as the
        // description; with none, an empty string comes back, which the tests use to check that no
        // row is described.
        for (QLabel* l : findChildren<QLabel*>()) {
            if (l->buddy() == nullptr) {
                return l->text();
            }
        }
        return QString();
    }
};

}  // namespace

// p_, from PruebaPantalla, supplies the system, the database, the message recorder and the data
// helpers used below.
class TstBusqueda : public PruebaPantalla {
    Q_OBJECT

    std::unique_ptr<FrmBusqueda> abrir() {
        // The dialog searches the Actividades table by CodActividad and is only shown, not run
        // modally, so each test can drive it; the unique_ptr destroys it when the slot ends.
        auto f = std::make_unique<FrmBusqueda>(p_->sistema(), QStringLiteral("Actividades"),
                                               QStringLiteral("CodActividad"));
        f->show();
        return f;
    }

  private slots:

    void apertura() {
        const auto f = abrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Búsqueda"));
        QVERIFY(f->OptTodasPalabras->isChecked());
        for (ZERTBot::Boton b : {ZERTBot::BuscarEditando, ZERTBot::Aceptar, ZERTBot::Cancelar}) {
            QVERIFY(f->barra()->boton(b)->isVisible());
        }
        QCOMPARE(f->barra()->boton(ZERTBot::BuscarEditando)->toolTip(),
                 QStringLiteral("Consultar"));
    }

    // alguna chooses Option1 (any of the words) instead of all the words, and encontrados is in
    // list order. For example, "carne vacuna" finds 2 codes with all words and 5 with any word.
    // Empty text gives a message and no new search, and an apostrophe is searched like any other
    // text and just finds nothing.
    void consultar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("alguna");
        QTest::addColumn<QStringList>("encontrados");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("todas las palabras")
            << "carne vacuna" << false << QStringList{"472100", "463200"} << QString();
        QTest::newRow("alguna de las palabras")
            << "carne vacuna" << true
            << QStringList{"472100", "101010", "101020", "463200", "477930"} << QString();
        QTest::newRow("mayúsculas con acento")
            << "CARNICERÍA" << false << QStringList{"472100"} << QString();
        QTest::newRow("sin texto")
            << "" << false << QStringList() << "Debe ingresar el texto a buscar";
        QTest::newRow("sin coincidencias")
            << "zzzz" << false << QStringList()
            << "No se ha encontrado ningún item que contengan las palabras a buscar";
        QTest::newRow("comilla") << "d'" << false << QStringList()
                                 << "No se ha encontrado ningún item que contengan las palabras "
                                    "a buscar";
    }
    // A first search for "cerveza" fills the list, so each row checks that its own search replaces
    // those rows, or, for empty text, leaves 3 rows listed and puts focus back in the text box.
    void consultar() {
        QFETCH(QString, texto);
        QFETCH(bool, alguna);
        QFETCH(QStringList, encontrados);
        QFETCH(QString, mensaje);
        const auto f = abrir();
        // What an earlier search listed goes away.
        ManejoPantalla::escribir(f->TxtBusqueda, QStringLiteral("cerveza"));
        QVERIFY(presionar(f->barra(), ZERTBot::BuscarEditando));
        QVERIFY(f->LstLista->GetCantFilas() > 0);
        // Cleared so only the messages of the search under test are compared.
        p_->mensajes().limpiar();
        ManejoPantalla::escribir(f->TxtBusqueda, texto);
        f->Option1->setChecked(alguna);
        QVERIFY(presionar(f->barra(), ZERTBot::BuscarEditando));
        QCOMPARE(p_->mensajes().textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        if (texto.isEmpty()) {
            QCOMPARE(f->focusWidget(), f->TxtBusqueda);
            QCOMPARE(f->LstLista->GetCantFilas(), 3);
        } else {
            QCOMPARE(codigos(f->LstLista), encontrados);
        }
    }

    // Text made only of blanks lists every row of the table, checked against a count read straight
    // from the database.
    void soloBlancosListaTodo() {
        const auto f = abrir();
        ManejoPantalla::escribir(f->TxtBusqueda, QStringLiteral("   "));
        QVERIFY(presionar(f->barra(), ZERTBot::BuscarEditando));
        QCOMPARE(
            long(f->LstLista->GetCantFilas()),
            long(p_->base().leerValor(Sentencia("SELECT count(*) FROM Actividades")).toLongLong()));
    }

    // Aceptar with nothing selected gives a message and keeps the dialog open; rows are selected
    // by their key, the code with an A in front. After Cancelar, even with a row selected, the
    // result is Rejected and no code is chosen.
    void aceptarYCancelar() {
        auto f = abrir();
        ManejoPantalla::escribir(f->TxtBusqueda, QStringLiteral("carne vacuna"));
        QVERIFY(presionar(f->barra(), ZERTBot::BuscarEditando));
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        QCOMPARE(p_->mensajes().ultimo(), QStringLiteral("Debe seleccionar un ítem de la lista"));
        QVERIFY(f->isVisible());
        ManejoPantalla::seleccionar(f->LstLista, QStringLiteral("A463200"));
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(f->codigoElegido(), std::optional<QString>(QStringLiteral("463200")));

        // Reassigning f destroys the first dialog before the second one opens.
        f = abrir();
        ManejoPantalla::escribir(f->TxtBusqueda, QStringLiteral("carne"));
        QVERIFY(presionar(f->barra(), ZERTBot::BuscarEditando));
        ManejoPantalla::seleccionar(f->LstLista, QStringLiteral("A101010"));
        QVERIFY(presionar(f->barra(), ZERTBot::Cancelar));
        QCOMPARE(f->result(), int(QDialog::Rejected));
        QVERIFY(!f->codigoElegido());
    }

    // Enter in the words searches (never the default Aceptar); Enter or a double click on a
    // result takes it.
    void teclas_data() {
        QTest::addColumn<bool>("dobleClic");
        QTest::newRow("Enter") << false;
        QTest::newRow("double click") << true;
    }
    void teclas() {
        QFETCH(bool, dobleClic);
        const auto f = abrir();
        // The window must be active for the key clicks to reach the text box and the list.
        QVERIFY(ManejoPantalla::mostrarActiva(f.get()));
        ManejoPantalla::escribir(f->TxtBusqueda, QStringLiteral("carne vacuna"));
        f->TxtBusqueda->setFocus();
        // Return in the text box runs the search: the dialog stays visible and no message box
        // appears.
        QTest::keyClick(f->TxtBusqueda, Qt::Key_Return);
        QVERIFY(f->isVisible());
        QVERIFY(p_->mensajes().cajas.isEmpty());
        QVERIFY(codigos(f->LstLista).contains(QStringLiteral("463200")));
        ManejoPantalla::seleccionar(f->LstLista, QStringLiteral("A463200"));
        auto* vista = f->LstLista->findChild<QTreeView*>();
        if (dobleClic) {
            // Double-clicks the centre of the selected row's rectangle so the click lands on the
            // row chosen above.
            const QRect fila = vista->visualRect(vista->currentIndex());
            QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, fila.center());
        } else {
            QTest::keyClick(vista, Qt::Key_Return);
        }
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(f->codigoElegido(), std::optional<QString>(QStringLiteral("463200")));
    }

    // The code field and the drop-down follow each other; the label names the chosen row.
    void codigoYCatalogo() {
        p_->crearDeclaracion(1, 2016, 5);
        const Catalogo catalogo(p_->sistema(), QStringLiteral("Rubros"), QStringLiteral("Codigo"));
        Pantalla v(p_->sistema(), catalogo);
        v.codigo->setTexto(QStringLiteral("1050"));
        QCOMPARE(v.combo->GetCodigoSeleccionado(), QStringLiteral("1050"));
        QCOMPARE(v.texto(), QStringLiteral("Carnicería"));
        // A code the period lacks (created in 2023) leaves the drop-down without a row.
        v.codigo->setTexto(QStringLiteral("4180"));
        QCOMPARE(v.combo->GetCodigoSeleccionado(), QString());
        QCOMPARE(v.texto(), QString());
        QCOMPARE(v.codigo->Valor(), Money::desdeEntero(4180));
        v.combo->SeleccionarPorCodigo(QStringLiteral("1070"));
        QCOMPARE(v.codigo->Valor(), Money::desdeEntero(1070));
        QCOMPARE(v.texto(), QStringLiteral("Pescadería"));
    }

    // A code whose first digit is 0 is found from the number typed.
    void codigoConCeroAdelante() {
        // A row with a leading zero is added for this test; "011111" must find it, while another
        // six-digit code not in the catalogue leaves the drop-down without a row.
        p_->agregarActividad(QStringLiteral("011111"), QStringLiteral("Cultivo de arroz"));
        const Catalogo catalogo(p_->sistema(), QStringLiteral("Actividades"),
                                QStringLiteral("CodActividad"));
        Pantalla v(p_->sistema(), catalogo);
        v.codigo->setTexto(QStringLiteral("011111"));
        QCOMPARE(v.combo->GetCodigoSeleccionado(), QStringLiteral("011111"));
        QCOMPARE(v.texto(), QStringLiteral("Cultivo de arroz"));
        v.codigo->setTexto(QStringLiteral("111110"));
        QCOMPARE(v.combo->GetCodigoSeleccionado(), QString());
    }

    // After a search the code field holds the last row chosen in the screen, also when a
    // later search is cancelled; before any choice a cancelled search leaves it empty.
    void codigoBuscado() {
        const Catalogo catalogo(p_->sistema(), QStringLiteral("Actividades"),
                                QStringLiteral("CodActividad"));
        Pantalla v(p_->sistema(), catalogo);
        QString elegir;
        QString buscado;
        // The callback stands in for the modal run and its return value becomes the dialog's
        // result. An empty elegir cancels; otherwise it searches "carne", selects that code and
        // accepts.
        reemplazarAbridorModal([&](QDialog& d) {
            auto& f = static_cast<FrmBusqueda&>(d);
            buscado = f.windowTitle();
            if (elegir.isEmpty()) {
                f.barra()->presionar(ZERTBot::Cancelar);
                return int(QDialog::Rejected);
            }
            f.TxtBusqueda->setText(QStringLiteral("carne"));
            f.barra()->presionar(ZERTBot::BuscarEditando);
            f.LstLista->Seleccionar(QStringLiteral("A") + elegir);
            f.barra()->presionar(ZERTBot::Aceptar);
            return f.result();
        });
        v.codigo->setTexto(QStringLiteral("101010"));
        v.enlace->buscar();
        QCOMPARE(buscado, QStringLiteral("Búsqueda"));
        // Although 101010 was typed, the cancelled search with no earlier choice leaves the code
        // box empty.
        QCOMPARE(v.codigo->caja()->text(), QString());
        elegir = QStringLiteral("463200");
        // The button click opens the search just as enlace->buscar() does.
        QTest::mouseClick(v.buscar, Qt::LeftButton);
        QCOMPARE(v.combo->GetCodigoSeleccionado(), QStringLiteral("463200"));
        v.codigo->setTexto(QStringLiteral("101010"));
        elegir.clear();
        v.enlace->buscar();
        // This time the cancelled search restores 463200, the last row chosen, instead of the
        // 101010 typed.
        QCOMPARE(v.combo->GetCodigoSeleccionado(), QStringLiteral("463200"));
    }
};

QTEST_MAIN(TstBusqueda)
#include "tst_busqueda.moc"
