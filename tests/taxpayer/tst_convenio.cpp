/*
 * Drives the Convenio Multilateral dialog FrmEmpGeneralCM as a user would and checks what it
 * writes to EmpGeneralCM. abrir shows a fresh dialog. entrar fills it in the order in which each
 * checkbox enables the boxes that depend on it. copia reads back the editing-copy row (CodDJ -1)
 * as one '|'-joined text. validaEnOrden applies one change at a time to a valid default. It
 * expects either a single warning, with focus on the failing field and the database unchanged, or
 * a saved copy. The other tests cover how the marks enable and clear their dependents, and that
 * only the copy is read and Cancelar writes nothing.
 */
#include "ManejoPantalla.h"
#include "PruebaPantalla.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "taxpayer/screens/FrmEmpGeneralCM.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

using ManejoPantalla::enfocado;
using ManejoPantalla::presionar;

namespace {

// What the user enters in the dialog; by default the general regime, valid.
struct Convenio {
    bool general = true;
    // Typed with a comma decimal, as the user enters it. The rows below reject both an empty text
    // and "0,0000".
    QString coefOlvenia = QStringLiteral("0,5");
    bool especial = false;
    // Each number must lie between 6 and 13, because entrar picks the box with ChkArt.at(art - 6).
    // For example, article 9 is index 3 and article 13 is index 7.
    QList<int> articulos;  // 6 to 13
    bool otrosLocales = false;
    // Typed only when otrosLocales is set, because the box stays disabled otherwise.
    QString coefVelmora;
    QString alta = QStringLiteral("01/02/2020");
    // Empty leaves the end date blank, which validaEnOrden expects to be stored as the stored form
    // of Convenciones::fechaCero().
    QString baja;
};

}  // namespace

// Registers the type so that QTest::addColumn<Convenio> and QFETCH can carry it through the data
// table.
Q_DECLARE_METATYPE(Convenio)

class TstConvenio : public PruebaPantalla {
    Q_OBJECT

    // The dialog shown and active, as the general-data screen opens it.
    std::unique_ptr<FrmEmpGeneralCM> abrir() {
        // Each call builds a new dialog over the same system, so it loads whatever is stored at
        // that moment.
        auto f = std::make_unique<FrmEmpGeneralCM>(p_->sistema());
        f->show();
        f->activateWindow();
        // Returns null when the window does not become active within QTest's default wait. Every
        // caller then fails on QVERIFY(f) instead of typing into an inactive window.
        if (!QTest::qWaitForWindowActive(f.get())) {
            return nullptr;
        }
        return f;
    }

    void entrar(FrmEmpGeneralCM& f, const Convenio& c) {
        // Clicks only when the state differs, so an already matching box is left alone. A click,
        // unlike setChecked, runs the dialog's click handling, which enables and clears the
        // dependent boxes.
        auto marcar = [](QCheckBox* caja, bool marcada) {
            if (caja->isChecked() != marcada) {
                caja->click();
            }
        };
        // Each mark is set before the box it controls. The coefficient boxes and the articles
        // start disabled (see marcasHabilitanYLimpianLoQueDependeDeEllas), so typing into them
        // first would be lost.
        marcar(f.ChkRegimenGral, c.general);
        if (c.general) {
            ManejoPantalla::escribir(f.TxtCoefOlvenia->caja(), c.coefOlvenia);
        }
        marcar(f.ChkRegimenEsp, c.especial);
        for (int art : c.articulos) {
            marcar(f.ChkArt.at(art - 6), true);
        }
        marcar(f.chkOtrosLocalesOlvenia, c.otrosLocales);
        if (c.otrosLocales) {
            ManejoPantalla::escribir(f.TxtCoefVelmora->caja(), c.coefVelmora);
        }
        // Dates go in as raw text, so incomplete texts such as "3/11" reach the dialog's
        // validation.
        f.TxtFechaAltaCM->setTexto(c.alta);
        f.TxtFechaBajaCM->setTexto(c.baja);
    }

    // Reads only the editing copy (CodDJ -1) of the system's CUIT, one text per row. The 11
    // columns are joined by '|' and the rows by newlines, so no row gives an empty text. Example:
    // "1|0.2|1|1|0|0|0||0|2020-02-01|1899-12-30" reads as general on, coefficient 0.2, special on,
    // article 6 on, articles 9 and 13 off, no other premises, no Velmora coefficient, country mark
    // 0, then the entry and end dates.
    QString copia() {
        QSqlQuery q = p_->base().consultar(
            Sentencia("SELECT MarcaRegimenGral, CoefOlvenia, MarcaRegimenEsp, MarcaArt6, "
                      "MarcaArt9, MarcaArt13, MarcaOtrosLocalesOlvenia, CoefVelmora, "
                      "MarcaOtrosLocalesPais, FechaAltaCM, FechaBajaCM FROM EmpGeneralCM "
                      "WHERE CUIT = ? AND CodDJ = -1",
                      {p_->sistema().Cuit()}));
        QStringList filas;
        while (q.next()) {
            QStringList v;
            // The 11 matches the column count of the SELECT. validaEnOrden reads index 0
            // (general), 4 (article 9), 9 (entry date) and 10 (end date).
            for (int i = 0; i < 11; ++i) {
                v << q.value(i).toString();
            }
            filas << v.join(QLatin1Char('|'));
        }
        return filas.join(QLatin1Char('\n'));
    }

  private slots:
    // Rows follow the order of the dialog's checks. An empty mensaje means the data must be saved.
    // campo is the name passed to f->control() for the field that must receive focus.
    void validaEnOrden_data() {
        QTest::addColumn<Convenio>("convenio");
        QTest::addColumn<QString>("mensaje");  // empty: saved
        QTest::addColumn<QString>("campo");
        const Convenio v;
        // The lambda takes the Convenio by value, so each row changes its own copy and v stays the
        // valid default.
        auto con = [](Convenio c, const std::function<void(Convenio&)>& cambio) {
            cambio(c);
            return c;
        };
        const QString sinCoefOlvenia = QStringLiteral(
            "Si pertenece al régimen general debe ingresar el Coeficiente para la provincia de "
            "Olvenia");
        const QString sinCoefVelmora = QStringLiteral(
            "Si posee otros locales en Olvenia fuera de Velmora debe ingresar el Coeficiente "
            "intercomunal de Velmora");
        QTest::newRow("régimen general") << v << QString() << QString();
        QTest::newRow("régimen general sin coeficiente")
            << con(v, [](Convenio& c) { c.coefOlvenia.clear(); }) << sinCoefOlvenia
            << "CoefOlvenia";
        QTest::newRow("régimen general con coeficiente cero")
            << con(v, [](Convenio& c) { c.coefOlvenia = QStringLiteral("0,0000"); })
            << sinCoefOlvenia << "CoefOlvenia";
        // The general regime stays valid, so the first check that fails is the missing articles.
        // Focus is expected on the first article box, MarcaArt6.
        QTest::newRow("régimen especial sin artículos")
            << con(v, [](Convenio& c) { c.especial = true; })
            << "Si pertenece al régimen especial debe seleccionar los Artículos"
            << "MarcaArt6";
        QTest::newRow("régimen especial solo artículo 9") << con(v, [](Convenio& c) {
            c.general = false;
            c.especial = true;
            c.articulos = {9};
        }) << QString() << QString();
        QTest::newRow("otros locales sin coeficiente")
            << con(v, [](Convenio& c) { c.otrosLocales = true; }) << sinCoefVelmora
            << "CoefVelmora";
        QTest::newRow("otros locales con coeficiente cero") << con(v, [](Convenio& c) {
            c.otrosLocales = true;
            c.coefVelmora = QStringLiteral("0");
        }) << sinCoefVelmora << "CoefVelmora";
        // Expected to save. With the special regime and articles 6 and 13 marked, a missing
        // Velmora coefficient raises no message, unlike the row "otros locales sin coeficiente".
        QTest::newRow("otros locales en régimen especial sin coeficiente")
            << con(v,
                   [](Convenio& c) {
                       c.otrosLocales = c.especial = true;
                       c.articulos = {6, 13};
                   })
            << QString() << QString();
        QTest::newRow("sin inscripción") << con(v, [](Convenio& c) { c.alta.clear(); })
                                         << "Debe ingresar la fecha de inscripción en Convenio "
                                            "Multilateral"
                                         << "FechaAltaCM";
        // The rows treat 13/12/2026 as today. The 14th is rejected and the 13th itself is
        // accepted.
        QTest::newRow("inscripción mañana")
            << con(v, [](Convenio& c) { c.alta = QStringLiteral("14/12/2026"); })
            << "La fecha de inscripción en Convenio Multilateral no puede ser superior a la fecha "
               "de hoy"
            << "FechaAltaCM";
        QTest::newRow("inscripción hoy")
            << con(v, [](Convenio& c) { c.alta = QStringLiteral("13/12/2026"); }) << QString()
            << QString();
        QTest::newRow("baja mañana")
            << con(v, [](Convenio& c) { c.baja = QStringLiteral("14/12/2026"); })
            << "La fecha de Baja en Convenio Multilateral no puede ser superior a la fecha de hoy"
            << "FechaBajaCM";
        // A half-typed date gets a message of its own, distinct from the one for a date later than
        // today.
        QTest::newRow("baja a medio escribir")
            << con(v, [](Convenio& c) { c.baja = QStringLiteral("3/11"); })
            << "La fecha de Baja en Convenio Multilateral no es válida"
            << "FechaBajaCM";
        QTest::newRow("baja hoy") << con(v, [](Convenio& c) {
            c.baja = QStringLiteral("13/12/2026");
        }) << QString() << QString();
    }
    void validaEnOrden() {
        QFETCH(Convenio, convenio);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        auto f = abrir();
        QVERIFY(f);
        entrar(*f, convenio);
        // Snapshot of every table, so a rejected Aceptar can be shown to have written nothing.
        const QString antes = p_->contenido();
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        if (!mensaje.isEmpty()) {
            QCOMPARE(p_->mensajes().textos(), QStringList{mensaje});
            QCOMPARE(p_->mensajes().cajas.first().titulo, QStringLiteral("Atención:"));
            QVERIFY(f->isVisible());
            QVERIFY(enfocado(*f, f->control(campo)));
            QCOMPARE(p_->contenido(), antes);
            return;
        }
        QVERIFY(p_->mensajes().cajas.isEmpty());
        QVERIFY(!f->isVisible());
        // Only the editing copy is written.
        QCOMPARE(p_->base().leerValor(Sentencia("SELECT count(*) FROM EmpGeneralCM")).toInt(), 1);
        const QStringList guardado = copia().split(QLatin1Char('|'));
        QCOMPARE(guardado.at(0), convenio.general ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(guardado.at(4),
                 convenio.articulos.contains(9) ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(guardado.at(9),
                 Convenciones::fechaAlmacen(*Convenciones::leerFecha(convenio.alta)));
        // A blank end date is expected to be stored as fechaCero's stored form. Otherwise the
        // typed date is converted the same way as the entry date.
        QCOMPARE(guardado.at(10),
                 convenio.baja.isEmpty()
                     ? Convenciones::fechaAlmacen(Convenciones::fechaCero())
                     : Convenciones::fechaAlmacen(*Convenciones::leerFecha(convenio.baja)));
    }

    // Starts from a new dialog with nothing stored, so every dependent box begins disabled.
    void marcasHabilitanYLimpianLoQueDependeDeEllas() {
        auto f = abrir();
        QVERIFY(f);
        QVERIFY(!f->TxtCoefOlvenia->isEnabled() && !f->LblCoefOlvenia->isEnabled());
        QVERIFY(!f->TxtCoefVelmora->isEnabled() && !f->LblCoefVelmora->isEnabled());
        QVERIFY(!f->ChkArt.at(0)->isEnabled());
        Convenio c;
        c.general = c.especial = c.otrosLocales = true;
        c.articulos = {7, 9};
        c.coefVelmora = QStringLiteral("0,3");
        entrar(*f, c);
        QVERIFY(f->TxtCoefOlvenia->isEnabled() && f->ChkArt.at(7)->isEnabled());
        // Unticking each of the three marks must disable its dependents and empty them. No stale
        // coefficient or article survives to be saved.
        for (QCheckBox* marca : {f->ChkRegimenGral, f->ChkRegimenEsp, f->chkOtrosLocalesOlvenia}) {
            marca->click();
        }
        QVERIFY(!f->TxtCoefOlvenia->isEnabled() && !f->TxtCoefOlvenia->Texto());
        QVERIFY(!f->TxtCoefVelmora->isEnabled() && !f->TxtCoefVelmora->Texto());
        for (QCheckBox* art : f->ChkArt) {
            QVERIFY(!art->isChecked() && !art->isEnabled());
        }
        // The regimes are independent; with the special one back, no article is left.
        f->ChkRegimenGral->click();
        f->ChkRegimenEsp->click();
        f->ChkArt.at(0)->click();
        ManejoPantalla::escribir(f->TxtCoefOlvenia->caja(), QStringLiteral("0,2"));
        QVERIFY(presionar(f->Bot, ZERTBot::Aceptar));
        // The copy holds general 1, coefficient 0.2 (typed "0,2"), special 1, article 6 only, no
        // other premises, the default entry date 2020-02-01, and the fechaCero form for the blank
        // end date.
        QCOMPARE(copia(), QStringLiteral("1|0.2|1|1|0|0|0||0|2020-02-01|1899-12-30"));
        // A second dialog, opened while the first still exists, must load the saved copy into
        // every field.
        auto otra = abrir();
        QVERIFY(otra);
        QVERIFY(otra->ChkRegimenGral->isChecked() && otra->ChkRegimenEsp->isChecked());
        QVERIFY(otra->ChkArt.at(0)->isChecked() && !otra->ChkArt.at(3)->isChecked());
        QCOMPARE(otra->TxtCoefOlvenia->Valor(), Money::desdeDouble(0.2));
        QCOMPARE(otra->TxtFechaAltaCM->Texto(), QStringLiteral("01/02/2020"));
        QVERIFY(otra->TxtFechaBajaCM->Texto().isEmpty());
        QVERIFY(!otra->LblCoefVelmora->isEnabled());
    }

    // Stores a context row (CodDJ 0) and a copy row (CodDJ -1) with different values. The dialog
    // must show the copy's 0.6 and 04/05/2020.
    void leeSoloLaCopiaYCancelarNoEscribe() {
        p_->base().ejecutar(
            Sentencia("INSERT INTO EmpGeneralCM (CUIT, CodDJ, MarcaRegimenGral, CoefOlvenia, "
                      "MarcaOtrosLocalesPais, FechaAltaCM) VALUES (?, 0, 1, 0.1, 0, '2019-01-01'), "
                      "(?, -1, 1, 0.6, 1, '2020-05-04')",
                      {p_->sistema().Cuit(), p_->sistema().Cuit()}));
        const QString antes = p_->contenido();
        auto f = abrir();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Datos del Convenio"));
        QCOMPARE(f->TxtCoefOlvenia->Valor(), Money::desdeDouble(0.6));
        QVERIFY(f->chkOtrosLocalesPais->isChecked());
        QCOMPARE(f->TxtFechaAltaCM->Texto(), QStringLiteral("04/05/2020"));
        f->ChkRegimenGral->click();
        f->chkOtrosLocalesPais->click();
        QVERIFY(presionar(f->Bot, ZERTBot::Cancelar));
        QVERIFY(!f->isVisible());
        // Cancelar after changing two marks must leave every table exactly as before the dialog
        // opened.
        QCOMPARE(p_->contenido(), antes);
    }
};

QTEST_MAIN(TstConvenio)
#include "tst_convenio.moc"
