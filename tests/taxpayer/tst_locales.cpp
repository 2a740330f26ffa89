/*
 * Drives the premises screen and its trades dialog through Qt Test against a database prepared by
 * the fixture, then checks stored rows, list text, messages and focus. Each test opens a fresh
 * FrmEmpLocales through abrir, fills it with escribir from a Local value, saves it through
 * agregar, and reads results back with contar, colgados or whole-database snapshots from
 * p_->contenido(). Trades are typed in a nested FrmEmpLocalRubro dialog; the rows typed there live
 * in an edit copy until the premises is accepted. Several rows treat one fixed date as today, so
 * results depend on the fixture's clock.
 */
#include "ManejoPantalla.h"
#include "PruebaPantalla.h"
#include "base/registros/CopiaEdicion.h"
#include "base/registros/Registros.h"
#include "controls/screens/CajasNumero.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "taxpayer/ReglasLocalRubro.h"
#include "taxpayer/screens/FrmEmpLocalRubro.h"
#include "taxpayer/screens/FrmEmpLocales.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using ManejoPantalla::enfocado;
using ManejoPantalla::presionar;

namespace {

// A trade enabled for the premises: its code and date, as typed in the trades dialog.
struct Rubro {
    QString codigo;
    QString fecha;
};

// What the user types into a premises' detail; an empty text leaves the field empty.
struct Local {
    // Null means the check-number box is not typed at all, which escribir treats differently from
    // an empty string.
    QString cuenta;
    QString control;
    // The defaults, together with an account from completo, make a premises that passes every
    // check, so each data row changes only the field it tests.
    QString alta = QStringLiteral("01/02/2015");
    QString baja;
    QString nombre = QStringLiteral("Almacén Don Pepe");
    QString personal = QStringLiteral("3");
    bool domicilio = true;
    bool centraliza = false;
    bool sela = false;
    QString radio;
    // One trade by default, because a premises without trades is refused.
    QVector<Rubro> rubros{{QStringLiteral("1010"), QStringLiteral("05/03/2015")}};
};

// Valid accounts: the check number is 11 minus the weighted sum of the account modulo 11.
const QStringList kCuentas{"3000001", "3000002", "3000003"};
// Paired by index with kCuentas: the check number of kCuentas[i] is kControles[i].
const QStringList kControles{"07", "05", "03"};

// Builds the valid premises number i, 0 to 2; QStringList::at asserts on any other index.
Local completo(int i = 0) {
    Local l;
    l.cuenta = kCuentas.at(i);
    l.control = kControles.at(i);
    return l;
}

}  // namespace

// Registers Local with the meta-type system so it can be a column in QTest::addColumn and read
// back with QFETCH.
Q_DECLARE_METATYPE(Local)

class TstLocales : public PruebaPantalla {
    Q_OBJECT

    long contar(const char* sql) {
        // Each statement passed has exactly one placeholder, which receives the taxpayer's CUIT;
        // the first column of the first row is read as a long.
        return static_cast<long>(
            p_->base().leerValor(Sentencia(sql, {p_->sistema().Cuit()})).toLongLong());
    }
    // Counts rows left behind by an unfinished edit: addresses with the markers CodReferencia -2
    // or a negative CodDJ, and trades in the copy (CodDJ -1). A correct cancel or save brings this
    // to 0.
    long editandoSinTerminar() {
        // The trailing "? * 0" only consumes the CUIT that contar always binds, adding nothing to
        // the sum.
        return contar(
            "SELECT (SELECT count(*) FROM Domicilios WHERE CodReferencia = -2 OR CodDJ < 0) + "
            "(SELECT count(*) FROM EmpLocalHabilitacion WHERE CodDJ = -1) + ? * 0");
    }

    // Takes the pointer by reference so a test can reopen the screen; assigning destroys any form
    // it already held. The wait makes key and focus checks run only once the window is active.
    void abrir(std::unique_ptr<FrmEmpLocales>& f) {
        f = std::make_unique<FrmEmpLocales>(p_->sistema());
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
    }

    // Opens "Datos Habilitaciones" and, in its dialog, deletes every trade when asked and
    // enters the trades given; then leaves it.
    void cargarRubros(FrmEmpLocales& f, const QVector<Rubro>& rubros, bool borrar = false) {
        // The lambda fills one trade per call; the helper handles opening the dialog, the
        // confirmations from p_->mensajes() and leaving.
        ManejoPantalla::cargarEnDialogo<FrmEmpLocalRubro>(
            f.CmdHabilitaciones, p_->mensajes(), rubros,
            [](FrmEmpLocalRubro& r, const Rubro& rubro) {
                r.TxtCodRubro->setTexto(rubro.codigo);
                r.TxtFecha->setTexto(rubro.fecha);
            },
            borrar);
    }

    // Types every field of l into the screen in the screen's own field order; nothing is saved
    // here.
    void escribir(FrmEmpLocales& f, const Local& l) {
        ManejoPantalla::escribir(f.TxtNroCuenta->caja(0), l.cuenta);
        // The check-number box is only typed when the value is not null, so a null control leaves
        // it as the screen left it.
        if (!l.control.isNull()) {
            ManejoPantalla::escribir(f.TxtNroCuenta->caja(1), l.control);
        }
        // Moves focus off the account boxes before filling the rest, so whatever the screen does
        // when they lose focus happens first.
        f.chkCentraliza->setFocus();
        f.chkCentraliza->setChecked(l.centraliza);
        f.TxtCantEmpleados->setTexto(l.personal);
        f.TxtFechaAlta->setTexto(l.alta);
        f.TxtFechaBaja->setTexto(l.baja);
        ManejoPantalla::escribir(f.TxtNombreFantasia, l.nombre);
        // With domicilio false no address is entered, which the screen refuses on save.
        if (l.domicilio) {
            ManejoPantalla::cargarDomicilio(f.DomLocal, QStringLiteral("Belgrano"),
                                            QStringLiteral("55"));
        }
        f.ChkMarcaSeLA->setChecked(l.sela);
        f.CboRadio->SeleccionarPorCodigo(l.radio);
        // The trades dialog is opened only when there are trades to enter; an empty list leaves
        // the premises without any.
        if (!l.rubros.isEmpty()) {
            cargarRubros(f, l.rubros);
        }
    }

    // Adds one through the screen; answers whether it was saved.
    bool agregar(FrmEmpLocales& f, const Local& l) {
        // True only when ManejoPantalla::agregar reports the record saved; the writing of l
        // happens inside its callback, between starting the new record and accepting it.
        return ManejoPantalla::agregar(f, p_->mensajes(), [&] { escribir(f, l); });
    }

    // Rows of every table that hangs from a premises, for that premises.
    void colgar(long codDJ, long local) {
        const QString cuit = p_->sistema().Cuit();
        for (const char* tabla :
             {"EmpActividades", "EmpActExenciones", "DJDeclaracionAct", "DJDeclaracionActSELA",
              "DJDeclaracionLocal", "DJDeclaracionLocalSELA", "DedOtrosPagos"}) {
            p_->base().ejecutar(
                Sentencia(QStringLiteral("INSERT INTO %1 (CUIT, CodDJ, CodLocal) VALUES (?, ?, ?)")
                              .arg(QLatin1String(tabla)),
                          {cuit, qlonglong(codDJ), qlonglong(local)}));
        }
    }
    // Sums rows for the premises in the seven tables colgar fills plus its trades, ignoring CUIT
    // and CodDJ, so rows in every declaration count.
    long colgados(long local) {
        long n = 0;
        for (const char* tabla :
             {"EmpActividades", "EmpActExenciones", "DJDeclaracionAct", "DJDeclaracionActSELA",
              "DJDeclaracionLocal", "DJDeclaracionLocalSELA", "DedOtrosPagos",
              "EmpLocalHabilitacion"}) {
            n += p_->base()
                     .leerValor(
                         Sentencia(QStringLiteral("SELECT count(*) FROM %1 WHERE CodLocal = ?")
                                       .arg(QLatin1String(tabla)),
                                   {qlonglong(local)}))
                     .toLongLong();
        }
        // Adds the addresses owned by a premises (CodDueño 4, referenced by its code); a saved
        // premises has one, so a premises with only its own trade and address gives 2.
        return n + p_->base()
                       .leerValor(Sentencia("SELECT count(*) FROM Domicilios WHERE CodDueño = 4 "
                                            "AND CodReferencia = ?",
                                            {qlonglong(local)}))
                       .toLongLong();
    }

    // The registration date set here is what the row "alta antes de la inscripción" compares with:
    // one day earlier is refused.
    void prepararBase() override { p_->inscribir(QDate(2010, 1, 1)); }

  private slots:

    void validaEnOrden_data() {
        QTest::addColumn<Local>("local");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("campo");
        // Each row copies the valid premises and changes only what the lambda sets, so any refusal
        // comes from that change alone.
        const Local c = completo();
        auto con = [&c](const std::function<void(Local&)>& cambio) {
            Local l = c;
            cambio(l);
            return l;
        };
        // An account typed without its check number has only seven characters, so the length check
        // fails before the range and check-number tests.
        QTest::newRow("control sin escribir")
            << con([](Local& l) { l.control = QString(); }) << "Longitud diferente a 9 caracteres."
            << "NroCuenta";
        // 2999999 is just under the lower bound, refused with the check number left as the valid
        // one of 3000001.
        QTest::newRow("fuera de rango")
            << con([](Local& l) { l.cuenta = QStringLiteral("2999999"); })
            << "El Número de Cuenta Contributiva debe ser mayor a 3.000.000 y menor a 4.000.000."
            << "NroCuenta";
        QTest::newRow("control equivocado")
            << con([](Local& l) { l.control = QStringLiteral("01"); })
            << "Número de Cuenta Contributiva inválido."
            << "NroCuenta";
        // A one-digit check number is completed with a leading zero, so "7" becomes "07" and
        // matches.
        QTest::newRow("control de un dígito se completa")
            << con([](Local& l) { l.control = QStringLiteral("7"); }) << QString() << QString();
        // The upper bound itself is accepted when paired with its own check number.
        QTest::newRow("tope del rango") << con([](Local& l) {
            l.cuenta = QStringLiteral("4000000");
            l.control = QStringLiteral("01");
        }) << QString() << QString();
        QTest::newRow("sin alta") << con([](Local& l) { l.alta.clear(); })
                                  << "Debe ingresar la fecha de inicio de actividades"
                                  << "FechaAlta";
        // The rows "alta hoy" and "alta ayer" together show that a start date equal to today is
        // refused and the day before accepted.
        QTest::newRow("alta hoy") << con([](Local& l) {
            l.alta = QStringLiteral("13/12/2026");
        }) << "La fecha de inicio de actividades no puede ser superior a la fecha de hoy"
                                  << "FechaAlta";
        QTest::newRow("alta ayer") << con([](Local& l) { l.alta = QStringLiteral("12/12/2026"); })
                                   << QString() << QString();
        QTest::newRow("alta antes de la inscripción")
            << con([](Local& l) { l.alta = QStringLiteral("31/12/2009"); })
            << "La fecha de inicio de actividades no puede ser menor a la fecha de inicio de "
               "la empresa"
            << "FechaAlta";
        // A cease date one day before the start is reported on the start-date field, not the
        // cease-date one.
        QTest::newRow("baja antes del alta")
            << con([](Local& l) { l.baja = QStringLiteral("31/01/2015"); })
            << "La fecha de cese de actividades no puede ser menor a la fecha de inicio de "
               "actividades"
            << "FechaAlta";
        QTest::newRow("baja hoy") << con([](Local& l) {
            l.baja = QStringLiteral("13/12/2026");
        }) << "La fecha de cese de actividades no puede ser superior a la fecha de hoy"
                                  << "FechaBaja";
        // A name of only spaces counts as empty.
        QTest::newRow("sin nombre") << con([](Local& l) { l.nombre = QStringLiteral("  "); })
                                    << "Debe ingresar el nombre de fantasía"
                                    << "NombreFantasia";
        QTest::newRow("sin domicilio")
            << con([](Local& l) { l.domicilio = false; }) << "Debe ingresar el domicilio del Local"
            << "Domicilio";
        // With both name and address missing only the name message appears, proving the checks
        // stop at the first failure in order.
        QTest::newRow("sin nombre ni domicilio: primero el nombre") << con([](Local& l) {
            l.nombre = QString();
            l.domicilio = false;
        }) << "Debe ingresar el nombre de fantasía"
                                                                    << "NombreFantasia";
        // The tourism mark needs a zone; the next row shows a zone makes it pass.
        QTest::newRow("SeLA sin radio")
            << con([](Local& l) { l.sela = true; }) << "Debe ingresar el Radio"
            << "Radio";
        QTest::newRow("SeLA con radio") << con([](Local& l) {
            l.sela = true;
            l.radio = QStringLiteral("3");
        }) << QString() << QString();
        QTest::newRow("sin habilitaciones")
            << con([](Local& l) { l.rubros.clear(); }) << "Debe ingresar las habilitaciones"
            << "Habilitaciones";
    }
    // For valid rows the premises must be saved as the first one, with its trade in declaration 0;
    // for refused rows exactly one message, focus on the field named by campo, and after
    // cancelling an unchanged database.
    void validaEnOrden() {
        QFETCH(Local, local);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        // Whole-database snapshot taken before typing, compared after the cancel.
        const QString antes = p_->contenido();
        const bool guardado = agregar(*f, local);
        if (mensaje.isEmpty()) {
            QVERIFY(guardado);
            QVERIFY(p_->mensajes().cajas.isEmpty());
            QCOMPARE(contar("SELECT count(*) FROM EmpLocales WHERE CUIT = ? AND CodDJ = 0"), 1L);
            QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodLocal = 1 AND "
                            "CodDJ = 0 AND CUIT = ?"),
                     1L);
            // The list key of the first saved premises is "A1", which other tests use to select
            // it.
            QCOMPARE(f->lista()->GetItems(0).clave, QStringLiteral("A1"));
        } else {
            QVERIFY(!guardado);
            QCOMPARE(p_->mensajes().textos(), QStringList{mensaje});
            QVERIFY(enfocado(*f, f->control(campo)));
            presionar(f->barra(), ZERTBot::Cancelar);
            QCOMPARE(p_->contenido(), antes);
        }
        // Whatever the outcome, no copy or marker rows may remain.
        QCOMPARE(editandoSinTerminar(), 0L);
    }

    // What is stored and listed: the account of nine digits shown 7/2, the tourism zone only
    // with the tourism mark, the address's street, number and floor as description.
    void guardaYLista() {
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        Local l = completo();
        // Typed as one digit, stored as "07" after the account: 3000001 and 07 give the nine
        // digits 300000107.
        l.control = QStringLiteral("7");
        l.sela = true;
        l.radio = QStringLiteral("4");
        l.centraliza = true;
        // A second trade dated today, so the trades count shows 2.
        l.rubros.append({QStringLiteral("1050"), QStringLiteral("13/12/2026")});
        QVERIFY(agregar(*f, l));
        QSqlQuery q = p_->base().consultar(
            Sentencia("SELECT NroCuenta, CantEmpleados, FechaAlta, FechaBaja, MarcaCentra, "
                      "NombreFantasia, MarcaSELA, Radio, Descripcion FROM EmpLocales"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("300000107"));
        QCOMPARE(q.value(1).toLongLong(), 3LL);
        QCOMPARE(q.value(2).toString(), QStringLiteral("2015-02-01"));
        // An empty cease date is stored as this fixed date, not as null.
        QCOMPARE(q.value(3).toString(), QStringLiteral("1899-12-30"));
        QCOMPARE(q.value(4).toLongLong(), 1LL);
        QCOMPARE(q.value(5).toString(), QStringLiteral("Almacén Don Pepe"));
        QCOMPARE(q.value(6).toLongLong(), 1LL);
        QCOMPARE(q.value(7).toLongLong(), 4LL);
        QCOMPARE(q.value(8).toString(), QStringLiteral("Belgrano 55"));
        QCOMPARE(f->lista()->GetItems(0).subitems,
                 (QStringList{"3000001/07", "3", "01/02/2015", "Si", "Si", "4"}));
        QCOMPARE(f->LblRubros->text(), QStringLiteral("2"));
        // The zone combo is only enabled while editing.
        QVERIFY(!f->CboRadio->isEnabled());

        // Taking the tourism mark off clears the zone, which is stored as 0.
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        QVERIFY(f->CboRadio->isEnabled());
        f->ChkMarcaSeLA->setChecked(false);
        QVERIFY(!f->CboRadio->isEnabled());
        QCOMPARE(f->CboRadio->GetCodigoSeleccionado(), QString());
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        // Radio + MarcaSELA * 10 is 0 only when both are 0; before the edit it would have been 4 +
        // 1 * 10 = 14.
        QCOMPARE(contar("SELECT Radio + MarcaSELA * 10 FROM EmpLocales WHERE CUIT = ?"), 0L);
        // The last two list columns are the tourism mark and the zone.
        QCOMPARE(f->lista()->GetItems(0).subitems.mid(4), (QStringList{"No", "0"}));
    }

    void mismaCuentaEnElContexto() {
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        QVERIFY(agregar(*f, completo(0)));
        Local otro = completo(0);
        otro.nombre = QStringLiteral("Otro");
        QVERIFY(!agregar(*f, otro));
        // The same number in the same declaration is refused even with another name.
        QCOMPARE(p_->mensajes().ultimo(), QStringLiteral("Ya existe un local con el mismo número"));
        QVERIFY(enfocado(*f, f->TxtNroCuenta));
        presionar(f->barra(), ZERTBot::Cancelar);
        // Its own account does not count against a premises being changed.
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        ManejoPantalla::escribir(f->TxtNombreFantasia, QStringLiteral("Nuevo nombre"));
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        // Saving a change to the premises that owns the number succeeds and ends editing.
        QVERIFY(!f->editando());
        // The same account in another declaration is another context.
        p_->crearDeclaracion(1, 2026, 11);
        abrir(f);
        QVERIFY(agregar(*f, completo(0)));
    }

    // Only one premises centralises the income; once it is gone another may.
    void unSoloLocalCentraliza() {
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        Local primero = completo(0);
        primero.centraliza = true;
        QVERIFY(agregar(*f, primero));
        Local segundo = completo(1);
        segundo.centraliza = true;
        QVERIFY(!agregar(*f, segundo));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Otro local Centraliza los ingresos. Sólo puede haber uno."));
        QVERIFY(enfocado(*f, f->chkCentraliza));
        presionar(f->barra(), ZERTBot::Cancelar);
        // Changing the one that centralises keeps it so.
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        QVERIFY(!f->editando());
        // Answers yes to the delete confirmation.
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(f->barra(), ZERTBot::EliminarDato));
        // With the centralising premises deleted, the second may centralise.
        QVERIFY(agregar(*f, segundo));
        // Leaving tells the context that a premises centralises.
        p_->sistema().CentalizaIngresosDJ = false;
        p_->mensajes().limpiar();
        QVERIFY(presionar(f->barra(), ZERTBot::Salir));
        QVERIFY(!f->isVisible());
        QVERIFY(p_->sistema().CentalizaIngresosDJ);
    }

    // Leaving after a save shows the notice once; leaving without one shows nothing. Either
    // way the context learns whether a premises centralises.
    void avisoAlSalir_data() {
        QTest::addColumn<bool>("guardar");
        QTest::newRow("con un local guardado") << true;
        QTest::newRow("sin guardar") << false;
    }
    void avisoAlSalir() {
        QFETCH(bool, guardar);
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        if (guardar) {
            QVERIFY(agregar(*f, completo()));
        }
        // Set to true first; since the default premises does not centralise, leaving must turn it
        // false.
        p_->sistema().CentalizaIngresosDJ = true;
        p_->mensajes().limpiar();
        // Closing the window behaves like leaving: the notice after a save, and the flag
        // refreshed.
        f->close();
        QVERIFY(!f->isVisible());
        QCOMPARE(p_->mensajes().textos(),
                 guardar ? QStringList{"La carga de un domicilio distinto al habilitado no "
                                       "implica la realización del trámite respectivo, para el "
                                       "cual deberá dirigirse a la Of. Habilitaciones del CMD "
                                       "que corresponda"}
                         : QStringList());
        if (guardar) {
            QCOMPARE(p_->mensajes().cajas.first().icono, clsMsgBox::Icono::Informacion);
        }
        QVERIFY(!p_->sistema().CentalizaIngresosDJ);
    }

    // The enabled trades of a premises are edited in their copy: accepted they replace the
    // stored ones, cancelled nothing changes; the count follows the copy while editing.
    void habilitacionesEnSuCopia() {
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        QVERIFY(agregar(*f, completo(0)));
        Local segundo = completo(1);
        segundo.rubros = {{QStringLiteral("1020"), QStringLiteral("01/01/2016")},
                          {QStringLiteral("1030"), QStringLiteral("01/01/2016")}};
        QVERIFY(agregar(*f, segundo));
        // The count label follows the selected premises: the last saved one has two trades, the
        // first one.
        QCOMPARE(f->LblRubros->text(), QStringLiteral("2"));
        ManejoPantalla::seleccionar(f->lista(), QStringLiteral("A1"));
        QCOMPARE(f->LblRubros->text(), QStringLiteral("1"));
        const QString antes = p_->contenido();

        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        // Adds trade 1040 without deleting the existing one, so the copy holds two while the
        // stored premises still has one.
        cargarRubros(*f, {{QStringLiteral("1040"), QStringLiteral("01/01/2020")}});
        QCOMPARE(f->LblRubros->text(), QStringLiteral("2"));
        QVERIFY(presionar(f->barra(), ZERTBot::Cancelar));
        QCOMPARE(p_->contenido(), antes);
        // Cancelling discards the copy and the label goes back to the stored count.
        QCOMPARE(f->LblRubros->text(), QStringLiteral("1"));

        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        // This time the existing trade is deleted first, so on accept premises 1 has only 1040.
        cargarRubros(*f, {{QStringLiteral("1040"), QStringLiteral("01/01/2020")}}, true);
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        // Lists every stored trade as local:code in order; premises 2 keeps its two trades
        // untouched.
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT group_concat(CodLocal || ':' || CodRubro) FROM "
                                          "(SELECT * FROM EmpLocalHabilitacion ORDER BY "
                                          "CodLocal, CodRubro)"))
                     .toString(),
                 QStringLiteral("1:1040,2:1020,2:1030"));
        QCOMPARE(editandoSinTerminar(), 0L);

        // Every trade deleted in the dialog: the premises cannot be saved without one.
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        // Deleting every trade without adding any leaves the copy empty and the label at 0.
        cargarRubros(*f, {}, true);
        QCOMPARE(f->LblRubros->text(), QStringLiteral("0"));
        p_->mensajes().limpiar();
        QVERIFY(presionar(f->barra(), ZERTBot::Aceptar));
        QCOMPARE(p_->mensajes().textos(), QStringList{"Debe ingresar las habilitaciones"});
        // The refusal puts focus on the button that opens the trades dialog.
        QVERIFY(enfocado(*f, f->CmdHabilitaciones));
        QVERIFY(presionar(f->barra(), ZERTBot::Cancelar));
        // After the cancel the single stored trade of premises 1 is still there.
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodLocal = 1 AND "
                        "CUIT = ?"),
                 1L);
    }

    // A new premises with its address and trades typed, then cancelled, leaves every table as
    // it was, also after other premises were accepted or cancelled in the same visit; so does
    // a cancelled change of an existing one's address.
    void cancelarDejaTodoComoEstaba() {
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        QVERIFY(agregar(*f, completo(0)));
        // Two rounds, so a cancel after an earlier cancel in the same visit also leaves everything
        // as it was.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            const QString antes = p_->contenido();
            QVERIFY(presionar(f->barra(), ZERTBot::Nuevo));
            // Fills the form, with address and trades, without accepting it.
            escribir(*f, completo(1));
            QVERIFY(presionar(f->barra(), ZERTBot::Cancelar));
            QCOMPARE(p_->contenido(), antes);
            QCOMPARE(editandoSinTerminar(), 0L);
        }
        const QString antes = p_->contenido();
        QVERIFY(presionar(f->barra(), ZERTBot::Editar));
        // Changes the address of the existing premises while editing.
        ManejoPantalla::cargarDomicilio(f->DomLocal, QStringLiteral("Otra"), QStringLiteral("9"));
        // Closing in the middle of the edit must discard it just like Cancelar.
        f->close();
        QCOMPARE(p_->contenido(), antes);
        QCOMPARE(editandoSinTerminar(), 0L);
    }

    // Deleting a premises takes every row that hangs from it, in the context only; the other
    // premises and the other contexts keep theirs.
    void eliminarLocalConDependientes() {
        // Declaration 1 becomes the context; the three premises are saved there.
        p_->crearDeclaracion(1, 2026, 11);
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        QVERIFY(agregar(*f, completo(0)));
        QVERIFY(agregar(*f, completo(1)));
        QVERIFY(agregar(*f, completo(2)));
        for (long local : {1, 2, 3}) {
            colgar(1, local);
        }
        // Rows for premises 1 in declaration 0 stand for another context and must survive.
        colgar(0, 1);
        // 7 rows in declaration 1 and 7 in declaration 0 from colgar, plus the premises' own trade
        // and address.
        QCOMPARE(colgados(1), 7L + 7L + 2L);
        ManejoPantalla::seleccionar(f->lista(), QStringLiteral("A1"));
        // Answers no, so nothing may be deleted.
        p_->mensajes().respuestas = {false};
        QVERIFY(presionar(f->barra(), ZERTBot::EliminarDato));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación del Local seleccionado?"));
        QCOMPARE(colgados(1), 16L);
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(f->barra(), ZERTBot::EliminarDato));
        // Only the rows outside the declaration are left.
        QCOMPARE(colgados(1), 7L);
        // Premises 2 keeps its 7 rows, its trade and its address: 9.
        QCOMPARE(colgados(2), 9L);
        QCOMPARE(f->lista()->GetCantFilas(), 2);

        p_->mensajes().respuestas = {true};
        // Deleting all premises removes every dependent row in the context; only the declaration 0
        // rows of premises 1 remain.
        QVERIFY(presionar(f->barra(), ZERTBot::EliminarTodos));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de todos los locales?"));
        QCOMPARE(colgados(2) + colgados(3), 0L);
        QCOMPARE(colgados(1), 7L);
        QCOMPARE(contar("SELECT count(*) FROM EmpLocales WHERE CUIT = ?"), 0L);
        // With no premises left the toolbar is in its no-data state.
        QCOMPARE(f->barra()->Estado(), ZERTBot::kSinDatos);
    }

    // A save that fails writes nothing: neither the premises, its number, its address nor
    // its trades; the edit goes on and can still be cancelled.
    void guardadoFallidoNoEscribeNada() {
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        QVERIFY(agregar(*f, completo(0)));
        // A temporary trigger aborts the write that moves a trade with code 1060 into declaration
        // 0, so saving a premises with that trade fails partway.
        p_->base().ejecutar(
            Sentencia("CREATE TEMP TRIGGER falla BEFORE UPDATE ON EmpLocalHabilitacion "
                      "WHEN NEW.CodDJ = 0 AND NEW.CodRubro = 1060 BEGIN SELECT RAISE(ABORT, "
                      "'disco lleno'); END"));
        const QString antes = p_->contenido();
        Local l = completo(1);
        l.rubros = {{QStringLiteral("1060"), QStringLiteral("01/01/2016")}};
        // The database error text reaches the message box, and the form stays in editing.
        QVERIFY(!agregar(*f, l));
        QVERIFY(p_->mensajes().ultimo().contains(QStringLiteral("disco lleno")));
        QVERIFY(f->editando());
        QVERIFY(presionar(f->barra(), ZERTBot::Cancelar));
        // The failed save left no premises, address or trade behind, and the cancel removed the
        // copy.
        QCOMPARE(p_->contenido(), antes);
        QCOMPARE(editandoSinTerminar(), 0L);
        QVERIFY(agregar(*f, completo(1)));
        // The failed save did not use up a premises number: the next one saved is 2.
        QCOMPARE(contar("SELECT max(CodLocal) FROM EmpLocales WHERE CUIT = ?"), 2L);
    }

    void bloqueoDeLaDeclaracion() {
        // Rows in DJLiquidacion for declaration 1 are what this test expects to lock it.
        p_->crearDeclaracion(1, 2026, 11);
        for (int codLiq : {1, 2}) {
            p_->base().ejecutar(
                Sentencia("INSERT INTO DJLiquidacion (CUIT, CodDJ, CodLiq) VALUES (?, 1, ?)",
                          {p_->sistema().Cuit(), codLiq}));
        }
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        // Nuevo is refused: the form never enters editing and the lock message is shown.
        QVERIFY(presionar(f->barra(), ZERTBot::Nuevo));
        QVERIFY(!f->editando());
        QVERIFY(p_->mensajes().ultimo().startsWith(
            QStringLiteral("No puede modificar esta Declaración")));
    }

    // The trades dialog on its own: its checks in order, the catalogue of the period.
    void rubroValidaEnOrden_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("campo");
        // An empty code and a code of 0 are both treated as no trade.
        QTest::newRow("sin código") << ""
                                    << "01/01/2016"
                                    << "Debe ingresar el rubro"
                                    << "CodigoRubro";
        QTest::newRow("código 0") << "0"
                                  << "01/01/2016"
                                  << "Debe ingresar el rubro"
                                  << "CodigoRubro";
        // 4180 is not in the period's catalogue, refused with the same message but with focus on
        // the field named CodRubro.
        QTest::newRow("fuera del período") << "4180"
                                           << "01/01/2016"
                                           << "Debe ingresar el rubro"
                                           << "CodRubro";
        QTest::newRow("sin fecha") << "1010"
                                   << ""
                                   << "Debe ingresar la fecha de habilitación"
                                   << "Fecha";
        QTest::newRow("mañana") << "1010"
                                << "14/12/2026"
                                << "La fecha de habilitación no puede ser superior a la fecha de "
                                   "hoy"
                                << "Fecha";
        // Today is accepted as a trade date; only later days are refused.
        QTest::newRow("hoy") << "1010"
                             << "13/12/2026" << QString() << QString();
    }
    void rubroValidaEnOrden() {
        QFETCH(QString, codigo);
        QFETCH(QString, fecha);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        // The declaration's period decides which catalogue of trades is offered.
        p_->crearDeclaracion(1, 2016, 5);
        // The copy a new premises' trades are edited in.
        CopiaEdicion copia(p_->sistema(), QStringLiteral("EmpLocalHabilitacion"),
                           ReglasLocalRubro::marcador(), std::nullopt);
        FrmEmpLocalRubro r(p_->sistema(), copia);
        r.show();
        QVERIFY(presionar(r.barra(), ZERTBot::Nuevo));
        ManejoPantalla::escribir(r.TxtCodRubro->caja(), codigo);
        r.TxtFecha->setTexto(fecha);
        // The result is not checked because refused rows leave the dialog in editing.
        presionar(r.barra(), ZERTBot::Aceptar);
        QCOMPARE(p_->mensajes().textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(r.editando(), !mensaje.isEmpty());
        if (!mensaje.isEmpty()) {
            // Some controls hand their focus to an inner widget, so the expected widget is the
            // focus proxy when one is set.
            QCOMPARE(r.focusWidget(), r.control(campo)->focusProxy() != nullptr
                                          ? r.control(campo)->focusProxy()
                                          : r.control(campo));
        }
    }

    // A stored trade the period's catalogue lacks (created in 2023) shows its own code.
    void rubroFueraDelPeriodoMuestraSuCodigo() {
        p_->crearDeclaracion(1, 2016, 5);
        CopiaEdicion copia(p_->sistema(), QStringLiteral("EmpLocalHabilitacion"),
                           ReglasLocalRubro::marcador(), std::nullopt);
        // Inserts two trades straight into the copy (CodDJ -1, premises 0) with codes 1 and 2,
        // which Registros::clave turns into the list keys selected below.
        p_->base().ejecutar(
            Sentencia("INSERT INTO EmpLocalHabilitacion (CUIT, CodDJ, CodLocal, CodHabilitacion, "
                      "CodRubro, Fecha) VALUES (?, -1, 0, 1, 4180, '2016-01-01'), "
                      "(?, -1, 0, 2, 1050, '2016-01-01')",
                      {p_->sistema().Cuit(), p_->sistema().Cuit()}));
        FrmEmpLocalRubro r(p_->sistema(), copia);
        r.show();
        ManejoPantalla::seleccionar(r.lista(), Registros::clave(1));
        // The code box keeps 4180 while the catalogue combo shows nothing for it.
        QCOMPARE(r.TxtCodRubro->Valor(), Money::desdeEntero(4180));
        QCOMPARE(r.CboRubro->GetCodigoSeleccionado(), QString());
        ManejoPantalla::seleccionar(r.lista(), Registros::clave(2));
        QCOMPARE(r.TxtCodRubro->Valor(), Money::desdeEntero(1050));
        // A code the catalogue has is also selected in the combo.
        QCOMPARE(r.CboRubro->GetCodigoSeleccionado(), QStringLiteral("1050"));
    }

    // An empty staff count is stored as 0.
    void personalVacioEsCero() {
        std::unique_ptr<FrmEmpLocales> f;
        abrir(f);
        Local l = completo();
        l.personal = QString();
        QVERIFY(agregar(*f, l));
        // The stored staff count reads back as "0", not null or empty.
        QCOMPARE(p_->filas(Sentencia("SELECT CantEmpleados FROM EmpLocales")), QStringList{"0"});
    }

    // The same trade may be enabled twice; the list is in trade order with the catalogue's
    // wording; rows live in the copy under premises 0.
    void rubrosListaYElimina() {
        // The copy a new premises' trades are edited in.
        CopiaEdicion copia(p_->sistema(), QStringLiteral("EmpLocalHabilitacion"),
                           ReglasLocalRubro::marcador(), std::nullopt);
        FrmEmpLocalRubro r(p_->sistema(), copia);
        r.show();
        // 1050 is entered twice to show a duplicate trade is accepted.
        for (const char* codigo : {"1050", "1010", "1050"}) {
            QVERIFY(presionar(r.barra(), ZERTBot::Nuevo));
            r.TxtCodRubro->setTexto(QString::fromLatin1(codigo));
            r.TxtFecha->setTexto(QStringLiteral("01/01/2016"));
            QVERIFY(presionar(r.barra(), ZERTBot::Aceptar));
        }
        // The list columns are code, date and the catalogue's description.
        QCOMPARE(r.lista()->GetItems(0).subitems,
                 (QStringList{"1050", "01/01/2016", "Carnicería"}));
        // A second dialog over the same copy loads its rows afresh from the database, so it sees
        // all three rows, the duplicate included.
        FrmEmpLocalRubro otra(p_->sistema(), copia);
        QCOMPARE(otra.lista()->GetItems(0).subitems.value(2), QStringLiteral("Almacén"));
        QCOMPARE(otra.lista()->GetCantFilas(), 3);
        // The three rows are in the copy, under premises 0.
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodDJ = -1 AND "
                        "CodLocal = 0 AND CUIT = ?"),
                 3L);
        // Selects and deletes the third row by its list key.
        ManejoPantalla::seleccionar(r.lista(), r.lista()->GetItems(2).clave);
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(r.barra(), ZERTBot::EliminarDato));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de la habilitación seleccionada?"));
        QCOMPARE(r.lista()->GetCantFilas(), 2);
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(r.barra(), ZERTBot::EliminarTodos));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de todas las habilitaciones?"));
        // Deleting all leaves no trades at all for the taxpayer.
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CUIT = ?"), 0L);
    }
};

QTEST_MAIN(TstLocales)
#include "tst_locales.moc"
