/*
 * Drives the withholdings screen FrmDedRetenciones through its button bar, keyboard and modal
 * dialogs, and checks both what it shows and the rows it leaves in DedRetenciones. Each test gets
 * a fresh BaseDePrueba for the same taxpayer, whose message recorder captures every box and
 * supplies queued answers. The helpers build on one another: declarar registers the taxpayer and
 * the declaration, escribir fills the detail, agregar wraps it between Nuevo and Aceptar, and
 * guardadas reads back what was stored. Import tests swap the modal opener through
 * responderImportacion, and cleanup undoes that swap and the message hook before the base is
 * destroyed.
 */
#include "BaseDePrueba.h"
#include "ManejoPantalla.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/GrupoOpciones.h"
#include "controls/screens/ucnCuit.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "deductions/ReglasRetenciones.h"
#include "deductions/screens/FrmDedRetenciones.h"
#include "deductions/screens/FrmRechazosImportacion.h"

#include <QFileDialog>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

using ManejoPantalla::enfocado;
using ManejoPantalla::presionar;

namespace {

// Written without dashes, it is also the value the "CUIT del contribuyente" row types to prove
// that the taxpayer cannot be their own agent.
const QString kCuitContribuyente = QStringLiteral("30712345671");
// Stored exactly in this dashed form, as the expected row in validaEnOrden shows.
const QString kAgente = QStringLiteral("30-50000109-3");
// A second valid agent, used to show that editing a certificate's agent does not change the agent
// remembered for new ones.
const QString kOtroAgente = QStringLiteral("30-54667116-6");

// What the user types into a certificate's detail; an empty text leaves the field empty.
struct Comprobante {
    // The defaults form a certificate that passes every check: 05/11/2026 is after the 03/11/2026
    // inscription and inside a November declaration.
    long tipo = ReglasRetenciones::kRetencion;
    QString cuit = kAgente;
    QString denominacion = QStringLiteral("DISTRIBUIDORA NORTE");
    QString fecha = QStringLiteral("05/11/2026");
    QString numero = QStringLiteral("0001-1");
    // Stored in ten-thousandths, so "100,00" becomes 1000000 in the Importe column.
    QString importe = QStringLiteral("100,00");
};

}  // namespace

// Lets Comprobante travel in QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Comprobante)

class TstRetenciones : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;

    // A declaration of the period with the taxpayer inscribed on 03/11/2026; the context.
    void declarar(long codDJ, int mes, int secuencia = 0) {
        // The inscription date written here is the lower date limit that the screen enforces, so
        // dates like 02/11/2026 are refused and 03/11/2026 passes.
        p_->base().ejecutar(
            Sentencia("INSERT INTO EmpGenerales (CUIT, CodDJ, FechaInscripcion) VALUES (?, ?, ?)",
                      {kCuitContribuyente, qlonglong(codDJ), QDate(2026, 11, 3)}));
        // A month of 0 gives an annual declaration, whose upper date limit is 31 December.
        p_->crearDeclaracion(codDJ, 2026, mes, secuencia);
    }

    // The denomination and number go through ManejoPantalla::escribir, so they pass through those
    // fields' own input handling, while the other controls are set directly.
    void escribir(FrmDedRetenciones& f, const Comprobante& c) {
        f.optTipo->SeleccionarOpcionPorTag(c.tipo);
        f.TxtCUIT->setTexto(c.cuit);
        ManejoPantalla::escribir(f.txtDenom, c.denominacion);
        f.TxtFecha->setTexto(c.fecha);
        ManejoPantalla::escribir(f.TxtNroConstancia, c.numero);
        f.TxtImporte->setTexto(c.importe);
    }

    // Returns false when Nuevo cannot be pressed. Otherwise it reports whether Aceptar ended the
    // edit, so a refused validation or a failed save both yield false.
    bool agregar(FrmDedRetenciones& f, const Comprobante& c) {
        if (!presionar(f.barra(), ZERTBot::Nuevo)) {
            return false;
        }
        escribir(f, c);
        presionar(f.barra(), ZERTBot::Aceptar);
        // The form stays in editing after any refusal, which makes this flag the outcome of the
        // save.
        return !f.editando();
    }

    // Each row comes back joined with "|", for example "1|2|30-50000109-3|DISTRIBUIDORA
    // NORTE|0001-1|2026-11-05|1000000". The ordering puts the lowest code of the lowest
    // declaration first.
    QStringList guardadas() {
        return p_->filas(
            Sentencia("SELECT CodRetencion, Tipo, AgenteCuit, AgenteDenom, NroConstancia, Fecha, "
                      "Importe FROM DedRetenciones ORDER BY CodDJ, CodRetencion"));
    }

    // Answers the file dialog with the path (cancels it when empty) and accepts the list of
    // refused lines, keeping its text.
    void responderImportacion(const QString& ruta, QString* rechazos) {
        // The lambda keeps the rechazos pointer, so the string must outlive every dialog that is
        // opened until cleanup clears the opener.
        reemplazarAbridorModal([ruta, rechazos](QDialog& d) {
            if (auto* archivo = qobject_cast<QFileDialog*>(&d)) {
                // An empty path stands for the user cancelling the file choice.
                if (ruta.isEmpty()) {
                    return int(QDialog::Rejected);
                }
                archivo->selectFile(ruta);
                return int(QDialog::Accepted);
            }
            // Any other dialog is accepted. The refusals list also hands over its text, so the
            // test can compare it after the dialog is gone.
            if (auto* lista = qobject_cast<FrmRechazosImportacion*>(&d)) {
                *rechazos = lista->texto();
            }
            return int(QDialog::Accepted);
        });
    }

    // The file lands in the test's own folder. QFile flushes and closes when it goes out of scope,
    // so the file is complete before the path is used. An empty content yields an empty file.
    QString escribirArchivo(const QString& nombre, const QByteArray& contenido) {
        const QString ruta = p_->carpeta() + QLatin1Char('/') + nombre;
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return ruta;
    }

  private slots:
    // Runs once for the whole test binary. With the clock fixed at 13 December 2026, the dates
    // used in these tests do not depend on when they run.
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    }
    // A fresh base per test means codes start at 1 and no rows leak between tests. The message
    // hook sends every box to the recorder the tests inspect.
    void init() {
        p_ = std::make_unique<BaseDePrueba>(kCuitContribuyente);
        usarMensajesControles(&p_->mensajes());
    }
    // Clears the modal opener first, because it may capture locals of the finished test. Then it
    // unhooks the messages, whose pointer targets p_'s recorder, before that recorder is
    // destroyed.
    void cleanup() {
        reemplazarAbridorModal({});
        usarMensajesControles(nullptr);
        p_.reset();
    }

    // Each row carries the message and the field expected to take focus. An empty message means
    // the certificate must be stored.
    void validaEnOrden_data() {
        QTest::addColumn<Comprobante>("comprobante");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("campo");
        // Starts from the valid defaults and applies a single change, so each row breaks exactly
        // one rule.
        auto con = [](const std::function<void(Comprobante&)>& cambio) {
            Comprobante c;
            cambio(c);
            return c;
        };
        // With everything empty only the CUIT message is expected, which shows that the CUIT is
        // checked before any later field.
        QTest::newRow("todo vacío") << Comprobante{2, {}, {}, {}, {}, {}} << "Debe ingresar el CUIT"
                                    << "AgenteCuit";
        // Differs from kAgente's digits only in the last one, so the format is right but the
        // number is refused.
        QTest::newRow("CUIT errado")
            << con([](Comprobante& c) { c.cuit = "30500001094"; }) << "El CUIT no es válido"
            << "AgenteCuit";
        QTest::newRow("CUIT incompleto")
            << con([](Comprobante& c) { c.cuit = "3050"; }) << "El CUIT no es válido"
            << "AgenteCuit";
        QTest::newRow("CUIT del contribuyente")
            << con([](Comprobante& c) { c.cuit = kCuitContribuyente; })
            << "El Cuit no puede ser igual al del contribuyente que está presentando"
            << "AgenteCuit";
        // Blanks alone count as no denomination.
        QTest::newRow("sin denominación") << con([](Comprobante& c) { c.denominacion = "  "; })
                                          << "Debe ingresar la denominación del agente"
                                          << "AgenteDenom";
        QTest::newRow("sin fecha")
            << con([](Comprobante& c) { c.fecha.clear(); }) << "Debe ingresar la fecha"
            << "Fecha";
        // An impossible date gets the same message as no date at all.
        QTest::newRow("fecha imposible")
            << con([](Comprobante& c) { c.fecha = "31/02/2026"; }) << "Debe ingresar la fecha"
            << "Fecha";
        QTest::newRow("sin constancia") << con([](Comprobante& c) { c.numero.clear(); })
                                        << "Debe ingresar el número de constancia"
                                        << "NroConstancia";
        // The number must begin with digits, and "000-0" shows that an all-zero number is also
        // refused.
        QTest::newRow("constancia sin número al principio")
            << con([](Comprobante& c) { c.numero = "A-15"; })
            << "Debe ingresar el número de constancia"
            << "NroConstancia";
        QTest::newRow("constancia cero") << con([](Comprobante& c) { c.numero = "000-0"; })
                                         << "Debe ingresar el número de constancia"
                                         << "NroConstancia";
        QTest::newRow("sin importe") << con([](Comprobante& c) { c.importe.clear(); })
                                     << "Debe ingresar el importe de la retención"
                                     << "Importe";
        // Zero counts as no amount.
        QTest::newRow("importe cero") << con([](Comprobante& c) { c.importe = "0"; })
                                      << "Debe ingresar el importe de la retención"
                                      << "Importe";
        // One day before the 03/11/2026 inscription.
        QTest::newRow("antes de la inscripción")
            << con([](Comprobante& c) { c.fecha = "02/11/2026"; })
            << "La fecha debe ser mayor a la fecha de inscripción"
            << "Fecha";
        // The first day after the November declaration.
        QTest::newRow("después del período") << con([](Comprobante& c) { c.fecha = "01/12/2026"; })
                                             << "La fecha no debe ser mayor al periodo que declara"
                                             << "Fecha";
        QTest::newRow("completo") << Comprobante{} << QString() << QString();
        // The number with surrounding blanks is accepted and, per the expected row, stored exactly
        // as typed, blanks included.
        QTest::newRow("percepción con blancos en la constancia") << con([](Comprobante& c) {
            c.tipo = ReglasRetenciones::kPercepcion;
            c.numero = " 12 ";
        }) << QString() << QString();
    }
    // On success it checks the stored row, the list's four visible values and the right alignment
    // of the amount. On failure it checks the message, the "Atención:" title, the focus and an
    // unchanged base.
    void validaEnOrden() {
        QFETCH(Comprobante, comprobante);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        declarar(1, 11);
        FrmDedRetenciones f(p_->sistema());
        f.show();
        // Snapshot of the whole base, so a refusal can be shown to have written nothing.
        const QString antes = p_->contenido();
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        escribir(f, comprobante);
        // Cleared after typing, so only boxes raised by Aceptar are counted.
        p_->mensajes().limpiar();
        presionar(f.barra(), ZERTBot::Aceptar);
        if (mensaje.isEmpty()) {
            QVERIFY(p_->mensajes().cajas.isEmpty());
            QVERIFY(!f.editando());
            QCOMPARE(guardadas(), QStringList{QStringLiteral("1|%1|30-50000109-3|DISTRIBUIDORA "
                                                             "NORTE|%2|2026-11-05|1000000")
                                                  .arg(comprobante.tipo)
                                                  .arg(comprobante.numero)});
            QCOMPARE(f.lista()->GetItems(0).subitems,
                     (QStringList{kAgente, "DISTRIBUIDORA NORTE", "05/11/2026", "100,00"}));
            const QAbstractItemModel* modelo = f.lista()->vista()->model();
            QVERIFY(
                modelo->data(modelo->index(0, 4), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);
        } else {
            QCOMPARE(p_->mensajes().textos(), QStringList{mensaje});
            QCOMPARE(p_->mensajes().cajas.first().titulo, QStringLiteral("Atención:"));
            QVERIFY(f.editando());
            QVERIFY(enfocado(f, f.control(campo)));
            QCOMPARE(p_->contenido(), antes);
        }
    }

    // Enter on a row opens it for a change, never a new record; Escape drops an unchanged
    // edit without asking and, while only browsing, closes the screen.
    void teclasDeLista() {
        declarar(1, 11);
        FrmDedRetenciones f(p_->sistema());
        // The window must be active for the key clicks below to reach the focused widget.
        QVERIFY(ManejoPantalla::mostrarActiva(&f));
        QVERIFY(agregar(f, Comprobante{}));
        p_->mensajes().limpiar();
        f.lista()->setFocus();
        // Return opens the selected row for a change, loaded with its values, and hayCambios stays
        // false.
        QTest::keyClick(f.lista()->vista(), Qt::Key_Return);
        QVERIFY(f.editando());
        QCOMPARE(f.TxtNroConstancia->text(), QStringLiteral("0001-1"));
        QVERIFY(!f.hayCambios());
        // With no changes, Escape leaves editing without any question. QTRY_VERIFY polls until the
        // state updates.
        QTest::keyClick(f.focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!f.editando());
        QVERIFY(p_->mensajes().cajas.isEmpty());
        QCOMPARE(f.lista()->GetCantFilas(), 1);
        QVERIFY(f.isVisible());
        // A second Escape, now only browsing, closes the screen, and the stored certificate
        // remains.
        QTest::keyClick(f.focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(guardadas().size(), 1);
    }

    // Escape or the window's close button while editing with changes ask before dropping
    // them: No keeps the typed text in the edit, Yes drops it.
    void descartaCambios_data() {
        // Covers both ways of leaving, each answered with No and with Sí.
        QTest::addColumn<bool>("cierreDeVentana");
        QTest::addColumn<bool>("descarta");
        QTest::newRow("Escape, No") << false << false;
        QTest::newRow("Escape, Sí") << false << true;
        QTest::newRow("cierre, No") << true << false;
        QTest::newRow("cierre, Sí") << true << true;
    }
    void descartaCambios() {
        QFETCH(bool, cierreDeVentana);
        QFETCH(bool, descarta);
        declarar(1, 11);
        FrmDedRetenciones f(p_->sistema());
        QVERIFY(ManejoPantalla::mostrarActiva(&f));
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        ManejoPantalla::escribir(f.TxtNroConstancia, QStringLiteral("0001-9"));
        QVERIFY(f.hayCambios());
        p_->mensajes().limpiar();
        // The queued answer is handed to the "¿Descarta los cambios?" question when it appears.
        p_->mensajes().respuestas = {descarta};
        if (cierreDeVentana) {
            f.close();
        } else {
            QTest::keyClick(f.TxtNroConstancia, Qt::Key_Escape);
        }
        // Gives the Escape or close handling time to run and the question time to be answered
        // before checking.
        QTest::qWait(300);
        QCOMPARE(p_->mensajes().textos(), QStringList{QStringLiteral("¿Descarta los cambios?")});
        QCOMPARE(p_->mensajes().cajas.first().icono, clsMsgBox::Icono::Pregunta);
        QCOMPARE(f.editando(), !descarta);
        // Only a Sí to the close box hides the window. A Sí to Escape just drops the edit and
        // clears the typed number.
        QCOMPARE(f.isVisible(), !(descarta && cierreDeVentana));
        QCOMPARE(f.TxtNroConstancia->text(), descarta ? QString() : QStringLiteral("0001-9"));
        QVERIFY(guardadas().isEmpty());
    }

    // The last day of the declared month passes and the next one does not; for an annual
    // declaration the limit is 31 December; the inscription date itself passes.
    void limitesDeFecha_data() {
        // The declaration month sets the upper date limit, and a month of 0 is annual. The
        // inscription on 03/11/2026 sets the lower limit.
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<bool>("acepta");
        QTest::newRow("último día del mes") << 11 << "30/11/2026" << true;
        QTest::newRow("primer día del mes siguiente") << 11 << "01/12/2026" << false;
        QTest::newRow("anual, 31 de diciembre") << 0 << "31/12/2026" << true;
        QTest::newRow("anual, año siguiente") << 0 << "01/01/2027" << false;
        QTest::newRow("día de la inscripción") << 11 << "03/11/2026" << true;
        QTest::newRow("día anterior a la inscripción") << 11 << "02/11/2026" << false;
    }
    void limitesDeFecha() {
        QFETCH(int, mes);
        QFETCH(QString, fecha);
        QFETCH(bool, acepta);
        declarar(1, mes);
        FrmDedRetenciones f(p_->sistema());
        f.show();
        Comprobante c;
        c.fecha = fecha;
        // A refused date leaves the form editing, so agregar returns false and nothing is stored.
        QCOMPARE(agregar(f, c), acepta);
        QCOMPARE(guardadas().size(), acepta ? 1 : 0);
    }

    // Same kind, agent, number and date count as a repetition even when the denomination and
    // amount differ.
    void comprobanteRepetido() {
        declarar(1, 11);
        FrmDedRetenciones f(p_->sistema());
        f.show();
        QVERIFY(agregar(f, Comprobante{}));
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        Comprobante igual;
        igual.denominacion = QStringLiteral("OTRO NOMBRE");
        igual.importe = QStringLiteral("7");
        escribir(f, igual);
        // Focus placed on the amount must stay there after the refusal, because the repetition
        // message does not move it.
        f.TxtImporte->setFocus();
        p_->mensajes().limpiar();
        f.barra()->presionar(ZERTBot::Aceptar);
        QCOMPARE(p_->mensajes().textos(), QStringList{"El Comprobante ya fue ingresado"});
        QVERIFY(f.editando());
        QVERIFY(enfocado(f, f.TxtImporte));
        // Another kind makes it another certificate.
        f.optTipo->SeleccionarOpcionPorTag(ReglasRetenciones::kPercepcion);
        f.barra()->presionar(ZERTBot::Aceptar);
        QVERIFY(!f.editando());
        QCOMPARE(guardadas().size(), 2);
        // A certificate changed without touching its number, date, agent or kind is not a
        // repetition of itself.
        ManejoPantalla::seleccionar(f.lista(), QStringLiteral("A1"));
        QVERIFY(presionar(f.barra(), ZERTBot::Editar));
        f.TxtImporte->setTexto(QStringLiteral("150,00"));
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        QVERIFY(!f.editando());
        // 150,00 is stored as 1500000 ten-thousandths, and the list shows the new amount.
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT Importe FROM DedRetenciones WHERE "
                                          "CodRetencion = 1"))
                     .value<Money>()
                     .diezmilesimos(),
                 1500000LL);
        QCOMPARE(f.lista()->GetItems(0).subitems.last(), QStringLiteral("150,00"));
    }

    // A new certificate starts as a withholding of the agent of the last one added.
    void agenteRecordado() {
        declarar(1, 11);
        FrmDedRetenciones f(p_->sistema());
        f.show();
        // While browsing an empty list, the kind defaults to Retención and the CUIT field is empty
        // and disabled.
        QCOMPARE(f.optTipo->DarOpcionSeleccionada(), ReglasRetenciones::kRetencion);
        QVERIFY(f.TxtCUIT->Texto().isEmpty());
        QVERIFY(!f.TxtCUIT->isEnabled());
        Comprobante c;
        c.tipo = ReglasRetenciones::kPercepcion;
        // Saved as a percepción, yet the next Nuevo starts as a Retención that keeps only the
        // agent and its name. Date, number and amount start empty, and focus goes to the CUIT.
        QVERIFY(agregar(f, c));
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        QVERIFY(enfocado(f, f.TxtCUIT));
        QCOMPARE(f.optTipo->DarOpcionSeleccionada(), ReglasRetenciones::kRetencion);
        QCOMPARE(f.TxtCUIT->Texto(), kAgente);
        QCOMPARE(f.txtDenom->text(), QStringLiteral("DISTRIBUIDORA NORTE"));
        QVERIFY(f.TxtFecha->Texto().isEmpty());
        QVERIFY(f.TxtNroConstancia->text().isEmpty());
        QVERIFY(!f.TxtImporte->Texto().has_value());
        QVERIFY(presionar(f.barra(), ZERTBot::Cancelar));
        // Changing a certificate's agent does not change the one remembered.
        QVERIFY(presionar(f.barra(), ZERTBot::Editar));
        // Editing an existing row to another agent leaves the remembered agent as kAgente.
        f.TxtCUIT->setTexto(kOtroAgente);
        ManejoPantalla::escribir(f.txtDenom, QStringLiteral("Otro"));
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        QCOMPARE(f.TxtCUIT->Texto(), kAgente);
        QVERIFY(presionar(f.barra(), ZERTBot::Cancelar));
        // With the list emptied the detail shows the same defaults.
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(f.barra(), ZERTBot::EliminarTodos));
        QCOMPARE(f.TxtCUIT->Texto(), kAgente);
        QCOMPARE(f.barra()->Estado(), ZERTBot::kSinDatos);
    }

    void denominacionEnMayusculas() {
        declarar(1, 11);
        FrmDedRetenciones f(p_->sistema());
        f.show();
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        ManejoPantalla::escribir(f.txtDenom, QStringLiteral("a\"ñ{1"));
        QCOMPARE(f.txtDenom->text(), QStringLiteral("A Ñ{1"));
        f.txtDenom->setText(QString(45, QLatin1Char('a')));
        QCOMPARE(f.txtDenom->text().size(), 40);
    }

    // The total sums both kinds; a total that changed while the screen was open, also to
    // nothing, leaves the settlement to be brought up to date on Salir.
    void totalYLiquidacion() {
        declarar(1, 11);
        // Declaration 1 holds 1000000 + 502500 = 1502500 ten-thousandths, shown as 150,25. The
        // 90000 of declaration 2 stays out of the total.
        p_->base().ejecutar(
            Sentencia("INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, Tipo, Importe) "
                      "VALUES (?, 1, 1, 2, 1000000), (?, 1, 2, 1, 502500), (?, 2, 1, 2, 90000)",
                      {kCuitContribuyente, kCuitContribuyente, kCuitContribuyente}));
        // Reserves two codes starting at 1, matching the codes of the rows inserted directly.
        QCOMPARE(p_->sistema().ReservarNumeros(QStringLiteral("DedRetenciones"), 2), 1L);
        FrmDedRetenciones f(p_->sistema());
        f.show();
        QCOMPARE(f.LblTotalRetenciones->text(), QStringLiteral("150,25"));
        // Opening the screen alone does not mark the settlement outdated.
        QVERIFY(!f.reglasRetenciones().liquidacionDesactualizada());
        Comprobante c;
        c.importe = QStringLiteral("1.000,00");
        // "1.000,00" raises the total to 1.150,25 and marks the settlement outdated.
        QVERIFY(agregar(f, c));
        QCOMPARE(f.LblTotalRetenciones->text(), QStringLiteral("1.150,25"));
        QVERIFY(f.reglasRetenciones().liquidacionDesactualizada());
        p_->mensajes().respuestas = {true};
        // Deleting the certificate just added brings the total back to its opening value, and the
        // outdated mark goes away.
        QVERIFY(presionar(f.barra(), ZERTBot::EliminarDato));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de la retención seleccionada?"));
        QCOMPARE(f.LblTotalRetenciones->text(), QStringLiteral("150,25"));
        QVERIFY(!f.reglasRetenciones().liquidacionDesactualizada());
        p_->mensajes().respuestas = {true};
        // Deleting every row leaves 0,00, which differs from the opening total, so the settlement
        // is outdated again.
        QVERIFY(presionar(f.barra(), ZERTBot::EliminarTodos));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de todas las retenciones?"));
        QCOMPARE(f.LblTotalRetenciones->text(), QStringLiteral("0,00"));
        QVERIFY(f.reglasRetenciones().liquidacionDesactualizada());
        // Another declaration's certificate stays.
        QCOMPARE(guardadas().size(), 1);
        QVERIFY(presionar(f.barra(), ZERTBot::Salir));
        QVERIFY(!f.isVisible());
    }

    void bloqueoDeLaDeclaracion() {
        declarar(1, 11);
        // Two settlement rows for declaration 1 are what the block message below refers to.
        for (int codLiq : {1, 2}) {
            p_->base().ejecutar(
                Sentencia("INSERT INTO DJLiquidacion (CUIT, CodDJ, CodLiq) VALUES (?, 1, ?)",
                          {kCuitContribuyente, codLiq}));
        }
        FrmDedRetenciones f(p_->sistema());
        f.show();
        bool pidioArchivo = false;
        // Records any modal opened, so the test can prove that Importar never asks for a file.
        reemplazarAbridorModal([&pidioArchivo](QDialog&) {
            pidioArchivo = true;
            return int(QDialog::Rejected);
        });
        const QString bloqueo = QStringLiteral(
            "No puede modificar esta Declaración ya que la misma posee pagos posteriores a la "
            "Liquidación. Para poder modificarla primero debe eliminar los pagos en la pantalla "
            "Volantes de Pago");
        // Nuevo is pressed but refused with the block message, and the same happens with Importar,
        // hence two identical boxes.
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        QVERIFY(!f.editando());
        QVERIFY(presionar(f.barra(), ZERTBot::Importar));
        QVERIFY(!pidioArchivo);
        QCOMPARE(p_->mensajes().textos(), (QStringList{bloqueo, bloqueo}));
        // Salir still closes a blocked screen.
        QVERIFY(presionar(f.barra(), ZERTBot::Salir));
        QVERIFY(!f.isVisible());
    }

    // Importar adds a whole file or, when a line is wrong, nothing, listing each refused
    // line; a cancelled choice or an unreadable file changes nothing.
    void importarDesdeLaPantalla() {
        declarar(1, 11);
        FrmDedRetenciones f(p_->sistema());
        f.show();
        QVERIFY(agregar(f, Comprobante{}));
        const QString antes = p_->contenido();
        QString rechazos;

        // An empty path cancels the file dialog, leaving the base as before.
        responderImportacion(QString(), &rechazos);
        QVERIFY(presionar(f.barra(), ZERTBot::Importar));
        p_->mensajes().limpiar();
        QCOMPARE(p_->contenido(), antes);

        responderImportacion(
            escribirArchivo(QStringLiteral("mal.csv"),
                            QByteArray("Tipo;CUIT;Nombre;Nro;Fecha;Importe\n"
                                       "R;30546671166;Uno;10;06/11/2026;5\n"
                                       "P;30546671160;Dos;11;06/11/2026;5\n"
                                       "R;30500001093;Tres;0001-1;05/11/2026;5\n")),
            &rechazos);
        QVERIFY(presionar(f.barra(), ZERTBot::Importar));
        QCOMPARE(rechazos, QStringLiteral("Línea 3: El CUIT no es válido\n"
                                          "Línea 4: El Comprobante ya fue ingresado"));
        // Refusals go only to the list dialog and raise no message box.
        QVERIFY(p_->mensajes().cajas.isEmpty());
        QCOMPARE(p_->contenido(), antes);
        QCOMPARE(f.lista()->GetCantFilas(), 1);

        // An empty file is reported as having no certificates and changes nothing.
        responderImportacion(escribirArchivo(QStringLiteral("vacio.csv"), QByteArray()), &rechazos);
        QVERIFY(presionar(f.barra(), ZERTBot::Importar));
        QCOMPARE(p_->mensajes().textos(),
                 QStringList{"El archivo no tiene comprobantes para importar."});
        QCOMPARE(p_->contenido(), antes);

        p_->mensajes().limpiar();
        // The sample file in the docs adds 4 certificates, leaving 5 rows, a total of 13.831,85,
        // and the bar back in browsing.
        responderImportacion(QStringLiteral(VORT_FUENTE "/docs/retenciones-ejemplo.csv"),
                             &rechazos);
        QVERIFY(presionar(f.barra(), ZERTBot::Importar));
        QCOMPARE(p_->mensajes().textos(), QStringList{"Se importaron 4 comprobantes."});
        QCOMPARE(p_->mensajes().cajas.first().icono, clsMsgBox::Icono::Informacion);
        QCOMPARE(f.lista()->GetCantFilas(), 5);
        QCOMPARE(f.LblTotalRetenciones->text(), QStringLiteral("13.831,85"));
        QCOMPARE(f.barra()->Estado(), ZERTBot::kNavegando);
        QCOMPARE(f.lista()->GetItems(4).subitems,
                 (QStringList{"33-71000001-3", "COOPERATIVA ELÉCTRICA DE VELMORA LTDA.",
                              "30/11/2026", "12.000,00"}));
        QVERIFY(f.reglasRetenciones().liquidacionDesactualizada());
    }

    void guardadoFallidoNoEscribeNada() {
        declarar(1, 11);
        FrmDedRetenciones f(p_->sistema());
        f.show();
        // The trigger fires only on an UPDATE, so the failing add shows that saving a certificate
        // updates its row. The snapshot comparison shows that any earlier write of that save was
        // undone.
        p_->base().ejecutar(
            Sentencia("CREATE TEMP TRIGGER falla BEFORE UPDATE ON DedRetenciones WHEN "
                      "NEW.NroConstancia = '666' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        const QString antes = p_->contenido();
        Comprobante c;
        c.numero = QStringLiteral("666");
        QVERIFY(!agregar(f, c));
        // Exactly one box, carrying the database's error text.
        QCOMPARE(p_->mensajes().cajas.size(), 1);
        QVERIFY(p_->mensajes().ultimo().contains(QStringLiteral("disco lleno")));
        QVERIFY(presionar(f.barra(), ZERTBot::Cancelar));
        QCOMPARE(p_->contenido(), antes);
        QCOMPARE(f.LblTotalRetenciones->text(), QStringLiteral("0,00"));
        // The next good certificate still gets code 1, so the failed attempt did not use up a
        // code.
        QVERIFY(agregar(f, Comprobante{}));
        QCOMPARE(guardadas().first().left(2), QStringLiteral("1|"));
    }

    // Rows stored by anything else show in the open list at once; an edit under way is left
    // alone.
    void listaSigueLoGuardadoPorOtro() {
        declarar(1, 11);
        FrmDedRetenciones f(p_->sistema());
        f.show();
        QCOMPARE(f.lista()->GetCantFilas(), 0);
        // A second Registros on the same system writes DedRetenciones rows outside the screen.
        Registros otro(p_->sistema(), ReglasRetenciones(p_->sistema()).descripcion());
        otro.agregar({{QStringLiteral("NroConstancia"), QStringLiteral("x")}});
        // The row added elsewhere appears in the open list without any refresh.
        QCOMPARE(f.lista()->GetCantFilas(), 1);
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        otro.agregar({{QStringLiteral("NroConstancia"), QStringLiteral("y")}});
        // While the screen is editing, a further outside add is not shown, and the edit stays in
        // kEditando.
        QCOMPARE(f.lista()->GetCantFilas(), 1);
        QCOMPARE(f.barra()->Estado(), ZERTBot::kEditando);
    }
};

// Builds the application and runs every private slot. The moc include that follows supplies the
// meta-object code for this QObject declared in a .cpp.
QTEST_MAIN(TstRetenciones)
#include "tst_retenciones.moc"
