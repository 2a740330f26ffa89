/*
 * Drives each screen that prints a working paper through a test scenario and checks the job that
 * reaches the recording output. initTestCase fixes the clock and builds the one icon every test
 * shares. init then gives each test a fresh Escenario holding a March and an April withholding
 * certificate and one report-table row from another job. imprimirDesde builds the chosen screen,
 * picks the hotel where the screen has a local selector, and presses Imprimir. imprime inspects
 * the single previewed job, formulasDelPapel calls PrepararPapelTrabajo directly, and
 * plantillaFaltante points the print data at an empty folder to reach the engine's error path.
 */
#include "Escenario.h"
#include "ManejoPantalla.h"
#include "SalidaGrabadora.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "deductions/screens/FrmDedRetenciones.h"
#include "determination/screens/FrmDJDeclaracionAct.h"
#include "determination/screens/FrmDJDeclaracionSELA.h"
#include "printing/ClsPrint.h"
#include "printing/DatosImpresion.h"
#include "printing/PapelTrabajo.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Program folder from the build, passed to the print data in init; formulasDelPapel expects
// templates to be looked up in its reports subfolder.
const QString kPrograma = QStringLiteral(VORT_PROGRAMA);
// The host's spelling of the name, unlike the taxpayer's general data.
const QString kNombreKalp = QStringLiteral("COSTANERA SERVICIOS TURISTICOS SRL");

// Which screen imprimirDesde builds; it is a data column of imprime and plantillaFaltante.
enum class Pantalla { DeterminacionVoRT, DeterminacionSELA, Retenciones };

}  // namespace

// Registers Pantalla with Qt's metatype system so QTest can store it in a data column and QFETCH
// can read it back.
Q_DECLARE_METATYPE(Pantalla)

// Every screen that prints a working paper prints it the one way: the template in the
// program's folder, the title, the main window's icon, the taxpayer as the host names it,
// and only this job's rows.
class TstImprimirPapel : public QObject {
    Q_OBJECT
    std::unique_ptr<Escenario> e_;
    // Built once in initTestCase and handed to the print data in init; imprime compares cache
    // keys, so it checks that this same icon reached the job, not one that merely looks alike.
    QIcon icono_;

    // Counts every row of TablaReporte, including the 'otro' row that init inserts. After a
    // determination the expected count is 0, so that foreign row is gone too; after the
    // withholdings screen it is 1, so the table was left alone.
    long filasTablaReporte() {
        return static_cast<long>(
            e_->base().leerValor(Sentencia("SELECT count(*) FROM TablaReporte")).toLongLong());
    }

    // Opens the screen on March 2024 (the hotel, for the determinations) and presses
    // Imprimir; `detalle` answers the general levy's question.
    bool imprimirDesde(Pantalla pantalla, bool detalle) {
        // Makes the determined declaration the current one before the screen is built, so the
        // screen opens on it.
        e_->usarDeclaracion(e_->CodDJDeterminada());
        // Queues one answer for the message recorder; only the VoRT determination asks a question,
        // and the other screens leave it unused.
        e_->mensajes().respuestas = {detalle};
        std::unique_ptr<QDialog> ventana;
        // The withholdings screen has no local selector, so locales stays null there and the hotel
        // selection below is skipped.
        ZERTBot* barra = nullptr;
        ZERTCbo* locales = nullptr;
        switch (pantalla) {
            case Pantalla::DeterminacionVoRT: {
                auto f = std::make_unique<FrmDJDeclaracionAct>(e_->sistema());
                barra = f->Bot;
                locales = f->CboLocal;
                ventana = std::move(f);
                break;
            }
            case Pantalla::DeterminacionSELA: {
                auto f = std::make_unique<FrmDJDeclaracionSELA>(e_->sistema());
                barra = f->Bot;
                locales = f->CboLocal;
                ventana = std::move(f);
                break;
            }
            case Pantalla::Retenciones: {
                auto f = std::make_unique<FrmDedRetenciones>(e_->sistema());
                barra = f->barra();
                ventana = std::move(f);
                break;
            }
        }
        // Shown before the local is chosen and the button is pressed, in the order a user would
        // follow.
        ventana->show();
        if (locales != nullptr) {
            // The combo is searched by the code's text, so the hotel's numeric code goes through
            // QString::number.
            locales->SeleccionarPorCodigo(QString::number(Escenario::kLocalHotel));
        }
        // Drops whatever was recorded while the screen opened, so that imprime's comparison of
        // messages sees only what pressing Imprimir raised.
        e_->mensajes().limpiar();
        // The tests require this to be true before they look at the output.
        return ManejoPantalla::presionar(barra, ZERTBot::Imprimir);
    }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // A fixed clock, so any date or time the screens or the print job take from Reloj is the
        // same on every run.
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
        QPixmap imagen(16, 16);
        imagen.fill(Qt::darkGreen);
        icono_ = QIcon(imagen);
    }
    // Releases the clock and clears the print data, so nothing set up here keeps pointing at this
    // test's folder or icon.
    void cleanupTestCase() {
        Reloj::liberar();
        usarDatosImpresion({});
    }
    void init() {
        // A new scenario per test, so rows written or deleted by one printing never reach the
        // next.
        e_ = std::make_unique<Escenario>();
        usarMensajesControles(&e_->mensajes());
        // Overridden in plantillaFaltante; because init runs again before each test, the override
        // lasts for that test only.
        usarDatosImpresion({kPrograma, kNombreKalp, icono_});
        // A certificate of March and one of April; a row left by another job.
        e_->base().ejecutar(Sentencia(
            "INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, Tipo, AgenteCuit, "
            "AgenteDenom, Fecha, NroConstancia, Importe) VALUES "
            "(?, 1, 1, 2, '30-50000109-3', 'DISTRIBUIDORA MARZO', '2024-03-12', '0001-7', "
            "12345000), "
            "(?, 2, 1, 1, '30-54667116-6', 'MAYORISTA ABRIL', '2024-04-02', '0002-9', 990000)",
            {e_->sistema().Cuit(), e_->sistema().Cuit()}));
        // A row of another taxpayer; the tests check whether printing removes it and whether its
        // text leaks into the paper.
        e_->base().ejecutar(
            Sentencia("INSERT INTO TablaReporte (Cuit, S01) VALUES ('otro', 'de otro trabajo')"));
    }
    void cleanup() {
        // Unhooked first because the recorder belongs to e_; resetting e_ before this would leave
        // the global pointing at a destroyed object.
        usarMensajesControles(nullptr);
        e_.reset();
    }

    // The job as the engine receives it: every paper opens with the CUIT, the period and the
    // host's name (the formula's name ends with a blank), then its own formulas.
    void formulasDelPapel_data() {
        // Month and sequence of the declaration, and the period formula the paper should then
        // carry.
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("secuencia");
        QTest::addColumn<QString>("periodo");
        // Sequence 0 prints as Original, sequence 2 as Rectificativa 2, and month 0 (the annual
        // declaration) prints as 00.
        QTest::newRow("original") << 3 << 0 << "Periodo: 2024-03 - Original";
        QTest::newRow("rectificativa") << 3 << 2 << "Periodo: 2024-03 - Rectificativa 2";
        QTest::newRow("anual") << 0 << 0 << "Periodo: 2024-00 - Original";
    }
    void formulasDelPapel() {
        QFETCH(int, mes);
        QFETCH(int, secuencia);
        QFETCH(QString, periodo);
        // The period is written straight into the system object, since no screen is involved here.
        ClsSistema& s = e_->sistema();
        s.AñoDJ = 2024;
        s.MesDJ = mes;
        s.SecDJ = secuencia;
        // Built on the scenario's database and message recorder; PrepararPapelTrabajo only fills
        // it, so its accessors can be read without printing anything.
        ClsPrint print(e_->base(), e_->mensajes());
        // Template, title, this paper's formulas in order, and an empty selection formula; the
        // leading backslash in the template name still ends up under the reports folder (see the
        // check of RutaPlantilla).
        PrepararPapelTrabajo(print, s,
                             {QStringLiteral("\\vp_DJE.rpt"),
                              QStringLiteral("Determinación del Derecho"),
                              {{QStringLiteral("LocalDescripcion"), QStringLiteral("Hotel")},
                               {QStringLiteral("TImpuestoTotal"), QStringLiteral("14.500,00")}},
                              QString()});
        // The three common formulas come first, then this paper's in the order given; every value
        // is wrapped in single quotes.
        QCOMPARE(print.Formulas(),
                 (QStringList{"CuitKalp='" + s.Cuit() + "'", "DJ='" + periodo + "'",
                              "NombreRazonSocial ='" + kNombreKalp + "'",
                              "LocalDescripcion='Hotel'", "TImpuestoTotal='14.500,00'"}));
        QCOMPARE(print.RutaPlantilla(), kPrograma + QStringLiteral("/reports/vp_DJE.rpt"));
        QCOMPARE(print.Titulo(), QStringLiteral("Determinación del Derecho"));
        // The job goes to the preview window, not straight to a printer.
        QCOMPARE(print.Destino(), ClsPrint::kDestinoVentana);
        // No selection formula was passed, and none is added.
        QVERIFY(print.SelectionFormula().isEmpty());
    }

    // The values of the hotel's formulas and its rows, as printed.
    void imprime_data() {
        QTest::addColumn<Pantalla>("pantalla");
        QTest::addColumn<bool>("detalle");
        // Expected template file name, then the texts that must appear, a text that must not
        // appear, and the TablaReporte rows left afterwards.
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("ajeno");
        QTest::addColumn<long>("filasQuedan");
        // The hotel: lodging 6.520.000 x 7 ‰ = 45.640, bar 8.641,98, together 54.281,98 over
        // the general minimum of 48.000; 5 % and 10 % on it, less 15.000 paid on account.
        const QStringList vort = {"3104527/08 - Avenida del Lago 1450",
                                  "Centraliza ingresos: No",
                                  "Paga mínimo: Si",
                                  "Publicidad (5,00 %)",
                                  "Mesas y sillas (10,00 %)",
                                  "54.281,98",
                                  "48.000,00",
                                  "2.714,10",
                                  "5.428,20",
                                  "62.424,27",
                                  "( 15.000,00)",
                                  "15.000,00",
                                  "0,00",
                                  "47.424,27",
                                  "551010",
                                  "Hoteles con servicio de restaurante",
                                  "45.640,00",
                                  "561060",
                                  "8.641,98"};
        // Without detail VoRT uses vp_dj.rpt; answering yes switches to vp_dj2.rpt and adds the
        // exemption status and the lodging base of 6.520.000,00.
        QTest::newRow("VoRT") << Pantalla::DeterminacionVoRT << false << "vp_dj.rpt"
                              << "Determinación del Derecho" << vort << "de otro trabajo" << 0L;
        QTest::newRow("VoRT con detalle")
            << Pantalla::DeterminacionVoRT << true << "vp_dj2.rpt"
            << "Determinación del Derecho" << vort + QStringList{"No Exenta", "6.520.000,00"}
            << "de otro trabajo" << 0L;
        // The SeLA paper shows each activity with its zone radius; it asks no question, so detalle
        // is unused.
        QTest::newRow("SeLA") << Pantalla::DeterminacionSELA << false << "vp_DJE.rpt"
                              << "Determinación del Derecho"
                              << QStringList{"3104527/08 - Avenida del Lago 1450 - Radio:1",
                                             "14.500,00",
                                             "Alojamiento turístico - Radio 1",
                                             "19.500,00",
                                             "Gastronomía y bares - Radio 1",
                                             "9.600,00"}
                              << "de otro trabajo" << 0L;
        // The certificates come from their own table, the declaration's only; the report
        // table is not this job's.
        QTest::newRow("retenciones")
            << Pantalla::Retenciones << false << "vp_ret.rpt"
            << "Retenciones y Percepciones"
            << QStringList{"Retención",  "DISTRIBUIDORA MARZO",
                           "12/03/2024", "0001-7",
                           "1.234,50",   "Total de retenciones y percepciones (1 comprobantes)"}
            << "MAYORISTA ABRIL" << 1L;
    }
    void imprime() {
        QFETCH(Pantalla, pantalla);
        QFETCH(bool, detalle);
        QFETCH(QString, plantilla);
        QFETCH(QString, titulo);
        QFETCH(QStringList, textos);
        QFETCH(QString, ajeno);
        QFETCH(long, filasQuedan);
        // Created before the button is pressed so it records the job; vistas holds previewed jobs
        // and impresas jobs sent to a printer.
        SalidaGrabadora salida;
        QVERIFY(imprimirDesde(pantalla, detalle));
        // Only the VoRT determination asks whether to print the detail; the other screens must
        // raise no message at all.
        QCOMPARE(e_->mensajes().textos(),
                 pantalla == Pantalla::DeterminacionVoRT
                     ? QStringList{"¿Desea imprimir el detalle de Determinación de VoRT?"}
                     : QStringList{});
        // Exactly one preview, and nothing went straight to the printer.
        QCOMPARE(salida.vistas.size(), 1);
        QVERIFY(salida.impresas.isEmpty());
        const TrabajoImpresion& t = salida.vistas[0];
        QCOMPARE(t.documento.plantilla, plantilla);
        QCOMPARE(t.titulo, titulo);
        // The same QIcon set in init; equal cache keys mean the job carries that icon and not a
        // copy built elsewhere.
        QCOMPARE(t.icono.cacheKey(), icono_.cacheKey());
        const QStringList impresos = textosDe(t.documento);
        // Every paper also shows the CUIT, the host's spelling of the name, and the March 2024
        // original period.
        textos << e_->sistema().Cuit() << kNombreKalp
               << QStringLiteral("Periodo: 2024-03 - Original");
        for (const QString& texto : textos) {
            // The failing text is given as the message, so a failure names the missing value.
            QVERIFY2(impresos.contains(texto), qPrintable(texto));
        }
        // All printed texts are joined into one string, so the foreign text is caught even when it
        // is only part of a longer printed text.
        QVERIFY(!impresos.join(QLatin1Char('\n')).contains(ajeno));
        QCOMPARE(filasTablaReporte(), filasQuedan);
    }

    // An error of the report engine is shown, nothing is previewed, and the report table is
    // emptied all the same.
    void plantillaFaltante_data() {
        QTest::addColumn<Pantalla>("pantalla");
        QTest::addColumn<long>("filasQuedan");
        QTest::newRow("VoRT") << Pantalla::DeterminacionVoRT << 0L;
        QTest::newRow("SeLA") << Pantalla::DeterminacionSELA << 0L;
        QTest::newRow("retenciones") << Pantalla::Retenciones << 1L;
    }
    void plantillaFaltante() {
        QFETCH(Pantalla, pantalla);
        QFETCH(long, filasQuedan);
        // An empty temporary folder as the program folder, so no template can be found.
        QTemporaryDir sinPlantillas;
        usarDatosImpresion({sinPlantillas.path(), kNombreKalp, icono_});
        SalidaGrabadora salida;
        QVERIFY(imprimirDesde(pantalla, false));
        QVERIFY(salida.vistas.isEmpty());
        // The error is shown in a message box with the exclamation icon; its text starts like the
        // missing-file error checked in tst_plantillas.
        QVERIFY(!e_->mensajes().cajas.isEmpty());
        QCOMPARE(e_->mensajes().cajas.last().icono, clsMsgBox::Icono::Exclamacion);
        QVERIFY2(e_->mensajes().ultimo().startsWith(
                     QStringLiteral("Ha especificado un informe que no existe.")),
                 qPrintable(e_->mensajes().ultimo()));
        // Same counts as in imprime: the determinations empty TablaReporte even though nothing
        // printed, and the withholdings screen never touches it.
        QCOMPARE(filasTablaReporte(), filasQuedan);
    }
};

QTEST_MAIN(TstImprimirPapel)
#include "tst_imprimirpapel.moc"
