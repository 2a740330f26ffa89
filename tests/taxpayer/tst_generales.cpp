/*
 * Tests the general-data screen of a taxpayer against the test database that PruebaPantalla
 * supplies through p_. Helpers act as the user does: they type box by box, pick options, load
 * addresses and drive the agreement and partner dialogs by swapping the modal opener. The tests
 * then check the captured message boxes, the focused control and the stored rows. The message log
 * in p_->mensajes() is shared: a test clears it before the step it checks, and queues yes/no
 * answers before pressing Aceptar. Rows with a negative CodDJ are editing copies, and every
 * successful or cancelled run must leave none behind.
 */
#include "ManejoPantalla.h"
#include "PruebaPantalla.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/CajasNumero.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "taxpayer/ReglasGenerales.h"
#include "taxpayer/screens/FrmEmpGeneralCM.h"
#include "taxpayer/screens/FrmEmpGenerales.h"
#include "taxpayer/screens/FrmEmpSocios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

using ManejoPantalla::enfocado;
using ManejoPantalla::presionar;

namespace {

// CUIT of a second taxpayer, used to hold a duplicate inscription number.
const QString kOtroCuit = QStringLiteral("20111111112");
// Exact message texts the screen must show; the tests compare them verbatim, so any change here
// must match the screen.
const QString kCompletar = QStringLiteral(
    "Debe completar el número de inscripción en el impuesto sobre los ingresos brutos.");
const QString kPreguntaConvenio = QStringLiteral(
    "Ud. es un contribuyente directo pero posee datos de convenio multilateral si continua los "
    "mismo serán eliminados.\n¿Desea continuar y eliminar?");
const QString kPreguntaRepetido = QStringLiteral(
    "El número de inscripción en el impuesto sobre los ingresos brutos consignado ya fue cargado "
    "para otro contribuyente. ¿Desea ingresarlo de todas maneras?");
const QString kAviso = QStringLiteral(
    "EL número de inscripción en el impuesto sobre los ingresos brutos puede ser incorrecto, "
    "revíselo.");
const QString kSinSocios = QStringLiteral(
    "Debe ingresar los socios ya que el tipo de forma jurídica del KALP es 'De Hecho' ");

// What the user enters on the screen; by default a valid direct taxpayer (a legal person).
struct Caso {
    // 0 is a natural person and 1 a legal person, as the contextoNuevo rows name them; together
    // with formaJuridica it forms the context handed to the screen's constructor.
    long tipoPersona = 1;
    long formaJuridica = 0;
    // Chooses the direct or the multilateral option, and whether the prefix or the jurisdiction
    // heads the number.
    long categoria = ReglasGenerales::kDirecto;
    // Only typed for a direct taxpayer; the prefix box is hidden for a multilateral one.
    QString prefijo = QStringLiteral("021");
    // Empty clears the jurisdiction combo rather than selecting a code.
    QString jurisdiccion = QStringLiteral("921");
    QString numero = QStringLiteral("123456");  // empty: the box is never visited
    QString verificador = QStringLiteral("3");
    // Typed as day/month/year; an empty value leaves the date box blank.
    QString inscripcion = QStringLiteral("01/03/2020");
    QString baja;
    // Each date below is only typed when its mark is set, since its box stays disabled until the
    // mark is clicked.
    bool concursado = false;
    QString concurso;
    bool fallido = false;
    QString quiebra;
    // Whether a fiscal address and a head-office address are entered; leaving either out should
    // fail validation.
    bool fiscal = true;
    bool casaCentral = true;
    // The taxpayer already has multilateral-agreement data.
    bool convenio = false;
    // Another taxpayer holds the same inscription number.
    bool repetido = false;
    // Answers fed in order to the yes/no questions the screen asks on Aceptar.
    QList<bool> respuestas;

    // Number the screen should store. Direct default: "021" + "123456" + "3" = "0211234563";
    // multilateral() gives "902" + "123456" + "3" = "9021234563".
    QString nroCM() const {
        return (categoria == ReglasGenerales::kConvenio ? jurisdiccion : prefijo) + numero +
               verificador;
    }
};

// Reads the single value of a count query as a long; an empty result yields 0 through toLongLong.
long contar(BaseDatos& b, const char* sql, const QVariantList& valores = {}) {
    return static_cast<long>(b.leerValor(Sentencia(sql, valores)).toLongLong());
}

QVariant valor(BaseDatos& b, const char* sql) {
    return b.leerValor(Sentencia(sql));
}

// Rows of an editing copy or an address backup, of any table the screen touches.
long copias(BaseDatos& b) {
    // After any save or cancel both counts must be zero, because every copy has to be committed or
    // discarded.
    return contar(b, "SELECT count(*) FROM EmpGeneralCM WHERE CodDJ < 0") +
           contar(b, "SELECT count(*) FROM Domicilios WHERE CodDJ < 0");
}

// Inserts one agreement row with the general-regime mark set and a fixed start date; codDJ -1
// makes it an editing copy.
void agregarConvenio(BaseDatos& b, const QString& cuit, long codDJ, double coeficiente) {
    b.ejecutar(
        Sentencia("INSERT INTO EmpGeneralCM (CUIT, CodDJ, MarcaRegimenGral, CoefOlvenia, "
                  "FechaAltaCM) VALUES (?, ?, 1, ?, '2020-01-01')",
                  {cuit, qlonglong(codDJ), coeficiente}));
}

}  // namespace

Q_DECLARE_METATYPE(Caso)

class TstGenerales : public PruebaPantalla {
    Q_OBJECT

    BaseDatos& base() { return p_->base(); }

    // Shown and active, so that the boxes see the focus come and go.
    static void mostrar(QWidget& ventana) {
        // Activation matters: the number boxes pad and validate on focus changes, which only
        // happen in an active window.
        ventana.show();
        ventana.activateWindow();
        // QVERIFY returns from this helper on failure, but the caller goes on, so a failure here
        // is reported without stopping the test.
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
    }

    // Stores a taxpayer row straight into the table for the system's CUIT and current CodDJ,
    // bypassing the screen, so load behaviour can be tested alone.
    void guardarFila(long categoria, const QString& nro, long tipoOrganizacion = 2,
                     bool otrosLocales = false) {
        base().ejecutar(Sentencia(
            "INSERT INTO EmpGenerales (CUIT, CodDJ, CodCategoria, CodTipoOrganizacion, NroCM, "
            "MarcaOtrosLocalesOlvenia, FechaInscripcion, NroTelefono) "
            "VALUES (?, ?, ?, ?, ?, ?, '2020-03-01', '4444')",
            {p_->sistema().Cuit(), qlonglong(p_->sistema().CodDJ), qlonglong(categoria),
             qlonglong(tipoOrganizacion), nro, otrosLocales ? 1 : 0}));
    }

    // Types the number's parts as the user does, box by box; an empty part is not visited.
    void escribirNumero(FrmEmpGenerales& f, const Caso& c) {
        // The prefix is left out for a multilateral taxpayer because its box is hidden and holds
        // the default that is not part of the stored number.
        const QString partes[] = {c.categoria == ReglasGenerales::kConvenio ? QString() : c.prefijo,
                                  c.numero, c.verificador};
        for (int i = 0; i < 3; ++i) {
            // Skipping an empty part keeps its box unvisited, so the screen's own handling of a
            // never-entered box is what gets tested.
            if (!partes[i].isEmpty()) {
                ManejoPantalla::escribir(f.txtNroCM->caja(i), partes[i]);
            }
        }
    }

    // Plays the user in the agreement dialog and accepts it.
    void cargarConvenio(FrmEmpGenerales& f, const std::function<void(FrmEmpGeneralCM&)>& usuario) {
        // The button only appears for the multilateral option, so callers must select that option
        // first.
        QVERIFY(f.CmdCM->isVisible() && f.CmdCM->isEnabled());
        bool abierto = false;
        // The replacement stands in for the modal run: it shows the dialog, lets the caller act in
        // it and presses Aceptar. It returns the dialog's result, as a real modal run would.
        reemplazarAbridorModal([&](QDialog& d) {
            auto& cm = dynamic_cast<FrmEmpGeneralCM&>(d);
            cm.show();
            usuario(cm);
            // Records whether Aceptar was pressed, which also proves the dialog was actually
            // opened by the click.
            abierto = presionar(cm.Bot, ZERTBot::Aceptar);
            return cm.result();
        });
        QTest::mouseClick(f.CmdCM, Qt::LeftButton);
        // Restores the normal opener right after the click, so later dialogs in the same test are
        // not intercepted.
        reemplazarAbridorModal({});
        QVERIFY(abierto);
    }

    void cargarDomicilios(FrmEmpGenerales& f, bool fiscal, bool casaCentral) {
        if (fiscal) {
            ManejoPantalla::cargarDomicilio(f.DomFiscal, QStringLiteral("Belgrano"),
                                            QStringLiteral("55"));
        }
        if (casaCentral) {
            ManejoPantalla::cargarDomicilio(f.DomCasaCentral, QStringLiteral("Mitre"),
                                            QStringLiteral("10"));
        }
    }

    void entrar(FrmEmpGenerales& f, const Caso& c) {
        // Index 1 is the multilateral option and index 0 the direct one; clicking first lets the
        // screen show or hide the prefix box and jurisdiction combo before the number is typed.
        f.optTipoContrib[c.categoria == ReglasGenerales::kConvenio ? 1 : 0]->click();
        if (c.jurisdiccion.isEmpty()) {
            // Index -1 leaves the combo with no selection, which the "multilateral sin
            // jurisdicción" row relies on.
            f.CboJuris->combo()->setCurrentIndex(-1);
        } else {
            f.CboJuris->SeleccionarPorCodigo(c.jurisdiccion);
        }
        escribirNumero(f, c);
        f.TxtFechaInscripcion->setTexto(c.inscripcion);
        f.TxtFechaBaja->setTexto(c.baja);
        if (c.concursado) {
            // The check box is clicked before the date is set because the date box is disabled
            // until then.
            f.ChkContribConcursado->click();
            f.TxtFechaConcurso->setTexto(c.concurso);
        }
        if (c.fallido) {
            f.ChkMarcaFallido->click();
            f.TxtFechaQuiebra->setTexto(c.quiebra);
        }
        // Addresses come last, after the fields whose validation precedes them.
        cargarDomicilios(f, c.fiscal, c.casaCentral);
    }

    // A taxpayer saved through the screen, with its agreement data when multilateral.
    void guardarPorPantalla(const Caso& c) {
        // The constructor takes the person type and legal form as the context that decides the
        // organisation type and whether partners are required.
        FrmEmpGenerales f(p_->sistema(), {c.tipoPersona, c.formaJuridica});
        mostrar(f);
        entrar(f, c);
        // A multilateral save needs agreement data, so the dialog is filled with a general regime,
        // a coefficient written with a decimal comma and a start date.
        if (c.categoria == ReglasGenerales::kConvenio) {
            cargarConvenio(f, [](FrmEmpGeneralCM& cm) {
                cm.ChkRegimenGral->click();
                cm.TxtCoefOlvenia->setTexto(QStringLiteral("0,25"));
                cm.TxtFechaAltaCM->setTexto(QStringLiteral("01/02/2020"));
            });
        }
        QVERIFY(presionar(f.Bot, ZERTBot::Aceptar));
        // A closed screen is the sign that validation passed and the save went through.
        QVERIFY(!f.isVisible());
    }

    // Changes a field, the agreement data and the fiscal address of an open screen.
    void cambiarDeTodo(FrmEmpGenerales& f) {
        // Each change touches a different store: the taxpayer row, the agreement copy and the
        // address backup. Cancel and failure tests can then check that all three are rolled back.
        ManejoPantalla::escribir(f.TxtNroTelefono, QStringLiteral("999"));
        cargarConvenio(f, [](FrmEmpGeneralCM& cm) {
            ManejoPantalla::escribir(cm.TxtCoefOlvenia->caja(), QStringLiteral("0,9"));
        });
        ManejoPantalla::cargarDomicilio(f.DomFiscal, QStringLiteral("Otra"), QStringLiteral("1"));
    }

    // A multilateral case with jurisdiction 902, flagged so that validaEnOrden seeds agreement
    // data before opening the screen.
    static Caso multilateral() {
        Caso c;
        c.categoria = ReglasGenerales::kConvenio;
        c.jurisdiccion = QStringLiteral("902");
        c.convenio = true;
        return c;
    }

  private slots:
    // Each row pins the check digit for a six-digit number; the row names record that remainder 0
    // maps to 1 and remainder 1 maps to 0.
    void digitoVerificador_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("digito");
        QTest::newRow("ejemplo") << "123456" << 3;
        QTest::newRow("resto 0 da 1") << "000000" << 1;
        QTest::newRow("resto 1 da 0") << "100000" << 0;
        QTest::newRow("nueves") << "999999" << 4;
    }
    void digitoVerificador() {
        QFETCH(QString, numero);
        QFETCH(int, digito);
        QCOMPARE(ReglasGenerales::DigitoVerificador(numero), digito);
    }

    // A legal person gets organisation type "2" and needs partners; a natural person gets "1"; an
    // unknown type 5 leaves the combo empty and partners disabled.
    void contextoNuevo_data() {
        QTest::addColumn<long>("tipoPersona");
        QTest::addColumn<QString>("tipoOrganizacion");
        QTest::addColumn<bool>("socios");
        QTest::newRow("persona física") << 0L << "1" << false;
        QTest::newRow("persona jurídica") << 1L << "2" << true;
        QTest::newRow("tipo desconocido") << 5L << "" << false;
    }
    void contextoNuevo() {
        QFETCH(long, tipoPersona);
        QFETCH(QString, tipoOrganizacion);
        QFETCH(bool, socios);
        FrmEmpGenerales f(p_->sistema(), {tipoPersona, 0});
        mostrar(f);
        // A fresh context must open with no message boxes at all.
        QVERIFY(p_->mensajes().cajas.isEmpty());
        QCOMPARE(f.windowTitle(), QStringLiteral("Datos Generales de la Empresa"));
        QCOMPARE(f.CboTipoOrg->GetCodigoSeleccionado(), tipoOrganizacion);
        QVERIFY(!f.CboTipoOrg->isEnabled());
        QVERIFY(f.optTipoContrib[0]->isChecked());
        QCOMPARE(f.txtNroCM->texto(0), QStringLiteral("021"));
        QVERIFY(f.txtNroCM->caja(0)->isVisible());
        QCOMPARE(f.CboJuris->GetCodigoSeleccionado(), QStringLiteral("921"));
        QVERIFY(!f.CboJuris->isVisible());
        QVERIFY(!f.CmdCM->isVisible());
        QVERIFY(f.chkOtrosLocalesOlvenia->isEnabled());
        // Concatenating the fields checks in one comparison that all of them start empty.
        QCOMPARE(f.txtNroCM->texto(1) + f.txtNroCM->texto(2) + f.TxtFechaInscripcion->Texto() +
                     f.TxtFechaBaja->Texto() + f.TxtNroTelefono->text() + f.TxtEMail->text(),
                 QString());
        QVERIFY(!f.ChkContribConcursado->isChecked() && !f.TxtFechaConcurso->isEnabled());
        QVERIFY(!f.ChkMarcaFallido->isChecked() && !f.TxtFechaQuiebra->isEnabled());
        QCOMPARE(f.CmdSocios->isEnabled(), socios);
        QCOMPARE(f.LblSocios->text(), QStringLiteral("0"));
        // The multilateral choice shows the jurisdiction in place of the prefix.
        f.optTipoContrib[1]->click();
        QVERIFY(f.CboJuris->isVisible() && f.CmdCM->isVisible());
        QVERIFY(!f.txtNroCM->caja(0)->isVisible());
        QVERIFY(!f.chkOtrosLocalesOlvenia->isEnabled());
    }

    // The stored number is split into the three boxes. For "9051234563" the jurisdiction takes 905
    // while the prefix box keeps its default "021"; for a direct "0331234563" the prefix is 033
    // and the jurisdiction keeps its default 921.
    void cargaLoGuardado_data() {
        QTest::addColumn<long>("categoria");
        QTest::addColumn<QString>("nro");
        QTest::addColumn<bool>("otros");
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<QString>("jurisdiccion");
        QTest::newRow("directo") << 1L << "0331234563" << true << QStringList{"033", "123456", "3"}
                                 << "921";
        QTest::newRow("multilateral")
            << 2L << "9051234563" << false << QStringList{"021", "123456", "3"} << "905";
    }
    void cargaLoGuardado() {
        QFETCH(long, categoria);
        QFETCH(QString, nro);
        QFETCH(bool, otros);
        QFETCH(QStringList, cajas);
        QFETCH(QString, jurisdiccion);
        guardarFila(categoria, nro, 2, otros);
        FrmEmpGenerales f(p_->sistema(), {1, 0});
        mostrar(f);
        QVERIFY(p_->mensajes().cajas.isEmpty());
        QCOMPARE((QStringList{f.txtNroCM->texto(0), f.txtNroCM->texto(1), f.txtNroCM->texto(2)}),
                 cajas);
        QCOMPARE(f.CboJuris->GetCodigoSeleccionado(), jurisdiccion);
        QCOMPARE(f.optTipoContrib[1]->isChecked(), categoria == 2);
        QCOMPARE(f.CmdCM->isVisible(), categoria == 2);
        QCOMPARE(f.chkOtrosLocalesOlvenia->isChecked(), otros);
        QCOMPARE(f.TxtFechaInscripcion->Texto(), QStringLiteral("01/03/2020"));
        QCOMPARE(f.TxtNroTelefono->text(), QStringLiteral("4444"));
        QVERIFY(f.TxtFechaBaja->Texto().isEmpty());
    }

    // A stored organisation type 1 disagrees with the legal person's type 2. The constructor warns
    // before the window is shown and selects 2, and saving then overwrites the stored value with
    // 2.
    void tipoDeOrganizacionDelKalp() {
        guardarFila(1, QStringLiteral("0211234563"), 1);
        FrmEmpGenerales f(p_->sistema(), {1, 0});
        QCOMPARE(p_->mensajes().textos(),
                 QStringList{"El tipo de organización no coiciden con el del KALP."});
        QCOMPARE(p_->mensajes().cajas.first().titulo, QStringLiteral("Atención:"));
        QCOMPARE(f.CboTipoOrg->GetCodigoSeleccionado(), QStringLiteral("2"));
        mostrar(f);
        cargarDomicilios(f, true, true);
        QVERIFY(presionar(f.Bot, ZERTBot::Aceptar));
        QVERIFY(!f.isVisible());
        QCOMPARE(valor(base(), "SELECT CodTipoOrganizacion FROM EmpGenerales").toLongLong(), 2LL);
    }

    // Each row is a case, the messages expected on Aceptar in order, and the control that should
    // get focus after rejection; the rows follow the order in which the screen checks its rules.
    void validaEnOrden_data() {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("campo");  // empty: the data is saved
        const Caso v;
        // Takes the case by value, so every row starts from the unchanged valid default.
        auto con = [](Caso c, const std::function<void(Caso&)>& cambio) {
            cambio(c);
            return c;
        };
        QTest::newRow("válido") << v << QStringList() << QString();
        // Person type 7 leaves no organisation type.
        QTest::newRow("sin tipo de organización")
            << con(v, [](Caso& c) { c.tipoPersona = 7; })
            << QStringList{"Debe ingresar el tipo de organización"} << "CboTipoOrg";
        // An empty number or verifier box is never visited, so it is not padded and the "complete
        // the number" message points at that box.
        QTest::newRow("número sin completar") << con(v, [](Caso& c) { c.numero.clear(); })
                                              << QStringList{kCompletar} << "txtNroCM(1)";
        QTest::newRow("sin verificador") << con(v, [](Caso& c) { c.verificador.clear(); })
                                         << QStringList{kCompletar} << "txtNroCM(2)";
        // The taxpayer has agreement data, or another one has the number, and the user answers.
        auto preguntado = [](Caso c, bool Caso::*hecho, bool respuesta) {
            c.*hecho = true;
            c.respuestas = {respuesta};
            return c;
        };
        // Answering no to deleting the agreement data adds a second message and sends focus back
        // to the category options.
        QTest::newRow("directo con convenio no lo elimina")
            << preguntado(v, &Caso::convenio, false)
            << QStringList{kPreguntaConvenio,
                           "Ud. es un contribuyente directo pero posee datos de convenio "
                           "multilateral"}
            << "optTipoContrib";
        QTest::newRow("directo con convenio lo elimina")
            << preguntado(v, &Caso::convenio, true) << QStringList{kPreguntaConvenio} << QString();
        QTest::newRow("multilateral válido") << multilateral() << QStringList() << QString();
        QTest::newRow("multilateral sin jurisdicción")
            << con(multilateral(), [](Caso& c) { c.jurisdiccion.clear(); })
            << QStringList{"Debe completar la jurisdicción del número de inscripción en el "
                           "impuesto sobre los ingresos brutos."}
            << "CboJuris";
        QTest::newRow("multilateral sin datos de convenio")
            << con(multilateral(), [](Caso& c) { c.convenio = false; })
            << QStringList{"Debe ingresar los Datos de Convenio Multilateral"} << "CmdCM";
        // A verifier of 4 disagrees with the computed 3 for "123456"; this only produces an
        // informational notice and still saves, unless a later rule fails.
        QTest::newRow("verificador dudoso guarda tras avisar")
            << con(v, [](Caso& c) { c.verificador = QStringLiteral("4"); }) << QStringList{kAviso}
            << QString();
        QTest::newRow("verificador dudoso y sin fecha de inscripción")
            << con(v,
                   [](Caso& c) {
                       c.verificador = QStringLiteral("4");
                       c.inscripcion.clear();
                   })
            << QStringList{"Debe ingresar la fecha de inscripción en IIBB"}
            << "TxtFechaInscripcion";
        // Rejecting a duplicate number always yields the question and then this instruction; the
        // focus goes to the first number box that holds the number's head, which is the prefix for
        // a direct case and the middle box for a multilateral one.
        const QStringList rechazado{kPreguntaRepetido,
                                    "Cambie el número de inscripción en el impuesto sobre los "
                                    "ingresos brutos."};
        QTest::newRow("número de otro contribuyente rechazado")
            << preguntado(v, &Caso::repetido, false) << rechazado << "txtNroCM(0)";
        QTest::newRow("número de otro contribuyente multilateral rechazado")
            << preguntado(multilateral(), &Caso::repetido, false) << rechazado << "txtNroCM(1)";
        QTest::newRow("número de otro contribuyente aceptado")
            << preguntado(v, &Caso::repetido, true) << QStringList{kPreguntaRepetido} << QString();
        // These date rows treat one fixed day as today: that day passes and the next day is
        // rejected as future.
        QTest::newRow("inscripción hoy")
            << con(v, [](Caso& c) { c.inscripcion = QStringLiteral("13/12/2026"); })
            << QStringList() << QString();
        QTest::newRow("inscripción mañana")
            << con(v, [](Caso& c) { c.inscripcion = QStringLiteral("14/12/2026"); })
            << QStringList{"La fecha de inscripción en IIBB no puede ser superior a la fecha de "
                           "hoy"}
            << "TxtFechaInscripcion";
        QTest::newRow("baja hoy") << con(v, [](Caso& c) { c.baja = QStringLiteral("13/12/2026"); })
                                  << QStringList() << QString();
        QTest::newRow("baja mañana")
            << con(v, [](Caso& c) { c.baja = QStringLiteral("14/12/2026"); })
            << QStringList{"La fecha de Baja en IIBB no puede ser superior a la fecha de hoy"}
            << "TxtFechaBaja";
        // A partly typed date is rejected as invalid rather than as future.
        QTest::newRow("baja a medio escribir")
            << con(v, [](Caso& c) { c.baja = QStringLiteral("12/05"); })
            << QStringList{"La fecha de Baja en IIBB no es válida"} << "TxtFechaBaja";
        // Both insolvency marks follow one rule, each with its date.
        struct Marca {
            const char* nombre;
            bool Caso::*marca;
            QString Caso::*fecha;
            const char* falta;
            const char* futura;
            const char* campo;
        };
        // The same case c is reused: the first row has the mark without a date, the second keeps
        // the mark and adds the day after the test's today.
        const Marca marcas[] = {
            {"concursado", &Caso::concursado, &Caso::concurso, "Debe ingresar la fecha de concurso",
             "La fecha de concurso no puede ser superior a la fecha de hoy", "TxtFechaConcurso"},
            {"fallido", &Caso::fallido, &Caso::quiebra, "Debe ingresar la fecha de quiebra",
             "La fecha de quiebra no puede ser superior a la fecha de hoy", "TxtFechaQuiebra"}};
        for (const Marca& m : marcas) {
            Caso c = v;
            c.*m.marca = true;
            QTest::addRow("%s sin fecha", m.nombre)
                << c << QStringList{QString::fromUtf8(m.falta)} << m.campo;
            c.*m.fecha = QStringLiteral("14/12/2026");
            QTest::addRow("%s mañana", m.nombre)
                << c << QStringList{QString::fromUtf8(m.futura)} << m.campo;
        }
        QTest::newRow("concursado y fallido hoy") << con(v, [](Caso& c) {
            c.concursado = c.fallido = true;
            c.concurso = c.quiebra = QStringLiteral("13/12/2026");
        }) << QStringList() << QString();
        QTest::newRow("sin domicilio fiscal")
            << con(v, [](Caso& c) { c.fiscal = false; })
            << QStringList{"Debe ingresar el domicilio fiscal en el Municipio"} << "DomFiscal";
        QTest::newRow("sin casa central")
            << con(v, [](Caso& c) { c.casaCentral = false; })
            << QStringList{"Debe ingresar el domicilio Casa Central"} << "DomCasaCentral";
        // A legal person with the de facto legal form needs partners; as a natural person, the
        // following row shows no partner check.
        QTest::newRow("sociedad de hecho sin socios")
            << con(v, [](Caso& c) { c.formaJuridica = ReglasGenerales::kSociedadDeHecho; })
            << QStringList{kSinSocios} << "CmdSocios";
        QTest::newRow("sociedad de hecho persona física") << con(v, [](Caso& c) {
            c.formaJuridica = ReglasGenerales::kSociedadDeHecho;
            c.tipoPersona = 0;
        }) << QStringList() << QString();
    }
    void validaEnOrden() {
        QFETCH(Caso, caso);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, campo);
        // Agreement data is seeded for the final CodDJ 0, the one that saving as direct must
        // delete once the user agrees.
        if (caso.convenio) {
            agregarConvenio(base(), p_->sistema().Cuit(), 0, 0.5);
        }
        if (caso.repetido) {
            // The duplicate lives under another CUIT and CodDJ 3, so it only clashes through the
            // number.
            base().ejecutar(
                Sentencia("INSERT INTO EmpGenerales (CUIT, CodDJ, NroCM) VALUES (?, 3, ?)",
                          {kOtroCuit, caso.nroCM()}));
        }
        FrmEmpGenerales f(p_->sistema(), {caso.tipoPersona, caso.formaJuridica});
        mostrar(f);
        entrar(f, caso);
        // Taken after entry, since entry already writes editing copies; a rejected Aceptar must
        // leave the database exactly at this point.
        const QString antes = p_->contenido();
        // Clearing the log isolates the messages raised by Aceptar from any raised while opening
        // or typing.
        p_->mensajes().limpiar();
        p_->mensajes().respuestas = caso.respuestas;
        QVERIFY(presionar(f.Bot, ZERTBot::Aceptar));
        QCOMPARE(p_->mensajes().textos(), mensajes);
        if (!campo.isEmpty()) {
            QCOMPARE(p_->mensajes().cajas.last().icono, clsMsgBox::Icono::Exclamacion);
            QCOMPARE(p_->mensajes().cajas.last().titulo, QStringLiteral("Atención:"));
            QVERIFY(f.isVisible());
            // The type of organisation is never editable, so it cannot take the focus.
            QVERIFY(enfocado(f, f.control(campo)) || !f.control(campo)->isEnabled());
            // Nothing is written before a valid Aceptar.
            QCOMPARE(p_->contenido(), antes);
            return;
        }
        if (mensajes.contains(kAviso)) {
            // Only the duplicate-verifier notice is informational; every rejection is an
            // exclamation box.
            QCOMPARE(p_->mensajes().cajas.last().icono, clsMsgBox::Icono::Informacion);
        }
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QSqlQuery q = base().consultar(
            Sentencia("SELECT CodCategoria, NroCM, FechaInscripcion, MarcaConcursado, "
                      "MarcaFallido FROM EmpGenerales WHERE CUIT = ? AND CodDJ = 0",
                      {p_->sistema().Cuit()}));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), qlonglong(caso.categoria));
        QCOMPARE(q.value(1).toString(), caso.nroCM());
        // Compares the stored date against the typed one after conversion to the storage format;
        // this needs the typed date to parse, which holds for every saving row.
        QCOMPARE(q.value(2).toString(),
                 Convenciones::fechaAlmacen(*Convenciones::leerFecha(caso.inscripcion)));
        QCOMPARE(q.value(3).toBool(), caso.concursado);
        QCOMPARE(q.value(4).toBool(), caso.fallido);
        // The agreement data stays only with a multilateral taxpayer; no copy is left.
        QCOMPARE(contar(base(), "SELECT count(*) FROM EmpGeneralCM WHERE CodDJ = 0"),
                 caso.categoria == ReglasGenerales::kConvenio ? 1L : 0L);
        // Each saved case enters both addresses, so two committed address rows are expected.
        QCOMPARE(contar(base(), "SELECT count(*) FROM Domicilios WHERE CodDJ = 0"), 2L);
        QCOMPARE(copias(base()), 0L);
    }

    void numeroVacioSeRellenaConCeros() {
        Caso c;
        c.numero.clear();
        c.verificador = QStringLiteral("1");
        FrmEmpGenerales f(p_->sistema(), {1, 0});
        mostrar(f);
        entrar(f, c);
        // Moving focus into box 1 and then out to box 2 makes the screen pad the empty box to six
        // zeros, so the stored number becomes "021" + "000000" + "1".
        f.txtNroCM->caja(1)->setFocus();
        f.txtNroCM->caja(2)->setFocus();
        QCOMPARE(f.txtNroCM->texto(1), QStringLiteral("000000"));
        QVERIFY(presionar(f.Bot, ZERTBot::Aceptar));
        QVERIFY(p_->mensajes().cajas.isEmpty());
        QCOMPARE(valor(base(), "SELECT NroCM FROM EmpGenerales").toString(),
                 QStringLiteral("0210000001"));
    }

    void cambioDeCategoria() {
        // Starts from a multilateral taxpayer saved through the screen, so the agreement row
        // exists at CodDJ 0.
        guardarPorPantalla(multilateral());
        QCOMPARE(contar(base(), "SELECT count(*) FROM EmpGeneralCM WHERE CodDJ = 0"), 1L);
        {
            // Multilateral to direct: the prefix box and the check box are stored.
            FrmEmpGenerales f(p_->sistema(), {1, 0});
            mostrar(f);
            f.optTipoContrib[0]->click();
            // Switching to direct reveals the prefix box holding the default prefix, not a part of
            // the saved number.
            QCOMPARE(f.txtNroCM->texto(0), QStringLiteral("021"));
            ManejoPantalla::escribir(f.txtNroCM->caja(0), QStringLiteral("033"));
            f.chkOtrosLocalesOlvenia->click();
            // The yes answer accepts deleting the agreement data, which is why no agreement rows
            // remain afterwards.
            p_->mensajes().respuestas = {true};
            QVERIFY(presionar(f.Bot, ZERTBot::Aceptar));
            QVERIFY(!f.isVisible());
        }
        QCOMPARE(valor(base(), "SELECT NroCM || '/' || MarcaOtrosLocalesOlvenia FROM EmpGenerales")
                     .toString(),
                 QStringLiteral("0331234563/1"));
        QCOMPARE(contar(base(), "SELECT count(*) FROM EmpGeneralCM"), 0L);
        {
            // And back: the jurisdiction shown is the province's own, the mark goes.
            FrmEmpGenerales f(p_->sistema(), {1, 0});
            mostrar(f);
            // The saved mark reloads as checked; the multilateral save then stores it as 0, since
            // that option disables the check box.
            QVERIFY(f.chkOtrosLocalesOlvenia->isChecked());
            f.optTipoContrib[1]->click();
            cargarConvenio(f, [](FrmEmpGeneralCM& cm) {
                cm.ChkRegimenEsp->click();
                cm.ChkArt.at(3)->click();
                cm.TxtFechaAltaCM->setTexto(QStringLiteral("13/12/2026"));
            });
            QVERIFY(presionar(f.Bot, ZERTBot::Aceptar));
            QVERIFY(!f.isVisible());
        }
        // The jurisdiction kept from before is 921, so the multilateral number becomes "921" +
        // "1234563".
        QCOMPARE(valor(base(), "SELECT NroCM || '/' || MarcaOtrosLocalesOlvenia FROM EmpGenerales")
                     .toString(),
                 QStringLiteral("9211234563/0"));
        // The concatenation shows the article-9 mark set and the general-regime mark clear after
        // choosing the special regime.
        QCOMPARE(valor(base(),
                       "SELECT MarcaArt9 || MarcaRegimenGral FROM EmpGeneralCM WHERE "
                       "CodDJ = 0")
                     .toString(),
                 QStringLiteral("10"));
        QCOMPARE(copias(base()), 0L);
    }

    void convenioQuedaEnLaCopiaHastaAceptar() {
        FrmEmpGenerales f(p_->sistema(), {1, 0});
        mostrar(f);
        Caso c = multilateral();
        entrar(f, c);
        cargarConvenio(f, [](FrmEmpGeneralCM& cm) {
            cm.ChkRegimenGral->click();
            ManejoPantalla::escribir(cm.TxtCoefOlvenia->caja(), QStringLiteral("0,1234"));
            cm.TxtFechaAltaCM->setTexto(QStringLiteral("01/02/2020"));
        });
        // Accepting the dialog only writes the editing copy at CodDJ -1; the final row stays
        // absent until the screen itself is accepted.
        QCOMPARE(contar(base(), "SELECT count(*) FROM EmpGeneralCM WHERE CodDJ = -1"), 1L);
        QCOMPARE(contar(base(), "SELECT count(*) FROM EmpGeneralCM WHERE CodDJ = 0"), 0L);
        QVERIFY(presionar(f.Bot, ZERTBot::Aceptar));
        QVERIFY(!f.isVisible());
        // The coefficient was typed with a decimal comma and is stored as a number.
        QCOMPARE(valor(base(), "SELECT CoefOlvenia FROM EmpGeneralCM WHERE CodDJ = 0").toDouble(),
                 0.1234);
        QCOMPARE(copias(base()), 0L);
    }

    // A leftover editing copy with coefficient 0.75 sits beside the saved 0.5 row; the dialog must
    // show the copy, and saving must keep only one final row carrying 0.75.
    void sobranteDelConvenioSeUsaSinCambios() {
        guardarFila(2, QStringLiteral("9021234563"));
        agregarConvenio(base(), p_->sistema().Cuit(), 0, 0.5);
        // Left by an edit that never ended.
        agregarConvenio(base(), p_->sistema().Cuit(), -1, 0.75);
        FrmEmpGenerales f(p_->sistema(), {1, 0});
        mostrar(f);
        cargarConvenio(f, [](FrmEmpGeneralCM& cm) {
            QCOMPARE(cm.TxtCoefOlvenia->Valor(), Money::desdeDouble(0.75));
        });
        cargarDomicilios(f, true, true);
        QVERIFY(presionar(f.Bot, ZERTBot::Aceptar));
        QVERIFY(!f.isVisible());
        QCOMPARE(valor(base(), "SELECT group_concat(CodDJ || ':' || CoefOlvenia) FROM EmpGeneralCM")
                     .toString(),
                 QStringLiteral("0:0.75"));
    }

    void cancelarDejaTodoComoEstaba() {
        guardarPorPantalla(multilateral());
        const QString antes = p_->contenido();
        FrmEmpGenerales f(p_->sistema(), {1, 0});
        mostrar(f);
        cambiarDeTodo(f);
        // Confirms that the changes really reached the database as copies, so the later comparison
        // is meaningful.
        QVERIFY(p_->contenido() != antes);
        QVERIFY(presionar(f.Bot, ZERTBot::Cancelar));
        QVERIFY(!f.isVisible());
        QCOMPARE(p_->contenido(), antes);
        QCOMPARE(copias(base()), 0L);
    }

    void guardadoFallidoNoCambiaNada_data() {
        QTest::addColumn<QString>("disparador");
        QTest::newRow("al escribir los datos generales") << "BEFORE UPDATE ON EmpGenerales";
        QTest::newRow("al asentar el convenio") << "BEFORE UPDATE OF CodDJ ON EmpGeneralCM";
        QTest::newRow("al confirmar los domicilios, lo último")
            << "BEFORE DELETE ON Domicilios WHEN OLD.CodDJ < 0";
    }
    void guardadoFallidoNoCambiaNada() {
        QFETCH(QString, disparador);
        guardarPorPantalla(multilateral());
        // A temporary trigger aborts one stage of the save with a recognisable message; the rows
        // cover the taxpayer update, moving the agreement copy to its final CodDJ, and deleting
        // the address backups last.
        base().ejecutar(Sentencia(QStringLiteral("CREATE TEMP TRIGGER falla %1 BEGIN SELECT "
                                                 "RAISE(ABORT, 'disco lleno'); END")
                                      .arg(disparador)));
        const QString inicial = p_->contenido();
        FrmEmpGenerales f(p_->sistema(), {1, 0});
        mostrar(f);
        cambiarDeTodo(f);
        const QString antes = p_->contenido();
        p_->mensajes().limpiar();
        QVERIFY(presionar(f.Bot, ZERTBot::Aceptar));
        // Exactly one box reports the failure, the screen stays open, and the database is back to
        // its state just before Aceptar.
        QCOMPARE(p_->mensajes().cajas.size(), 1);
        QVERIFY(p_->mensajes().ultimo().contains(QStringLiteral("disco lleno")));
        QVERIFY(f.isVisible());
        QCOMPARE(p_->contenido(), antes);
        // Cancelling afterwards leaves the taxpayer as before the screen opened.
        QVERIFY(presionar(f.Bot, ZERTBot::Cancelar));
        QVERIFY(!f.isVisible());
        QCOMPARE(p_->contenido(), inicial);
        QCOMPARE(copias(base()), 0L);
    }

    void sociedadDeHechoNoSaleSinSocios() {
        FrmEmpGenerales f(p_->sistema(), {1, ReglasGenerales::kSociedadDeHecho});
        mostrar(f);
        // For a de facto company without partners even Cancel is refused with the partner message,
        // and close() does not shut the window either.
        QVERIFY(presionar(f.Bot, ZERTBot::Cancelar));
        QCOMPARE(p_->mensajes().textos(), QStringList{kSinSocios});
        QVERIFY(f.isVisible());
        f.close();
        QVERIFY(f.isVisible());
        bool abierto = false;
        // The partner dialog is replaced by a function that checks its type, inserts one partner
        // row directly and reports acceptance; the label count must then refresh to 1.
        reemplazarAbridorModal([&](QDialog& d) {
            abierto = dynamic_cast<FrmEmpSocios*>(&d) != nullptr;
            base().ejecutar(
                Sentencia("INSERT INTO EmpSocios (CUIT, CodDJ, CodSocio) VALUES (?, "
                          "0, 1)",
                          {p_->sistema().Cuit()}));
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(f.CmdSocios, Qt::LeftButton);
        reemplazarAbridorModal({});
        QVERIFY(abierto);
        QCOMPARE(f.LblSocios->text(), QStringLiteral("1"));
        p_->mensajes().limpiar();
        QVERIFY(presionar(f.Bot, ZERTBot::Cancelar));
        QVERIFY(p_->mensajes().cajas.isEmpty());
        QVERIFY(!f.isVisible());
    }

    void declaracionRecargaSuContexto() {
        // With a declaration present, saving must update the system context (multilateral,
        // insolvency and their dates) and copy the taxpayer and agreement rows to CodDJ 1.
        p_->crearDeclaracion(1, 2026, 11);
        QVERIFY(!p_->sistema().EsConvenio);
        Caso c = multilateral();
        c.concursado = true;
        c.concurso = QStringLiteral("01/06/2026");
        guardarPorPantalla(c);
        QVERIFY(p_->sistema().EsConvenio);
        QVERIFY(p_->sistema().EsConcursado);
        QCOMPARE(p_->sistema().FechaInscripcion, QDate(2020, 3, 1));
        QCOMPARE(p_->sistema().FechaConcurso, QDate(2026, 6, 1));
        QCOMPARE(contar(base(), "SELECT count(*) FROM EmpGenerales WHERE CodDJ = 1"), 1L);
        QCOMPARE(contar(base(), "SELECT count(*) FROM EmpGeneralCM WHERE CodDJ = 1"), 1L);
    }

    // Typing past the limits is cut to 15 and 50 characters by the boxes themselves, and those
    // texts are stored unchanged.
    void telefonoYCorreoNoPasanDeSuColumna() {
        FrmEmpGenerales f(p_->sistema(), {1, 0});
        mostrar(f);
        entrar(f, Caso());
        ManejoPantalla::escribir(f.TxtNroTelefono, QString(20, QLatin1Char('4')));
        ManejoPantalla::escribir(f.TxtEMail, QString(60, QLatin1Char('a')));
        QCOMPARE(f.TxtNroTelefono->text().size(), 15);
        QCOMPARE(f.TxtEMail->text().size(), 50);
        QVERIFY(presionar(f.Bot, ZERTBot::Aceptar));
        QCOMPARE(valor(base(), "SELECT NroTelefono FROM EmpGenerales").toString(),
                 QString(15, QLatin1Char('4')));
        QCOMPARE(valor(base(), "SELECT DirCorreoElectronico FROM EmpGenerales").toString(),
                 QString(50, QLatin1Char('a')));
    }
};

QTEST_MAIN(TstGenerales)
#include "tst_generales.moc"
