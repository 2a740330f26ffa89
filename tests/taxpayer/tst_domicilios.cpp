/*
 * Exercises taxpayer addresses at two levels. The Domicilios functions back up (CrearCopia),
 * restore (ResetearCopia), drop the backup (CommitearCopia), renumber new rows (Nuevo_Update),
 * format, validate and store. The ucnDom control opens frmDomicilios through a replaced modal
 * opener. init builds a fresh database for each test with three addresses of the system's CUIT in
 * context 0, plus rows of another CUIT that every test expects to stay untouched. cleanup destroys
 * it. Message boxes go to mensajes_, installed once and cleared before each test. Rows are
 * compared as sorted "kind/reference/street" texts.
 */
#include "BaseDePrueba.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "taxpayer/Domicilios.h"
#include "taxpayer/screens/EnlaceDomicilio.h"
#include "taxpayer/screens/frmDomicilios.h"
#include "taxpayer/screens/ucnDom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace {
// Second taxpayer whose rows act as a tripwire: any operation that leaks beyond the configured
// CUIT changes them.
const QString kOtroCuit = QStringLiteral("20111111112");

// The addresses of a CUIT and context, one "kind/reference/street" text per row.
QStringList filas(BaseDatos& b, const QString& cuit, long codDJ) {
    // Sorting by kind, reference and street makes the list independent of insertion order, so two
    // lists compare equal only if the rows match. A row reads like "4/1/Sarmiento".
    QSqlQuery q = b.consultar(Sentencia(
        "SELECT CodDueño, CodReferencia, Calle FROM Domicilios WHERE CUIT = ? AND CodDJ = ? "
        "ORDER BY CodDueño, CodReferencia, Calle",
        {cuit, qlonglong(codDJ)}));
    QStringList r;
    while (q.next()) {
        r << QStringLiteral("%1/%2/%3")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    }
    return r;
}

// Fixes number '10', locality Velmora, postal code 4650 and province 21 for every row. That is why
// formatted lines read "Sarmiento 10, Velmora". tipo goes to CodTipoDomicilio, and init passes 1
// only for the row whose street is "Fiscal".
void agregar(BaseDatos& b, const QString& cuit, long codDJ, long dueño, long referencia,
             long codigo, const QString& calle, int tipo = 0) {
    b.ejecutar(
        Sentencia("INSERT INTO Domicilios (CUIT, CodDJ, CodDueño, CodReferencia, CodDomicilio, "
                  "CodTipoDomicilio, Calle, Numero, Localidad, CodPostal, CodProvincia) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, '10', 'Velmora', '4650', 21)",
                  {cuit, qlonglong(codDJ), qlonglong(dueño), qlonglong(referencia),
                   qlonglong(codigo), tipo, calle}));
}
}  // namespace

class TstDomicilios : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;
    // Records every message box shown through usarMensajesControles. Tests read its texts, titles
    // and count.
    MsgBoxGrabador mensajes_;

    // Configuration for owner kind 4 at the given reference. The other arguments stay fixed for
    // every test that uses it.
    ConfiguracionDomicilio locales(long referencia) {
        return ConfiguracionDomicilioVelmora(p_->sistema(), referencia, 4, 0, QStringLiteral("0"),
                                             false);
    }

    // Opens the control's dialog and lets the function play the user.
    void abrir(ucnDom& dom, const std::function<void(frmDomicilios&)>& usuario) {
        // Replaces the modal run: instead of blocking, the dialog is handed to the function, and
        // its result() becomes the return value, as if the user had closed it. If the dialog is
        // never opened, usuario never runs.
        reemplazarAbridorModal([&](QDialog& d) {
            auto& f = static_cast<frmDomicilios&>(d);
            usuario(f);
            return f.result();
        });
        dom.abrirDialogo();
        // Cleared right away so that a later opening does not call this lambda, whose captures
        // live only during abrir.
        reemplazarAbridorModal({});
    }

  private slots:
    // Runs once for the whole class. The message recorder stays installed for every test.
    void initTestCase() {
        Convenciones::instalar();
        usarMensajesControles(&mensajes_);
    }
    // The database is rebuilt per test, so each test starts from the same six rows.
    void init() {
        p_ = std::make_unique<BaseDePrueba>();
        mensajes_.limpiar();
        BaseDatos& b = p_->base();
        const QString cuit = p_->sistema().Cuit();
        // Kind 4 has two addresses, at references 1 and 2. Kind 1 holds the only fiscal row, with
        // code 3, which validacion and fiscalEditadoNoChocaConsigoMismo rely on.
        agregar(b, cuit, 0, 4, 1, 1, QStringLiteral("Sarmiento"));
        agregar(b, cuit, 0, 4, 2, 2, QStringLiteral("Belgrano"));
        agregar(b, cuit, 0, 1, 0, 3, QStringLiteral("Fiscal"), 1);
        // Another taxpayer's rows, also one of its backups, are never touched.
        agregar(b, kOtroCuit, 0, 4, 1, 1, QStringLiteral("Ajena"));
        // The other CUIT also has a backup row at CodDJ -4 and a new-premises row at reference -2,
        // both of which must survive every operation.
        agregar(b, kOtroCuit, -4, 4, 1, 1, QStringLiteral("Ajena"));
        agregar(b, kOtroCuit, 0, 4, -2, 2, QStringLiteral("Ajena nueva"));
    }
    void cleanup() { p_.reset(); }

    // Shows that the backup covers every kind-4 address of the CUIT, even though the configuration
    // names only reference 1.
    void respaldoYRestauracion() {
        BaseDatos& b = p_->base();
        const QString cuit = p_->sistema().Cuit();
        const ConfiguracionDomicilio c = locales(1);
        const QStringList antes = filas(b, cuit, 0);
        const QStringList ajenas = filas(b, kOtroCuit, 0) + filas(b, kOtroCuit, -4);

        // A leftover backup row at reference 9. CrearCopia must replace it, since afterwards -4
        // holds only the two copied rows.
        agregar(b, cuit, -4, 4, 9, 9, QStringLiteral("Resto de un corte"));
        Domicilios::CrearCopia(c);
        // Both kind-4 references are copied, and the fiscal kind-1 row is not.
        QCOMPARE(filas(b, cuit, -4), (QStringList{"4/1/Sarmiento", "4/2/Belgrano"}));
        // The dialog writes into the context directly.
        b.ejecutar(
            Sentencia("UPDATE Domicilios SET Calle = 'Cambiada' WHERE CUIT = ? AND CodDJ = 0 "
                      "AND CodDomicilio = 1",
                      {cuit}));
        b.ejecutar(Sentencia(
            "DELETE FROM Domicilios WHERE CUIT = ? AND CodDJ = 0 AND CodDomicilio = 2", {cuit}));
        agregar(b, cuit, 0, 4, -2, 5, QStringLiteral("Nueva"));
        // Undoes the edit, the deletion and the new -2 row, restoring context 0 from the backup
        // and leaving -4 empty.
        Domicilios::ResetearCopia(c);
        QCOMPARE(filas(b, cuit, 0), antes);
        QVERIFY(filas(b, cuit, -4).isEmpty());
        QCOMPARE(filas(b, kOtroCuit, 0) + filas(b, kOtroCuit, -4), ajenas);

        // A copy dropped by CommitearCopia leaves context 0 as it is. Only this CUIT's -4 rows go.
        Domicilios::CrearCopia(c);
        Domicilios::CommitearCopia(c);
        QVERIFY(filas(b, cuit, -4).isEmpty());
        QCOMPARE(filas(b, cuit, 0), antes);
        QCOMPARE(filas(b, kOtroCuit, -4), QStringList{QStringLiteral("4/1/Ajena")});

        agregar(b, cuit, 0, 4, -2, 6, QStringLiteral("Nueva"));
        agregar(b, cuit, 0, 5, -2, 7, QStringLiteral("Socio nuevo"));
        // Only this CUIT's kind-4 row at reference -2 moves to reference 8. Kind 5 and the other
        // CUIT keep -2.
        Domicilios::Nuevo_Update(c, 8);
        QVERIFY(filas(b, cuit, 0).contains(QStringLiteral("4/8/Nueva")));
        QVERIFY(filas(b, cuit, 0).contains(QStringLiteral("5/-2/Socio nuevo")));
        QVERIFY(filas(b, kOtroCuit, 0).contains(QStringLiteral("4/-2/Ajena nueva")));
    }

    // ucnDom is not used here. This checks the formatting functions on stored rows.
    void lineas() {
        const ConfiguracionDomicilio c = locales(1);
        agregar(p_->base(), p_->sistema().Cuit(), 0, 4, 1, 4, QStringLiteral("Mitre"));
        // Lines joined by CRLF, one per address at reference 1, in the form "street number,
        // locality". Belgrano, at reference 2, is left out.
        QCOMPARE(Domicilios::DarDomicilios(c),
                 QStringLiteral("Sarmiento 10, Velmora\r\nMitre 10, Velmora"));
        // Each listed slot's text is followed by one space, even when it is empty. Sarmiento with
        // slots 2, 3 and 8 gives "Sarmiento " + "10 " + " ", hence the two trailing spaces.
        QCOMPARE(Domicilios::DarDomicilios3(c, {2, 3, 8}),
                 QStringLiteral("Sarmiento 10  \r\nMitre 10  "));
        QVERIFY(Domicilios::DarDomicilios3(c, {}).isEmpty());
        // Reference 3 has no rows, so the result is empty text rather than a blank line.
        QVERIFY(Domicilios::DarDomicilios(locales(3)).isEmpty());
    }

    // Columns: owner kind; slot to blank (0 for none, 14 to clear the province); postal code text;
    // fiscal flag; expected message (empty for valid); and the slot Validar must report.
    void validacion_data() {
        QTest::addColumn<long>("dueño");
        QTest::addColumn<int>("vaciar");
        QTest::addColumn<QString>("postal");
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("slot");
        // The baseline valid address. Each later row breaks one thing and expects its message and
        // slot.
        QTest::newRow("valid") << 4L << 0 << "4650" << false << "" << 0;
        QTest::newRow("street") << 4L << 2 << "4650" << false << "Debe ingresar el dato Calle" << 2;
        QTest::newRow("number") << 4L << 3 << "4650" << false << "Debe ingresar el dato Nro" << 3;
        QTest::newRow("empty postal code")
            << 4L << 0 << "" << false << "Debe ingresar el dato Código Postal" << 13;
        QTest::newRow("short postal code")
            << 4L << 0 << "200" << false << "El código postal debe tener al menos 4 posiciones"
            << 13;
        QTest::newRow("province") << 4L << 14 << "4650" << false << "Debe ingresar la provincia"
                                  << 14;
        // Owner kind 1 already has the fiscal address from init, so a second fiscal one of that
        // kind is refused at slot 1.
        QTest::newRow("second fiscal")
            << 1L << 0 << "4650" << true << "Ya existe un domicilio fiscal. Solo puede haber uno."
            << 1;
        // The existing fiscal row belongs to kind 1, so a fiscal address for kind 4 is accepted.
        QTest::newRow("fiscal of another kind") << 4L << 0 << "4650" << true << "" << 0;
    }
    void validacion() {
        QFETCH(long, dueño);
        QFETCH(int, vaciar);
        QFETCH(QString, postal);
        QFETCH(bool, fiscal);
        QFETCH(QString, mensaje);
        QFETCH(int, slot);
        const ConfiguracionDomicilio c =
            ConfiguracionDomicilioVelmora(p_->sistema(), 0, dueño, 0, fiscal ? "1" : "0", true);
        Domicilios::DatosDomicilio d = Domicilios::PorDefecto(c);
        QCOMPARE(d.fiscal, fiscal);
        d.textos[2] = QStringLiteral("Mitre");
        d.textos[3] = QStringLiteral("100");
        d.textos[13] = postal;
        // The province is held apart from the text slots, so 14 clears it instead of writing into
        // textos.
        if (vaciar == 14) {
            d.provincia.clear();
        } else if (vaciar != 0) {
            // Two spaces, not an empty string, so these rows also show that blank text counts as
            // missing.
            d.textos[vaciar] = QStringLiteral("  ");
        }
        const Domicilios::Problema r = Domicilios::Validar(c, d);
        QCOMPARE(r.mensaje, mensaje);
        QCOMPARE(r.slot, slot);
    }

    // The number box's text is stored, the empty one too: never as null.
    void numeroGuardado_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("vacío") << QString() << "''";
        QTest::newRow("escrito") << "123"
                                 << "'123'";
    }
    void numeroGuardado() {
        QFETCH(QString, numero);
        QFETCH(QString, guardado);
        const ConfiguracionDomicilio c = locales(7);
        Domicilios::DatosDomicilio d = Domicilios::PorDefecto(c);
        d.textos.insert(Domicilios::kSlotCalle, QStringLiteral("Ruta 9"));
        d.textos.insert(Domicilios::kSlotNumero, numero);
        const long codigo = Domicilios::Guardar(c, d);
        // SQLite's quote() yields '' for an empty string and NULL for a null value. Comparing its
        // text tells the two apart.
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT quote(Numero) FROM Domicilios WHERE CUIT = ? "
                                          "AND CodDJ = 0 AND CodDomicilio = ?",
                                          {p_->sistema().Cuit(), qlonglong(codigo)}))
                     .toString(),
                 guardado);
    }

    // Loads the stored fiscal row (code 3) for editing. Validating it unchanged must not report it
    // as a second fiscal address.
    void fiscalEditadoNoChocaConsigoMismo() {
        const ConfiguracionDomicilio c =
            ConfiguracionDomicilioVelmora(p_->sistema(), 0, 1, 0, QStringLiteral("1"), true);
        Domicilios::DatosDomicilio d = Domicilios::Cargar(c, Domicilios::leer(c).first());
        QCOMPARE(d.codDomicilio, 3L);
        QVERIFY(d.fiscal);
        QCOMPARE(d.textos.value(2), QStringLiteral("Fiscal"));
        QCOMPARE(d.provincia, QStringLiteral("21"));
        QVERIFY(Domicilios::Validar(c, d).mensaje.isEmpty());
    }

    // A new premises: reference -2. The dialog runs through abrir, and every assertion inside the
    // lambda runs while it is open.
    void dialogoNuevoLocalYCancelacion() {
        BaseDatos& b = p_->base();
        const QString cuit = p_->sistema().Cuit();
        const QStringList antes = filas(b, cuit, 0);
        ucnDom dom;
        // The -2 reference is the one Nuevo_Update later renumbers, as shown in
        // respaldoYRestauracion.
        dom.Configurar(locales(-2));
        dom.DescFormulario = QStringLiteral("Carga del domicilio del Local");
        QSignalSpy clics(&dom, &ucnDom::Click);
        abrir(dom, [&](frmDomicilios& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Carga del domicilio del Local"));
            // Defaults of a new address; the type is fixed.
            QCOMPARE(f.caja(12)->text(), QStringLiteral("Velmora"));
            QCOMPARE(f.caja(13)->text(), QStringLiteral("4650"));
            QCOMPARE(f.provincias()->GetCodigoSeleccionado(), QStringLiteral("21"));
            QVERIFY(f.otro()->isChecked());
            QVERIFY(!f.fiscal()->isEnabled());
            QVERIFY(!f.sinNumero()->isVisibleTo(&f));
            // The control layout leaves slot 5 out, so caja(5) returns null rather than a hidden
            // box.
            QVERIFY(f.caja(5) == nullptr);  // hidden slot
            QCOMPARE(f.caja(9)->maxLength(), 8);
            QCOMPARE(f.barra()->Estado(), ZERTBot::kEditando);
            // Tab goes through the fields as they read, then to Aceptar and Cancelar.
            QCOMPARE(f.caja(2)->nextInFocusChain(), f.caja(3));
            QCOMPARE(f.caja(3)->nextInFocusChain(), f.sinNumero());
            QCOMPARE(f.provincias()->combo()->nextInFocusChain(),
                     f.barra()->boton(ZERTBot::Aceptar));
            // The number takes digits only.
            QTest::keyClicks(f.caja(3), QStringLiteral("12a3"));
            QCOMPARE(f.caja(3)->text(), QStringLiteral("123"));
            // Accepting without a street stays open with the message.
            f.barra()->presionar(ZERTBot::Aceptar);
            QCOMPARE(mensajes_.ultimo(), QStringLiteral("Debe ingresar el dato Calle"));
            QCOMPARE(mensajes_.cajas.last().titulo, QStringLiteral("Atención:"));
            QCOMPARE(f.result(), int(QDialog::Rejected));
            f.caja(2)->setText(QStringLiteral("Av. Costanera"));
            f.barra()->presionar(ZERTBot::Aceptar);
            QCOMPARE(f.result(), int(QDialog::Accepted));
        });
        // The control emits Click once, for the accepted opening only.
        QCOMPARE(clics.count(), 1);
        QVERIFY(!dom.Inicio);
        QCOMPARE(dom.caja()->toPlainText(), QStringLiteral("Av. Costanera 123, Velmora"));
        QVERIFY(dom.HayDomicilio());
        // The new address is stored in context 0 at reference -2 with CodDomicilio 1.
        QCOMPARE(b.leerValor(Sentencia("SELECT CodDomicilio FROM Domicilios WHERE CUIT = ? AND "
                                       "CodDJ = 0 AND CodReferencia = -2",
                                       {cuit}))
                     .toLongLong(),
                 1LL);

        // A second opening edits the same address and makes no second backup.
        abrir(dom, [&](frmDomicilios& f) {
            QCOMPARE(f.caja(2)->text(), QStringLiteral("Av. Costanera"));
            f.caja(8)->setText(QStringLiteral("3"));
            f.barra()->presionar(ZERTBot::Aceptar);
        });
        // Still the two original kind-4 rows. A second backup taken now would also hold the new -2
        // row and count 3.
        QCOMPARE(
            b.leerValor(
                 Sentencia("SELECT COUNT(*) FROM Domicilios WHERE CUIT = ? AND CodDJ = -4", {cuit}))
                .toInt(),
            2);
        // With slot 8 filled the trailing-space rule gives "Av. Costanera " + "123 " + "3 ".
        QCOMPARE(dom.DarDomicilios3({2, 3, 8}), QStringLiteral("Av. Costanera 123 3 "));

        // The premises is cancelled: the addresses are as they were.
        dom.ResetearCopia();
        // ResetearCopia removes the new -2 row, so context 0 matches the rows read before the
        // dialog.
        QCOMPARE(filas(b, cuit, 0), antes);
        // The control keeps its shown address until refreshed. Only after Refrescar does it report
        // none.
        dom.Refrescar();
        QVERIFY(!dom.HayDomicilio());
    }

    // The backup cannot be made (the disk is full, say): the dialog does not open, and
    // cancelling the owner changes no address of any owner of that kind.
    void respaldoFallidoNoBorraAlCancelar_data() {
        // Each row is an owner kind and the reference the link shows: an existing premises, a new
        // one, and the fiscal address.
        QTest::addColumn<long>("tipoDueño");
        QTest::addColumn<long>("referencia");
        QTest::newRow("local") << 4L << 1L;
        // kReferenciaNueva marks a premises not yet stored. editar receives true only for it.
        QTest::newRow("local nuevo") << 4L << long(Domicilios::kReferenciaNueva);
        QTest::newRow("domicilio fiscal") << 1L << 0L;
    }
    void respaldoFallidoNoBorraAlCancelar() {
        QFETCH(long, tipoDueño);
        QFETCH(long, referencia);
        BaseDatos& b = p_->base();
        const QString cuit = p_->sistema().Cuit();
        const QStringList antes = filas(b, cuit, 0);
        ucnDom dom;
        dom.Configurar(ConfiguracionDomicilioVelmora(p_->sistema(), 0, tipoDueño, 0,
                                                     QStringLiteral("0"), false));
        EnlaceDomicilio enlace(dom, QStringLiteral("Domicilio"));
        enlace.mostrar(referencia);
        enlace.editar(referencia == Domicilios::kReferenciaNueva);
        // A temporary trigger that aborts any insert with a negative CodDJ, so the backup fails
        // while context rows can still be written.
        b.ejecutar(
            Sentencia("CREATE TEMP TRIGGER sinRespaldo BEFORE INSERT ON main.Domicilios "
                      "WHEN NEW.CodDJ < 0 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        bool abierto = false;
        abrir(dom, [&](frmDomicilios&) { abierto = true; });
        QVERIFY(!abierto);
        // Exactly one box, carrying the database error text, so the failure reaches the user once.
        QCOMPARE(mensajes_.cajas.size(), 1);
        QVERIFY(mensajes_.ultimo().contains(QStringLiteral("disco lleno")));
        // Inicio stays set because the dialog never opened.
        QVERIFY(dom.Inicio);
        // Cancelling the owner must not restore from a backup that does not exist: context 0 stays
        // as read at the start.
        enlace.cancelar();
        QCOMPARE(filas(b, cuit, 0), antes);

        // Once the backup can be made, an edit is undone as before.
        b.ejecutar(Sentencia("DROP TRIGGER temp.sinRespaldo"));
        // With the trigger dropped, the backup succeeds and the dialog opens normally.
        abrir(dom, [&](frmDomicilios& f) {
            abierto = true;
            f.caja(2)->setText(QStringLiteral("Cambiada"));
            f.caja(3)->setText(QStringLiteral("1"));
            f.barra()->presionar(ZERTBot::Aceptar);
        });
        QVERIFY(abierto);
        QVERIFY(filas(b, cuit, 0) != antes);
        enlace.cancelar();
        QCOMPARE(filas(b, cuit, 0), antes);
        // The cancel also drops the backup, so no rows remain at minus the owner kind (-4 or -1).
        QVERIFY(filas(b, cuit, -tipoDueño).isEmpty());
    }

    // Cancelar inside the dialog must leave both the stored address and the control's text at
    // Sarmiento.
    void dialogoCancelarNoGuarda() {
        ucnDom dom;
        dom.Configurar(locales(1));
        abrir(dom, [&](frmDomicilios& f) {
            QCOMPARE(f.caja(2)->text(), QStringLiteral("Sarmiento"));
            f.caja(2)->setText(QStringLiteral("Otra"));
            f.barra()->presionar(ZERTBot::Cancelar);
        });
        QCOMPARE(dom.DarDomicilios(), QStringLiteral("Sarmiento 10, Velmora"));
        QCOMPARE(dom.caja()->toPlainText(), QStringLiteral("Sarmiento 10, Velmora"));
        // Accepting the owner drops the backup.
        dom.CommitearCopia();
        // Opening the dialog made a backup at -4. Committing the owner removes it.
        QVERIFY(filas(p_->base(), p_->sistema().Cuit(), -4).isEmpty());
    }
};

QTEST_MAIN(TstDomicilios)
#include "tst_domicilios.moc"
