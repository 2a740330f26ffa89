/*
 * Exercises the SELA contribution declaration screen against a fresh Escenario in every test. init
 * builds the scenario and routes control messages into its log, and cleanup detaches that log
 * before the scenario is destroyed. Each test opens the form for a declaration code through abrir
 * and drives the button bar with presionar. It then checks labels, grid cells and captured
 * messages, and reads stored values back through contar. Data-driven tests carry their steps as
 * Paso callables.
 */
#include "Escenario.h"
#include "ManejoPantalla.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/GrillaDatos.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnXCurrency.h"
#include "determination/screens/FrmDJDeclaracionSELA.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using ManejoPantalla::presionar;

namespace {

using Paso = std::function<void(FrmDJDeclaracionSELA&)>;

// Gathers the text of every column of row f, hidden ones included, so a whole grid row compares as
// one list; every cell must hold an item because item(f, c) is dereferenced directly.
QStringList fila(const GrillaDatos& g, int f) {
    QStringList textos;
    for (int c = 0; c < g.columnCount(); ++c) {
        textos << g.item(f, c)->text();
    }
    return textos;
}

// Types into the text box inside the payments control as a user would, so the control's edit
// handling runs; an empty text leaves the box blank.
void pagos(FrmDJDeclaracionSELA& f, const QString& texto) {
    ManejoPantalla::escribir(f.TxtPagosACuenta->caja(), texto);
}

}  // namespace

// Lets QTest data columns and QFETCH carry Paso values.
Q_DECLARE_METATYPE(Paso)

class TstFrmDeclaracionSELA : public QObject {
    Q_OBJECT
    std::unique_ptr<Escenario> e_;

    // Selects declaration codDJ in the scenario before the form is built on the scenario's system.
    // A window that fails to become active only produces a warning, so focus checks in the test
    // then fail on their own.
    std::unique_ptr<FrmDJDeclaracionSELA> abrir(long codDJ) {
        e_->usarDeclaracion(codDJ);
        auto f = std::make_unique<FrmDJDeclaracionSELA>(e_->sistema());
        if (!ManejoPantalla::mostrarActiva(f.get())) {
            qWarning("La ventana no quedó activa");
        }
        return f;
    }
    // Reads one value and returns it as long, for both counts and stored amounts; a stored
    // 70000000 read as PagosACuenta / 10000 gives 7000.
    long contar(const char* sql) {
        return static_cast<long>(e_->base().leerValor(Sentencia(sql)).toLongLong());
    }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // The clock stays fixed for the whole run so any date-dependent rule sees the same moment;
        // cleanupTestCase releases it.
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
    }
    void cleanupTestCase() { Reloj::liberar(); }
    void init() {
        e_ = std::make_unique<Escenario>();
        usarMensajesControles(&e_->mensajes());
    }
    void cleanup() {
        // The sink is cleared before the scenario goes, so no control writes into a destroyed log.
        usarMensajesControles(nullptr);
        e_.reset();
    }

    // Only the hotel is registered for the tourism levy; its scopes are those of zone 1.
    void abreElLocalTuristico() {
        auto f = abrir(e_->CodDJDeterminada());
        QCOMPARE(f->windowTitle(), QStringLiteral("Determinación de la Contribución SeLA"));
        QCOMPARE(Ayuda::contextoDe(f.get()), 33);
        QCOMPARE(f->CboLocal->cantidad(), 1);
        QCOMPARE(f->CboLocal->GetTextoSeleccionado(),
                 QStringLiteral("3104527/08 - Avenida del Lago 1450 - Radio:1"));
        // Rates are per thousand and column 5 keeps the larger of the computed amount and the
        // minimum. Row 0: 6.500.000 × 3 ‰ = 19.500, above the 14.400 minimum, so 19.500. Row 1:
        // 1.234.567,89 × 2,5 ‰ = 3.086,42, below 9.600, so 9.600.
        QCOMPARE(fila(*f->GrdDatos, 0), (QStringList{"551.010", "6.500.000,00", "3,0000",
                                                     "19.500,00", "14.400,00", "19.500,00", "1"}));
        QCOMPARE(fila(*f->GrdDatos, 1), (QStringList{"561.060", "1.234.567,89", "2,5000",
                                                     "3.086,42", "9.600,00", "9.600,00", "1"}));
        QVERIFY(f->GrdDatos->isColumnHidden(6));
        QCOMPARE(f->lblAlicuota->text(), QStringLiteral("3"));
        // The subtotal is the largest column-5 amount, 19.500, and the balance is that less 5.000
        // paid: 14.500.
        QCOMPARE(f->LblSubTotal->text(), QStringLiteral("19.500,00"));
        QCOMPARE(f->TxtPagosACuenta->caja()->text(), QStringLiteral("5.000,00"));
        QCOMPARE(f->LblTDerecho->text(), QStringLiteral("14.500,00"));
        QStringList alcances;
        for (int i = 0; i < f->CboAlcance->cantidad(); ++i) {
            alcances << f->CboAlcance->codigo(i);
        }
        QCOMPARE(alcances, (QStringList{"1", "2", "3", "4", "5", "6"}));
        // Scope and payments stay read-only until Editar.
        QVERIFY(!f->CboAlcance->isEnabled());
        QVERIFY(!f->TxtPagosACuenta->isEnabled());
        QVERIFY(e_->mensajes().textos().isEmpty());
    }

    // Each change is worked out at once: the premises pays its largest activity
    // contribution, less the payments on account, never below 0.
    void edicion_data() {
        // Each step runs after Editar. Example: scope 3 on the hotel gives 13.000, the largest
        // amount, so the balance is 13.000 − 5.000 = 8.000. Payments of 30.000 exceed 19.500, so
        // the balance stops at 0,00.
        QTest::addColumn<Paso>("paso");
        QTest::addColumn<QStringList>("esperados");  // activity, premises, balance
        QTest::newRow("el bar como alojamiento") << Paso([](FrmDJDeclaracionSELA& f) {
            f.GrdDatos->setFilaActual(1);
            f.CboAlcance->SeleccionarPorCodigo("1");
        }) << QStringList{"14.400,00", "19.500,00", "14.500,00"};
        QTest::newRow("el hotel como agencia")
            << Paso([](FrmDJDeclaracionSELA& f) { f.CboAlcance->SeleccionarPorCodigo("3"); })
            << QStringList{"13.000,00", "13.000,00", "8.000,00"};
        QTest::newRow("pagos mayores que la contribución")
            << Paso([](FrmDJDeclaracionSELA& f) { pagos(f, "30000"); })
            << QStringList{"19.500,00", "19.500,00", "0,00"};
        QTest::newRow("sin pagos") << Paso([](FrmDJDeclaracionSELA& f) { pagos(f, ""); })
                                   << QStringList{"19.500,00", "19.500,00", "19.500,00"};
    }
    void edicion() {
        QFETCH(Paso, paso);
        QFETCH(QStringList, esperados);
        auto f = abrir(e_->CodDJDeterminada());
        // A snapshot of the stored content shows that neither the edits nor Cancelar write
        // anything.
        const QString antes = e_->contenido();
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        QVERIFY(!f->CboLocal->isEnabled());
        // Focus may land on a child widget of the combo, hence the isAncestorOf alternative.
        QVERIFY(f->CboAlcance->hasFocus() || f->CboAlcance->isAncestorOf(f->focusWidget()));
        paso(*f);
        QCOMPARE((QStringList{f->lblDeterminado->text(), f->LblSubTotal->text(),
                              f->LblTDerecho->text()}),
                 esperados);
        // The current row's column 5 follows the recalculated activity amount at once.
        QCOMPARE(f->GrdDatos->item(f->GrdDatos->FilaActual(), 5)->text(), esperados.first());
        // Cancelar reads the premises again from what is stored.
        QVERIFY(presionar(f->Bot, ZERTBot::Cancelar));
        QCOMPARE(f->LblTDerecho->text(), QStringLiteral("14.500,00"));
        QCOMPARE(e_->contenido(), antes);
    }

    // Aceptar stores the scopes and the payments only.
    void aceptarGuarda() {
        auto f = abrir(e_->CodDJDeterminada());
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        f->GrdDatos->setFilaActual(1);
        f->CboAlcance->SeleccionarPorCodigo("5");
        pagos(*f, "7000");
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        QCOMPARE(e_->mensajes().textos(), QStringList());
        QVERIFY(!f->editando());
        // Row 1 (561.060 in the grid, stored without the dot) takes scope 5, the untouched hotel
        // keeps 1, and the 7000 in payments is stored.
        QCOMPARE(contar("SELECT CodAlcanceSELA FROM DJDeclaracionAct WHERE CodDJ = 1 AND "
                        "CodActividad = '561060'"),
                 5L);
        QCOMPARE(contar("SELECT CodAlcanceSELA FROM DJDeclaracionAct WHERE CodDJ = 1 AND "
                        "CodActividad = '551010'"),
                 1L);
        QCOMPARE(contar("SELECT PagosACuenta / 10000 FROM DJDeclaracionLocalSELA WHERE CodDJ = 1"),
                 7000L);
    }

    void aceptarSinAlcance() {
        // Nothing is determined for this declaration yet, so Aceptar refuses, keeps edit mode,
        // returns focus to the scope combo and writes nothing.
        auto f = abrir(e_->CodDJSinDeterminar());
        const QString antes = e_->contenido();
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        QCOMPARE(e_->mensajes().textos(),
                 QStringList{"Debe declarar el alcance al menos en alguna de las actividades "
                             "para este Local"});
        QVERIFY(f->editando());
        QVERIFY(f->CboAlcance->hasFocus() || f->CboAlcance->isAncestorOf(f->focusWidget()));
        QCOMPARE(e_->contenido(), antes);
    }

    // Without the general levy's rows the scopes cannot be kept: each activity says so and
    // the payments are stored.
    void sinDeterminacionGeneral() {
        auto f = abrir(e_->CodDJSinDeterminar());
        // With no general levy rows, the activity's base shows as zero.
        QCOMPARE(f->GrdDatos->item(0, 1)->text(), QStringLiteral("0,00"));
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        f->CboAlcance->SeleccionarPorCodigo("1");
        pagos(*f, "100");
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        QCOMPARE(e_->mensajes().textos(), (QStringList{"Error al guardar la declaración SELA",
                                                       "Error al guardar la declaración SELA"}));
        QVERIFY(!f->editando());
        // No activity row is kept, yet the 100 in payments is stored and editing ends.
        QCOMPARE(contar("SELECT count(*) FROM DJDeclaracionAct WHERE CodDJ = 2"), 0L);
        QCOMPARE(contar("SELECT PagosACuenta / 10000 FROM DJDeclaracionLocalSELA WHERE CodDJ = 2"),
                 100L);
    }

    void bloqueoDeLaDeclaracion() {
        // Settlement 1 is the scenario's; a payment after it locks the declaration.
        e_->base().ejecutar(
            Sentencia("INSERT INTO DJLiquidacionSELA (CUIT, CodDJ, CodLiq) VALUES (?, 1, 2)",
                      {e_->sistema().Cuit()}));
        auto f = abrir(e_->CodDJDeterminada());
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        // Editar is refused, so the form never enters edit mode.
        QVERIFY(!f->editando());
        QCOMPARE(e_->mensajes().textos(),
                 QStringList{"No puede modificar esta Declaración ya que la misma posee pagos "
                             "posteriores a la Liquidación. Para poder modificarla primero debe "
                             "eliminar los pagos en la pantalla Volantes de Pago SELA"});
        // Leaving is never locked.
        QVERIFY(presionar(f->Bot, ZERTBot::Salir));
        QVERIFY(!f->isVisible());
    }

    // Each row runs a statement before the form opens. Unmarking every premises gives an empty
    // form with no message, while removing premises 1's activities gives a message naming it.
    void sinLocalesOActividades_data() {
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("ningún local turístico")
            << "UPDATE EmpLocales SET MarcaSELA = 0" << QStringList();
        QTest::newRow("local sin actividades")
            << "DELETE FROM EmpActividades WHERE CodLocal = 1"
            << QStringList{
                   "El Local 3104527/08 - Avenida del Lago 1450 - Radio:1 no posee Actividades. "
                   "Debe ingresarlas en la pantalla de Actividades"};
    }
    void sinLocalesOActividades() {
        QFETCH(QString, preparar);
        QFETCH(QStringList, mensajes);
        e_->base().ejecutar(Sentencia(preparar));
        auto f = abrir(e_->CodDJDeterminada());
        QCOMPARE(e_->mensajes().textos(), mensajes);
        // In both cases the grid is empty, Editar is disabled and the balance is blank.
        QCOMPARE(f->GrdDatos->rowCount(), 0);
        QVERIFY(!f->Bot->boton(ZERTBot::Editar)->isEnabled());
        QCOMPARE(f->LblTDerecho->text(), QString());
    }
};

QTEST_MAIN(TstFrmDeclaracionSELA)
#include "tst_frmdeclaracionsela.moc"
