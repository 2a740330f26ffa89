/*
 * Drives the declarations screen end to end: entering a declaration through Nuevo and the order
 * its checks run in, copying, deleting whole declarations and tree items, and handing the shared
 * tree back on exit. Each test function gets a fresh database holding declaration 3 for 03/2010, a
 * main tree loaded through ClsArbol, and a message recorder whose queued answers reply to
 * questions. The clock is fixed once, so checks on the current month do not depend on when the
 * test runs. Modal dialogs are answered through a replaceable opener, and database content is
 * compared whole to prove refused actions write nothing.
 */
#include "BaseDePrueba.h"
#include "ManejoPantalla.h"
#include "Relleno.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ZERTTree.h"
#include "controls/screens/ucnXCurrency.h"
#include "declarations/ClsArbol.h"
#include "declarations/ClsOperDJ.h"
#include "declarations/NodosArbol.h"
#include "declarations/screens/FrmDDJJ.h"
#include "declarations/screens/SelectorSecuencia.h"
#include "declarations/screens/frmDDJJCopiar.h"

#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>
#include <QtTest>

using ManejoPantalla::presionar;

namespace {

// Raised with a question appended when entering a period that is too recent, and raised bare after
// the user declines.
const QString kNoDevengado = QStringLiteral("El período a declarar aún no ha sido devengado.");

// Only the first column of the first row is read, so callers pass count(*) or a single field.
long contar(BaseDatos& b, const char* sql, const QVariantList& valores) {
    return static_cast<long>(b.leerValor(Sentencia(sql, valores)).toLongLong());
}

// Also true when focus rests inside the control, since composite controls such as the sequence
// selector take focus in a child.
bool enfocado(const QWidget& ventana, const QWidget* control) {
    const QWidget* foco = ventana.focusWidget();
    return foco != nullptr && (foco == control || control->isAncestorOf(foco));
}

}  // namespace

class TstDDJJ : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;
    std::unique_ptr<ZERTTree> principal_;
    std::unique_ptr<ClsArbol> arbol_;

    QString cuit() { return p_->sistema().Cuit(); }

    std::unique_ptr<FrmDDJJ> abrir() {
        // The screen is given the system and the tree manager; showing it makes the focus and
        // visibility checks meaningful.
        auto f = std::make_unique<FrmDDJJ>(p_->sistema(), *arbol_);
        f->show();
        return f;
    }

    // Enters a declaration through Nuevo; answers whether it was created.
    bool crear(FrmDDJJ& f, const QString& periodo, const QString& item,
               const QString& numero = QString()) {
        // Gives up before typing anything when Nuevo cannot be pressed. Otherwise success is read
        // as the screen no longer editing after Aceptar, since a failed check keeps it in edit
        // mode.
        if (!presionar(f.Bot, ZERTBot::Nuevo)) {
            return false;
        }
        f.TxtPeriodo->setText(periodo);
        f.Secuencia->CboSecuencia->SeleccionarPorCodigo(item);
        if (!numero.isEmpty()) {
            f.Secuencia->TxtSecuencia->setTexto(numero);
        }
        presionar(f.Bot, ZERTBot::Aceptar);
        return !f.editando();
    }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // Pins the clock so the rows naming the current and previous month stay valid.
        Reloj::fijar(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    }
    void init() {
        p_ = std::make_unique<BaseDePrueba>();
        usarMensajesControles(&p_->mensajes());
        principal_ = std::make_unique<ZERTTree>();
        arbol_ = std::make_unique<ClsArbol>(p_->sistema());
        arbol_->CargarArbol(*principal_);
        // Declaration 3 is created, then CodDJ is reset to 0 so no declaration starts selected.
        p_->crearDeclaracion(3, 2010, 3);
        p_->sistema().CodDJ = 0;
        p_->base().ejecutar(
            Sentencia("INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES ('DJDatos', "
                      "?, '0', '4')",
                      {cuit()}));
    }
    // Order matters: the modal opener and message hook are cleared first so nothing reports to the
    // recorder about to go. The tree manager goes before the main tree it points at, and the
    // database goes last.
    void cleanup() {
        reemplazarAbridorModal({});
        usarMensajesControles(nullptr);
        arbol_.reset();
        principal_.reset();
        p_.reset();
    }

    // Each row enters a period, a sequence item code and an optional number, queues yes/no answers
    // and lists every message in order. creada tells whether a second list row appears; enPeriodo
    // tells where focus must land when refused, the period box if true and the sequence selector
    // if false.
    void validaEnOrden_data() {
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QList<bool>>("respuestas");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("creada");
        QTest::addColumn<bool>("enPeriodo");
        QTest::newRow("sin período") << "" << "0" << "" << QList<bool>{}
                                     << QStringList{"Debe ingresar el período de la declaración "
                                                    "jurada"}
                                     << false << true;
        QTest::newRow("sólo el año") << "2010" << "0" << "" << QList<bool>{}
                                     << QStringList{"Debe ingresar el período de la declaración "
                                                    "jurada"}
                                     << false << true;
        QTest::newRow("sin secuencia")
            << "201005"
            << ""
            << "" << QList<bool>{}
            << QStringList{"Debe ingresar la secuencia de la declaración jurada"} << false << false;
        QTest::newRow("rectificativa sin número")
            << "201005"
            << "O"
            << "" << QList<bool>{}
            << QStringList{"Debe ingresar la secuencia de la declaración jurada"} << false << false;
        // Declining the question refuses the entry and then shows the bare message; accepting lets
        // it through.
        QTest::newRow("mes en curso, no")
            << "202612"
            << "0"
            << "" << QList<bool>{false}
            << QStringList{kNoDevengado + " ¿Desea continuar?", kNoDevengado} << false << true;
        QTest::newRow("mes en curso, sí")
            << "202612"
            << "0"
            << "" << QList<bool>{true} << QStringList{kNoDevengado + " ¿Desea continuar?"} << true
            << false;
        QTest::newRow("mes anterior") << "202611"
                                      << "0"
                                      << "" << QList<bool>{} << QStringList{} << true << false;
        // Periods before 12/2009 are refused while 12/2009 itself is accepted.
        QTest::newRow("11/2009") << "200911" << "0" << "" << QList<bool>{}
                                 << QStringList{"El período a declarar no puede ser menor al "
                                                "12/2009."}
                                 << false << true;
        QTest::newRow("12/2009") << "200912"
                                 << "0"
                                 << "" << QList<bool>{} << QStringList{} << true << false;
        // The same period and sequence as declaration 3 is a duplicate; sequence 1 in the same
        // month is not.
        QTest::newRow("ya existe") << "201003" << "0" << "" << QList<bool>{}
                                   << QStringList{"La declaración jurada que intenta agregar ya "
                                                  "existe"}
                                   << false << true;
        QTest::newRow("el mismo mes, otra secuencia")
            << "201003"
            << "1"
            << "" << QList<bool>{} << QStringList{} << true << false;
        // For a period far ahead the question is accepted, then a second notice is shown, yet the
        // declaration is still created.
        QTest::newRow("sin vencimientos")
            << "204001"
            << "0"
            << "" << QList<bool>{true}
            << QStringList{kNoDevengado + " ¿Desea continuar?",
                           "Sr. Contribuyente: la Tabla de Vencimientos al estar desactualizada "
                           "le impedirá liquidar la presente Declaración Jurada. Para "
                           "actualizarla diríjase a la página web de la Municipalidad de Velmora"}
            << true << false;
    }
    void validaEnOrden() {
        QFETCH(QString, periodo);
        QFETCH(QString, item);
        QFETCH(QString, numero);
        QFETCH(QList<bool>, respuestas);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, creada);
        QFETCH(bool, enPeriodo);
        // The screen opens before the snapshot, so only what the entry attempt writes is compared.
        auto f = abrir();
        const QString antes = p_->contenido();
        p_->mensajes().respuestas = respuestas;
        QCOMPARE(crear(*f, periodo, item, numero), creada);
        QCOMPARE(p_->mensajes().textos(), mensajes);
        QCOMPARE(f->LstDDJJ->GetCantFilas(), creada ? 2 : 1);
        // A refused entry must leave every table as it was and return focus to the field that
        // failed.
        if (!creada) {
            QCOMPARE(p_->contenido(), antes);
            QVERIFY(enfocado(*f, enPeriodo ? static_cast<QWidget*>(f->TxtPeriodo)
                                           : static_cast<QWidget*>(f->Secuencia)));
        }
    }

    // Two EmpLocales rows under code 0 must be carried into the new declaration.
    void crearCopiaLosDatosYSeMuestra() {
        llenarTablas(p_->base(), cuit(), 0, 2);
        auto f = abrir();
        QCOMPARE(f->LstDDJJ->GetItems(0).subitems, (QStringList{"Mensual", "2010-03", "0"}));
        QVERIFY(crear(*f, QStringLiteral("201004"), QStringLiteral("0")));
        const ItemLista nueva = *f->LstDDJJ->GetISelectedItem();
        // Creating 04/2010 gets code 4, one above the existing 3; list keys are "A" followed by
        // the code, as with A3 and A5. The new declaration also becomes the system's current one.
        QCOMPARE(nueva.clave, QStringLiteral("A4"));
        QCOMPARE(nueva.subitems, (QStringList{"Mensual", "2010-04", "0"}));
        QCOMPARE(p_->sistema().CodDJ, 4L);
        QCOMPARE(p_->sistema().MesDJ, 4L);
        QCOMPARE(contar(p_->base(), "SELECT count(*) FROM EmpLocales WHERE CUIT = ? AND CodDJ = 4",
                        {cuit()}),
                 2L);
        // The tree of the new declaration is the active one, its company data filled.
        QCOMPARE(arbol_->TipoArbol(), ClsArbol::Tipo::DJ);
        QCOMPARE(f->Arbol->ARB_NodoImage({Nodo::Empresa}), int(ZERTTree::Lleno));
        QCOMPARE(f->Arbol->ARB_NodoImage({Nodo::Retenciones}), int(ZERTTree::Lleno));
        // After saving, the data frame is disabled and the list enabled again, as when browsing.
        QVERIFY(!f->FrDatosDJ->isEnabled());
        QVERIFY(f->LstDDJJ->isEnabled());
    }

    void rectificativaNumerada() {
        auto f = abrir();
        // Item "O" with number 12 stores Secuencia 12; reselecting it shows "Rectificativa" with
        // the number box visible and holding 12.
        QVERIFY(crear(*f, QStringLiteral("201003"), QStringLiteral("O"), QStringLiteral("12")));
        QCOMPARE(contar(p_->base(), "SELECT Secuencia FROM DJDatos WHERE CUIT = ? AND CodDJ = 4",
                        {cuit()}),
                 12L);
        QCOMPARE(f->LstDDJJ->GetISelectedItem()->subitems.value(2), QStringLiteral("12"));
        QCOMPARE(f->Secuencia->CboSecuencia->GetTextoSeleccionado(),
                 QStringLiteral("Rectificativa"));
        QVERIFY(f->Secuencia->TxtSecuencia->isVisible());
        QCOMPARE(f->Secuencia->TxtSecuencia->Valor(), Money::desdeEntero(12));
        // A sequence up to 9 shows as its item, without the number.
        ManejoPantalla::seleccionar(f->LstDDJJ, QStringLiteral("A3"));
        QCOMPARE(f->Secuencia->CboSecuencia->GetTextoSeleccionado(), QStringLiteral("Original"));
        QVERIFY(!f->Secuencia->TxtSecuencia->isVisible());
        QCOMPARE(p_->sistema().CodDJ, 3L);
    }

    void cancelarNoEscribe() {
        auto f = abrir();
        const QString antes = p_->contenido();
        presionar(f->Bot, ZERTBot::Nuevo);
        f->TxtPeriodo->setText(QStringLiteral("201005"));
        QVERIFY(presionar(f->Bot, ZERTBot::Cancelar));
        QVERIFY(!f->editando());
        QCOMPARE(p_->contenido(), antes);
        // Cancelling writes nothing and puts the selected declaration's period back in the period
        // box.
        QCOMPARE(f->TxtPeriodo->Text(), QStringLiteral("201003"));
    }

    // secuencia −1 means the copy must be refused with the message; otherwise it is the sequence
    // the copy must be stored with. Item "0" is a duplicate because it is declaration 3's own
    // sequence.
    void copiar_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<long>("secuencia");
        QTest::newRow("sin secuencia")
            << ""
            << ""
            << "Debe ingresar la secuencia de la Declaración Jurada." << -1L;
        QTest::newRow("rectificativa sin número")
            << "O"
            << ""
            << "Debe ingresar la secuencia de la Declaración Jurada." << -1L;
        QTest::newRow("ya existe") << "0"
                                   << ""
                                   << "La declaración jurada que intenta agregar ya existe." << -1L;
        QTest::newRow("rectificativa 1") << "1"
                                         << ""
                                         << "" << 1L;
        QTest::newRow("rectificativa 15") << "O"
                                          << "15"
                                          << "" << 15L;
    }
    void copiar() {
        QFETCH(QString, item);
        QFETCH(QString, numero);
        QFETCH(QString, mensaje);
        QFETCH(long, secuencia);
        llenarTablas(p_->base(), cuit(), 3, 2);
        auto f = abrir();
        const QString antes = p_->contenido();
        QString origen;
        // The copy dialog is answered by a callback instead of being shown: it records the origin
        // labels, picks the sequence, presses Aceptar and returns the dialog's result as the modal
        // result.
        reemplazarAbridorModal([&](QDialog& d) {
            auto& copia = static_cast<frmDDJJCopiar&>(d);
            origen = copia.LblMesOrigen->text() + "/" + copia.LblAnioOrigen->text() + " " +
                     copia.LblSecuenciaOrigen->text();
            copia.Secuencia->CboSecuencia->SeleccionarPorCodigo(item);
            if (!numero.isEmpty()) {
                copia.Secuencia->TxtSecuencia->setTexto(numero);
            }
            copia.Bot->presionar(ZERTBot::Aceptar);
            return copia.result();
        });
        QVERIFY(presionar(f->Bot, ZERTBot::Copiar));
        QCOMPARE(origen, QStringLiteral("03/2010 Original"));
        QCOMPARE(p_->mensajes().ultimo(), mensaje);
        // A refused copy must leave every table unchanged and the list with its one row.
        if (secuencia < 0) {
            QCOMPARE(p_->contenido(), antes);
            QCOMPARE(f->LstDDJJ->GetCantFilas(), 1);
            return;
        }
        QCOMPARE(f->LstDDJJ->GetCantFilas(), 2);
        QCOMPARE(f->LstDDJJ->GetISelectedItem()->clave, QStringLiteral("A4"));
        QCOMPARE(contar(p_->base(), "SELECT Secuencia FROM DJDatos WHERE CUIT = ? AND CodDJ = 4",
                        {cuit()}),
                 secuencia);
        // Every table the declaration has rows in holds as many under the copy.
        for (const QString& tabla : ClsOperDJ(p_->sistema()).tablasConCodDJ()) {
            const QByteArray cuenta =
                QStringLiteral("SELECT count(*) FROM %1 WHERE CUIT = ? AND CodDJ = ?")
                    .arg(tabla)
                    .toUtf8();
            const long origen = contar(p_->base(), cuenta.constData(), {cuit(), 3});
            QVERIFY2(origen > 0, qPrintable(tabla));
            QCOMPARE(contar(p_->base(), cuenta.constData(), {cuit(), 4}), origen);
        }
    }

    void eliminarDeclaracion_data() {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("no") << false;
        QTest::newRow("sí") << true;
    }
    void eliminarDeclaracion() {
        QFETCH(bool, confirma);
        // Declaration 5 is added so one remains after the first delete; CodDJ is reset to 0 again,
        // as in setup.
        p_->crearDeclaracion(5, 2010, 5);
        p_->sistema().CodDJ = 0;
        llenarTablas(p_->base(), cuit(), 3, 2);
        auto f = abrir();
        const QString antes = p_->contenido();
        p_->mensajes().respuestas = {confirma};
        QVERIFY(presionar(f->Bot, ZERTBot::EliminarDato));
        QCOMPARE(p_->mensajes().textos(),
                 QStringList{QStringLiteral("Confirma eliminación de la DJ seleccionada?")});
        // Declining must leave every table unchanged.
        if (!confirma) {
            QCOMPARE(p_->contenido(), antes);
            return;
        }
        // Confirming removes code 3 from DJDatos and EmpLocales, selects A5 and makes 5 current.
        QCOMPARE(f->LstDDJJ->GetCantFilas(), 1);
        QCOMPARE(f->LstDDJJ->GetISelectedItem()->clave, QStringLiteral("A5"));
        QCOMPARE(p_->sistema().CodDJ, 5L);
        QCOMPARE(contar(p_->base(), "SELECT count(*) FROM DJDatos WHERE CUIT = ? AND CodDJ = 3",
                        {cuit()}),
                 0L);
        QCOMPARE(contar(p_->base(), "SELECT count(*) FROM EmpLocales WHERE CUIT = ? AND CodDJ = 3",
                        {cuit()}),
                 0L);
        // The last one goes too, and the screen is left without rows.
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(f->Bot, ZERTBot::EliminarDato));
        QCOMPARE(f->LstDDJJ->GetCantFilas(), 0);
        // With no declaration left, the bar drops to kSinDatos, CodDJ returns to 0 and the
        // screen's tree is emptied.
        QCOMPARE(f->Bot->Estado(), ZERTBot::kSinDatos);
        QCOMPARE(p_->sistema().CodDJ, 0L);
        QCOMPARE(f->Arbol->vista()->topLevelItemCount(), 0);
    }

    // caption picks the tree node, and empty selects none. liquidaciones is how many settlements
    // remain in the table named by liquidacion, while the other table keeps one. mensaje is the
    // last message and borra whether content changes. Two settlements in the tested table block
    // deleting a node tied to that levy; a SeLA block does not apply to the VoRT node.
    void eliminarItem_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("liquidaciones");
        QTest::addColumn<QString>("liquidacion");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("borra");
        const QString bloqueo = QStringLiteral(
            "No puede modificar esta Declaración ya que la misma posee pagos "
            "posteriores a la Liquidación. Para poder modificarla primero debe "
            "eliminar los pagos en la pantalla Volantes de Pago");
        QTest::newRow("sin nodo") << "" << 0 << "DJLiquidacion"
                                  << "Debe seleccionar un item de la declaración jurada (Periodo: "
                                     "2010-03 Secuencia: 0)"
                                  << false;
        QTest::newRow("una liquidación")
            << "Declaración de Actividades VORT" << 1 << "DJLiquidacion"
            << "¿Confirma eliminación del Item seleccionado?" << true;
        QTest::newRow("pagos posteriores")
            << "Declaración de Actividades VORT" << 2 << "DJLiquidacion" << bloqueo << false;
        QTest::newRow("pagos SeLA en un nodo de ambos")
            << "Datos del firmante" << 2 << "DJLiquidacionSELA" << bloqueo + " SELA" << false;
        QTest::newRow("pagos SeLA en un nodo VoRT")
            << "Retenciones y Percepciones" << 2 << "DJLiquidacionSELA"
            << "¿Confirma eliminación del Item seleccionado?" << true;
    }
    void eliminarItem() {
        QFETCH(QString, caption);
        QFETCH(int, liquidaciones);
        QFETCH(QString, liquidacion);
        QFETCH(QString, mensaje);
        QFETCH(bool, borra);
        // Settlements 1 and 2 of both levies; the one not under test keeps only the first.
        llenarTablas(p_->base(), cuit(), 3, 2);
        // DELETE with CodLiq > n keeps settlements 1 to n: n is 2 in the tested table and 1 in the
        // other.
        for (const QString& tabla :
             {QStringLiteral("DJLiquidacion"), QStringLiteral("DJLiquidacionSELA")}) {
            p_->base().ejecutar(
                Sentencia(QStringLiteral("DELETE FROM %1 WHERE CodLiq > ?").arg(tabla),
                          {tabla == liquidacion ? liquidaciones : 1}));
        }
        auto f = abrir();
        if (!caption.isEmpty()) {
            QVERIFY(ManejoPantalla::seleccionarNodo(f->Arbol, caption));
        }
        const QString antes = p_->contenido();
        // A yes is queued so any confirmation proceeds; only the blocking and no-node cases keep
        // content unchanged.
        p_->mensajes().respuestas = {true};
        QVERIFY(presionar(f->Bot, ZERTBot::EliminarItem));
        QCOMPARE(p_->mensajes().ultimo(), mensaje);
        QCOMPARE(p_->contenido() != antes, borra);
    }

    void salirDevuelveElArbolPrincipal() {
        auto f = abrir();
        // While the screen is open, its tree is the manager's data tree.
        QCOMPARE(arbol_->TipoArbol(), ClsArbol::Tipo::DJ);
        QCOMPARE(arbol_->ArbolDato(), static_cast<ArbolNavegable*>(f->Arbol));
        // The main tree shows what the screen created when it comes back.
        QVERIFY(crear(*f, QStringLiteral("201101"), QStringLiteral("0")));
        // Salir gives the main tree back, refreshed so it shows the declaration created meanwhile
        // as "2011-01- Original".
        QVERIFY(presionar(f->Bot, ZERTBot::Salir));
        QCOMPARE(arbol_->TipoArbol(), ClsArbol::Tipo::Principal);
        QCOMPARE(arbol_->ArbolDato(), static_cast<ArbolNavegable*>(principal_.get()));
        QCOMPARE(principal_->ARB_NodoCaption({Nodo::Mensuales, 4}),
                 QStringLiteral("2011-01- Original"));
        // Destroying the screen afterwards does not move the manager's tree again.
        f.reset();
        QCOMPARE(arbol_->ArbolDato(), static_cast<ArbolNavegable*>(principal_.get()));
    }

    void nodoDelArbolAbreSuPantalla() {
        QList<long> abiertos;
        // The opener records each node code instead of opening a screen, and reports success.
        arbol_->setAbridor([&](long nodo) {
            abiertos << nodo;
            return true;
        });
        auto f = abrir();
        QVERIFY(ManejoPantalla::seleccionarNodo(f->Arbol, QStringLiteral("Datos de la empresa")));
        QTreeWidget* v = f->Arbol->vista();
        // Return on the selected node opens Nodo::Empresa once, leaving declaration 3 current.
        QTest::keyClick(v, Qt::Key_Return);
        QCOMPARE(abiertos, QList<long>{Nodo::Empresa});
        QCOMPARE(p_->sistema().CodDJ, 3L);
    }
};

QTEST_MAIN(TstDDJJ)
#include "tst_ddjj.moc"
