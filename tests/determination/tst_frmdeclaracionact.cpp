/*
 * Drives the declaration-of-activities screen (FrmDJDeclaracionAct) from Qt Test against a fresh
 * Escenario per test, with the clock fixed and screen messages recorded by the scenario. Each test
 * opens the form on a declaration and premises through abrir, acts as a user would through the
 * button bar, grids, combos and currency fields, then compares the labels and totals it shows, the
 * recorded messages and the database rows. Modal dialogs are not run modally:
 * reemplazarAbridorModal installs a lambda that drives the dialog and returns its result. Cleanup
 * must undo those hooks before the scenario they point into is destroyed.
 */
#include "Escenario.h"
#include "ManejoPantalla.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/GrillaDatos.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnXCurrency.h"
#include "deductions/screens/FrmDedOtrosPagos.h"
#include "determination/ReglasDeterminacion.h"
#include "determination/screens/FrmDJDeclaracionAct.h"
#include "determination/screens/FrmDJDeclaracionAjuste.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using ManejoPantalla::presionar;

namespace {

// Something the user does on the screen while editing.
using Paso = std::function<void(FrmDJDeclaracionAct&)>;

// True when the window's focus widget is the control itself or lies inside it, so a composite
// field whose inner box takes focus still counts; no focus at all gives false.
bool enfocado(const QWidget& ventana, const QWidget* control) {
    const QWidget* foco = ventana.focusWidget();
    return foco != nullptr && (foco == control || control->isAncestorOf(foco));
}

// Collects the text of column c for every row, top to bottom; it dereferences each item, so every
// cell in the column must have one.
QStringList columna(const GrillaDatos& g, int c) {
    QStringList textos;
    for (int f = 0; f < g.rowCount(); ++f) {
        textos << g.item(f, c)->text();
    }
    return textos;
}

// The totals frame, top to bottom.
QStringList totales(const FrmDJDeclaracionAct& f) {
    // The order here is the order of the expected lists in totalesPorLocal_data; the credited
    // amount is read from the inner box of the currency field, not from a label.
    return {f.lblTDeterminado->text(), f.lblTMinGenral->text(),        f.lblTCalculado->text(),
            f.lblTPublicidad->text(),  f.lblTMesasYSillas->text(),     f.LblSubtotal1->text(),
            f.lblTOtrosPagos->text(),  f.TxtComputado->caja()->text(), f.LblResto->text(),
            f.LblTDerecho->text()};
}

// Types over the field's whole text, as a user does after entering it; an empty text
// deletes it.
void escribirImporte(ucnXCurrency* campo, const QString& texto) {
    // An empty text sends no keystroke, so it is handed to ManejoPantalla::escribir instead.
    if (texto.isEmpty()) {
        ManejoPantalla::escribir(campo->caja(), texto);
        return;
    }
    // Selecting everything first makes the first typed character replace the old amount rather
    // than append to it.
    campo->caja()->setFocus();
    campo->caja()->selectAll();
    // One key event per character lets the field check each keystroke, which is how
    // ajusteFueraDeRango sees the digit past the maximum refused while the earlier ones are kept.
    for (const QChar c : texto) {
        QTest::sendKeyEvent(QTest::Click, campo->caja(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    }
}

}  // namespace

// Registers the step type with Qt's metatype system so it can be a data column in addColumn<Paso>
// and read back with QFETCH.
Q_DECLARE_METATYPE(Paso)

class TstFrmDeclaracionAct : public QObject {
    Q_OBJECT
    std::unique_ptr<Escenario> e_;

    // The declaration is chosen on the scenario before the form is built from it. A window that
    // does not become active only gives a warning, but later focus checks through enfocado may
    // then fail.
    std::unique_ptr<FrmDJDeclaracionAct> abrir(long codDJ, long codLocal = Escenario::kLocalHotel) {
        e_->usarDeclaracion(codDJ);
        auto f = std::make_unique<FrmDJDeclaracionAct>(e_->sistema());
        if (!ManejoPantalla::mostrarActiva(f.get())) {
            qWarning("La ventana no quedó activa");
        }
        // The premises is chosen after the window is shown, so its activities and totals load into
        // a visible form.
        f->CboLocal->SeleccionarPorCodigo(QString::number(codLocal));
        return f;
    }
    // Reads the first column of the first row as a whole number; a text that is not a number, such
    // as a group_concat of several codes, reads as 0.
    long contar(const char* sql) {
        return static_cast<long>(e_->base().leerValor(Sentencia(sql)).toLongLong());
    }
    void ejecutar(const QString& sql) { e_->base().ejecutar(Sentencia(sql)); }

  private slots:
    // The fixed date and time keep anything the form derives from the clock the same on every run.
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
    }
    // Releases the fixed clock so it does not outlive this test class.
    void cleanupTestCase() { Reloj::liberar(); }
    // Each test function gets a new scenario, so database edits made by one test never reach the
    // next.
    void init() {
        e_ = std::make_unique<Escenario>();
        // Screen controls report their messages to the scenario's recorder, which the tests read
        // through e_->mensajes().
        usarMensajesControles(&e_->mensajes());
    }
    // The modal-dialog hook and the message sink are cleared before the scenario is destroyed,
    // because both can still refer to it.
    void cleanup() {
        reemplazarAbridorModal({});
        usarMensajesControles(nullptr);
        e_.reset();
    }

    // Builds the form directly rather than through abrir, so the check is on the premises it
    // selects by itself on opening.
    void abreConElPrimerLocal() {
        e_->usarDeclaracion(e_->CodDJDeterminada());
        FrmDJDeclaracionAct f(e_->sistema());
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Determinación del derecho"));
        QCOMPARE(Ayuda::contextoDe(&f), 28);
        QStringList locales;
        // Walks every entry of the premises combo to read its texts, then returns to the first one
        // so the grid shows that premises.
        for (int i = 0; i < f.CboLocal->cantidad(); ++i) {
            f.CboLocal->SeleccionarOrden(i);
            locales << f.CboLocal->GetTextoSeleccionado();
        }
        QCOMPARE(locales, (QStringList{"3104527/08 - Avenida del Lago 1450",
                                       "3218840/04 - Doctor Arenales 2870",
                                       "3356012/09 - Camino a la Presa 415"}));
        f.CboLocal->SeleccionarOrden(0);
        // Amounts use a dot for thousands and a comma for decimals, and activity codes are shown
        // grouped, so 551010 appears as 551.010.
        QCOMPARE(columna(*f.GrdDatos, 0), (QStringList{"551.010", "561.060"}));
        QCOMPARE(columna(*f.GrdDatos, 1), (QStringList{"6.500.000,00", "1.234.567,89"}));
        QCOMPARE(columna(*f.GrdDatos, 3), (QStringList{"7,0000", "7,0000"}));
        // Column 7 holds a value per row but is kept hidden from the user.
        QCOMPARE(columna(*f.GrdDatos, 7), (QStringList{"1", "1"}));
        QVERIFY(f.GrdDatos->isColumnHidden(7));
        QCOMPARE(f.GrdDatos->FilaActual(), 0);
        // The description label is compared with the database description of the first row's
        // activity, because row 0 is current on opening.
        QCOMPARE(f.LblDesc->text(),
                 e_->base()
                     .leerValor(Sentencia(
                         "SELECT Descripcion FROM Actividades WHERE CodActividad = '551010'"))
                     .toString());
        // In view mode Editar is enabled while the centralisation box is unchecked and locked, and
        // the pays-minimum box stays hidden.
        QVERIFY(f.Bot->boton(ZERTBot::Editar)->isEnabled());
        QVERIFY(!f.chkCentraliza->isChecked());
        QVERIFY(!f.chkCentraliza->isEnabled());
        QVERIFY(!f.chkPagaMinimo->isVisible());
        // Viewing: nothing can be typed, the premises can be changed.
        QVERIFY(!f.TxtIngreso->isEnabled());
        QVERIFY(!f.CboPublicidad->isEnabled());
        QVERIFY(f.CboLocal->isEnabled());
        QVERIFY(e_->mensajes().textos().isEmpty());
    }

    // The scenario's March declaration as the engine works it out, premises by premises.
    void totalesPorLocal_data() {
        // One row per premises: the determined amount per activity (grid column 6) and the ten
        // values of the totals frame in the order totales reads them.
        QTest::addColumn<long>("local");
        QTest::addColumn<QStringList>("determinados");
        QTest::addColumn<QStringList>("esperados");
        // Hotel: 6.520.000 x 7 ‰ = 45.640 and 1.234.567,89 x 7 ‰ = 8.641,98, together
        // 54.281,98 over the general minimum of 48.000; 5 % 2.714,10, 10 % 5.428,20, subtotal
        // 62.424,27 less 15.000 paid on account.
        QTest::newRow("hotel") << Escenario::kLocalHotel << QStringList{"45.640,00", "8.641,98"}
                               << QStringList{"54.281,98", "48.000,00", "54.281,98", "2.714,10",
                                              "5.428,20",  "62.424,27", "15.000,00", "15.000,00",
                                              "0,00",      "47.424,27"};
        // Hardware store: 17.400 of determined tax falls below the general minimum of 26.400, so
        // 26.400 is calculated; 32.500,50 paid on account is credited only up to the 26.400
        // subtotal, leaving 6.100,50 over and 0,00 to pay.
        QTest::newRow("ferretería")
            << Escenario::kLocalFerreteria << QStringList{"17.400,00", "0,00"}
            << QStringList{"17.400,00", "26.400,00", "26.400,00", "0,00",     "0,00",
                           "26.400,00", "32.500,50", "26.400,00", "6.100,50", "0,00"};
        // Beach: 900 + 43.200 = 44.100 exceeds the general minimum of 13.200; advertising 5 % adds
        // 2.205,00 for a subtotal of 46.305,00, and with nothing paid the whole 46.305,00 is due.
        QTest::newRow("playa") << Escenario::kLocalPlaya << QStringList{"900,00", "43.200,00"}
                               << QStringList{"44.100,00", "13.200,00", "44.100,00", "2.205,00",
                                              "0,00",      "46.305,00", "0,00",      "0,00",
                                              "0,00",      "46.305,00"};
    }
    // Opens through abrir, so the premises is picked after the form is shown and every total comes
    // from that premises' data.
    void totalesPorLocal() {
        QFETCH(long, local);
        QFETCH(QStringList, determinados);
        QFETCH(QStringList, esperados);
        auto f = abrir(e_->CodDJDeterminada(), local);
        QCOMPARE(columna(*f->GrdDatos, 6), determinados);
        QCOMPARE(totales(*f), esperados);
    }

    // Double treatment light yellow, exempt red with white text, the current row in the
    // highlight colours until another row is current.
    void coloresPorTratamiento() {
        // On opening row 0 is current, so its cells take the palette highlight while row 1's
        // exempt cell keeps its own colours.
        auto f = abrir(e_->CodDJDeterminada(), Escenario::kLocalFerreteria);
        GrillaDatos& g = *f->GrdDatos;
        const QColor resaltado = g.palette().color(QPalette::Highlight);
        QCOMPARE(g.item(0, 0)->background().color(), resaltado);
        QCOMPARE(g.item(1, 3)->background().color(), QColor(255, 128, 128));
        QCOMPARE(g.item(1, 3)->foreground().color(), QColor(Qt::white));
        // Moving the current row to 1 gives row 1 the highlight and clears row 0's background to
        // no brush, which shows that row 0 has no treatment colour of its own.
        g.setFilaActual(1);
        QCOMPARE(g.item(1, 3)->background().color(), resaltado);
        QCOMPARE(g.item(0, 0)->background().style(), Qt::NoBrush);
        // After switching to the beach premises row 1 is made current, so row 0's double-treatment
        // colour is seen rather than the highlight.
        f->CboLocal->SeleccionarPorCodigo(QString::number(Escenario::kLocalPlaya));
        g.setFilaActual(1);
        QCOMPARE(g.item(0, 2)->background().color(), QColor(255, 255, 192));
        QCOMPARE(g.item(0, 2)->foreground().color(), QColor(Qt::black));
    }

    // The base fields follow the activity's treatment; while editing, an exempt activity's
    // rate cannot be chosen.
    void disposicionPorTratamiento_data() {
        // Each row names the premises, the activity row, whether the taxed and exempt base fields
        // are shown, whether the description is squeezed, and whether the rate combo can be used.
        QTest::addColumn<long>("local");
        QTest::addColumn<int>("fila");
        QTest::addColumn<bool>("gravado");
        QTest::addColumn<bool>("exento");
        QTest::addColumn<bool>("descripcionAMedias");
        QTest::addColumn<bool>("alicuota");
        QTest::newRow("no exenta")
            << Escenario::kLocalFerreteria << 0 << true << false << false << true;
        QTest::newRow("exenta") << Escenario::kLocalFerreteria << 1 << false << true << false
                                << false;
        QTest::newRow("doble tratamiento")
            << Escenario::kLocalPlaya << 0 << true << true << true << true;
    }
    void disposicionPorTratamiento() {
        QFETCH(long, local);
        QFETCH(int, fila);
        QFETCH(bool, gravado);
        QFETCH(bool, exento);
        QFETCH(bool, descripcionAMedias);
        QFETCH(bool, alicuota);
        // Measured on an activity that is not exempt.
        auto f = abrir(e_->CodDJDeterminada(), Escenario::kLocalFerreteria);
        // Activating the layout applies geometry at once, without waiting for the event loop, so
        // the measurements below match what is on screen.
        f->fraDatos->layout()->activate();
        // The taxed field's place and the full description width are taken on the hardware store's
        // non-exempt first activity in view mode and serve as reference for every row.
        const QRect lugarGravado = f->TxtIngreso->geometry();
        const int anchoDescripcion = f->LblDesc->width();
        f->CboLocal->SeleccionarPorCodigo(QString::number(local));
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        f->GrdDatos->setFilaActual(fila);
        f->fraDatos->layout()->activate();
        QCOMPARE(f->TxtIngreso->isVisible(), gravado);
        QCOMPARE(f->lblBI->isVisible(), gravado);
        QCOMPARE(f->TxtIngresoExento->isVisible(), exento);
        QCOMPARE(f->lblBIE->isVisible(), exento);
        // An activity that is only exempt shows its exempt field exactly where the taxed field
        // sits on a non-exempt one.
        if (exento && !gravado) {
            QCOMPARE(f->TxtIngresoExento->geometry(), lugarGravado);
        }
        // With both fields showing, the description is cut to under 60 % of its full width and
        // placed to the right of the exempt field.
        if (descripcionAMedias) {
            QVERIFY(f->LblDesc->width() < anchoDescripcion * 6 / 10);
            QVERIFY(f->LblDesc->x() > f->TxtIngresoExento->geometry().right());
        } else {
            QCOMPARE(f->LblDesc->width(), anchoDescripcion);
        }
        QCOMPARE(f->CboAlicuota->isEnabled(), alicuota);
        QCOMPARE(f->TxtIngresoExento->isEnabled(), exento);
        QCOMPARE(f->TxtIngreso->isEnabled(), gravado);
        // The treatment label shows only the first 10 characters of the treatment text for the
        // current activity, taken from the engine's list for this premises.
        QCOMPARE(f->lblTratamiento->text(),
                 TextoTratamiento(f->motor().ActividadesLocal()[fila].Tratamiento).left(10));
    }

    // Every input is worked out at once, in the detail, its grid row and the totals. The
    // hardware store's first activity: 1.850.000 at rate 6, 120 m² at 145 each.
    void recalculaCadaEntrada_data() {
        // Each row holds one user step and the calculated, minimum, determined and advertising
        // values expected right after it, before any Aceptar.
        QTest::addColumn<Paso>("paso");
        QTest::addColumn<QString>("calculado");
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<QString>("determinado");
        QTest::addColumn<QString>("publicidad");
        // 3.000.000 at 6 ‰ gives 18.000, above the 17.400 minimum (120 × 145), so 18.000 is
        // determined.
        QTest::newRow("base mayor que el mínimo")
            << Paso([](FrmDJDeclaracionAct& f) { escribirImporte(f.TxtIngreso, "3000000"); })
            << "18.000,00"
            << "17.400,00"
            << "18.000,00"
            << "0,00";
        // Rate 7 on 1.850.000 gives 12.950, still below the 17.400 minimum, which stays the
        // determined amount.
        QTest::newRow("alícuota 7")
            << Paso([](FrmDJDeclaracionAct& f) { f.CboAlicuota->SeleccionarPorCodigo("4"); })
            << "12.950,00"
            << "17.400,00"
            << "17.400,00"
            << "0,00";
        // 200 × 145 = 29.000 becomes the minimum and exceeds the 11.100 calculated at 1.850.000 ×
        // 6 ‰.
        QTest::newRow("200 m²") << Paso([](FrmDJDeclaracionAct& f) {
            escribirImporte(f.TxtCantUnidades, "200");
        }) << "11.100,00"
                                << "29.000,00"
                                << "29.000,00"
                                << "0,00";
        // Zero units leave no minimum, so the calculated 11.100 becomes the determined amount.
        QTest::newRow("sin unidades quita el tipo de mínimo")
            << Paso([](FrmDJDeclaracionAct& f) { escribirImporte(f.TxtCantUnidades, "0"); })
            << "11.100,00"
            << "0,00"
            << "11.100,00"
            << "0,00";
        // 8 % of the hardware store's 26.400 general minimum gives 2.112, while the activity's own
        // values stay as declared.
        QTest::newRow("publicidad 8 % sobre el mínimo general")
            << Paso([](FrmDJDeclaracionAct& f) { f.CboPublicidad->SeleccionarPorCodigo("3"); })
            << "11.100,00"
            << "17.400,00"
            << "17.400,00"
            << "2.112,00";
    }
    void recalculaCadaEntrada() {
        QFETCH(Paso, paso);
        QFETCH(QString, calculado);
        QFETCH(QString, minimo);
        QFETCH(QString, determinado);
        QFETCH(QString, publicidad);
        auto f = abrir(e_->CodDJDeterminada(), Escenario::kLocalFerreteria);
        // The scenario's content is captured before editing, so it can be compared after Cancelar
        // to show that nothing was stored.
        const QString antes = e_->contenido(e_->sistema().Cuit());
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        paso(*f);
        QCOMPARE(f->lblCalculado->text(), calculado);
        QCOMPARE(f->LblMinimo->text(), minimo);
        QCOMPARE(f->lblDeterminado->text(), determinado);
        // The same determined amount must appear in the detail label, the grid's column 6 and the
        // totals frame at once.
        QCOMPARE(f->GrdDatos->item(0, 6)->text(), determinado);
        QCOMPARE(f->lblTDeterminado->text(), determinado);
        QCOMPARE(f->lblTPublicidad->text(), publicidad);
        // Only when the units are zero is the minimum-type combo expected to be cleared and
        // locked.
        if (f->TxtCantUnidades->Valor() == Money()) {
            QCOMPARE(f->CboMinTipo->GetCodigoSeleccionado(), QString());
            QVERIFY(!f->CboMinTipo->isEnabled());
        }
        // Nothing reaches the declaration before Aceptar, and Cancelar brings it back.
        QVERIFY(presionar(f->Bot, ZERTBot::Cancelar));
        // After Cancelar the form shows the amount as declared again, 17.400 for this activity.
        QCOMPARE(f->lblDeterminado->text(), QStringLiteral("17.400,00"));
        QCOMPARE(e_->contenido(), antes);
    }

    // Aceptar checks in order; the first failure shows its message, makes its activity's
    // row current, focuses its field and keeps the edit, with nothing written.
    void validaEnOrden_data() {
        // preparar is SQL run before opening to damage the stored declaration; fila is the row
        // expected to become current, or -1 when the check is on the premises and not on an
        // activity.
        QTest::addColumn<long>("local");
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<Paso>("paso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("fila");
        const long ferreteria = Escenario::kLocalFerreteria;
        const Paso nada = [](FrmDJDeclaracionAct&) {};
        // Untouched data must pass, so an empty mensaje means Aceptar succeeds and the edit ends.
        QTest::newRow("como se declaró")
            << ferreteria << QString() << nada << QString() << QString() << -1;
        // An emptied base fails, while the next row shows a base of 0 is accepted, so empty and
        // zero are told apart.
        QTest::newRow("base vacía")
            << ferreteria << QString()
            << Paso([](FrmDJDeclaracionAct& f) { escribirImporte(f.TxtIngreso, ""); })
            << "Debe declarar la actividad 475200"
            << "TxtIngreso" << 0;
        QTest::newRow("base 0 se acepta")
            << ferreteria << QString()
            << Paso([](FrmDJDeclaracionAct& f) { escribirImporte(f.TxtIngreso, "0"); }) << QString()
            << QString() << -1;
        // The exempt activity, row 1, with its stored base removed fails with a message that names
        // the taxed base field.
        QTest::newRow("exenta sin base")
            << ferreteria
            << "UPDATE DJDeclaracionAct SET Ingreso = NULL WHERE CodActividad = '476100'" << nada
            << "Debe declarar la actividad 476100"
            << "TxtIngreso" << 1;
        QTest::newRow("sin alícuota")
            << ferreteria << "UPDATE DJDeclaracionAct SET CodAlicuota = 0 WHERE CodLocal = 2"
            << nada << "Debe seleccionar la Alicuota de la actividad 475200"
            << "CboAlicuota" << 0;
        QTest::newRow("unidades sin tipo")
            << ferreteria
            << "UPDATE DJDeclaracionAct SET CodMinTipo = 0, CodMinPorUni = 0 WHERE CodLocal = 2"
            << nada << "Debe seleccionar la unidad de medida de la actividad 475200"
            << "CboMinTipo" << 0;
        QTest::newRow("mínimo por unidad sin unidad")
            << ferreteria << "UPDATE DJDeclaracionAct SET CodMinPorUni = 0 WHERE CodLocal = 2"
            << nada << "Debe seleccionar el tipo de unidad de medida de la actividad 475200"
            << "CboMinPorUnidad" << 0;
        // Choosing a per-unit kind on an activity that already has a base is refused; the message
        // text, double space and trailing space included, must match exactly.
        QTest::newRow("base y cantidad en habitaciones")
            << ferreteria << QString()
            << Paso([](FrmDJDeclaracionAct& f) { f.CboMinPorUnidad->SeleccionarPorCodigo("1"); })
            << "Por la actividad  475200 declarada no puede liquidar el Derecho informando Base "
               "imponible y Cantidad en la misma Declaración "
            << "CboMinTipo" << 0;
        // The hotel and the beach must also pass as declared, which covers double treatment and
        // advertising above 0 %.
        QTest::newRow("el hotel como se declaró")
            << Escenario::kLocalHotel << QString() << nada << QString() << QString() << -1;
        QTest::newRow("la playa como se declaró")
            << Escenario::kLocalPlaya << QString() << nada << QString() << QString() << -1;
        // Premises-level checks come after the activities and carry no row, hence -1.
        QTest::newRow("sin publicidad")
            << ferreteria << "UPDATE DJDeclaracionLocal SET CodPublicidad = 0 WHERE CodLocal = 2"
            << nada << "Debe declarar la tasa de Publicidad"
            << "CboPublicidad" << -1;
        QTest::newRow("sin mesas y sillas")
            << ferreteria << "UPDATE DJDeclaracionLocal SET CodMesasYSillas = 0 WHERE CodLocal = 2"
            << nada << "Debe declarar la tasa de Mesas y Sillas"
            << "CboMesasYSillas" << -1;
    }
    void validaEnOrden() {
        QFETCH(long, local);
        QFETCH(QString, preparar);
        QFETCH(Paso, paso);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        QFETCH(int, fila);
        // The damaging SQL runs before the form opens, so the form loads the altered rows.
        if (!preparar.isEmpty()) {
            ejecutar(preparar);
        }
        auto f = abrir(e_->CodDJDeterminada(), local);
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        paso(*f);
        // Another row is current when Aceptar is pressed.
        f->GrdDatos->setFilaActual(f->GrdDatos->rowCount() - 1);
        // The content and the messages are taken right before Aceptar, so only what Aceptar does
        // is compared.
        const QString antes = e_->contenido();
        e_->mensajes().limpiar();
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        if (mensaje.isEmpty()) {
            QCOMPARE(e_->mensajes().textos(), QStringList());
            QVERIFY(!f->editando());
            return;
        }
        QCOMPARE(e_->mensajes().textos(), QStringList{mensaje});
        // A failure shows exactly one box, titled "Atención:", and leaves the form in edit mode.
        QCOMPARE(e_->mensajes().cajas.first().titulo, QStringLiteral("Atención:"));
        QVERIFY(f->editando());
        if (fila >= 0) {
            QCOMPARE(f->GrdDatos->FilaActual(), fila);
        }
        // The failing field is found by object name; focus is checked only when it is visible,
        // since a hidden field cannot hold focus.
        QWidget* control = f->findChild<QWidget*>(campo);
        QVERIFY(control != nullptr);
        if (control->isVisible()) {
            QVERIFY(enfocado(*f, control));
        }
        QCOMPARE(e_->contenido(), antes);
    }

    // The last check cannot fail through the screen, whose field is never open: the totals
    // keep what is credited at most the subtotal.
    void computadoMayorQueElSubtotal() {
        // Drives the calculation engine and ReglasDeterminacion directly, without the form,
        // because the credited field cannot be edited on screen.
        e_->usarDeclaracion(e_->CodDJDeterminada());
        Actividades motor(e_->sistema());
        motor.CargarTablasMinimos();
        const Escenario::DatosLocal l = e_->local(Escenario::kLocalFerreteria);
        QVERIFY(motor.CargarActividadesLocal(Escenario::kLocalFerreteria, l.CantEmpleados,
                                             l.MarcaCentra));
        // The as-declared data must validate first, so the later failure comes only from the
        // changed credited amount.
        motor.CalcularActividades();
        QVERIFY(ReglasDeterminacion::Validar(motor).validacion.valida());
        // One ten-thousandth above Subtotal1 is the smallest amount that breaks the rule that the
        // credited amount must be below the subtotal.
        motor.local_.Computado = motor.local_.Subtotal1 + Money::desdeDiezmilesimos(1);
        const ReglasDeterminacion::Problema p = ReglasDeterminacion::Validar(motor);
        QCOMPARE(p.validacion.mensaje,
                 QStringLiteral("El 'Computado en el periodo' debe ser menor que el 'Subtotal1' "));
        QCOMPARE(p.validacion.campo, QStringLiteral("TxtComputado"));
    }

    // A premises whose income another premises centralises declares no activity input:
    // its frame stays closed while editing and its activities are not checked.
    void localQueNoDeclaraIngresos() {
        // Marks the hardware store as the centralising premises and erases the hotel's bases,
        // which would fail validation if the hotel's activities were checked.
        ejecutar(QStringLiteral("UPDATE EmpLocales SET MarcaCentra = 1 WHERE CodLocal = 2"));
        ejecutar(QStringLiteral("UPDATE DJDeclaracionAct SET Ingreso = NULL WHERE CodLocal = 1"));
        auto f = abrir(e_->CodDJDeterminada(), Escenario::kLocalHotel);
        QVERIFY(!f->chkCentraliza->isChecked());
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        // While editing the hotel, the activity fields stay locked and focus goes to the
        // advertising combo, the first field it can change.
        QVERIFY(!f->TxtIngreso->isEnabled());
        QVERIFY(!f->CboAlicuota->isEnabled());
        QVERIFY(f->CboPublicidad->isEnabled());
        QVERIFY(enfocado(*f, f->CboPublicidad));
        // The erased base shows as 0,00 in the grid, and Aceptar still passes with no message.
        QCOMPARE(f->GrdDatos->item(0, 1)->text(), QStringLiteral("0,00"));
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        QCOMPARE(e_->mensajes().textos(), QStringList());
        QVERIFY(!f->editando());
        // The centralising premises declares its own.
        f->CboLocal->SeleccionarPorCodigo(QString::number(Escenario::kLocalFerreteria));
        QVERIFY(f->chkCentraliza->isChecked());
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        QVERIFY(f->TxtIngreso->isEnabled());
        QVERIFY(enfocado(*f, f->TxtIngreso));
    }

    // Aceptar stores the declared inputs of the premises; computed amounts are not stored.
    void aceptarGuarda() {
        // The declaration not yet determined starts with no activity rows, so every row afterwards
        // comes from this Aceptar.
        auto f = abrir(e_->CodDJSinDeterminar(), Escenario::kLocalFerreteria);
        QCOMPARE(contar("SELECT count(*) FROM DJDeclaracionAct WHERE CodDJ = 2"), 0L);
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        escribirImporte(f->TxtIngreso, "2000000");
        f->CboAlicuota->SeleccionarPorCodigo("3");
        // Moving to row 1, the exempt activity, gives the exempt base field to type into.
        f->GrdDatos->setFilaActual(1);
        escribirImporte(f->TxtIngresoExento, "500000");
        f->CboMesasYSillas->SeleccionarPorCodigo("2");
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        QCOMPARE(e_->mensajes().textos(), QStringList());
        QVERIFY(!f->editando());
        QVERIFY(f->CboLocal->isEnabled());
        QSqlQuery q = e_->base().consultar(
            Sentencia("SELECT CodActividad, Ingreso, IngresoExento, CodAlicuota, Alicuota FROM "
                      "DJDeclaracionAct WHERE CodDJ = 2 AND CodLocal = 2 ORDER BY CodActividad"));
        QStringList filas;
        while (q.next()) {
            // Each stored row becomes "code:base:exempt base:rate code:rate", with amounts in the
            // four-decimal text form of Money.
            filas << QStringLiteral("%1:%2:%3:%4:%5")
                         .arg(q.value(0).toString(), Money::desdeAlmacen(q.value(1)).aTexto(),
                              Money::desdeAlmacen(q.value(2)).aTexto(), q.value(3).toString(),
                              q.value(4).toString());
        }
        // Rate code 3 is stored with rate 6 for the taxed activity; the exempt activity is stored
        // with rate code and rate 0 and its base only in the exempt column.
        QCOMPARE(filas,
                 (QStringList{"475200:2000000.0000:0.0000:3:6", "476100:0.0000:500000.0000:0:0"}));
        // The premises row stores its advertising and tables-and-chairs codes joined as
        // "advertising:tables".
        QCOMPARE(e_->base()
                     .leerValor(Sentencia("SELECT CodPublicidad || ':' || CodMesasYSillas FROM "
                                          "DJDeclaracionLocal WHERE CodDJ = 2 AND CodLocal = 2"))
                     .toString(),
                 QStringLiteral("1:2"));
    }

    // The monthly base adjustments of the current activity through their dialog.
    void ajusteDeLaBase_data() {
        // acepta says whether the dialog ends with Aceptar or Cancelar; ajuste and ajustada are
        // the form's adjustment and adjusted base afterwards.
        QTest::addColumn<bool>("acepta");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("ajustada");
        QTest::newRow("aceptar") << true << "21.000,55"
                                 << "6.521.000,55";
        QTest::newRow("cancelar") << false << "20.000,00"
                                  << "6.520.000,00";
    }
    void ajusteDeLaBase() {
        QFETCH(bool, acepta);
        QFETCH(QString, ajuste);
        QFETCH(QString, ajustada);
        auto f = abrir(e_->CodDJDeterminada(), Escenario::kLocalHotel);
        // The hotel's first activity starts with a 20.000 adjustment, which is why its adjusted
        // base is 6.520.000 against the declared 6.500.000.
        QCOMPARE(f->LblAjuste->text(), QStringLiteral("20.000,00"));
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        QStringList mostrados;
        QString total;
        // The hook runs in place of the modal dialog: it records what the dialog shows, types
        // 1000,55 into the first month, and closes with Aceptar or Cancelar, returning the result
        // as the dialog's exec would.
        reemplazarAbridorModal([&](QDialog& d) {
            auto& a = static_cast<FrmDJDeclaracionAjuste&>(d);
            a.show();
            mostrados = {a.TxtDifBase[2]->caja()->text(), a.TxtDifBase[4]->caja()->text(),
                         a.lblAjuste->text()};
            escribirImporte(a.TxtDifBase[0], "1000,55");
            total = a.lblAjuste->text();
            presionar(a.Bot, acepta ? ZERTBot::Aceptar : ZERTBot::Cancelar);
            return a.result();
        });
        QTest::mouseClick(f->CmdAjuste, Qt::LeftButton);
        // The stored months are 25.000 and -5.000, totalling 20.000; adding 1.000,55 in the first
        // month makes 21.000,55 and an adjusted base of 6.521.000,55.
        QCOMPARE(mostrados, (QStringList{"25.000,00", "-5.000,00", "20.000,00"}));
        QCOMPARE(total, QStringLiteral("21.000,55"));
        // After Cancelar the form keeps 20.000 and 6.520.000, so the dialog's edits reach the form
        // only through Aceptar.
        QCOMPARE(f->LblAjuste->text(), ajuste);
        QCOMPARE(f->LblBaseAjustada->text(), ajustada);
    }

    // Twelve adjustments at the fields' maximum add up exactly, with no wrap, but Aceptar
    // refuses a total no record can file; a larger adjustment cannot be typed, nor more
    // units than the record holds.
    void ajusteFueraDeRango() {
        auto f = abrir(e_->CodDJDeterminada(), Escenario::kLocalHotel);
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        QString total;
        bool abierto = false;
        QStringList avisos;
        reemplazarAbridorModal([&](QDialog& d) {
            auto& a = static_cast<FrmDJDeclaracionAjuste&>(d);
            a.show();
            // Fourteen nines are typed one by one; the field keeps the first thirteen and reports
            // the fourteenth as over its maximum.
            escribirImporte(a.TxtDifBase[0], "99999999999999");
            avisos << e_->mensajes().ultimo() << a.TxtDifBase[0]->caja()->text();
            // All twelve months at 9.999.999.999.999,99 add up to 119.999.999.999.999,88, shown
            // exactly with no wrap-around.
            for (ucnXCurrency* campo : a.TxtDifBase) {
                escribirImporte(campo, "9999999999999,99");
            }
            total = a.lblAjuste->text();
            e_->mensajes().limpiar();
            // Aceptar is expected to refuse that total, leaving the dialog visible with result 0,
            // before Cancelar closes it.
            presionar(a.Bot, ZERTBot::Aceptar);
            abierto = a.isVisible() && a.result() == 0;
            avisos << e_->mensajes().ultimo();
            presionar(a.Bot, ZERTBot::Cancelar);
            return a.result();
        });
        QTest::mouseClick(f->CmdAjuste, Qt::LeftButton);
        QCOMPARE(avisos,
                 (QStringList{"El número ingresado supera el máximo permitido 9999999999999,99",
                              "9999999999999",
                              "El importe 'Total del Ajuste' (119.999.999.999.999,88) supera el "
                              "máximo permitido de 9.999.999.999.999,99."}));
        QCOMPARE(total, QStringLiteral("119.999.999.999.999,88"));
        QVERIFY(abierto);
        // Since the dialog ended with Cancelar, the form's adjustment is still the original
        // 20.000.
        QCOMPARE(f->LblAjuste->text(), QStringLiteral("20.000,00"));

        // Eleven nines typed into the units field keep only ten, with the matching maximum
        // message.
        escribirImporte(f->TxtCantUnidades, "99999999999");
        QCOMPARE(f->TxtCantUnidades->caja()->text(), QStringLiteral("9999999999"));
        QCOMPARE(e_->mensajes().ultimo(),
                 QStringLiteral("El número ingresado supera el máximo permitido 9999999999"));
    }

    // Other payments are edited in a copy: Cancelar leaves the declaration's as they were,
    // Aceptar puts the copy in their place. Opening the dialog again shows the copy as it
    // was left.
    void otrosPagosEnLaCopia_data() {
        QTest::addColumn<bool>("acepta");
        QTest::newRow("cancelar") << false;
        QTest::newRow("aceptar") << true;
    }
    void otrosPagosEnLaCopia() {
        QFETCH(bool, acepta);
        auto f = abrir(e_->CodDJDeterminada(), Escenario::kLocalFerreteria);
        // The content is captured before editing for the Cancelar row's final comparison.
        const QString antes = e_->contenido();
        // The other-payments button is locked in view mode and opens only during an edit.
        QVERIFY(!f->CmdOtrosPagos->isEnabled());
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        QList<int> filas;
        reemplazarAbridorModal([&](QDialog& d) {
            auto& p = static_cast<FrmDedOtrosPagos&>(d);
            p.show();
            // Records the number of rows each time the dialog opens; only the first opening
            // deletes the payment labelled A2, with a yes ready for the confirmation.
            filas << p.lista()->GetCantFilas();
            if (filas.size() == 1) {
                ManejoPantalla::seleccionar(p.lista(), QStringLiteral("A2"));
                e_->mensajes().respuestas = {true};
                presionar(p.barra(), ZERTBot::EliminarDato);
            }
            presionar(p.barra(), ZERTBot::Salir);
            return p.result();
        });
        QTest::mouseClick(f->CmdOtrosPagos, Qt::LeftButton);
        // Removing that payment drops the credited amount from 32.500,50 to 12.500,50, so 26.400 −
        // 12.500,50 = 13.899,50 is due, all before Aceptar.
        QCOMPARE(f->lblTOtrosPagos->text(), QStringLiteral("12.500,50"));
        QCOMPARE(f->LblTDerecho->text(), QStringLiteral("13.899,50"));
        QTest::mouseClick(f->CmdOtrosPagos, Qt::LeftButton);
        // The second opening lists one row, so the deletion made in the first opening is still
        // there while the edit goes on.
        QCOMPARE(filas, (QList<int>{2, 1}));
        QVERIFY(presionar(f->Bot, acepta ? ZERTBot::Aceptar : ZERTBot::Cancelar));
        QVERIFY(!f->editando());
        // Whichever way the edit ends, no payment row with CodDJ -1 is left in the table.
        QCOMPARE(contar("SELECT count(*) FROM DedOtrosPagos WHERE CodDJ = -1"), 0L);
        if (acepta) {
            // group_concat reads as the number 3 only when a single payment, code 3, is left for
            // this premises; the hotel's one payment is untouched.
            QCOMPARE(contar("SELECT group_concat(CodOtroPago) FROM DedOtrosPagos WHERE "
                            "CodDJ = 1 AND CodLocal = 2"),
                     3L);
            QCOMPARE(contar("SELECT count(*) FROM DedOtrosPagos WHERE CodDJ = 1 AND CodLocal = 1"),
                     1L);
            QCOMPARE(f->LblTDerecho->text(), QStringLiteral("13.899,50"));
        } else {
            // With Cancelar the whole database matches the state before the edit, and the form
            // shows the original 32.500,50 again.
            QCOMPARE(e_->contenido(), antes);
            QCOMPARE(f->lblTOtrosPagos->text(), QStringLiteral("32.500,50"));
        }
    }

    // A failing store leaves every row as it was, the copy of the payments included, and
    // the edit goes on.
    void guardadoFallidoNoCambiaNada() {
        auto f = abrir(e_->CodDJDeterminada(), Escenario::kLocalFerreteria);
        const QString antes = e_->contenido();
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        // A new base and the deletion of every other payment are both pending when the store
        // fails, so the test covers both kinds of change.
        escribirImporte(f->TxtIngreso, "2500000");
        reemplazarAbridorModal([&](QDialog& d) {
            auto& p = static_cast<FrmDedOtrosPagos&>(d);
            p.show();
            e_->mensajes().respuestas = {true};
            presionar(p.barra(), ZERTBot::EliminarTodos);
            presionar(p.barra(), ZERTBot::Salir);
            return p.result();
        });
        QTest::mouseClick(f->CmdOtrosPagos, Qt::LeftButton);
        // The content after the dialog is the reference for the failed store.
        const QString editando = e_->contenido();
        // A temporary trigger aborts any update of DJDeclaracionAct with its own error text, so
        // Aceptar fails part way through its writes.
        ejecutar(
            QStringLiteral("CREATE TEMP TRIGGER falla BEFORE UPDATE ON DJDeclaracionAct "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        e_->mensajes().limpiar();
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        // The failure shows exactly one box carrying the database error text, and the form stays
        // in edit mode.
        QCOMPARE(e_->mensajes().cajas.size(), 1);
        QVERIFY(e_->mensajes().ultimo().contains(QStringLiteral("disco lleno")));
        QVERIFY(f->editando());
        // The content equals its state just before Aceptar, so the writes made before the failing
        // update are not kept either.
        QCOMPARE(e_->contenido(), editando);
        // With the trigger dropped, the same edit is stored on a second Aceptar with nothing typed
        // again.
        ejecutar(QStringLiteral("DROP TRIGGER falla"));
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        QVERIFY(!f->editando());
        QCOMPARE(contar("SELECT count(*) FROM DedOtrosPagos WHERE CodLocal = 2"), 0L);
        // The stored base is divided by 10000 to compare it in whole units with the 2.500.000 that
        // was typed.
        QCOMPARE(contar("SELECT Ingreso / 10000 FROM DJDeclaracionAct WHERE CodDJ = 1 AND "
                        "CodActividad = '475200'"),
                 2500000L);
        QVERIFY(antes != e_->contenido());
    }

    // Under the multilateral agreement the minimums may be switched off for a premises; all
    // its activities and totals follow at once.
    void pagaMinimoBajoConvenio_data() {
        QTest::addColumn<int>("categoria");
        QTest::newRow("sin convenio") << 1;
        QTest::newRow("convenio multilateral") << 2;
    }
    void pagaMinimoBajoConvenio() {
        QFETCH(int, categoria);
        // The company's category decides whether the pays-minimum box exists for the user; 2 is
        // the multilateral-agreement case in this data.
        ejecutar(QStringLiteral("UPDATE EmpGenerales SET CodCategoria = %1").arg(categoria));
        auto f = abrir(e_->CodDJDeterminada(), Escenario::kLocalFerreteria);
        const bool convenio = categoria == 2;
        QCOMPARE(f->chkPagaMinimo->isVisible(), convenio);
        QVERIFY(!f->chkPagaMinimo->isEnabled());
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        // The box is always locked in view mode and opens in edit mode only under the agreement.
        QCOMPARE(f->chkPagaMinimo->isEnabled(), convenio);
        if (!convenio) {
            return;
        }
        QVERIFY(f->chkPagaMinimo->isChecked());
        // Row 1 is made current before unchecking, so the change to row 0 shows that every
        // activity of the premises is recalculated, not only the current one.
        f->GrdDatos->setFilaActual(1);
        QTest::mouseClick(f->chkPagaMinimo, Qt::LeftButton);
        QVERIFY(!f->chkPagaMinimo->isChecked());
        // Without minimums row 0 falls from 17.400 to its calculated 11.100, the general minimum
        // drops to 0,00, and the calculated total becomes 11.100.
        QCOMPARE(f->GrdDatos->item(0, 6)->text(), QStringLiteral("11.100,00"));
        QCOMPARE(f->lblTMinGenral->text(), QStringLiteral("0,00"));
        QCOMPARE(f->lblTCalculado->text(), QStringLiteral("11.100,00"));
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        // Aceptar stores the unchecked box as 0 on the premises row.
        QCOMPARE(contar("SELECT PagaMinimo FROM DJDeclaracionLocal WHERE CodDJ = 1 AND "
                        "CodLocal = 2"),
                 0L);
    }

    void localSinActividades() {
        // Deleting every activity of premises 3 before opening makes choosing that premises later
        // show the warning.
        ejecutar(QStringLiteral("DELETE FROM EmpActividades WHERE CodLocal = 3"));
        auto f = abrir(e_->CodDJDeterminada(), Escenario::kLocalHotel);
        e_->mensajes().limpiar();
        f->CboLocal->SeleccionarPorCodigo(QString::number(Escenario::kLocalPlaya));
        QCOMPARE(
            e_->mensajes().textos(),
            QStringList{"El Local 3356012/09 - Camino a la Presa 415 no posee actividades. Debe "
                        "ingresarlas en la pantalla de Actividades"});
        // An empty premises shows no rows, blank labels and no advertising code, and Editar is
        // locked until a premises with activities is chosen again.
        QCOMPARE(f->GrdDatos->rowCount(), 0);
        QVERIFY(!f->Bot->boton(ZERTBot::Editar)->isEnabled());
        QCOMPARE(f->LblDesc->text(), QString());
        QCOMPARE(f->LblTDerecho->text(), QString());
        QCOMPARE(f->CboPublicidad->GetCodigoSeleccionado(), QString());
        f->CboLocal->SeleccionarPorCodigo(QString::number(Escenario::kLocalHotel));
        QVERIFY(f->Bot->boton(ZERTBot::Editar)->isEnabled());
    }

    // Advertising outside the premises binds every premises once one uses it.
    void salirConPublicidad_data() {
        // codigos gives the advertising code of premises 1, 2 and 3 in that order; sale says
        // whether Salir closes the form.
        QTest::addColumn<QList<int>>("codigos");
        QTest::addColumn<bool>("sale");
        // Code 3 is the 8 % advertising; mixing it with other codes blocks leaving, while having
        // none or all at 8 % lets the form close.
        QTest::newRow("ninguno con 8 %") << QList<int>{2, 1, 2} << true;
        QTest::newRow("uno con 8 %") << QList<int>{3, 1, 2} << false;
        QTest::newRow("todos con 8 %") << QList<int>{3, 3, 3} << true;
    }
    void salirConPublicidad() {
        QFETCH(QList<int>, codigos);
        QFETCH(bool, sale);
        // Each code is written to the premises numbered by its position plus one.
        for (int i = 0; i < codigos.size(); ++i) {
            ejecutar(QStringLiteral("UPDATE DJDeclaracionLocal SET CodPublicidad = %1 WHERE "
                                    "CodDJ = 1 AND CodLocal = %2")
                         .arg(codigos[i])
                         .arg(i + 1));
        }
        auto f = abrir(e_->CodDJDeterminada());
        e_->mensajes().limpiar();
        QVERIFY(presionar(f->Bot, ZERTBot::Salir));
        // When leaving is refused the form stays visible with a single message, in which "\r" and
        // the trailing space are part of the expected text.
        QCOMPARE(f->isVisible(), !sale);
        QCOMPARE(e_->mensajes().textos(),
                 sale ? QStringList()
                      : QStringList{"Una cuenta posee un tipo de publicidad igual al 8%. \r"
                                    "Entonces las restantes cuentas deberan tener la misma "
                                    "alicuota de publicidad "});
        if (!sale) {
            // Closing the window directly is refused too while the codes are mixed.
            f->close();
            QVERIFY(f->isVisible());
        }
    }

    void bloqueoDeLaDeclaracion() {
        // Settlement 1 is the scenario's; a payment after it locks the declaration.
        e_->base().ejecutar(
            Sentencia("INSERT INTO DJLiquidacion (CUIT, CodDJ, CodLiq) VALUES (?, 1, 2)",
                      {e_->sistema().Cuit()}));
        // Opens on the default premises after the later settlement has been added.
        auto f = abrir(e_->CodDJDeterminada());
        e_->mensajes().limpiar();
        // Editar is refused with a message, and the form stays in view mode.
        QVERIFY(presionar(f->Bot, ZERTBot::Editar));
        QVERIFY(!f->editando());
        QCOMPARE(e_->mensajes().textos(),
                 QStringList{"No puede modificar esta Declaración ya que la misma posee pagos "
                             "posteriores a la Liquidación. Para poder modificarla primero debe "
                             "eliminar los pagos en la pantalla Volantes de Pago"});
        // Salir still closes a locked declaration.
        QVERIFY(presionar(f->Bot, ZERTBot::Salir));
        QVERIFY(!f->isVisible());
    }
};

// Builds a main function that creates the application and runs every private slot of the class as
// a test.
QTEST_MAIN(TstFrmDeclaracionAct)
#include "tst_frmdeclaracionact.moc"
