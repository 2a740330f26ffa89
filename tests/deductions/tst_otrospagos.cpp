/*
 * Drives the other-payments deduction screen FrmDedOtrosPagos against a fresh Escenario for each
 * test, with the clock fixed at 20/05/2024 09:30 and control messages routed to the scenario's
 * recorder. Each test sets the declaration's Secuencia, takes an editing copy of one premises'
 * payments with ReglasDeterminacion::CopiarOtrosPagos, and opens the screen on that copy. Actions
 * go through the toolbar with presionar. Results are read back from the recorded messages, widget
 * visibility and focus, the list, the total label, and the DedOtrosPagos rows that pagos formats.
 * Copied rows are read under CodDJ -1 and premises 0, while the declaration's own rows are
 * expected to stay unchanged.
 */
#include "Escenario.h"
#include "ManejoPantalla.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/registros/CopiaEdicion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "deductions/screens/FrmDedOtrosPagos.h"
#include "determination/ReglasDeterminacion.h"

#include <QLabel>
#include <QSqlQuery>
#include <QtTest>

using ManejoPantalla::presionar;

namespace {

// What the user enters for a payment; an empty text leaves the field empty.
struct Pago {
    // Combo code of the kind, chosen with SeleccionarPorCodigo; an empty code leaves no kind
    // selected, as the "sin tipo" and "ninguno" rows expect.
    QString tipo;
    // Day-first date text such as 15/02/2024; an impossible day like 31/02/2024 is treated as
    // missing.
    QString fecha;
    QString comprobante;
    QString año;
    // Period as year and month, e.g. 202402; the year alone, 2024, is rejected as invalid.
    QString periodo;
    // Amount with a decimal comma, e.g. 1500,25, which is stored as 1500.2500.
    QString importe;
};

// True when the window's focus is on the control itself or on a widget inside it, so composite
// editors count as focused; no focus at all gives false.
bool enfocado(const QWidget& ventana, const QWidget* control) {
    const QWidget* foco = ventana.focusWidget();
    return foco != nullptr && (foco == control || control->isAncestorOf(foco));
}

// The payments of a declaration and premises as "code:kind:date:resolution:year:period:amount".
QStringList pagos(BaseDatos& b, long codDJ, long codLocal) {
    // Rows are ordered by code so that whole lists can be compared with QCOMPARE; copied rows are
    // read by passing -1 and 0.
    QSqlQuery q = b.consultar(
        Sentencia("SELECT CodOtroPago, TipoPago, FechaPago, NroComprobante, ano, Periodo, "
                  "Impuesto FROM DedOtrosPagos WHERE CodDJ = ? AND CodLocal = ? "
                  "ORDER BY CodOtroPago",
                  {qlonglong(codDJ), qlonglong(codLocal)}));
    QStringList filas;
    while (q.next()) {
        // Empty dates come back as 1899-12-30 and an empty year as 0, as the expected strings
        // show; the amount uses the stored four-decimal form, e.g. 20000.0000.
        filas << QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                          Money::desdeAlmacen(q.value(6)).aTexto());
    }
    return filas;
}

}  // namespace

// Registers Pago with Qt's metatype system so the _data slots can carry it in QTest columns and
// QFETCH can read it back.
Q_DECLARE_METATYPE(Pago)

class TstOtrosPagos : public QObject {
    Q_OBJECT
    std::unique_ptr<Escenario> e_;
    // The editing copy the screen works on; tests that open a screen create it with abrirCopia.
    std::unique_ptr<CopiaEdicion> copia_;

    // The March declaration as a rectification, with the hardware store's payments copied
    // for editing as the determination screen copies them.
    void abrirCopia(long secuencia = 1, long codLocal = Escenario::kLocalFerreteria) {
        // Secuencia is written before the declaration is loaded, so the screen reads 0 as an
        // original and 1 as a rectification, as tiposOfrecidos expects.
        e_->base().ejecutar(Sentencia("UPDATE DJDatos SET Secuencia = ? WHERE CodDJ = ?",
                                      {qlonglong(secuencia), qlonglong(e_->CodDJDeterminada())}));
        e_->usarDeclaracion(e_->CodDJDeterminada());
        // Replaces any earlier copy; the copy's rows are the ones pagos reads under CodDJ -1 and
        // premises 0.
        copia_ = ReglasDeterminacion::CopiarOtrosPagos(e_->sistema(), codLocal);
    }

    // The kind is chosen first and every field is written, even when hidden for that kind, so
    // tests can check that hidden fields are not saved.
    void escribir(FrmDedOtrosPagos& f, const Pago& p) {
        f.CboTipoPago->SeleccionarPorCodigo(p.tipo);
        f.TxtFechaPago->setTexto(p.fecha);
        ManejoPantalla::escribir(f.TxtNroComprobante, p.comprobante);
        f.TxtAno->setTexto(p.año);
        f.TxtPeriodo->setText(p.periodo);
        f.TxtImpuesto->setTexto(p.importe);
    }

    // Combo codes in list order, e.g. {"1", "2", "4"} for an original declaration.
    QStringList tiposListados(FrmDedOtrosPagos& f) {
        QStringList codigos;
        for (int i = 0; i < f.CboTipoPago->cantidad(); ++i) {
            codigos << f.CboTipoPago->codigo(i);
        }
        return codigos;
    }

  private slots:
    // The fixed clock is "today" for every date and year check below: 21/05/2024 is tomorrow and
    // 2025 is a future year.
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
    }
    void cleanupTestCase() { Reloj::liberar(); }
    void init() {
        e_ = std::make_unique<Escenario>();
        // Screen messages go to the scenario's recorder, which the tests read with textos() and
        // ultimo() and answer through respuestas.
        usarMensajesControles(&e_->mensajes());
    }
    void cleanup() {
        // The recorder is detached, and the copy released, before the scenario is destroyed.
        usarMensajesControles(nullptr);
        copia_.reset();
        e_.reset();
    }

    // The payment of the original declaration is offered only in a rectification; a stored
    // payment of a kind not offered shows no kind and cannot be saved until one is chosen.
    void tiposOfrecidos_data() {
        QTest::addColumn<long>("secuencia");
        QTest::addColumn<QStringList>("tipos");
        // An original declaration does not offer kind 3, the payment of the original declaration.
        QTest::newRow("original") << 0L << QStringList{"1", "2", "4"};
        QTest::newRow("rectificativa") << 1L << QStringList{"1", "2", "3", "4"};
    }
    void tiposOfrecidos() {
        QFETCH(long, secuencia);
        QFETCH(QStringList, tipos);
        // Stored payment 2 is given kind 3 before the copy is taken, so the copy carries a kind
        // that the original declaration does not offer.
        e_->base().ejecutar(
            Sentencia("UPDATE DedOtrosPagos SET TipoPago = 3 WHERE CodOtroPago = 2"));
        abrirCopia(secuencia);
        FrmDedOtrosPagos f(e_->sistema(), *copia_);
        f.show();
        QCOMPARE(tiposListados(f), tipos);
        ManejoPantalla::seleccionar(f.lista(), QStringLiteral("A2"));
        // The first list column is the kind's description; it is empty when the stored kind is not
        // in the combo.
        const QString tipoListado = f.lista()->GetISelectedItem()->subitems.at(0);
        QCOMPARE(tipoListado,
                 secuencia == 0 ? QString() : QStringLiteral("Pago de la declaración original"));
        QVERIFY(presionar(f.barra(), ZERTBot::Editar));
        // Clears earlier messages so that only those raised by Aceptar are compared.
        e_->mensajes().limpiar();
        presionar(f.barra(), ZERTBot::Aceptar);
        // Not offered, it is no kind at all; offered, it asks for its date.
        QCOMPARE(e_->mensajes().textos(),
                 QStringList{secuencia == 0 ? "Debe ingresar el tipo de pago"
                                            : "Debe ingresar la fecha"});
        QVERIFY(f.editando());
        // Switching to kind 4, which asks for a period, lets the payment save; its stored period
        // 202401 was kept under kind 3, so the row matches its pre-test form.
        f.CboTipoPago->SeleccionarPorCodigo(QStringLiteral("4"));
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        QVERIFY(!f.editando());
        QCOMPARE(pagos(e_->base(), -1, 0).first(),
                 QStringLiteral("2:4:1899-12-30::0:202401:20000.0000"));
    }

    // What each kind asks for besides the amount.
    void camposPorTipo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QList<bool>>("visibles");  // date, period, resolution, year
        QTest::addColumn<QString>("etiqueta");
        // No kind chosen hides all four fields.
        QTest::newRow("ninguno") << QString() << QList<bool>{false, false, false, false}
                                 << "Importe Pagado";
        QTest::newRow("a cuenta") << "1" << QList<bool>{false, true, false, false}
                                  << "Importe Pagado";
        QTest::newRow("resolución")
            << "2" << QList<bool>{true, false, true, true} << "Importe Pagado";
        QTest::newRow("de la original")
            << "3" << QList<bool>{true, false, false, false} << "Importe Pagado";
        // Only a balance in favour renames the amount label, to "Saldo".
        QTest::newRow("saldo a favor") << "4" << QList<bool>{false, true, false, false} << "Saldo";
    }
    void camposPorTipo() {
        QFETCH(QString, tipo);
        QFETCH(QList<bool>, visibles);
        QFETCH(QString, etiqueta);
        abrirCopia();
        FrmDedOtrosPagos f(e_->sistema(), *copia_);
        f.show();
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        f.CboTipoPago->SeleccionarPorCodigo(tipo);
        const QList<bool> vistos = {f.TxtFechaPago->isVisible(), f.TxtPeriodo->isVisible(),
                                    f.TxtNroComprobante->isVisible(), f.TxtAno->isVisible()};
        QCOMPARE(vistos, visibles);
        QCOMPARE(f.LblImporte->text(), etiqueta);
        // Showing a stored payment applies the same rule.
        QVERIFY(presionar(f.barra(), ZERTBot::Cancelar));
        // A3 is the stored resolution (kind 2) and A2 the balance in favour (kind 4), so selecting
        // them shows each kind's fields.
        ManejoPantalla::seleccionar(f.lista(), QStringLiteral("A3"));
        QVERIFY(f.TxtNroComprobante->isVisible());
        QVERIFY(!f.TxtPeriodo->isVisible());
        ManejoPantalla::seleccionar(f.lista(), QStringLiteral("A2"));
        QVERIFY(!f.TxtNroComprobante->isVisible());
        QCOMPARE(f.LblImporte->text(), QStringLiteral("Saldo"));
    }

    // Aceptar checks in order; the first failure keeps the edit and focuses its field. The
    // clock says 20/05/2024; the declaration is March 2024; the company was registered and
    // started on 01/06/2015.
    void validaEnOrden_data() {
        QTest::addColumn<Pago>("pago");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("campo");
        // Valid resolution: the date is between the start of activities and today, and the year is
        // between 2015 and 2024.
        const Pago r{"2", "15/02/2024", "77/2024", "2024", "", "1000"};
        // Valid payment on account for February, before the declared March.
        const Pago c{"1", "", "", "", "202402", "1000"};
        // Valid payment of the original, dated the first day after the declared month.
        const Pago o{"3", "01/04/2024", "", "", "", "1000"};
        // Each row starts from a copy of a valid base and changes one field, so the expected
        // message comes from that field alone.
        auto con = [](Pago p, const std::function<void(Pago&)>& cambio) {
            cambio(p);
            return p;
        };
        QTest::newRow("sin tipo") << con(c, [](Pago& p) { p.tipo.clear(); })
                                  << "Debe ingresar el tipo de pago"
                                  << "TipoPago";
        QTest::newRow("resolución sin fecha")
            << con(r, [](Pago& p) { p.fecha.clear(); }) << "Debe ingresar la fecha"
            << "FechaPago";
        // An impossible day counts as no date at all and gives the same message.
        QTest::newRow("resolución con fecha imposible")
            << con(r, [](Pago& p) { p.fecha = QStringLiteral("31/02/2024"); })
            << "Debe ingresar la fecha"
            << "FechaPago";
        // A number made only of spaces counts as missing.
        QTest::newRow("resolución sin número")
            << con(r, [](Pago& p) { p.comprobante = QStringLiteral("  "); })
            << "Debe ingresar el número de Resolución"
            << "NroComprobante";
        QTest::newRow("resolución sin año")
            << con(r, [](Pago& p) { p.año.clear(); }) << "Debe ingresar el Año"
            << "ano";
        // 2025 is after the clock's 2024.
        QTest::newRow("resolución del año próximo")
            << con(r, [](Pago& p) { p.año = QStringLiteral("2025"); })
            << "El año no puede ser mayor al actual"
            << "ano";
        // 31/05/2015 is one day before the start of activities on 01/06/2015.
        QTest::newRow("resolución antes del inicio de actividades")
            << con(r, [](Pago& p) { p.fecha = QStringLiteral("31/05/2015"); })
            << "La fecha no puede ser menor a la fecha de inicio de actividades"
            << "FechaPago";
        QTest::newRow("resolución de mañana")
            << con(r, [](Pago& p) { p.fecha = QStringLiteral("21/05/2024"); })
            << "La fecha no puede ser mayor a la fecha de hoy"
            << "FechaPago";
        QTest::newRow("resolución de hoy")
            << con(r, [](Pago& p) { p.fecha = QStringLiteral("20/05/2024"); }) << QString()
            << QString();
        // 2014 is before the 2015 registration year.
        QTest::newRow("resolución de un año anterior a la inscripción")
            << con(r, [](Pago& p) { p.año = QStringLiteral("2014"); })
            << "El año no puede ser anterior a la fecha de inscripción de la empresa"
            << "ano";
        QTest::newRow("a cuenta con solo el año")
            << con(c, [](Pago& p) { p.periodo = QStringLiteral("2024"); })
            << "El período es inválido"
            << "Periodo";
        QTest::newRow("a cuenta sin período")
            << con(c, [](Pago& p) { p.periodo.clear(); }) << "El período es inválido"
            << "Periodo";
        QTest::newRow("a cuenta del mes declarado")
            << con(c, [](Pago& p) { p.periodo = QStringLiteral("202403"); }) << QString()
            << QString();
        // 202404 is after March 2024, the declared period; the expected message ends with a space
        // and is compared exactly.
        QTest::newRow("a cuenta del mes siguiente")
            << con(c, [](Pago& p) { p.periodo = QStringLiteral("202404"); })
            << "El periodo debe ser anterior al último día del período que declara. "
            << "Periodo";
        // A balance in favour from June 2015, the month of registration, is accepted; May 2015
        // below is rejected.
        QTest::newRow("saldo del mes de la inscripción") << con(c, [](Pago& p) {
            p.tipo = QStringLiteral("4");
            p.periodo = QStringLiteral("201506");
        }) << QString() << QString();
        QTest::newRow("saldo del mes anterior a la inscripción")
            << con(c,
                   [](Pago& p) {
                       p.tipo = QStringLiteral("4");
                       p.periodo = QStringLiteral("201505");
                   })
            << "El periodo no puede ser anterior a la fecha de inscripción de la empresa"
            << "Periodo";
        QTest::newRow("original sin fecha")
            << con(o, [](Pago& p) { p.fecha.clear(); }) << "Debe ingresar la fecha"
            << "FechaPago";
        // The original's payment must fall after the declared month, so 31/03/2024 fails and
        // 01/04/2024 (the base o) passes.
        QTest::newRow("original en el mes declarado")
            << con(o, [](Pago& p) { p.fecha = QStringLiteral("31/03/2024"); })
            << "La fecha debe ser posterior al período que liquida"
            << "FechaPago";
        QTest::newRow("original el primer día del mes siguiente") << o << QString() << QString();
        QTest::newRow("original de mañana")
            << con(o, [](Pago& p) { p.fecha = QStringLiteral("21/05/2024"); })
            << "La fecha no puede ser mayor a la fecha de hoy"
            << "FechaPago";
        QTest::newRow("original antes del inicio de actividades")
            << con(o, [](Pago& p) { p.fecha = QStringLiteral("01/01/2015"); })
            << "La fecha no puede ser menor a la fecha de inicio de actividades"
            << "FechaPago";
        // Zero and empty amounts are rejected, while the negative amount below is accepted.
        QTest::newRow("importe 0") << con(c, [](Pago& p) { p.importe = QStringLiteral("0"); })
                                   << "Debe ingresar el Importe"
                                   << "Impuesto";
        QTest::newRow("sin importe")
            << con(r, [](Pago& p) { p.importe.clear(); }) << "Debe ingresar el Importe"
            << "Impuesto";
        QTest::newRow("importe negativo")
            << con(c, [](Pago& p) { p.importe = QStringLiteral("-250,5"); }) << QString()
            << QString();
    }
    void validaEnOrden() {
        QFETCH(Pago, pago);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        abrirCopia();
        FrmDedOtrosPagos f(e_->sistema(), *copia_);
        f.show();
        // Snapshot of the scenario's data; a failed Aceptar must leave it identical.
        const QString antes = e_->contenido();
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        escribir(f, pago);
        e_->mensajes().limpiar();
        presionar(f.barra(), ZERTBot::Aceptar);
        if (mensaje.isEmpty()) {
            QCOMPARE(e_->mensajes().textos(), QStringList());
            QVERIFY(!f.editando());
            // The copy starts with payments 2 and 3, so one accepted payment makes 3 rows.
            QCOMPARE(f.lista()->GetCantFilas(), 3);
        } else {
            QCOMPARE(e_->mensajes().textos(), QStringList{mensaje});
            QVERIFY(f.editando());
            // The field is looked up by name, e.g. "ano" for the year, and must hold focus after
            // the failure.
            QVERIFY(enfocado(f, f.control(campo)));
            QCOMPARE(e_->contenido(), antes);
        }
    }

    // An annual declaration (month 0) counts as its December: payments of any month of the
    // year are before it, the original's payment comes after the year.
    void declaracionAnual_data() {
        QTest::addColumn<Pago>("pago");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("a cuenta de diciembre")
            << Pago{"1", "", "", "", "202312", "100"} << QString();
        QTest::newRow("a cuenta del año siguiente")
            << Pago{"1", "", "", "", "202401", "100"}
            << "El periodo debe ser anterior al último día del período que declara. ";
        QTest::newRow("original dentro del año")
            << Pago{"3", "15/12/2023", "", "", "", "100"}
            << "La fecha debe ser posterior al período que liquida";
        QTest::newRow("original del año siguiente")
            << Pago{"3", "02/01/2024", "", "", "", "100"} << QString();
    }
    void declaracionAnual() {
        QFETCH(Pago, pago);
        QFETCH(QString, mensaje);
        // Month 0 marks an annual declaration for 2023; its limits are tested as if it were
        // December 2023.
        e_->base().ejecutar(Sentencia("UPDATE DJDatos SET Año = 2023, mes = 0 WHERE CodDJ = ?",
                                      {qlonglong(e_->CodDJDeterminada())}));
        abrirCopia();
        FrmDedOtrosPagos f(e_->sistema(), *copia_);
        f.show();
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        escribir(f, pago);
        e_->mensajes().limpiar();
        presionar(f.barra(), ZERTBot::Aceptar);
        QCOMPARE(e_->mensajes().textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(f.editando(), !mensaje.isEmpty());
    }

    // Saving writes the copy only, under premises 0, with a code of the declaration's
    // numerator, and only the fields of the payment's kind.
    void guardaEnLaCopiaSoloLoDelTipo() {
        abrirCopia();
        const QStringList declarados =
            pagos(e_->base(), e_->CodDJDeterminada(), Escenario::kLocalFerreteria);
        FrmDedOtrosPagos f(e_->sistema(), *copia_);
        f.show();
        // The total is 20.000,00 (payment 2) plus 12.500,50 (payment 3).
        QCOMPARE(f.LblTotal->text(), QStringLiteral("32.500,50"));
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        // Fields typed while another kind was chosen do not travel with a payment on account.
        escribir(f, {"2", "15/02/2024", "88/2024", "2024", "202312", ""});
        // Only kind, period and amount must be saved; the date, number and year left in the hidden
        // fields must not be.
        escribir(f, {"1", "15/02/2024", "88/2024", "2024", "202402", "1500,25"});
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        // The new payment gets code 4, after the copy's 2 and 3, and is stored with an empty date
        // and year.
        QCOMPARE(pagos(e_->base(), -1, 0),
                 (QStringList{"2:4:1899-12-30::0:202401:20000.0000",
                              "3:2:2024-02-15:1234/2024:2024:0:12500.5000",
                              "4:1:1899-12-30::0:202402:1500.2500"}));
        QCOMPARE(pagos(e_->base(), e_->CodDJDeterminada(), Escenario::kLocalFerreteria),
                 declarados);
        // The list keys rows as "A" followed by the code, and selects the row just saved.
        QCOMPARE(f.lista()->GetISelectedItem()->clave, QStringLiteral("A4"));
        QCOMPARE(f.lista()->GetISelectedItem()->subitems,
                 (QStringList{"Pago a cuenta", "202402", "1.500,25"}));
        // 32.500,50 plus 1.500,25 gives 34.000,75.
        QCOMPARE(f.LblTotal->text(), QStringLiteral("34.000,75"));

        // A resolution keeps its date, number and year, not a period typed before.
        ManejoPantalla::seleccionar(f.lista(), QStringLiteral("A3"));
        QVERIFY(presionar(f.barra(), ZERTBot::Editar));
        // A period typed into a resolution is hidden by its kind and must not be stored; the row
        // keeps period 0.
        f.TxtPeriodo->setText(QStringLiteral("202312"));
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        QCOMPARE(pagos(e_->base(), -1, 0).at(1),
                 QStringLiteral("3:2:2024-02-15:1234/2024:2024:0:12500.5000"));
        // Payment 2 keeps its description, period and amount after another row is edited.
        QCOMPARE(f.lista()->GetItems(f.lista()->indiceDe(QStringLiteral("A2"))).subitems,
                 (QStringList{"Saldo a favor de período anterior", "202401", "20.000,00"}));
    }

    void eliminar() {
        abrirCopia();
        FrmDedOtrosPagos f(e_->sistema(), *copia_);
        f.show();
        ManejoPantalla::seleccionar(f.lista(), QStringLiteral("A3"));
        // Pre-answers the confirmation with yes, so the deletion goes ahead.
        e_->mensajes().respuestas = {true};
        QVERIFY(presionar(f.barra(), ZERTBot::EliminarDato));
        QCOMPARE(e_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación del pago seleccionado?"));
        QCOMPARE(pagos(e_->base(), -1, 0), QStringList{"2:4:1899-12-30::0:202401:20000.0000"});
        QCOMPARE(f.LblTotal->text(), QStringLiteral("20.000,00"));
        e_->mensajes().respuestas = {true};
        QVERIFY(presionar(f.barra(), ZERTBot::EliminarTodos));
        QCOMPARE(e_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de todos los pagos?"));
        QCOMPARE(pagos(e_->base(), -1, 0), QStringList());
        QCOMPARE(f.LblTotal->text(), QStringLiteral("0,00"));
        // With no rows left, the toolbar switches to its no-data state.
        QCOMPARE(f.barra()->Estado(), ZERTBot::kSinDatos);
        // The declaration's payments wait for the determination to be accepted.
        QCOMPARE(pagos(e_->base(), e_->CodDJDeterminada(), Escenario::kLocalFerreteria).size(), 2);
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn; init and cleanup run
// around every test and every _data row.
QTEST_MAIN(TstOtrosPagos)
#include "tst_otrospagos.moc"
