/*
 * Tests ClsArbol, the navigation tree. It checks the layout of the main and single-declaration
 * trees, that a declaration's branch is built when it expands, and the Lleno or Vacio picture each
 * node takes from table rows. It also checks the controls that must pass before a node's screen
 * opens, that the tree refreshes when a screen closes or a transaction is confirmed, and how the
 * frmDatosEmp window uses it. Helpers write rows keyed by the taxpayer's CUIT and a CodDJ, where 0
 * means data outside any declaration. navegacion() installs an opener that records the nodes it
 * opens and refuses Locales.
 */
#include "BaseDePrueba.h"
#include "Escenario.h"
#include "ManejoPantalla.h"
#include "base/almacen/Transaccion.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ZERTTree.h"
#include "declarations/ClsArbol.h"
#include "declarations/NodosArbol.h"
#include "declarations/screens/FrmDDJJ.h"
#include "declarations/screens/SelectorSecuencia.h"
#include "startup/screens/frmDatosEmp.h"
#include "taxpayer/DatosKalp.h"

#include <QTreeWidget>
#include <QtTest>

namespace {

using Valores = QVariantMap;

// The captions under a node of the tree, in order.
QStringList hijos(const QTreeWidgetItem* item) {
    QStringList textos;
    for (int i = 0; i < item->childCount(); ++i) {
        textos << item->child(i)->text(0);
    }
    return textos;
}

// A scenario of the taxpayer's rows, named for the data table.
enum class Datos { Nada, Empresa, EmpresaFirmante, Completos };

}  // namespace

// QTest::addColumn<Datos> and QFETCH need the enum registered as a metatype.
Q_DECLARE_METATYPE(Datos)

class TstNavegacion : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;
    // Nodes the test opener accepted, in order; init clears it so each data row starts empty.
    QList<long> abiertos_;

    ClsSistema& sistema() { return p_->sistema(); }

    // CUIT and CodDJ always come first, then each map entry adds a column and a ? placeholder in
    // the same pass, so the names and the bound values stay aligned. For example,
    // insertar("EmpFirmante", 3, {{"CodFirmante", 1}}) runs INSERT INTO EmpFirmante (CUIT, CodDJ,
    // CodFirmante) VALUES (?, ?, ?) with the CUIT, 3 and 1.
    void insertar(const QString& tabla, long codDJ, const Valores& valores = {}) {
        QStringList columnas{QStringLiteral("CUIT"), QStringLiteral("CodDJ")};
        QVariantList datos{sistema().Cuit(), qlonglong(codDJ)};
        QStringList marcas{QStringLiteral("?"), QStringLiteral("?")};
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            columnas << it.key();
            datos << it.value();
            marcas << QStringLiteral("?");
        }
        p_->base().ejecutar(Sentencia(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(tabla, columnas.join(", "), marcas.join(", ")),
                                      datos));
    }

    // The levels build on each other. Empresa writes EmpGenerales, EmpresaFirmante adds
    // EmpFirmante, and Completos adds an EmpActividades row for premises 1. Nada writes nothing.
    void cargar(Datos datos, long codDJ) {
        if (datos == Datos::Nada) {
            return;
        }
        insertar(QStringLiteral("EmpGenerales"), codDJ, {{"CodCategoria", 1}});
        if (datos == Datos::Empresa) {
            return;
        }
        insertar(QStringLiteral("EmpFirmante"), codDJ, {{"CodFirmante", 1}});
        if (datos == Datos::EmpresaFirmante) {
            return;
        }
        insertar(QStringLiteral("EmpActividades"), codDJ,
                 {{"CodLocal", 1}, {"CodActividad", "523110"}, {"CodActividad2", 1}});
    }

    // sela sets MarcaSELA to 1 or 0; cuenta is the account number that the controls' messages
    // quote.
    void local(long codDJ, long codLocal, bool sela, const QString& cuenta) {
        insertar(QStringLiteral("EmpLocales"), codDJ,
                 {{"CodLocal", qlonglong(codLocal)},
                  {"NroCuenta", cuenta},
                  {"FechaAlta", "2009-01-01"},
                  {"FechaBaja", "1899-12-30"},
                  {"MarcaSELA", sela ? 1 : 0}});
    }

    // A declared activity of the premises. alcance goes to CodAlcanceSELA, where 0 is the value
    // the SeLA checks treat as having no scope.
    void declarada(long codDJ, long codLocal, long alcance) {
        insertar(QStringLiteral("DJDeclaracionAct"), codDJ,
                 {{"CodLocal", qlonglong(codLocal)},
                  {"CodActividad", "523110"},
                  {"CodActividad2", qlonglong(codLocal)},
                  {"CodAlcanceSELA", qlonglong(alcance)}});
    }

    // A navigation object whose screens only say that they opened.
    std::unique_ptr<ClsArbol> navegacion() {
        auto arbol = std::make_unique<ClsArbol>(sistema());
        // The premises screen is not there yet.
        arbol->setAbridor([this](long nodo) {
            // Returning false for Locales is what makes the tree report "Funcionalidad no
            // desarrollada" for that node, as the "locales: pantalla aún no hecha" row expects;
            // only accepted nodes are recorded.
            if (nodo == Nodo::Locales) {
                return false;
            }
            abiertos_ << nodo;
            return true;
        });
        return arbol;
    }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // A fixed clock gives every run the same day, whatever the real date.
        Reloj::fijar(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    }
    void init() {
        p_ = std::make_unique<BaseDePrueba>();
        abiertos_.clear();
    }
    void cleanup() {
        reemplazarAbridorModal({});
        p_.reset();
    }

    // crearDeclaracion takes a code, year, month and optional sequence. Month 0 makes an annual
    // declaration whose caption has no month, and a nonzero sequence shows as a two-digit
    // rectification. For example, (5, 2011, 0, 12) becomes "2011- Rectificativa 12".
    void arbolPrincipal() {
        p_->crearDeclaracion(3, 2010, 3);
        p_->crearDeclaracion(4, 2010, 4, 1);
        p_->crearDeclaracion(5, 2011, 0, 12);
        ZERTTree vista;
        auto arbol = navegacion();
        arbol->CargarArbol(vista);
        QTreeWidget* v = vista.vista();
        QCOMPARE(v->topLevelItemCount(), 1);
        QTreeWidgetItem* raiz = v->topLevelItem(0);
        QCOMPARE(raiz->text(0), QStringLiteral("VoRT / SeLA"));
        QCOMPARE(hijos(raiz), (QStringList{"Datos Generales de la Empresa", "Volantes de Pago",
                                           "Declaraciones Juradas"}));
        QTreeWidgetItem* generales = raiz->child(0);
        QCOMPARE(hijos(generales), (QStringList{"Datos de la empresa", "Datos del firmante",
                                                "Datos de locales", "Carga de Actividades"}));
        QCOMPARE(hijos(raiz->child(1)), QStringList{"Volante de Multas"});
        QTreeWidgetItem* declaraciones = raiz->child(2);
        QCOMPARE(hijos(declaraciones),
                 (QStringList{"--------Carga de Declaraciones Juradas--------", "2010-03- Original",
                              "2010-04- Rectificativa 01", "2011- Rectificativa 12"}));
        // The root and its three fixed branches start expanded, while each declaration branch
        // starts closed.
        for (QTreeWidgetItem* abierto : {raiz, generales, raiz->child(1), declaraciones}) {
            QVERIFY(abierto->isExpanded());
        }
        QVERIFY(!declaraciones->child(1)->isExpanded());
        // A declaration's branch is built when it opens.
        QCOMPARE(hijos(declaraciones->child(1)), QStringList{"nodotemporal"});
        // Loading the tree selects no declaration, so the context's CodDJ stays 0 until a
        // declaration branch opens.
        QCOMPARE(sistema().CodDJ, 0L);

        // The key is the branch kind followed by the declaration code. Expanding it replaces the
        // placeholder with the monthly layout and makes 4 the context's declaration.
        vista.ARB_Expandir(true, {Nodo::Mensuales, 4});
        QTreeWidgetItem* mensual = declaraciones->child(2);
        QCOMPARE(hijos(mensual), (QStringList{"Datos Generales de la Empresa",
                                              "Determinación de la Declaración Jurada VoRT",
                                              "Determinación de la Declaración Jurada SeLA"}));
        QCOMPARE(hijos(mensual->child(1)),
                 (QStringList{"Declaración de Actividades VORT", "Retenciones y Percepciones",
                              "Liquidación", "Volantes de Pago"}));
        QCOMPARE(hijos(mensual->child(2)),
                 (QStringList{"Declaración de Actividades SeLA", "Liquidación SeLA",
                              "Volantes de Pago SeLA"}));
        QCOMPARE(sistema().CodDJ, 4L);

        // Month 0 makes the annual layout, whose general data branch repeats the four children of
        // the main tree's.
        vista.ARB_Expandir(true, {Nodo::Anuales, 5});
        QTreeWidgetItem* anual = declaraciones->child(3);
        QCOMPARE(hijos(anual), (QStringList{"Datos Generales de la Empresa",
                                            "Datos de la Declaración Jurada Actual"}));
        QCOMPARE(hijos(anual->child(1)),
                 (QStringList{"Declaración de Actividades", "Liquidación"}));
        QCOMPARE(hijos(anual->child(0)).size(), 4);
    }

    // Month 3 gives the monthly layout and month 0 the annual one. In this single-declaration tree
    // the annual determination also lists "Volantes de Pago", unlike the annual branch of the main
    // tree.
    void arbolDeLaDeclaracion_data() {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("ramas");
        QTest::addColumn<QStringList>("determinacion");
        QTest::newRow("mensual") << 3
                                 << QStringList{"Datos Generales de la Empresa",
                                                "Determinación de la Declaración Jurada VoRT",
                                                "Determinación de la Declaración Jurada SeLA"}
                                 << QStringList{"Declaración de Actividades VORT",
                                                "Retenciones y Percepciones", "Liquidación",
                                                "Volantes de Pago"};
        QTest::newRow("anual") << 0
                               << QStringList{"Datos Generales de la Empresa",
                                              "Datos de la Declaración Jurada Actual"}
                               << QStringList{"Declaración de Actividades", "Liquidación",
                                              "Volantes de Pago"};
    }
    // CargarArbolDJ builds a tree for the declaration alone and switches TipoArbol to DJ. Its keys
    // carry no declaration code, and Firmante stays Vacio because no EmpFirmante row exists.
    void arbolDeLaDeclaracion() {
        QFETCH(int, mes);
        QFETCH(QStringList, ramas);
        QFETCH(QStringList, determinacion);
        p_->crearDeclaracion(7, 2012, mes);
        ZERTTree vista;
        auto arbol = navegacion();
        arbol->CargarArbolDJ(vista);
        QCOMPARE(arbol->TipoArbol(), ClsArbol::Tipo::DJ);
        QTreeWidgetItem* raiz = vista.vista()->topLevelItem(0);
        QCOMPARE(raiz->text(0), QStringLiteral("Datos de la Declaración Jurada"));
        QCOMPARE(hijos(raiz), ramas);
        QCOMPARE(hijos(raiz->child(1)), determinacion);
        QVERIFY(raiz->isExpanded() && raiz->child(0)->isExpanded() && raiz->child(1)->isExpanded());
        QCOMPARE(vista.ARB_NodoImage({Nodo::Firmante}), int(ZERTTree::Vacio));
        QCOMPARE(sistema().CodDJ, 7L);
    }

    // Each row writes one row for declaration 3 and states the picture expected. SeLA needs a
    // nonzero CodAlcanceSELA. A monthly settlement is read from DJLiquidacion, not DJLiqAnual. Pay
    // slips stay empty with only CodLiq 1 and fill with CodLiq 2 or 3.
    void nodoLleno_data() {
        QTest::addColumn<long>("nodo");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QVariantMap>("valores");
        QTest::addColumn<bool>("lleno");
        QTest::newRow("empresa") << Nodo::Empresa << "EmpGenerales" << Valores{} << true;
        QTest::newRow("firmante") << Nodo::Firmante << "EmpFirmante" << Valores{{"CodFirmante", 1}}
                                  << true;
        QTest::newRow("locales") << Nodo::Locales << "EmpLocales" << Valores{{"CodLocal", 1}}
                                 << true;
        QTest::newRow("retenciones")
            << Nodo::Retenciones << "DedRetenciones" << Valores{{"CodRetencion", 1}} << true;
        QTest::newRow("VoRT") << Nodo::DeclaracionVoRT << "DJDeclaracionAct"
                              << Valores{{"CodLocal", 1}} << true;
        QTest::newRow("SeLA sin alcance")
            << Nodo::DeclaracionSeLA << "DJDeclaracionAct"
            << Valores{{"CodLocal", 1}, {"CodAlcanceSELA", 0}} << false;
        QTest::newRow("SeLA con alcance")
            << Nodo::DeclaracionSeLA << "DJDeclaracionAct"
            << Valores{{"CodLocal", 1}, {"CodAlcanceSELA", 2}} << true;
        QTest::newRow("liquidación")
            << Nodo::Liquidacion << "DJLiquidacion" << Valores{{"CodLiq", 1}} << true;
        QTest::newRow("liquidación anual en otra tabla")
            << Nodo::Liquidacion << "DJLiqAnual" << Valores{{"CodLiq", 1}} << false;
        QTest::newRow("liquidación SeLA")
            << Nodo::LiquidacionSeLA << "DJLiquidacionSELA" << Valores{{"CodLiq", 1}} << true;
        QTest::newRow("volantes: sólo la liquidación")
            << Nodo::VolantesVoRT << "DJLiquidacion" << Valores{{"CodLiq", 1}} << false;
        QTest::newRow("volantes: un pago")
            << Nodo::VolantesVoRT << "DJLiquidacion" << Valores{{"CodLiq", 2}} << true;
        QTest::newRow("volantes SeLA")
            << Nodo::VolantesSeLA << "DJLiquidacionSELA" << Valores{{"CodLiq", 3}} << true;
    }
    // Two declarations are loaded and both opened, so the test can show the row fills declaration
    // 3's node and not declaration 4's.
    void nodoLleno() {
        QFETCH(long, nodo);
        QFETCH(QString, tabla);
        QFETCH(QVariantMap, valores);
        QFETCH(bool, lleno);
        p_->crearDeclaracion(3, 2010, 3);
        p_->crearDeclaracion(4, 2010, 4);
        insertar(tabla, 3, valores);
        ZERTTree vista;
        auto arbol = navegacion();
        arbol->CargarArbol(vista);
        vista.ARB_Expandir(true, {Nodo::Mensuales, 3});
        vista.ARB_Expandir(true, {Nodo::Mensuales, 4});
        QCOMPARE(vista.ARB_NodoImage({nodo, 3}), int(lleno ? ZERTTree::Lleno : ZERTTree::Vacio));
        // The same node of another declaration and of the data outside declarations.
        QCOMPARE(vista.ARB_NodoImage({nodo, 4}), int(ZERTTree::Vacio));
        // Nodes numbered up to Actividades also appear outside declarations under a key without a
        // code; a row under CodDJ 3 must leave that copy empty.
        if (nodo <= Nodo::Actividades) {
            QCOMPARE(vista.ARB_NodoImage({nodo}), int(ZERTTree::Vacio));
        }
    }

    // An annual declaration's settlement node reads DJLiqAnual, the table the "liquidación anual
    // en otra tabla" row shows a monthly one ignores.
    void liquidacionAnual() {
        p_->crearDeclaracion(5, 2011, 0);
        insertar(QStringLiteral("DJLiqAnual"), 5, {{"CodLiq", 1}});
        ZERTTree vista;
        auto arbol = navegacion();
        arbol->CargarArbol(vista);
        vista.ARB_Expandir(true, {Nodo::Anuales, 5});
        QCOMPARE(vista.ARB_NodoImage({Nodo::Liquidacion, 5}), int(ZERTTree::Lleno));
    }

    // Each row gives the data loaded, the node selected, whether it is selected inside declaration
    // 3, every message expected and whether the opener ran. Messages can add up: "actividades sin
    // nada" reports both missing company data and missing premises. A folder node such as
    // DatosGenerales opens nothing and says nothing.
    void abrirTrasSusControles_data() {
        QTest::addColumn<Datos>("datos");
        QTest::addColumn<long>("nodo");
        QTest::addColumn<bool>("enDeclaracion");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("abre");
        const QString empresa = QStringLiteral("Debe ingresar los datos de la Empresa");
        QTest::newRow("empresa sin nada")
            << Datos::Nada << Nodo::Empresa << false << QStringList{} << true;
        QTest::newRow("firmante sin empresa")
            << Datos::Nada << Nodo::Firmante << false << QStringList{empresa} << false;
        QTest::newRow("firmante con empresa")
            << Datos::Empresa << Nodo::Firmante << false << QStringList{} << true;
        QTest::newRow("actividades sin nada")
            << Datos::Nada << Nodo::Actividades << false
            << QStringList{empresa, "Debe ingresar los datos de los Locales"} << false;
        QTest::newRow("multas sin empresa")
            << Datos::Nada << Nodo::Multas << false << QStringList{empresa} << false;
        QTest::newRow("declaraciones sin firmante")
            << Datos::Empresa << Nodo::CargaDeclaraciones << false
            << QStringList{"Debe ingresar los datos del Firmante"} << false;
        QTest::newRow("declaraciones sin actividades")
            << Datos::EmpresaFirmante << Nodo::CargaDeclaraciones << false
            << QStringList{"Debe ingresar las Actividades"} << false;
        QTest::newRow("declaraciones")
            << Datos::Completos << Nodo::CargaDeclaraciones << false << QStringList{} << true;
        QTest::newRow("retenciones sin empresa")
            << Datos::Nada << Nodo::Retenciones << true << QStringList{empresa} << false;
        QTest::newRow("retenciones")
            << Datos::Completos << Nodo::Retenciones << true << QStringList{} << true;
        QTest::newRow("determinación sin locales")
            << Datos::Completos << Nodo::DeclaracionVoRT << true
            << QStringList{"No hay ningun local vigente"} << false;
        QTest::newRow("liquidación sin determinación")
            << Datos::Completos << Nodo::Liquidacion << true
            << QStringList{"Debe declarar las Actividades"} << false;
        QTest::newRow("volantes sin liquidación")
            << Datos::Completos << Nodo::VolantesVoRT << true
            << QStringList{"Debe realizar la liquidación"} << false;
        QTest::newRow("SeLA sin locales de SeLA")
            << Datos::Completos << Nodo::DeclaracionSeLA << true
            << QStringList{"No seleccionó ningún local que liquide para SeLA"} << false;
        QTest::newRow("liquidación SeLA sin determinación")
            << Datos::Completos << Nodo::LiquidacionSeLA << true
            << QStringList{"Debe declarar las Actividades SeLA"} << false;
        QTest::newRow("volantes SeLA sin liquidación")
            << Datos::Completos << Nodo::VolantesSeLA << true
            << QStringList{"Debe realizar la liquidación SeLA"} << false;
        QTest::newRow("intereses") << Datos::Nada << Nodo::Intereses << false
                                   << QStringList{"Funcionalidad no desarrollada"} << false;
        QTest::newRow("locales: pantalla aún no hecha")
            << Datos::Empresa << Nodo::Locales << false
            << QStringList{"Funcionalidad no desarrollada"} << false;
        QTest::newRow("carpeta") << Datos::Completos << Nodo::DatosGenerales << false
                                 << QStringList{} << false;
    }
    // Data goes under CodDJ 3 or 0 to match the key. Selecting inside a declaration makes 3 the
    // context's declaration even when a control stops the screen, as in "retenciones sin empresa".
    void abrirTrasSusControles() {
        QFETCH(Datos, datos);
        QFETCH(long, nodo);
        QFETCH(bool, enDeclaracion);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, abre);
        p_->crearDeclaracion(3, 2010, 3);
        cargar(datos, enDeclaracion ? 3 : 0);
        ZERTTree vista;
        auto arbol = navegacion();
        arbol->CargarArbol(vista);
        arbol->Arbol_ArbolSeleccion(enDeclaracion ? QVector<long>{nodo, 3} : QVector<long>{nodo});
        QCOMPARE(p_->mensajes().textos(), mensajes);
        QCOMPARE(abiertos_.contains(nodo), abre);
        QCOMPARE(sistema().CodDJ, enDeclaracion ? 3L : 0L);
    }

    void controlesDeLaDeclaracion_data() {
        QTest::addColumn<long>("nodo");
        QTest::addColumn<int>("paso");
        QTest::addColumn<QString>("mensaje");
        const QString vencimientos =
            QStringLiteral("Sr. Contribuyente: la Tabla de Vencimientos desactualizada ") +
            QStringLiteral("impide liquidar la presente Declaración Jurada. Para actualizarla ") +
            QStringLiteral("diríjase a la página web de la Municipalidad de Velmora.");
        // Each step adds what the previous one missed.
        QTest::newRow("liquidación sin vencimientos") << Nodo::Liquidacion << 1 << vencimientos;
        QTest::newRow("liquidación") << Nodo::Liquidacion << 2 << QString();
        QTest::newRow("volantes con el numerador en 1")
            << Nodo::VolantesVoRT << 3
            << "Antes de generar un pago pendiente debe crear una liquidación";
        QTest::newRow("volantes") << Nodo::VolantesVoRT << 4 << QString();
        QTest::newRow("SeLA sin actividades del local")
            << Nodo::DeclaracionSeLA << 1
            << "Debe declarar las actividades de VORT del local: 300000009";
        QTest::newRow("SeLA") << Nodo::DeclaracionSeLA << 2 << QString();
        QTest::newRow("liquidación SeLA sin alcance")
            << Nodo::LiquidacionSeLA << 5
            << "Debe declarar el alcance al menos en alguna de las actividades de SeLA del local: "
               "300000017";
        QTest::newRow("liquidación SeLA") << Nodo::LiquidacionSeLA << 6 << vencimientos;
        QTest::newRow("volantes SeLA con el numerador en 1")
            << Nodo::VolantesSeLA << 7
            << "Antes de generar un pago pendiente debe crear una liquidación SeLA";
    }
    // Each paso adds data so the node gets past one more control. Steps 1 and 6 use period
    // 2040-01, which has no due dates, while steps 2 to 5 and 7 use 2010-03. For example, paso 6
    // gives conVencimientos false, so the declaration starts in 2040-01.
    void controlesDeLaDeclaracion() {
        QFETCH(long, nodo);
        QFETCH(int, paso);
        QFETCH(QString, mensaje);
        // Period 2040-01 has no due dates; 2010-03 has.
        const bool conVencimientos = paso == 2 || (paso >= 3 && paso != 6);
        p_->crearDeclaracion(3, conVencimientos ? 2010 : 2040, conVencimientos ? 3 : 1);
        cargar(Datos::Completos, 3);
        local(3, 1, true, QStringLiteral("300000009"));
        // Step 1 also declares an activity for Liquidacion, so that node passes "Debe declarar las
        // Actividades" and stops at the due-date check the row expects.
        if (paso >= 2 || nodo == Nodo::Liquidacion) {
            declarada(3, 1, 4);
        }
        if (paso >= 3) {
            // From step 3 both settlements exist with CodLiq 1, which the pay slip controls reject
            // while the counter is still at 1.
            insertar(QStringLiteral("DJLiquidacion"), 3, {{"CodLiq", 1}});
            insertar(QStringLiteral("DJLiquidacionSELA"), 3, {{"CodLiq", 1}});
        }
        // At step 4, with 3 as the context's declaration, DevolverMaximo runs twice on
        // DJLiquidacion, which clears the step-3 message for VoRT pay slips.
        if (paso == 4) {
            sistema().CodDJ = 3;
            sistema().DevolverMaximo(QStringLiteral("DJLiquidacion"), true);
            sistema().DevolverMaximo(QStringLiteral("DJLiquidacion"), true);
        }
        if (paso >= 5) {
            // A second premises of the tourism levy with activities but no scope.
            local(3, 2, true, QStringLiteral("300000017"));
            // A scope of 0 on premises 300000017 is what triggers the "sin alcance" message of
            // step 5.
            declarada(3, 2, 0);
        }
        if (paso >= 6) {
            // Giving every declared activity scope 1 gets the SeLA settlement past the scope
            // check. From there it stops at the due dates (step 6, moved to 2040-01) or at the
            // counter (step 7).
            p_->base().ejecutar(Sentencia("UPDATE DJDeclaracionAct SET CodAlcanceSELA = 1"));
        }
        if (paso == 6) {
            p_->base().ejecutar(Sentencia("UPDATE DJDatos SET Año = 2040, mes = 1"));
        }
        ZERTTree vista;
        auto arbol = navegacion();
        arbol->CargarArbol(vista);
        arbol->Arbol_ArbolSeleccion({nodo, 3});
        // Only the last message is compared; an empty expected message means every control passed
        // and the node opened.
        QCOMPARE(p_->mensajes().ultimo(), mensaje);
        QCOMPARE(abiertos_.contains(nodo), mensaje.isEmpty());
    }

    void refrescarAlCerrar_data() {
        QTest::addColumn<bool>("enDeclaracion");
        QTest::newRow("fuera de declaraciones") << false;
        QTest::newRow("en una declaración") << true;
    }
    // Whatever node is chosen, the opener writes premises, an activity and a declared activity
    // under dj, but it reports opening only for Locales. Outside declarations the rows land under
    // CodDJ 0, so declaration 3's VoRT node stays empty, while inside it fills.
    void refrescarAlCerrar() {
        QFETCH(bool, enDeclaracion);
        const long dj = enDeclaracion ? 3 : 0;
        p_->crearDeclaracion(3, 2010, 3);
        cargar(Datos::Empresa, dj);
        ZERTTree vista;
        ClsArbol arbol(sistema());
        // The premises screen adds a premises; the determination rows come with it here so
        // that every node the premises touch changes.
        arbol.setAbridor([&](long nodo) {
            local(dj, 1, false, QStringLiteral("300000009"));
            insertar(QStringLiteral("EmpActividades"), dj,
                     {{"CodLocal", 1}, {"CodActividad", "523110"}, {"CodActividad2", 1}});
            declarada(dj, 1, 0);
            return nodo == Nodo::Locales;
        });
        arbol.CargarArbol(vista);
        vista.ARB_Expandir(true, {Nodo::Mensuales, 3});
        const QVector<long> clave = enDeclaracion ? QVector<long>{3} : QVector<long>{};
        // Inside a declaration the key gets the code 3 appended; outside, the node's key stands
        // alone.
        auto imagen = [&](long nodo) { return vista.ARB_NodoImage(QVector<long>{nodo} + clave); };
        QCOMPARE(imagen(Nodo::Locales), int(ZERTTree::Vacio));
        arbol.Arbol_ArbolSeleccion(QVector<long>{Nodo::Locales} + clave);
        QCOMPARE(imagen(Nodo::Locales), int(ZERTTree::Lleno));
        QCOMPARE(imagen(Nodo::Actividades), int(ZERTTree::Lleno));
        QCOMPARE(vista.ARB_NodoImage({Nodo::DeclaracionVoRT, 3}),
                 int(enDeclaracion ? ZERTTree::Lleno : ZERTTree::Vacio));
    }

    // The tree follows every change once it stands, whoever wrote it, and leaves the
    // context's declaration as it was; what is undone changes nothing; a new declaration
    // appears in it.
    void sigueLosCambiosConfirmados() {
        // Expanding the branch makes 3 the context's declaration, and UsarDJ(0) clears it, so the
        // later check shows the refresh left the context alone.
        p_->crearDeclaracion(3, 2010, 3);
        cargar(Datos::Empresa, 3);
        ZERTTree vista;
        ClsArbol arbol(sistema());
        arbol.CargarArbol(vista);
        vista.ARB_Expandir(true, {Nodo::Mensuales, 3});
        const QVector<long> firmante{Nodo::Firmante, 3};
        sistema().UsarDJ(0);
        {
            Transaccion t(p_->base());
            insertar(QStringLiteral("EmpFirmante"), 3, {{"CodFirmante", 1}});
            // Before confirmar the new row has not reached the tree, so the picture is unchanged.
            QCOMPARE(vista.ARB_NodoImage(firmante), int(ZERTTree::Vacio));
            t.confirmar();
        }
        QCOMPARE(vista.ARB_NodoImage(firmante), int(ZERTTree::Lleno));
        QCOMPARE(sistema().CodDJ, 0L);
        {
            // This transaction leaves its scope without confirmar, so its premises row must not
            // fill the node.
            Transaccion deshecha(p_->base());
            local(3, 1, false, QStringLiteral("300000009"));
        }
        QCOMPARE(vista.ARB_NodoImage({Nodo::Locales, 3}), int(ZERTTree::Vacio));
        // A key with no node yields an empty caption; once declaration 4 exists the tree shows it
        // without being reloaded.
        QCOMPARE(vista.ARB_NodoCaption({Nodo::Mensuales, 4}), QString());
        p_->crearDeclaracion(4, 2010, 4);
        QCOMPARE(vista.ARB_NodoCaption({Nodo::Mensuales, 4}), QStringLiteral("2010-04- Original"));
    }

    void datosDeLaEmpresaRecargaElContexto() {
        p_->crearDeclaracion(3, 2010, 3);
        ZERTTree vista;
        ClsArbol arbol(sistema());
        // The opener plays the company screen and stores category 2, after which EsConvenio reads
        // true. Before that EsConvenio is false, as no EmpGenerales row exists.
        arbol.setAbridor([&](long) {
            insertar(QStringLiteral("EmpGenerales"), 3, {{"CodCategoria", 2}});
            return true;
        });
        arbol.CargarArbol(vista);
        QVERIFY(!sistema().EsConvenio);
        arbol.Arbol_ArbolSeleccion({Nodo::Empresa, 3});
        QVERIFY(sistema().EsConvenio);
        QCOMPARE(vista.ARB_NodoImage({Nodo::Empresa, 3}), -1);  // branch still closed
    }

    // A real window: the modal replacement records the dialog's class and stores a signer as the
    // screen would. Pressing Return on the selected node opens it, and closing refreshes the
    // picture. qWaitForWindowExposed makes sure the window is shown before keys reach it.
    void ventanaAbreLaPantallaDelNodo() {
        cargar(Datos::Empresa, 0);
        QStringList abiertas;
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.metaObject()->className();
            insertar(QStringLiteral("EmpFirmante"), 0, {{"CodFirmante", 1}});
            return int(QDialog::Accepted);
        });
        frmDatosEmp ventana(sistema(), DatosKalp{});
        ventana.resize(400, 500);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ZERTTree* vista = ventana.arbol();
        QCOMPARE(vista->ARB_NodoImage({Nodo::Firmante}), int(ZERTTree::Vacio));
        QVERIFY(ManejoPantalla::seleccionarNodo(vista, QStringLiteral("Datos del firmante")));
        QTreeWidget* v = vista->vista();
        QTest::keyClick(v, Qt::Key_Return);
        QCOMPARE(abiertas, QStringList{QStringLiteral("FrmEmpFirmante")});
        QCOMPARE(vista->ARB_NodoImage({Nodo::Firmante}), int(ZERTTree::Lleno));
        QVERIFY(p_->mensajes().cajas.isEmpty());
    }

    // Each node of a screen that exists opens it; the scenario's March declaration has
    // everything the nodes' checks ask for.
    void nodoAbreSuPantalla_data() {
        QTest::addColumn<QVector<long>>("claves");
        QTest::addColumn<QString>("pantalla");
        QTest::newRow("empresa") << QVector<long>{Nodo::Empresa} << "FrmEmpGenerales";
        QTest::newRow("firmante") << QVector<long>{Nodo::Firmante} << "FrmEmpFirmante";
        QTest::newRow("VoRT") << QVector<long>{Nodo::DeclaracionVoRT, 1} << "FrmDJDeclaracionAct";
        QTest::newRow("retenciones") << QVector<long>{Nodo::Retenciones, 1} << "FrmDedRetenciones";
        QTest::newRow("SeLA") << QVector<long>{Nodo::DeclaracionSeLA, 1} << "FrmDJDeclaracionSELA";
    }
    // Uses its own Escenario instead of p_. Rejecting every dialog closes each screen without
    // saving, and an empty message list shows the node's controls passed.
    void nodoAbreSuPantalla() {
        QFETCH(QVector<long>, claves);
        QFETCH(QString, pantalla);
        Escenario e;
        QStringList abiertas;
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.metaObject()->className();
            return int(QDialog::Rejected);
        });
        // The host knows the scenario's taxpayer as a legal person, as its general data say.
        frmDatosEmp ventana(e.sistema(), DatosKalp{1, 0});
        ventana.navegacion().Arbol_ArbolSeleccion(claves);
        QCOMPARE(abiertas, QStringList{pantalla});
        QCOMPARE(e.mensajes().textos(), QStringList{});
    }

    // The premises and activities nodes open their screens; what the screen stored fills the
    // node's picture when it closes.
    void ventanaAbreLocalesYActividades_data() {
        QTest::addColumn<long>("nodo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pantalla");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("locales") << long(Nodo::Locales) << "Datos de locales"
                                 << "FrmEmpLocales"
                                 << "EmpLocales";
        QTest::newRow("actividades") << long(Nodo::Actividades) << "Carga de Actividades"
                                     << "FrmEmpActividades"
                                     << "EmpActividades";
    }
    void ventanaAbreLocalesYActividades() {
        QFETCH(long, nodo);
        QFETCH(QString, caption);
        QFETCH(QString, pantalla);
        QFETCH(QString, tabla);
        cargar(Datos::Empresa, 0);
        // The activities node needs a premises row first, or its control stops it with "Debe
        // ingresar los datos de los Locales".
        if (nodo == Nodo::Actividades) {
            insertar(QStringLiteral("EmpLocales"), 0, {{"CodLocal", 1}});
        }
        QStringList abiertas;
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.metaObject()->className();
            insertar(tabla, 0, {{"CodLocal", 2}});
            return int(QDialog::Accepted);
        });
        frmDatosEmp ventana(sistema(), DatosKalp{});
        ventana.resize(400, 500);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ZERTTree* vista = ventana.arbol();
        QCOMPARE(vista->ARB_NodoImage({nodo}), int(ZERTTree::Vacio));
        QVERIFY(ManejoPantalla::seleccionarNodo(vista, caption));
        QTest::keyClick(vista->vista(), Qt::Key_Return);
        QCOMPARE(abiertas, QStringList{pantalla});
        QCOMPARE(vista->ARB_NodoImage({nodo}), int(ZERTTree::Lleno));
        QVERIFY(p_->mensajes().cajas.isEmpty());
    }

    void declaracionesVuelvenAlArbolPrincipal() {
        cargar(Datos::Completos, 0);
        QString abierta;
        // The replacement drives FrmDDJJ: it creates period 201004 with sequence 0, accepts, exits
        // and returns the dialog's result.
        reemplazarAbridorModal([&](QDialog& d) {
            abierta = d.metaObject()->className();
            // The user creates a declaration there and leaves.
            auto& f = static_cast<FrmDDJJ&>(d);
            f.Bot->presionar(ZERTBot::Nuevo);
            f.TxtPeriodo->setText(QStringLiteral("201004"));
            f.Secuencia->CboSecuencia->SeleccionarPorCodigo(QStringLiteral("0"));
            f.Bot->presionar(ZERTBot::Aceptar);
            f.Bot->presionar(ZERTBot::Salir);
            return f.result();
        });
        frmDatosEmp ventana(sistema(), DatosKalp{});
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ZERTTree* vista = ventana.arbol();
        QVERIFY(ManejoPantalla::seleccionarNodo(
            vista, QStringLiteral("--------Carga de Declaraciones Juradas--------")));
        QTest::keyClick(vista->vista(), Qt::Key_Return);
        QCOMPARE(abierta, QStringLiteral("FrmDDJJ"));
        // After the declarations screen closes the tree is the main one again, still drawn on the
        // window's view. The new declaration appears under code 1, and the context's CodDJ is back
        // at 0.
        QCOMPARE(ventana.navegacion().TipoArbol(), ClsArbol::Tipo::Principal);
        QCOMPARE(ventana.navegacion().ArbolDato(), static_cast<ArbolNavegable*>(vista));
        QCOMPARE(vista->ARB_NodoCaption({Nodo::Mensuales, 1}), QStringLiteral("2010-04- Original"));
        QCOMPARE(sistema().CodDJ, 0L);
        QVERIFY(p_->mensajes().cajas.isEmpty());
    }
};

QTEST_MAIN(TstNavegacion)
#include "tst_navegacion.moc"
