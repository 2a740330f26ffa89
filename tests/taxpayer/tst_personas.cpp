/*
 * Drives the partner screen (FrmEmpSocios), the signer screen (FrmEmpFirmante) and a bare
 * FrmPersonas through their toolbar buttons as a user would. After each step it checks the message
 * boxes, the focused control, the toolbar state, the list and the database. Every slot builds its
 * screen on the shared fixture p_ from PruebaPantalla, which supplies the system, the database,
 * the recorded messages and contenido(), a snapshot of stored data. Comparing snapshots taken
 * before Nuevo, Editar or a failed save with those taken after Cancelar is how the tests prove
 * that nothing leaks into the database. The helpers escribir and agregar fill a Persona into the
 * detail fields and save it, and the _data slots feed rows to their matching test.
 */
#include "ManejoPantalla.h"
#include "PruebaPantalla.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/ucnCuit.h"
#include "controls/screens/ucnXCurrency.h"
#include "declarations/Declaraciones.h"
#include "declarations/Gravamen.h"
#include "taxpayer/Personas.h"
#include "taxpayer/ReglasSocios.h"
#include "taxpayer/screens/FrmEmpFirmante.h"
#include "taxpayer/screens/FrmEmpSocios.h"

#include <QCheckBox>
#include <QtTest>

using ManejoPantalla::enfocado;
using ManejoPantalla::presionar;

namespace {

// Every person from completa() carries this CUIT, so several added persons share it and the
// screens must accept the repeat.
const QString kCuitPersona = QStringLiteral("20123456786");
const QString kCuitOtro = QStringLiteral("27111111118");

// What the user types into a person's detail; an empty text leaves the field empty.
struct Persona {
    QString apellido;
    QString nombre;
    QString caracter;
    QString tipoDocumento;
    QString documento;
    QString cuit;
    // When true, escribir loads the address Belgrano 55 into Dom. When false, Dom is left as it
    // was, which the "sin domicilio" row relies on.
    bool domicilio = true;
    // Applied only on screens whose ChkPrincipal exists; escribir skips it where the pointer is
    // null.
    bool principal = false;
};

// Runs a one-value query with bound values and narrows the result to long. A NULL result, such as
// max() over no rows, comes back as 0 through QVariant::toLongLong.
long contar(BaseDatos& b, const char* sql, const QVariantList& valores = {}) {
    return static_cast<long>(b.leerValor(Sentencia(sql, valores)).toLongLong());
}

}  // namespace

// Registers Persona with Qt's meta-type system so QTest::addColumn<Persona> and QFETCH can carry
// it in data rows.
Q_DECLARE_METATYPE(Persona)

class TstPersonas : public PruebaPantalla {
    Q_OBJECT

    // Types the person into the detail of a screen in editing.
    void escribir(FrmPersonas& f, const Persona& d) {
        ManejoPantalla::escribir(f.TxtApellido, d.apellido);
        ManejoPantalla::escribir(f.TxtNombre, d.nombre);
        f.CboCaracterDe->SeleccionarPorCodigo(d.caracter);
        f.CboTipoDocu->SeleccionarPorCodigo(d.tipoDocumento);
        f.TxtNroDocumento->setTexto(d.documento);
        f.TxtCuit->setTexto(d.cuit);
        // The partner screen is used with this helper too, so the checkbox is guarded rather than
        // assumed.
        if (f.ChkPrincipal != nullptr) {
            f.ChkPrincipal->setChecked(d.principal);
        }
        if (d.domicilio) {
            ManejoPantalla::cargarDomicilio(f.Dom, QStringLiteral("Belgrano"),
                                            QStringLiteral("55"));
        }
    }

    // Adds one through the screen; answers whether it was saved.
    bool agregar(FrmPersonas& f, const Persona& d) {
        // The typing is passed as a callback, so the fields are filled inside
        // ManejoPantalla::agregar's own sequence of button presses rather than before it.
        return ManejoPantalla::agregar(f, p_->mensajes(), [&] { escribir(f, d); });
    }

    // Builds a person that passes every check: carácter 1, document type 1, document 23456789,
    // kCuitPersona and an address. Only the surname varies between calls, so rows can be told
    // apart in the list and the database.
    Persona completa(const QString& apellido = QStringLiteral("Gómez")) const {
        return {apellido,
                QStringLiteral("Ana"),
                QStringLiteral("1"),
                QStringLiteral("1"),
                QStringLiteral("23456789"),
                kCuitPersona};
    }

  private slots:
    // Each row breaks one field of the complete person, in the order the screen validates. It
    // gives the single message expected and the name of the control that must then have focus. An
    // empty message means the save must succeed.
    void socioValidaEnOrden_data() {
        QTest::addColumn<Persona>("persona");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("campo");
        const Persona c = completa();
        // Copies the complete person and applies one change, so each row differs from a valid
        // person in exactly one field.
        auto con = [&c](const std::function<void(Persona&)>& cambio) {
            Persona d = c;
            cambio(d);
            return d;
        };
        QTest::newRow("sin carácter")
            << con([](Persona& d) { d.caracter.clear(); }) << "Debe ingresar en carácter de"
            << "CaracterDe";
        // A surname made only of spaces must count as missing, so the check cannot just test for
        // empty text.
        QTest::newRow("sin apellido") << con([](Persona& d) { d.apellido = QStringLiteral("  "); })
                                      << "Debe ingresar el apellido"
                                      << "Apellido";
        QTest::newRow("sin nombre")
            << con([](Persona& d) { d.nombre.clear(); }) << "Debe ingresar el nombre"
            << "Nombre";
        QTest::newRow("sin tipo de documento") << con([](Persona& d) { d.tipoDocumento.clear(); })
                                               << "Debe ingresar el tipo de documento"
                                               << "TipoDocumento";
        // A document number of 0 is treated as not entered, not as a valid number.
        QTest::newRow("documento 0") << con([](Persona& d) { d.documento = QStringLiteral("0"); })
                                     << "Debe ingresar el número de documento"
                                     << "NroDocumento";
        QTest::newRow("sin CUIT") << con([](Persona& d) { d.cuit.clear(); })
                                  << "Debe ingresar el número de CUIT / CUIL"
                                  << "CuitSocio";
        // Differs from kCuitPersona only in its last digit. It must be rejected as invalid rather
        // than reported as missing.
        QTest::newRow("CUIT inválido")
            << con([](Persona& d) { d.cuit = QStringLiteral("20123456780"); })
            << "El CUIT / CUIL ingresado no es válido"
            << "CuitSocio";
        QTest::newRow("sin domicilio")
            << con([](Persona& d) { d.domicilio = false; }) << "Debe ingresar el domicilio"
            << "Domicilio";
        // With carácter 6, the missing surname, name and document raise no message. The first
        // failure reported is the CUIT.
        QTest::newRow("empresa sin datos personales sin CUIT")
            << Persona{{}, {}, QStringLiteral("6"), {}, {}, {}, true}
            << "Debe ingresar el número de CUIT / CUIL"
            << "CuitSocio";
        QTest::newRow("empresa con CUIT y domicilio")
            << Persona{{}, {}, QStringLiteral("6"), {}, {}, QStringLiteral("30712345671"), true}
            << QString() << QString();
        QTest::newRow("completo") << c << QString() << QString();
    }
    void socioValidaEnOrden() {
        QFETCH(Persona, persona);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        FrmEmpSocios f(p_->sistema());
        f.show();
        // Taken before Nuevo, so Cancelar can be checked to restore everything, including any
        // address written while typing.
        const QString antes = p_->contenido();
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        escribir(f, persona);
        // Taken after typing, because loading the address may already change stored data. The
        // failed Aceptar must add nothing beyond this.
        const QString conDomicilio = p_->contenido();
        // Cleared so that only the messages raised by Aceptar are compared.
        p_->mensajes().limpiar();
        presionar(f.barra(), ZERTBot::Aceptar);
        if (mensaje.isEmpty()) {
            QVERIFY(p_->mensajes().cajas.isEmpty());
            QVERIFY(!f.editando());
            QCOMPARE(contar(p_->base(), "SELECT count(*) FROM EmpSocios WHERE CodDJ = 0"), 1L);
            // The saved address must be linked to the new partner through CodReferencia, under
            // owner code 5 and declaration 0.
            QCOMPARE(contar(p_->base(),
                            "SELECT count(*) FROM EmpSocios s JOIN Domicilios d ON "
                            "d.CodReferencia = s.CodSocio AND d.CodDueño = 5 AND d.CodDJ = 0"),
                     1L);
            QCOMPARE(f.lista()->GetCantFilas(), 1);
        } else {
            QCOMPARE(p_->mensajes().textos(), QStringList{mensaje});
            QCOMPARE(p_->mensajes().cajas.first().titulo, QStringLiteral("Atención:"));
            QVERIFY(f.editando());
            QVERIFY(enfocado(f, f.control(campo)));
            // Nothing of the row is written before a valid Aceptar.
            QCOMPARE(p_->contenido(), conDomicilio);
            presionar(f.barra(), ZERTBot::Cancelar);
            QCOMPARE(p_->contenido(), antes);
        }
        // Whichever branch ran, no address may remain with CodReferencia -2 or a negative CodDJ.
        QCOMPARE(contar(p_->base(),
                        "SELECT count(*) FROM Domicilios WHERE CodReferencia = -2 "
                        "OR CodDJ < 0"),
                 0L);
    }

    void empresaGuardaSoloCaracterCuitYDomicilio() {
        FrmEmpSocios f(p_->sistema());
        f.show();
        // With carácter 6, only the CUIT and the address are entered.
        QVERIFY(agregar(f, {{}, {}, QStringLiteral("6"), {}, {}, QStringLiteral("30712345671")}));
        QSqlQuery q = p_->base().consultar(
            Sentencia("SELECT CodSocio, CaracterDe, CuitSocio, Apellido, NroDocumento, "
                      "TipoDocumento FROM EmpSocios"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 1LL);
        QCOMPARE(q.value(1).toLongLong(), 6LL);
        QCOMPARE(q.value(2).toString(), QStringLiteral("30712345671"));
        // The surname is stored as empty text, while the document number and type below are stored
        // as NULL.
        QCOMPARE(q.value(3).toString(), QString());
        QVERIFY(q.value(4).isNull());
        QVERIFY(q.value(5).isNull());
        // The list shows the row under its key with the CUIT.
        QCOMPARE(f.lista()->GetISelectedItem()->clave, QStringLiteral("A1"));
        QCOMPARE(f.lista()->GetISelectedItem()->subitems.first(), QStringLiteral("30712345671"));
    }

    void editarGuardaYMuestra() {
        FrmEmpSocios f(p_->sistema());
        f.show();
        QVERIFY(agregar(f, completa(QStringLiteral("Pérez"))));
        // The document is shown with dot separators, yet it is stored as the integer 23456789, as
        // checked below.
        QCOMPARE(f.TxtNroDocumento->caja()->text(), QStringLiteral("23.456.789"));
        QVERIFY(presionar(f.barra(), ZERTBot::Editar));
        // Editar puts focus on the surname first.
        QVERIFY(enfocado(f, f.TxtApellido));
        ManejoPantalla::escribir(f.TxtApellido, QStringLiteral("Paz"));
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        QCOMPARE(p_->base().leerValor(Sentencia("SELECT Apellido FROM EmpSocios")).toString(),
                 QStringLiteral("Paz"));
        QCOMPARE(p_->base().leerValor(Sentencia("SELECT NroDocumento FROM EmpSocios")).toLongLong(),
                 23456789LL);
        QCOMPARE(f.lista()->GetItems(0).subitems.at(1), QStringLiteral("Paz"));
        // After Aceptar the fields are disabled again but keep showing the saved value.
        QVERIFY(!f.TxtApellido->isEnabled());
        QCOMPARE(f.TxtApellido->text(), QStringLiteral("Paz"));
    }

    void eliminarSocioBorraSoloSuDomicilio() {
        FrmEmpSocios f(p_->sistema());
        f.show();
        QVERIFY(agregar(f, completa(QStringLiteral("Uno"))));
        QVERIFY(agregar(f, completa(QStringLiteral("Dos"))));
        // Records street plus reference for partner 1, for example Belgrano1. After partner 2 is
        // deleted, this must be the only address left.
        const QString otro = p_->base()
                                 .leerValor(Sentencia("SELECT Calle || CodReferencia FROM "
                                                      "Domicilios WHERE CodReferencia = 1"))
                                 .toString();
        ManejoPantalla::seleccionar(f.lista(), QStringLiteral("A2"));
        // Queues the answer to the confirmation box. False declines it, so both partners must
        // still be there.
        p_->mensajes().respuestas = {false};
        QVERIFY(presionar(f.barra(), ZERTBot::EliminarDato));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación del socio seleccionado?"));
        QCOMPARE(contar(p_->base(), "SELECT count(*) FROM EmpSocios"), 2L);
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(f.barra(), ZERTBot::EliminarDato));
        QCOMPARE(contar(p_->base(), "SELECT count(*) FROM EmpSocios"), 1L);
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT group_concat(Calle || CodReferencia) FROM "
                                          "Domicilios"))
                     .toString(),
                 otro);
        QCOMPARE(f.lista()->GetCantFilas(), 1);
        QCOMPARE(f.barra()->Estado(), ZERTBot::kNavegando);

        // Deleting all partners also removes every address, moves the toolbar to kSinDatos and
        // disables the list.
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(f.barra(), ZERTBot::EliminarTodos));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Confirma eliminación de todos los socios?"));
        QCOMPARE(contar(p_->base(), "SELECT count(*) FROM EmpSocios"), 0L);
        QCOMPARE(contar(p_->base(), "SELECT count(*) FROM Domicilios"), 0L);
        QCOMPARE(f.barra()->Estado(), ZERTBot::kSinDatos);
        QVERIFY(!f.lista()->isEnabled());
    }

    void cancelarNuevoConDomicilioDejaTodoComoEstaba() {
        FrmEmpSocios f(p_->sistema());
        f.show();
        QVERIFY(agregar(f, completa(QStringLiteral("Uno"))));
        // Taken after the first partner exists, so both Cancelar checks below compare against a
        // state holding one partner and its address.
        const QString antes = p_->contenido();
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        escribir(f, completa(QStringLiteral("Dos")));
        QVERIFY(presionar(f.barra(), ZERTBot::Cancelar));
        QCOMPARE(p_->contenido(), antes);
        // Cancelling an edit of the existing partner's address restores it too.
        QVERIFY(presionar(f.barra(), ZERTBot::Editar));
        ManejoPantalla::cargarDomicilio(f.Dom, QStringLiteral("Otra"), QStringLiteral("1"));
        QVERIFY(presionar(f.barra(), ZERTBot::Cancelar));
        QCOMPARE(p_->contenido(), antes);
        // The form shows the original street again, not the one typed before Cancelar.
        QVERIFY(f.Dom->DarDomicilios().contains(QStringLiteral("Belgrano")));
    }

    void guardadoFallidoNoEscribeNada() {
        FrmEmpSocios f(p_->sistema());
        f.show();
        QVERIFY(agregar(f, completa(QStringLiteral("Uno"))));
        // A temporary trigger aborts any UPDATE of EmpSocios that sets the surname to Falla. The
        // save below only fails if Aceptar on a new row goes through such an update.
        p_->base().ejecutar(
            Sentencia("CREATE TEMP TRIGGER falla BEFORE UPDATE ON EmpSocios "
                      "WHEN NEW.Apellido = 'Falla' BEGIN SELECT RAISE(ABORT, "
                      "'disco lleno'); END"));
        const QString antes = p_->contenido();
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        escribir(f, completa(QStringLiteral("Falla")));
        p_->mensajes().limpiar();
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        // Exactly one box must appear, and it must carry the database error text.
        QCOMPARE(p_->mensajes().cajas.size(), 1);
        QVERIFY(p_->mensajes().ultimo().contains(QStringLiteral("disco lleno")));
        // The row, its number and its address were all undone; the edit goes on.
        QVERIFY(f.editando());
        presionar(f.barra(), ZERTBot::Cancelar);
        QCOMPARE(p_->contenido(), antes);
        QVERIFY(agregar(f, completa(QStringLiteral("Dos"))));
        // Uno got 1, and the failed attempt for Falla would have taken 2. Because that attempt was
        // undone, Dos gets 2 as well.
        QCOMPARE(contar(p_->base(), "SELECT max(CodSocio) FROM EmpSocios"), 2L);
    }

    void unSoloFirmantePrincipal() {
        FrmEmpFirmante f(p_->sistema());
        f.show();
        Persona primero = completa(QStringLiteral("Uno"));
        primero.principal = true;
        QVERIFY(agregar(f, primero));
        Persona segundo = completa(QStringLiteral("Dos"));
        segundo.principal = true;
        // A second main signer is refused: the screen stays in editing with focus on the checkbox.
        // Unchecking it then lets the same entry save as A2.
        QVERIFY(!agregar(f, segundo));
        QCOMPARE(p_->mensajes().ultimo(),
                 QStringLiteral("Ya existe otro Firmante principal. Sólo puede haber uno."));
        QVERIFY(enfocado(f, f.ChkPrincipal));
        f.ChkPrincipal->setChecked(false);
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        // Editing the main one keeps it main.
        ManejoPantalla::seleccionar(f.lista(), QStringLiteral("A1"));
        QVERIFY(presionar(f.barra(), ZERTBot::Editar));
        // The edit form shows the stored main flag. Saving it again must not count as a clash with
        // itself.
        QVERIFY(f.ChkPrincipal->isChecked());
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        QVERIFY(!f.editando());
        // Clearing the first and then marking the second is accepted.
        QVERIFY(presionar(f.barra(), ZERTBot::Editar));
        f.ChkPrincipal->setChecked(false);
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        ManejoPantalla::seleccionar(f.lista(), QStringLiteral("A2"));
        QVERIFY(presionar(f.barra(), ZERTBot::Editar));
        f.ChkPrincipal->setChecked(true);
        QVERIFY(presionar(f.barra(), ZERTBot::Aceptar));
        QVERIFY(!f.editando());
        // Only signer 2 is main at the end, so the single matching CodFirmante is 2.
        QCOMPARE(contar(p_->base(), "SELECT CodFirmante FROM EmpFirmante WHERE MarcaPrincipal"),
                 2L);
    }

    // With no signers the user may leave. One signer blocks leaving unless that signer is the main
    // one.
    void salirDelFirmante_data() {
        QTest::addColumn<int>("firmantes");
        QTest::addColumn<bool>("principal");
        QTest::addColumn<bool>("sale");
        QTest::newRow("ninguno") << 0 << false << true;
        QTest::newRow("sin principal") << 1 << false << false;
        QTest::newRow("con principal") << 1 << true << true;
    }
    void salirDelFirmante() {
        QFETCH(int, firmantes);
        QFETCH(bool, principal);
        QFETCH(bool, sale);
        FrmEmpFirmante f(p_->sistema());
        f.show();
        for (int i = 0; i < firmantes; ++i) {
            Persona d = completa();
            d.principal = principal;
            QVERIFY(agregar(f, d));
        }
        p_->mensajes().limpiar();
        QVERIFY(presionar(f.barra(), ZERTBot::Salir));
        // The screen stays visible exactly when leaving is refused.
        QCOMPARE(f.isVisible(), !sale);
        QCOMPARE(p_->mensajes().textos(),
                 sale ? QStringList() : QStringList{"Debe ingresar un Firmante principal."});
        // The window's close button follows the same rule.
        if (!sale) {
            // A close request is ignored while the rule is unmet.
            f.close();
            QVERIFY(f.isVisible());
        }
    }

    void bloqueoDeLaDeclaracion() {
        // A screen whose changes the declaration lock guards.
        class Bloqueadas : public ReglasSocios {
          public:
            using ReglasSocios::ReglasSocios;
            // Locks the screen whenever TienePagosPosteriores reports later payments for the VoRT
            // tax of this declaration.
            bool bloqueada() const override {
                return TienePagosPosteriores(sistema_, Gravamen::VoRT());
            }
        };
        p_->crearDeclaracion(1, 2026, 11);
        // Inserts a DJLiquidacion row for declaration 1 of the system's CUIT with the given
        // CodLiq.
        auto liquidar = [this](int codLiq) {
            p_->base().ejecutar(
                Sentencia("INSERT INTO DJLiquidacion (CUIT, CodDJ, CodLiq) VALUES (?, 1, ?)",
                          {p_->sistema().Cuit(), codLiq}));
        };
        // With only the first liquidation row present, Nuevo still enters editing.
        liquidar(1);
        // The screen takes ownership of the rules object through the unique_ptr.
        FrmPersonas f(p_->sistema(), std::make_unique<Bloqueadas>(p_->sistema()),
                      {QStringLiteral("Prueba"), {}, {}, QStringLiteral("CuitSocio"), 5});
        f.show();
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        QVERIFY(f.editando());
        QVERIFY(presionar(f.barra(), ZERTBot::Cancelar));
        // Once the second liquidation row exists, bloqueada reports true, and Nuevo shows the
        // message and stays out of editing.
        liquidar(2);
        p_->mensajes().limpiar();
        QVERIFY(presionar(f.barra(), ZERTBot::Nuevo));
        QVERIFY(!f.editando());
        QCOMPARE(p_->mensajes().textos(),
                 QStringList{"No puede modificar esta Declaración ya que la misma posee pagos "
                             "posteriores a la Liquidación. Para poder modificarla primero debe "
                             "eliminar los pagos en la pantalla Volantes de Pago"});
        // Leaving is never locked.
        QVERIFY(presionar(f.barra(), ZERTBot::Salir));
        QVERIFY(!f.isVisible());
    }
};

// Generates main, which runs every private slot. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(TstPersonas)
#include "tst_personas.moc"
