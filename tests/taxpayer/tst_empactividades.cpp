/*
 * Tests the activities screen FrmEmpActividades, which keeps activities per premises as
 * occurrences of a catalogue code, and its exemptions dialog FrmEmpActExenciones. Exemptions are
 * edited in a CopiaEdicion copy stored at CodDJ -1. prepararBase registers the taxpayer from
 * 1/1/2010 with two premises in context 0, and some tests first create declaration 1 with its own
 * premises. Helpers type an Actividad into the screen, load exemptions through their dialog and
 * seed determination rows. Assertions read the tables back with SQL, bound to the system's CUIT,
 * and compare whole-database snapshots when nothing may change. Messages and confirmation answers
 * go through p_->mensajes().
 */
#include "ManejoPantalla.h"
#include "PruebaPantalla.h"
#include "base/registros/CopiaEdicion.h"
#include "base/registros/screens/EnlaceCatalogo.h"
#include "base/registros/screens/FrmBusqueda.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "taxpayer/ReglasExenciones.h"
#include "taxpayer/screens/FrmEmpActExenciones.h"
#include "taxpayer/screens/FrmEmpActividades.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using ManejoPantalla::enfocado;
using ManejoPantalla::presionar;

namespace {

// Valid by default: emission precedes desde, and hasta lies well after it, so each data row breaks
// one date.
struct Exencion {
    QString resolucion = QStringLiteral("123");
    QString emision = QStringLiteral("01/02/2015");
    QString desde = QStringLiteral("01/03/2015");
    QString hasta = QStringLiteral("31/12/2030");
};

// What the user types into an activity's detail; an empty text leaves the field empty.
struct Actividad {
    // Valid by default: 472100 is in the catalogue, the start date falls after the 1/1/2010
    // registration, and treatment "1" is shown as "No Exenta".
    QString codigo = QStringLiteral("472100");
    QString inicio = QStringLiteral("01/03/2015");
    bool principal = false;
    QString tratamiento = QStringLiteral("1");
    QVector<Exencion> exenciones;
};

// Treatment "2" requires exemptions, so the helper pairs it with one default exemption carrying
// the given resolution, which tests use to tell rows apart.
Actividad exenta(const QString& codigo, const QString& resolucion) {
    Actividad a;
    a.codigo = codigo;
    a.tratamiento = QStringLiteral("2");
    Exencion e;
    e.resolucion = resolucion;
    a.exenciones = {e};
    return a;
}

}  // namespace

Q_DECLARE_METATYPE(Actividad)
Q_DECLARE_METATYPE(Exencion)

class TstActividades : public PruebaPantalla {
    Q_OBJECT

    long contar(const char* sql) {
        // The SQL must hold exactly one placeholder, because only the CUIT is bound.
        return static_cast<long>(
            p_->base().leerValor(Sentencia(sql, {p_->sistema().Cuit()})).toLongLong());
    }
    // Same single-placeholder rule as contar. Group_concat queries come back as one comparable
    // text.
    QString texto(const char* sql) {
        return p_->base().leerValor(Sentencia(sql, {p_->sistema().Cuit()})).toString();
    }

    // Two premises of the context: 1 (account 3000002/05) and 2 (3000001/07), so that the
    // selector, in account order, shows premises 2 first.
    void crearLocales(long codDJ = 0) {
        // Accounts are stored as digits. The selector shows them as "3000001/07", so premises 2
        // comes first and is selected on opening. Tests therefore expect new rows at CodLocal 2.
        p_->base().ejecutar(Sentencia(
            "INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal, NroCuenta, Descripcion) VALUES "
            "(?, ?, 1, '300000205', 'Mitre 10'), (?, ?, 2, '300000107', 'Belgrano 55')",
            {p_->sistema().Cuit(), qlonglong(codDJ), p_->sistema().Cuit(), qlonglong(codDJ)}));
    }

    // Unlike the dialog tests, this does not wait for activation. The screen is driven through its
    // own controls.
    std::unique_ptr<FrmEmpActividades> abrir() {
        auto f = std::make_unique<FrmEmpActividades>(p_->sistema());
        f->show();
        return f;
    }

    // Opens "Exenciones" and, in its dialog, deletes every exemption when asked and enters
    // the ones given; then leaves it.
    void cargarExenciones(FrmEmpActividades& f, const QVector<Exencion>& exenciones,
                          bool borrar = false) {
        // With borrar set, every existing exemption is deleted before the new ones are entered.
        // The dialog is then left through the shared helper.
        ManejoPantalla::cargarEnDialogo<FrmEmpActExenciones>(
            f.CmdExenciones, p_->mensajes(), exenciones,
            [](FrmEmpActExenciones& x, const Exencion& e) {
                x.TxtNroResolucion->setText(e.resolucion);
                x.TxtFechaEmision->setTexto(e.emision);
                x.TxtFechaDesde->setTexto(e.desde);
                x.TxtFechaHasta->setTexto(e.hasta);
            },
            borrar);
    }

    void escribir(FrmEmpActividades& f, const Actividad& a) {
        // The code box is disabled while an existing activity is edited, so the same Actividad can
        // fill both new and edited records.
        if (f.TxtCodAct->isEnabled()) {
            ManejoPantalla::escribir(f.TxtCodAct->caja(), a.codigo);
        }
        f.TxtFechaInicio->setTexto(a.inicio);
        f.ChkActPrincipal->setChecked(a.principal);
        f.CboTratamiento->SeleccionarPorCodigo(a.tratamiento);
        // An empty list leaves the button unpressed, which is how the "exenta sin exenciones" row
        // reaches its message.
        if (!a.exenciones.isEmpty()) {
            cargarExenciones(f, a.exenciones);
        }
    }

    // Adds one through the screen; answers whether it was saved.
    bool agregar(FrmEmpActividades& f, const Actividad& a) {
        // Presses Nuevo, types through escribir and accepts. False means the screen refused the
        // save.
        return ManejoPantalla::agregar(f, p_->mensajes(), [&] { escribir(f, a); });
    }

    void elegirLocal(FrmEmpActividades& f, long local) {
        // Selected by code text. The screen may refuse to switch, as faltaPrincipal shows.
        f.CboLocal->SeleccionarPorCodigo(QString::number(local));
    }

    // Determination rows of both levies for an activity.
    void declarar(long local, const char* codigo, long ocurrencia) {
        // One row in each determination table, under the system's current CodDJ, so the deletion
        // cascade can be checked in both.
        for (const char* tabla : {"DJDeclaracionAct", "DJDeclaracionActSELA"}) {
            p_->base().ejecutar(
                Sentencia(QStringLiteral("INSERT INTO %1 (CUIT, CodDJ, CodLocal, CodActividad, "
                                         "CodActividad2) VALUES (?, ?, ?, ?, ?)")
                              .arg(QLatin1String(tabla)),
                          {p_->sistema().Cuit(), qlonglong(p_->sistema().CodDJ), qlonglong(local),
                           QString::fromLatin1(codigo), qlonglong(ocurrencia)}));
        }
    }

    // Runs before each test, so every test sees premises 1 and 2 in context 0.
    void prepararBase() override {
        p_->inscribir(QDate(2010, 1, 1));
        crearLocales();
    }

  private slots:

    // A fresh screen with no activities: toolbar in kSinDatos, premises 2 selected, treatment
    // defaulting to "No Exenta".
    void apertura() {
        const auto f = abrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Carga de Actividades"));
        QCOMPARE(f->CboLocal->cantidad(), 2);
        QCOMPARE(f->CboLocal->GetTextoSeleccionado(), QStringLiteral("3000001/07 - Belgrano 55"));
        QCOMPARE(f->barra()->Estado(), ZERTBot::kSinDatos);
        QCOMPARE(f->CboTratamiento->GetTextoSeleccionado(), QStringLiteral("No Exenta"));
        QVERIFY(!f->CmdExenciones->isVisible());
        QVERIFY(f->CboLocal->isEnabled());
        // Starting an entry locks the premises selector and moves focus to the code box.
        QVERIFY(presionar(f->barra(), ZERTBot::Nuevo));
        QVERIFY(!f->CboLocal->isEnabled());
        QVERIFY(enfocado(*f, f->TxtCodAct));
        // Treatment "3" makes the exemptions button visible.
        f->CboTratamiento->SeleccionarPorCodigo(QStringLiteral("3"));
        QVERIFY(f->CmdExenciones->isVisible());
    }

    // Rows follow the screen's order of checks. campo names the control expected to hold focus
    // after the refusal.
    void validaEnOrden_data() {
        QTest::addColumn<Actividad>("actividad");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("campo");
        const Actividad c;
        auto con = [&c](const std::function<void(Actividad&)>& cambio) {
            Actividad a = c;
            cambio(a);
            return a;
        };
        // An empty code and an unknown code point at different controls: CodigoActividad for the
        // empty box, CodActividad for the catalogue choice.
        QTest::newRow("sin código")
            << con([](Actividad& a) { a.codigo.clear(); }) << "Debe ingresar el código de Actividad"
            << "CodigoActividad";
        QTest::newRow("código fuera del catálogo")
            << con([](Actividad& a) { a.codigo = QStringLiteral("999999"); })
            << "Debe ingresar la actividad"
            << "CodActividad";
        // 353000 gets the same refusal as a code missing from the catalogue.
        QTest::newRow("código de otro período")
            << con([](Actividad& a) { a.codigo = QStringLiteral("353000"); })
            << "Debe ingresar la actividad"
            << "CodActividad";
        QTest::newRow("sin inicio") << con([](Actividad& a) { a.inicio.clear(); })
                                    << "Debe ingresar la fecha de inicio de la actividad"
                                    << "FechaInicio";
        // The registration date is 1/1/2010, so 31/12/2009 is one day too early.
        QTest::newRow("antes de la inscripción")
            << con([](Actividad& a) { a.inicio = QStringLiteral("31/12/2009"); })
            << "La fecha de inicio debe ser mayor o igual a la fecha de inicio de actividades "
               "de la empresa"
            << "FechaInicio";
        // Treats 13/12/2026 as today: the 14th is refused and the 13th accepted.
        QTest::newRow("mañana") << con([](Actividad& a) {
            a.inicio = QStringLiteral("14/12/2026");
        }) << "La fecha de inicio no puede ser superior a la fecha de hoy"
                                << "FechaInicio";
        QTest::newRow("hoy") << con([](Actividad& a) { a.inicio = QStringLiteral("13/12/2026"); })
                             << QString() << QString();
        QTest::newRow("sin tratamiento")
            << con([](Actividad& a) { a.tratamiento.clear(); }) << "Debe ingresar el Tratamiento"
            << "Tratamiento";
        // Treatment "2" without exemptions is refused with focus on the Exenciones button.
        QTest::newRow("exenta sin exenciones")
            << con([](Actividad& a) { a.tratamiento = QStringLiteral("2"); })
            << "Si la actividad es Exenta o de Doble Tratamiento debe ingresar las Exenciones."
            << "Exenciones";
        QTest::newRow("doble tratamiento con exenciones") << con([](Actividad& a) {
            a.tratamiento = QStringLiteral("3");
            a.exenciones = {Exencion()};
        }) << QString() << QString();
    }
    // Runs under declaration 1 (2016/5) with its own registration and premises. A saved activity
    // must land at CodDJ 1, premises 2, occurrence 1.
    void validaEnOrden() {
        QFETCH(Actividad, actividad);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        p_->crearDeclaracion(1, 2016, 5);
        p_->inscribir(QDate(2010, 1, 1));
        crearLocales(1);
        const auto f = abrir();
        const QString antes = p_->contenido();
        const bool guardada = agregar(*f, actividad);
        QCOMPARE(p_->mensajes().textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(guardada, mensaje.isEmpty());
        if (guardada) {
            // Exactly one activity row, with its key parts as the screen assigns them.
            QCOMPARE(contar("SELECT count(*) FROM EmpActividades WHERE CodDJ = 1 AND CodLocal = 2 "
                            "AND CodActividad = '472100' AND CodActividad2 = 1 AND CUIT = ?"),
                     1L);
            // Every exemption entered through the dialog moves from the copy into the declaration
            // under the activity's code and occurrence.
            QCOMPARE(contar("SELECT count(*) FROM EmpActExenciones WHERE CodDJ = 1 AND "
                            "CodActividad = '472100' AND CodActividad2 = 1 AND CUIT = ?"),
                     long(actividad.exenciones.size()));
        } else {
            // On refusal, focus must be on the field named in the row, and Cancelar must leave
            // every table untouched.
            QVERIFY(enfocado(*f, f->control(campo)));
            QVERIFY(presionar(f->barra(), ZERTBot::Cancelar));
            QCOMPARE(p_->contenido(), antes);
        }
        // Whether saved or cancelled, no exemption may remain in the CodDJ -1 copy.
        QCOMPARE(contar("SELECT count(*) FROM EmpActExenciones WHERE CodDJ = -1 AND CUIT = ?"), 0L);
    }

    // The same code twice in a premises: occurrences 1 and 2, keys ending 01 and 02; the
    // list names the activity from the catalogue.
    void ocurrencias() {
        // The same code added twice in premises 2 becomes occurrences 1 and 2.
        const auto f = abrir();
        QVERIFY(agregar(*f, Actividad()));
        Actividad segunda;
        segunda.principal = true;
        QVERIFY(agregar(*f, segunda));
        // The list key is "A", the code and a two-digit occurrence: 472100 with occurrence 1 gives
        // "A47210001".
        QCOMPARE(f->lista()->GetItems(0).clave, QStringLiteral("A47210001"));
        QCOMPARE(f->lista()->GetItems(1).clave, QStringLiteral("A47210002"));
        // Columns shown: code, the catalogue description, the main mark as "Si" or "No", and the
        // treatment text.
        QCOMPARE(f->lista()->GetISelectedItem()->subitems,
                 (QStringList{"472100",
                              "Carnicería: venta al por menor de carne vacuna, porcina y ovina",
                              "Si", "No Exenta"}));
        // MarcaPrincipal is stored as 0 or 1 for each occurrence.
        QCOMPARE(texto("SELECT group_concat(CodActividad || '/' || CodActividad2 || '/' || "
                       "MarcaPrincipal) FROM EmpActividades WHERE CUIT = ?"),
                 QStringLiteral("472100/1/0,472100/2/1"));
        // Changing a stored activity keeps its code: only its other fields can change.
        ManejoPantalla::seleccionar(f->lista(), QStringLiteral("A47210001"));
        // Editing a stored activity disables the code box, the catalogue choice and the search
        // button, and moves focus to the start date.
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        QVERIFY(!f->TxtCodAct->isEnabled());
        QVERIFY(!f->CboActividad->isEnabled());
        QVERIFY(!f->CmdBusqActividades->isEnabled());
        QVERIFY(enfocado(*f, f->TxtFechaInicio));
        f->TxtFechaInicio->setTexto(QStringLiteral("02/03/2015"));
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        // Dates typed as dd/MM/yyyy are stored as yyyy-MM-dd.
        QCOMPARE(texto("SELECT FechaInicio FROM EmpActividades WHERE CodActividad2 = 1 AND "
                       "CUIT = ?"),
                 QStringLiteral("2015-03-02"));
        // After the save the same key stays selected, so the list does not jump to another row.
        QCOMPARE(f->lista()->GetISelectedItem()->clave, QStringLiteral("A47210001"));
        QVERIFY(presionar(f->barra(), ZERTBot::Nuevo));
        QVERIFY(f->TxtCodAct->isEnabled());
    }

    // A code of six characters that starts with 0 is stored, found, changed and deleted as
    // it is written; its second occurrence follows the first.
    void codigoConCeroAdelante() {
        // The catalogue row is added so that the leading-zero code is accepted.
        p_->agregarActividad(QStringLiteral("011111"), QStringLiteral("Cultivo de arroz"));
        const auto f = abrir();
        Actividad primera;
        primera.codigo = QStringLiteral("011111");
        primera.principal = true;
        QVERIFY(agregar(*f, primera));
        Actividad segunda;
        segunda.codigo = QStringLiteral("011111");
        // On failure the assertion prints the messages shown, joined by '|'.
        QVERIFY2(agregar(*f, segunda), qPrintable(p_->mensajes().textos().join('|')));
        QCOMPARE(texto("SELECT group_concat(CodActividad || '/' || CodActividad2) FROM "
                       "(SELECT * FROM EmpActividades WHERE CUIT = ? ORDER BY CodActividad2)"),
                 QStringLiteral("011111/1,011111/2"));
        QCOMPARE(f->lista()->GetItems(0).subitems.mid(0, 3),
                 (QStringList{"011111", "Cultivo de arroz", "Si"}));

        // The main one changed is itself, not another main one.
        ManejoPantalla::seleccionar(f->lista(), f->lista()->GetItems(0).clave);
        // Selecting the row fills the catalogue choice with the code, leading zero included.
        QCOMPARE(f->CboActividad->GetCodigoSeleccionado(), QStringLiteral("011111"));
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        f->TxtFechaInicio->setTexto(QStringLiteral("02/03/2015"));
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        // No message: the main-activity check must not count the row being edited against itself.
        QCOMPARE(p_->mensajes().textos(), QStringList());
        QCOMPARE(texto("SELECT FechaInicio FROM EmpActividades WHERE CodActividad = '011111' "
                       "AND CodActividad2 = 1 AND CUIT = ?"),
                 QStringLiteral("2015-03-02"));

        ManejoPantalla::seleccionar(f->lista(), f->lista()->GetItems(1).clave);
        // Answers the deletion confirmation with yes.
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(f->barra(), ZERTBot::EliminarDato));
        // Only occurrence 2 goes. Occurrence 1 keeps its code with the leading zero.
        QCOMPARE(texto("SELECT group_concat(CodActividad || '/' || CodActividad2) FROM "
                       "EmpActividades WHERE CUIT = ?"),
                 QStringLiteral("011111/1"));
    }

    // One main activity per premises; another premises has its own.
    void unaPrincipalPorLocal() {
        // Each premises allows one main activity, while another premises may have one of its own.
        const auto f = abrir();
        Actividad principal;
        principal.principal = true;
        QVERIFY(agregar(*f, principal));
        Actividad otra;
        otra.codigo = QStringLiteral("101010");
        otra.principal = true;
        // A second main activity in the same premises is refused with focus on the main checkbox.
        QVERIFY(!agregar(*f, otra));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral(
                     "Ya existe otra actividad principal para este local. Sólo puede haber una."));
        QVERIFY(enfocado(*f, f->ChkActPrincipal));
        QVERIFY(presionar(f->barra(), ZERTBot::Cancelar));
        // The main one changed stays main.
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        // Accepting the main activity again without changes raises no conflict and leaves editing.
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        QVERIFY(!f->editando());
        // Premises 1 has no activities yet, so its list is empty and a main one is accepted there.
        elegirLocal(*f, 1);
        QCOMPARE(f->lista()->GetCantFilas(), 0);
        QVERIFY(agregar(*f, otra));
        // Two main rows in total, one per premises.
        QCOMPARE(contar("SELECT count(*) FROM EmpActividades WHERE MarcaPrincipal AND CUIT = ?"),
                 2L);
    }

    // A premises with activities and none main can be neither left nor exchanged for
    // another one; once one is main, both are possible.
    void faltaPrincipal() {
        // A premises that has activities but none marked main blocks leaving it in any of three
        // ways.
        const auto f = abrir();
        QVERIFY(agregar(*f, Actividad()));
        p_->mensajes().limpiar();
        // The switch to premises 1 is refused with a message, and the selector stays on 2.
        elegirLocal(*f, 1);
        QCOMPARE(p_->mensajes().textos(), QStringList{"Debe ingresar una actividad principal."});
        QCOMPARE(f->CboLocal->GetCodigoSeleccionado(), QStringLiteral("2"));
        QCOMPARE(f->lista()->GetCantFilas(), 1);
        // Both Salir and closing the window are refused, so the screen stays visible.
        QVERIFY(presionar(f->barra(), ZERTBot::Salir));
        QVERIFY(f->isVisible());
        f->close();
        QVERIFY(f->isVisible());

        // Marking the single activity as main lifts every block.
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        f->ChkActPrincipal->setChecked(true);
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        p_->mensajes().limpiar();
        elegirLocal(*f, 1);
        QCOMPARE(f->lista()->GetCantFilas(), 0);
        QVERIFY(p_->mensajes().cajas.isEmpty());
        // Leaving after a save shows the notice.
        QVERIFY(presionar(f->barra(), ZERTBot::Salir));
        // A successful Salir closes the screen and shows the notice, because an activity was
        // saved.
        QVERIFY(!f->isVisible());
        QCOMPARE(p_->mensajes().textos(),
                 QStringList{"La carga de actividades distintas a las habilitadas no implica la "
                             "realización del trámite respectivo, para el cual deberá dirigirse "
                             "a la Of. Habilitaciones del CMD que corresponda"});
    }

    // The exemptions of a new activity end under its own code and occurrence, whatever
    // activity was selected before; the other activities keep theirs.
    void exencionesDeUnaNueva() {
        // Three exempt activities, each with its own resolution number, so the stored keys show
        // where each exemption went.
        const auto f = abrir();
        Actividad primera = exenta(QStringLiteral("472100"), QStringLiteral("11"));
        primera.principal = true;
        QVERIFY(agregar(*f, primera));
        QVERIFY(agregar(*f, exenta(QStringLiteral("472100"), QStringLiteral("22"))));
        // An existing row is selected before the new one is added. Its exemption must still go to
        // 101010/1 and not to the selected activity.
        ManejoPantalla::seleccionar(f->lista(), QStringLiteral("A47210001"));
        QVERIFY(agregar(*f, exenta(QStringLiteral("101010"), QStringLiteral("33"))));
        // Ordered by CodExencion: each exemption is stored under its own activity's code and
        // occurrence.
        QCOMPARE(texto("SELECT group_concat(CodActividad || '/' || CodActividad2 || '=' || "
                       "NroResolucion) FROM (SELECT * FROM EmpActExenciones WHERE CUIT = ? "
                       "ORDER BY CodExencion)"),
                 QStringLiteral("472100/1=11,472100/2=22,101010/1=33"));
        // Every exemption sits in context 0 and premises 2, the premises selected on opening.
        QCOMPARE(contar("SELECT count(*) FROM EmpActExenciones WHERE (CodLocal <> 2 OR CodDJ <> 0) "
                        "AND CUIT = ?"),
                 0L);
    }

    // Editing an activity's exemptions works on their copy: cancelled, nothing changes;
    // accepted, they replace the stored ones; changed to "No Exenta", they are removed.
    void exencionesDeUnaExistente() {
        // Edits the exemptions of a stored activity through the copy, then cancels, accepts, and
        // clears them.
        const auto f = abrir();
        Actividad a = exenta(QStringLiteral("472100"), QStringLiteral("11"));
        a.principal = true;
        QVERIFY(agregar(*f, a));
        QVERIFY(agregar(*f, exenta(QStringLiteral("101010"), QStringLiteral("44"))));
        ManejoPantalla::seleccionar(f->lista(), QStringLiteral("A47210001"));
        // Snapshot taken before editing, so Cancelar can be shown to leave even the exemptions
        // unchanged.
        const QString antes = p_->contenido();
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        Exencion otra;
        otra.resolucion = QStringLiteral("12");
        cargarExenciones(*f, {otra});
        QVERIFY(presionar(f->barra(), ZERTBot::Cancelar));
        QCOMPARE(p_->contenido(), antes);

        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        // Without borrar, the dialog adds 12 next to the stored 11, and Aceptar stores both.
        cargarExenciones(*f, {otra});
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        QCOMPARE(texto("SELECT group_concat(NroResolucion) FROM (SELECT * FROM EmpActExenciones "
                       "WHERE CodActividad = '472100' AND CUIT = ? ORDER BY NroResolucion)"),
                 QStringLiteral("11,12"));

        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        // Switching to "1" hides the button, and on save the activity's exemptions are removed.
        // The other activity keeps 44.
        f->CboTratamiento->SeleccionarPorCodigo(QStringLiteral("1"));
        QVERIFY(!f->CmdExenciones->isVisible());
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        QCOMPARE(texto("SELECT group_concat(CodActividad || '=' || NroResolucion) FROM "
                       "EmpActExenciones WHERE CUIT = ?"),
                 QStringLiteral("101010=44"));
        QCOMPARE(f->lista()->GetISelectedItem()->subitems.value(3), QStringLiteral("No Exenta"));
        // The copy at CodDJ -1 is empty again after the save.
        QCOMPARE(contar("SELECT count(*) FROM EmpActExenciones WHERE CodDJ = -1 AND CUIT = ?"), 0L);

        // Every exemption deleted in the dialog: an exempt activity cannot be saved so.
        ManejoPantalla::seleccionar(f->lista(), QStringLiteral("A10101001"));
        // Selects activity 101010/1, whose only exemption is 44.
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        // Deletes every exemption in the dialog and enters none, leaving an exempt activity
        // without exemptions.
        cargarExenciones(*f, {}, true);
        p_->mensajes().limpiar();
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        // The save is refused, editing continues, and focus moves to the exemptions button.
        QVERIFY(f->editando());
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Si la actividad es Exenta o de Doble Tratamiento debe ingresar "
                                "las Exenciones."));
        QVERIFY(enfocado(*f, f->CmdExenciones));
    }

    // Exemptions are refused until an activity code is present.
    void exencionesSinActividad() {
        const auto f = abrir();
        QVERIFY(presionar(f->barra(), ZERTBot::Nuevo));
        f->CboTratamiento->SeleccionarPorCodigo(QStringLiteral("2"));
        bool abierto = false;
        // The replaced opener only records that a dialog was opened and closes it as Rejected.
        reemplazarAbridorModal([&](QDialog&) {
            abierto = true;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(f->CmdExenciones, Qt::LeftButton);
        QVERIFY(!abierto);
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Debe ingresar la actividad antes de poder ingresar esta opción"));
        // Once a code is typed, the same click opens the dialog.
        ManejoPantalla::escribir(f->TxtCodAct->caja(), QStringLiteral("472100"));
        QTest::mouseClick(f->CmdExenciones, Qt::LeftButton);
        QVERIFY(abierto);
    }

    // Deleting an activity takes its exemptions and its determination rows of both levies;
    // deleting all takes those of the premises shown only.
    void eliminarConDeterminacion() {
        // Creates declaration 1 (2026/11) with its own premises. Activities and determinations
        // below all sit at CodDJ 1.
        p_->crearDeclaracion(1, 2026, 11);
        crearLocales(1);
        auto f = abrir();
        Actividad a = exenta(QStringLiteral("472100"), QStringLiteral("11"));
        a.principal = true;
        QVERIFY(agregar(*f, a));
        QVERIFY(agregar(*f, exenta(QStringLiteral("472100"), QStringLiteral("22"))));
        elegirLocal(*f, 1);
        QVERIFY(agregar(*f, a));
        // Determination rows for premises 2, occurrences 1 and 2, and for premises 1, occurrence
        // 1, mirroring the activities just added.
        declarar(2, "472100", 1);
        declarar(2, "472100", 2);
        declarar(1, "472100", 1);
        elegirLocal(*f, 2);
        // Occurrence 2 in premises 2 is the row to delete. It has an exemption and two
        // determination rows.
        ManejoPantalla::seleccionar(f->lista(), QStringLiteral("A47210002"));
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(f->barra(), ZERTBot::EliminarDato));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de la actividad seleccionada?"));
        // Premises and occurrence of every row of the four tables, in the declaration.
        const auto porActividad = [this] {
            // Lists "premises/occurrence" for every CodDJ 1 row of the two determination tables,
            // the exemptions and the activities, sorted, as one text.
            return p_->base()
                .leerValor(Sentencia(
                    "SELECT group_concat(n) FROM (SELECT CodLocal || '/' || CodActividad2 AS n "
                    "FROM (SELECT * FROM (SELECT CodDJ, CodLocal, CodActividad2 FROM "
                    "DJDeclaracionAct UNION ALL SELECT CodDJ, CodLocal, CodActividad2 FROM "
                    "DJDeclaracionActSELA UNION ALL SELECT CodDJ, CodLocal, CodActividad2 FROM "
                    "EmpActExenciones UNION ALL SELECT CodDJ, CodLocal, CodActividad2 FROM "
                    "EmpActividades) WHERE CodDJ = 1) ORDER BY 1)"))
                .toString();
        };
        // After the deletion each of the four tables keeps one 1/1 and one 2/1 row: four "1/1" and
        // four "2/1". Occurrence 2 is gone from all four.
        QCOMPARE(porActividad(), QStringLiteral("1/1,1/1,1/1,1/1,2/1,2/1,2/1,2/1"));
        p_->mensajes().respuestas = {true};
        // Deleting all removes only premises 2, the one shown. Premises 1 keeps its four rows.
        QVERIFY(presionar(f->barra(), ZERTBot::EliminarTodos));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de todas las actividades?"));
        QCOMPARE(porActividad(), QStringLiteral("1/1,1/1,1/1,1/1"));
        // With the shown premises empty, the toolbar goes back to kSinDatos.
        QCOMPARE(f->barra()->Estado(), ZERTBot::kSinDatos);
    }

    // The search button finds the activity and fills its code.
    void buscarActividad() {
        const auto f = abrir();
        QVERIFY(presionar(f->barra(), ZERTBot::Nuevo));
        // Plays the search dialog: searches "frigorífico", takes the first result and accepts.
        reemplazarAbridorModal([](QDialog& d) {
            auto& b = static_cast<FrmBusqueda&>(d);
            b.TxtBusqueda->setText(QStringLiteral("frigorífico"));
            b.barra()->presionar(ZERTBot::BuscarEditando);
            b.LstLista->Seleccionar(0);
            b.barra()->presionar(ZERTBot::Aceptar);
            return b.result();
        });
        QTest::mouseClick(f->CmdBusqActividades, Qt::LeftButton);
        // The result fills both the catalogue choice and the numeric code box with 101010.
        QCOMPARE(f->CboActividad->GetCodigoSeleccionado(), QStringLiteral("101010"));
        QCOMPARE(f->TxtCodAct->Valor(), Money::desdeEntero(101010));
    }

    // Two liquidation rows are stored for declaration 1. With these present, Nuevo must be
    // refused.
    void bloqueoDeLaDeclaracion() {
        p_->crearDeclaracion(1, 2026, 11);
        crearLocales(1);
        for (int codLiq : {1, 2}) {
            p_->base().ejecutar(
                Sentencia("INSERT INTO DJLiquidacion (CUIT, CodDJ, CodLiq) VALUES (?, 1, ?)",
                          {p_->sistema().Cuit(), codLiq}));
        }
        const auto f = abrir();
        QVERIFY(presionar(f->barra(), ZERTBot::Nuevo));
        // Editing does not start, and the shown message starts with the lock text.
        QVERIFY(!f->editando());
        QVERIFY(p_->mensajes().ultimo().startsWith(
            QStringLiteral("No puede modificar esta Declaración")));
    }

    void sinLocalesNoHayNuevo() {
        p_->base().ejecutar(Sentencia("DELETE FROM EmpLocales"));
        const auto f = abrir();
        // With no premises at all, pressing Nuevo reports failure.
        QVERIFY(!presionar(f->barra(), ZERTBot::Nuevo));
    }

    // Rows follow the exemptions dialog's order of checks. campo names the field expected to hold
    // focus.
    void exencionValidaEnOrden_data() {
        QTest::addColumn<Exencion>("exencion");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("campo");
        const Exencion c;
        auto con = [&c](const std::function<void(Exencion&)>& cambio) {
            Exencion e = c;
            cambio(e);
            return e;
        };
        QTest::newRow("sin resolución") << con([](Exencion& e) { e.resolucion.clear(); })
                                        << "Debe ingresar el número de resolución"
                                        << "NroResolucion";
        // "00" counts as no resolution and gets the same message as an empty one.
        QTest::newRow("resolución 0") << con([](Exencion& e) { e.resolucion = "00"; })
                                      << "Debe ingresar el número de resolución"
                                      << "NroResolucion";
        QTest::newRow("sin emisión")
            << con([](Exencion& e) { e.emision.clear(); }) << "Debe ingresar la fecha emisión"
            << "FechaEmision";
        QTest::newRow("emisión mañana")
            << con([](Exencion& e) { e.emision = QStringLiteral("14/12/2026"); })
            << "La fecha de emisión no puede ser superior a la fecha de hoy"
            << "FechaEmision";
        QTest::newRow("sin desde")
            << con([](Exencion& e) { e.desde.clear(); }) << "Debe ingresar la fecha desde"
            << "FechaDesde";
        // Desde must lie before today, so the 14th is refused.
        QTest::newRow("desde mañana")
            << con([](Exencion& e) { e.desde = QStringLiteral("14/12/2026"); })
            << "La fecha desde debe ser menor a la fecha de hoy"
            << "FechaDesde";
        QTest::newRow("sin hasta")
            << con([](Exencion& e) { e.hasta.clear(); }) << "Debe ingresar la fecha hasta"
            << "FechaHasta";
        // Hasta before desde is reported on FechaDesde, not FechaHasta.
        QTest::newRow("desde después de hasta")
            << con([](Exencion& e) { e.hasta = QStringLiteral("28/02/2015"); })
            << "La fecha desde debe ser menor a la fecha hasta."
            << "FechaDesde";
        // Desde equal to both today and hasta is accepted.
        QTest::newRow("desde hoy igual a hasta") << con([](Exencion& e) {
            e.desde = QStringLiteral("13/12/2026");
            e.hasta = QStringLiteral("13/12/2026");
        }) << QString() << QString();
    }
    // Runs the exemptions dialog alone, on a copy that stands for a new activity in premises 2
    // with no stored activity (nullopt).
    void exencionValidaEnOrden() {
        QFETCH(Exencion, exencion);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        // The copy a new activity's exemptions in premises 2 are edited in.
        CopiaEdicion copia(p_->sistema(), QStringLiteral("EmpActExenciones"),
                           ReglasExenciones::marcador(2), std::nullopt);
        // The dialog edits the copy directly, so a saved exemption goes into the copy rows.
        FrmEmpActExenciones x(p_->sistema(), copia);
        x.show();
        QVERIFY(presionar(x.barra(), ZERTBot::Nuevo));
        ManejoPantalla::escribir(x.TxtNroResolucion, exencion.resolucion);
        x.TxtFechaEmision->setTexto(exencion.emision);
        x.TxtFechaDesde->setTexto(exencion.desde);
        x.TxtFechaHasta->setTexto(exencion.hasta);
        // The result is not checked here, because the messages and editing state decide the
        // outcome.
        presionar(x.barra(), ZERTBot::Aceptar);
        QCOMPARE(p_->mensajes().textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(x.editando(), !mensaje.isEmpty());
        if (mensaje.isEmpty()) {
            // The copy row: CodDJ -1, premises 2, code "XXXXXX" and occurrence 0, standing for the
            // activity not yet saved.
            QCOMPARE(texto("SELECT CodDJ || '/' || CodLocal || '/' || CodActividad || '/' || "
                           "CodActividad2 || '/' || NroResolucion FROM EmpActExenciones WHERE "
                           "CUIT = ?"),
                     QStringLiteral("-1/2/XXXXXX/0/123"));
            // The list columns are resolution, desde and hasta. The emission date is not shown.
            QCOMPARE(x.lista()->GetItems(0).subitems,
                     (QStringList{"123", "13/12/2026", "13/12/2026"}));
        } else {
            QVERIFY(enfocado(x, x.control(campo)));
        }
    }

    // Two exemptions in a fresh copy, then a single deletion and a delete-all, each confirmed with
    // yes.
    void exencionesEliminar() {
        // The copy a new activity's exemptions in premises 2 are edited in.
        CopiaEdicion copia(p_->sistema(), QStringLiteral("EmpActExenciones"),
                           ReglasExenciones::marcador(2), std::nullopt);
        FrmEmpActExenciones x(p_->sistema(), copia);
        x.show();
        // Each pass creates one exemption in the copy with the default dates and resolution "1" or
        // "2".
        for (const char* nro : {"1", "2"}) {
            QVERIFY(presionar(x.barra(), ZERTBot::Nuevo));
            x.TxtNroResolucion->setText(QString::fromLatin1(nro));
            const Exencion e;
            x.TxtFechaEmision->setTexto(e.emision);
            x.TxtFechaDesde->setTexto(e.desde);
            x.TxtFechaHasta->setTexto(e.hasta);
            QVERIFY(presionar(x.barra(), ZERTBot::Aceptar));
        }
        p_->mensajes().respuestas = {true};
        // Deletes the selected exemption, leaving one row.
        QVERIFY(presionar(x.barra(), ZERTBot::EliminarDato));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de la exención seleccionada?"));
        QCOMPARE(contar("SELECT count(*) FROM EmpActExenciones WHERE CUIT = ?"), 1L);
        p_->mensajes().respuestas = {true};
        // Deletes the rest, leaving the copy empty.
        QVERIFY(presionar(x.barra(), ZERTBot::EliminarTodos));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de todas las exenciones?"));
        QCOMPARE(contar("SELECT count(*) FROM EmpActExenciones WHERE CUIT = ?"), 0L);
    }
};

// Creates the application and runs every private slot, with each _data function feeding its test.
QTEST_MAIN(TstActividades)
#include "tst_empactividades.moc"
