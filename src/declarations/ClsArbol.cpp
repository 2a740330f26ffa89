/*
 * Builds the main tree and the declaration tree as node descriptions on an ArbolNavegable. It
 * answers the tree's questions about captions and filled check nodes with existence queries under
 * the context's filter, and puts each node's screen behind prerequisite checks that tell what is
 * missing. The context declaration, sistema_.CodDJ, is shared state: in the main tree, the second
 * key of the node that is asked or selected sets it before any query runs. A selection goes
 * through abre, fijarContexto, PuedeAbrir and then the abridor_ callback. Every change notice from
 * the database refreshes the active tree and then puts the context back.
 */
#include "declarations/ClsArbol.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/mensajes/clsMsgBox.h"
#include "controls/ArbolNavegable.h"
#include "declarations/ClsOperDJ.h"
#include "declarations/Declaraciones.h"
#include "declarations/NodosArbol.h"

#include <QSqlQuery>

namespace {

// Kinds and pictures of the tree's node descriptions.
constexpr int kCarpeta = 0;
constexpr int kCheck = 1;
constexpr int kSimple = 2;
constexpr int kImagenCarga = 5;
constexpr int kImagenAgregar = 6;

// Shown as information when a node passes its checks but has no screen to open.
const QString kNoDesarrollada = QStringLiteral("Funcionalidad no desarrollada");
// The premises that also settle the tourism levy.
constexpr const char* kSELA = " AND MarcaSELA <> 0";
// Error for a SeLA node when no open premises meets kSELA; both the SeLA declaration check and the
// SeLA settlement check use it.
constexpr const char* kSinLocalSELA = "No seleccionó ningún local que liquide para SeLA";

// Nodes that answer with a screen (or with the notice that it does not exist).
bool abre(long codigo) {
    // Arbol_ArbolSeleccion ignores a selection of any other node, folders and iterator rows
    // included, before it touches the context.
    switch (codigo) {
        case Nodo::Empresa:
        case Nodo::Firmante:
        case Nodo::Locales:
        case Nodo::Actividades:
        case Nodo::Intereses:
        case Nodo::PagoPrevio:
        case Nodo::Multas:
        case Nodo::CargaDeclaraciones:
        case Nodo::DeclaracionVoRT:
        case Nodo::OtrosCreditos:
        case Nodo::Retenciones:
        case Nodo::Percepciones:
        case Nodo::Liquidacion:
        case Nodo::VolantesVoRT:
        case Nodo::VolantesSeLA:
        case Nodo::DeclaracionSeLA:
        case Nodo::LiquidacionSeLA:
            return true;
        default:
            return false;
    }
}

// Nodes the trees do not show, whose screens were never part of the program.
bool sinPantalla(long codigo) {
    // These four still have fill checks in lleno and fall to PuedeAbrir's default, so selecting
    // one reaches the not-developed notice without calling the abridor.
    return codigo == Nodo::Intereses || codigo == Nodo::PagoPrevio ||
           codigo == Nodo::OtrosCreditos || codigo == Nodo::Percepciones;
}

}  // namespace

ClsArbol::ClsArbol(ClsSistema& sistema) : sistema_(sistema) {
    // Every stored change reaches Refrescar through this lambda, which captures this.
    aviso_ = QObject::connect(&sistema_.Base().avisos(), &AvisoCambios::cambiaron,
                              [this](const Cambios& cambios) {
                                  // Told after the changes stand: a failure to show them is
                                  // told, never passed to the writer as its own.
                                  try {
                                      Refrescar(cambios);
                                  } catch (const ErrorBase& e) {
                                      // The change already stands, so the error is only shown; the
                                      // catch keeps it from reaching the code that wrote the
                                      // change.
                                      sistema_.Mensaje().Error(e.descripcion());
                                  }
                              });
}

ClsArbol::~ClsArbol() {
    // The connection was made without a receiver object, so Qt cannot drop it when this object
    // dies; disconnecting here keeps the lambda from running on a destroyed ClsArbol.
    QObject::disconnect(aviso_);
}

void ClsArbol::CargarArbol(ArbolNavegable& arbol) {
    // Both pointers name the same tree. This one stays active until CargarArbolDJ takes over, and
    // principal_ lets VolverAlPrincipal and Soltar find it again.
    principal_ = &arbol;
    arbol_ = &arbol;
    tipo_ = Tipo::Principal;
    arbol.Clear();
    arbol.ponerNavegador(this);
    // The text stops at "Mes " so that each iterator finishes the condition: "<> 0" lists the
    // monthly declarations and "= 0" the annual ones, both for the context's CUIT.
    const Sentencia declaraciones("SELECT * FROM DJDatos WHERE CUIT = ? AND Mes ",
                                  {sistema_.Cuit()});
    // Parent 0 marks the root here; every other node names its parent by node code.
    arbol.ARB_AgregarNodo(0, Nodo::Raiz, kCarpeta, QStringLiteral("VoRT / SeLA"));
    CargarDatosGenerales(Nodo::Raiz);
    arbol.ARB_AgregarNodo(Nodo::Raiz, Nodo::VolantesPago, kCarpeta,
                          QStringLiteral("Volantes de Pago"));
    arbol.ARB_AgregarNodo(Nodo::VolantesPago, Nodo::Multas, kCheck,
                          QStringLiteral("Volante de Multas"));
    arbol.ARB_AgregarNodo(Nodo::Raiz, Nodo::Declaraciones, kCarpeta,
                          QStringLiteral("Declaraciones Juradas"));
    const QString guiones(8, QLatin1Char('-'));
    arbol.ARB_AgregarNodo(Nodo::Declaraciones, Nodo::CargaDeclaraciones, kSimple,
                          guiones + QStringLiteral("Carga de Declaraciones Juradas") + guiones,
                          kImagenCarga);
    // The CodDJ column is passed with each iterator query, and DarCaption words each row; the
    // nodes added below with Mensuales or Anuales as parent hang under these iterators.
    arbol.ARB_AgregarNodoIterador(Nodo::Declaraciones, Nodo::Mensuales, sistema_.Base(),
                                  declaraciones + Sentencia("<> 0"), QStringLiteral("CodDJ"), false,
                                  true, kImagenAgregar);
    arbol.ARB_AgregarNodoIterador(Nodo::Declaraciones, Nodo::Anuales, sistema_.Base(),
                                  declaraciones + Sentencia("= 0"), QStringLiteral("CodDJ"), false,
                                  true, kImagenAgregar);
    arbol.ARB_AgregarNodo(Nodo::Mensuales, Nodo::DatosGenerales, kCarpeta,
                          QStringLiteral("Datos Generales de la Empresa"));
    // Monthly declarations get both determination branches. The annual branch below is written out
    // with only the declaration and settlement nodes, unlike CargarRamaDJAnual, which also adds
    // the VoRT slips.
    CargarRamaDJ(Nodo::Mensuales);
    arbol.ARB_AgregarNodo(Nodo::Anuales, Nodo::DatosGenerales, kCarpeta,
                          QStringLiteral("Datos Generales de la Empresa"));
    arbol.ARB_AgregarNodo(Nodo::Anuales, Nodo::DeclaracionActual, kCarpeta,
                          QStringLiteral("Datos de la Declaración Jurada Actual"));
    arbol.ARB_AgregarNodo(Nodo::DeclaracionActual, Nodo::DeclaracionVoRT, kCheck,
                          QStringLiteral("Declaración de Actividades"));
    arbol.ARB_AgregarNodo(Nodo::DeclaracionActual, Nodo::Liquidacion, kCheck,
                          QStringLiteral("Liquidación"));
    // Until this call the nodes are only described; the expansion loop runs after it, on the
    // loaded nodes.
    arbol.ARB_CargarArbol();
    for (long nodo : {Nodo::Raiz, Nodo::DatosGenerales, Nodo::VolantesPago, Nodo::Declaraciones}) {
        arbol.ARB_Expandir(true, {nodo});
    }
}

void ClsArbol::CargarArbolDJ(ArbolNavegable& arbol) {
    // principal_ is left alone, so VolverAlPrincipal can rebuild the main tree on its own widget
    // when this screen closes.
    arbol_ = &arbol;
    tipo_ = Tipo::DJ;
    arbol.Clear();
    arbol.ponerNavegador(this);
    // Loaded first because MesDJ, read just below, picks the branch: month 0 means an annual
    // declaration.
    sistema_.CargarDJDesdeCodDJ();
    arbol.ARB_AgregarNodo(0, Nodo::Raiz, kCarpeta,
                          QStringLiteral("Datos de la Declaración Jurada"));
    CargarDatosGenerales(Nodo::Raiz);
    if (sistema_.MesDJ == 0) {
        CargarRamaDJAnual(Nodo::Raiz);
    } else {
        CargarRamaDJ(Nodo::Raiz);
    }
    arbol.ARB_CargarArbol();
    for (long nodo :
         {Nodo::Raiz, Nodo::DatosGenerales, Nodo::DeterminacionVoRT, Nodo::DeterminacionSeLA}) {
        arbol.ARB_Expandir(true, {nodo});
    }
}

void ClsArbol::VolverAlPrincipal() {
    // Does nothing when no main tree was loaded or when Soltar has forgotten it.
    if (principal_ != nullptr) {
        CargarArbol(*principal_);
    }
}

void ClsArbol::Soltar(const ArbolNavegable& arbol) {
    // When the active declaration tree closes, the navigator falls back to principal_. When the
    // main tree goes away, both pointers are cleared and Refrescar then returns early. If one tree
    // is both, the second test still clears everything.
    if (arbol_ == &arbol) {
        arbol_ = principal_;
        tipo_ = Tipo::Principal;
    }
    if (principal_ == &arbol) {
        principal_ = nullptr;
        arbol_ = nullptr;
    }
}

// Writes through arbol_, so CargarArbol and CargarArbolDJ set that pointer before calling this.
void ClsArbol::CargarDatosGenerales(long padre) {
    arbol_->ARB_AgregarNodo(padre, Nodo::DatosGenerales, kCarpeta,
                            QStringLiteral("Datos Generales de la Empresa"));
    arbol_->ARB_AgregarNodo(Nodo::DatosGenerales, Nodo::Empresa, kCheck,
                            QStringLiteral("Datos de la empresa"));
    arbol_->ARB_AgregarNodo(Nodo::DatosGenerales, Nodo::Firmante, kCheck,
                            QStringLiteral("Datos del firmante"));
    arbol_->ARB_AgregarNodo(Nodo::DatosGenerales, Nodo::Locales, kCheck,
                            QStringLiteral("Datos de locales"));
    arbol_->ARB_AgregarNodo(Nodo::DatosGenerales, Nodo::Actividades, kCheck,
                            QStringLiteral("Carga de Actividades"));
}

void ClsArbol::CargarRamaDJ(long padre) {
    arbol_->ARB_AgregarNodo(padre, Nodo::DeterminacionVoRT, kCarpeta,
                            QStringLiteral("Determinación de la Declaración Jurada VoRT"));
    arbol_->ARB_AgregarNodo(Nodo::DeterminacionVoRT, Nodo::DeclaracionVoRT, kCheck,
                            QStringLiteral("Declaración de Actividades VORT"));
    arbol_->ARB_AgregarNodo(Nodo::DeterminacionVoRT, Nodo::Retenciones, kCheck,
                            QStringLiteral("Retenciones y Percepciones"));
    arbol_->ARB_AgregarNodo(Nodo::DeterminacionVoRT, Nodo::Liquidacion, kCheck,
                            QStringLiteral("Liquidación"));
    arbol_->ARB_AgregarNodo(Nodo::DeterminacionVoRT, Nodo::VolantesVoRT, kCheck,
                            QStringLiteral("Volantes de Pago"));
    arbol_->ARB_AgregarNodo(padre, Nodo::DeterminacionSeLA, kCarpeta,
                            QStringLiteral("Determinación de la Declaración Jurada SeLA"));
    arbol_->ARB_AgregarNodo(Nodo::DeterminacionSeLA, Nodo::DeclaracionSeLA, kCheck,
                            QStringLiteral("Declaración de Actividades SeLA"));
    arbol_->ARB_AgregarNodo(Nodo::DeterminacionSeLA, Nodo::LiquidacionSeLA, kCheck,
                            QStringLiteral("Liquidación SeLA"));
    arbol_->ARB_AgregarNodo(Nodo::DeterminacionSeLA, Nodo::VolantesSeLA, kCheck,
                            QStringLiteral("Volantes de Pago SeLA"));
}

// Uses the same node codes as CargarRamaDJ under other captions, so lleno and PuedeAbrir treat the
// annual nodes the same way; there is no SeLA branch.
void ClsArbol::CargarRamaDJAnual(long padre) {
    arbol_->ARB_AgregarNodo(padre, Nodo::DeterminacionVoRT, kCarpeta,
                            QStringLiteral("Datos de la Declaración Jurada Actual"));
    arbol_->ARB_AgregarNodo(Nodo::DeterminacionVoRT, Nodo::DeclaracionVoRT, kCheck,
                            QStringLiteral("Declaración de Actividades"));
    arbol_->ARB_AgregarNodo(Nodo::DeterminacionVoRT, Nodo::Liquidacion, kCheck,
                            QStringLiteral("Liquidación"));
    arbol_->ARB_AgregarNodo(Nodo::DeterminacionVoRT, Nodo::VolantesVoRT, kCheck,
                            QStringLiteral("Volantes de Pago"));
}

QString ClsArbol::CaptionDJ(long anio, long mes, long secuencia) {
    // Example: 2011, 12, 3 gives "2011-12- Rectificativa 03". Month and sequence are padded to two
    // digits but never cut, so sequence 123 stays "123".
    QString caption = QString::number(anio);
    if (mes != 0) {
        caption += QStringLiteral("-%1").arg(mes, 2, 10, QLatin1Char('0'));
    }
    caption += QStringLiteral("- ");
    return caption +
           (secuencia == 0
                ? QStringLiteral("Original")
                : QStringLiteral("Rectificativa %1").arg(secuencia, 2, 10, QLatin1Char('0')));
}

QString ClsArbol::DarCaption(long codigo, const QSqlRecord& fila) {
    // Every iterator node uses the same caption form, so the node code plays no part.
    Q_UNUSED(codigo);
    // Reads the Año, mes and Secuencia columns of the DJDatos row that the iterator query selected
    // with *.
    return CaptionDJ(fila.value(QStringLiteral("Año")).toLongLong(),
                     fila.value(QStringLiteral("mes")).toLongLong(),
                     fila.value(QStringLiteral("Secuencia")).toLongLong());
}

void ClsArbol::fijarContexto(const QVector<long>& claves) {
    // The second key is taken as the declaration code; with fewer than two keys, declaration 0 is
    // used.
    sistema_.UsarDJ(claves.size() > 1 ? claves[1] : 0);
}

bool ClsArbol::EsCheck(long codigo, const QVector<long>& claves) {
    // In the main tree the node's declaration is the context; its facts are read again only
    // when the declaration changes, so that the nodes of one branch read them once.
    if (tipo_ == Tipo::Principal) {
        const long codDJ = claves.size() > 1 ? claves[1] : 0;
        if (codDJ != sistema_.CodDJ) {
            fijarContexto(claves);
        }
    }
    // In the declaration tree the context is whatever CargarArbolDJ loaded.
    return lleno(codigo);
}

bool ClsArbol::hayFila(const char* tabla, const Sentencia& ademas) const {
    // Example: hayFila("DJLiquidacion", " AND CodLiq <> 1") runs "SELECT 1 FROM DJLiquidacion
    // WHERE " + filter + " AND CodLiq <> 1 LIMIT 1". ademas must be empty or start with AND, and
    // next() is true when one row came back.
    return sistema_.Base()
        .consultar(Sentencia(QStringLiteral("SELECT 1 FROM %1 WHERE ").arg(QLatin1String(tabla))) +
                   sistema_.SQLFiltro() + ademas + Sentencia(" LIMIT 1"))
        .next();
}

bool ClsArbol::lleno(long codigo) const {
    switch (codigo) {
        case Nodo::Empresa:
            return hayFila("EmpGenerales");
        case Nodo::Firmante:
            return hayFila("EmpFirmante");
        case Nodo::Locales:
            return hayFila("EmpLocales");
        case Nodo::Actividades:
            return hayFila("EmpActividades");
        case Nodo::Multas:
            return hayFila("VolMultas");
        case Nodo::DeclaracionVoRT:
            return hayFila("DJDeclaracionAct");
        case Nodo::DeclaracionSeLA:
            // The tourism determination is what declared a scope.
            return hayFila("DJDeclaracionAct", Sentencia(" AND CodAlcanceSELA <> 0"));
        case Nodo::Retenciones:
            return hayFila("DedRetenciones");
        case Nodo::LiquidacionSeLA:
            return hayFila("DJLiquidacionSELA");
        case Nodo::Liquidacion:
            // The settlement table follows the context declaration: month 0 reads the annual
            // table.
            return hayFila(sistema_.MesDJ == 0 ? "DJLiqAnual" : "DJLiquidacion");
        case Nodo::VolantesVoRT:
            // The slips count as filled when a settlement row other than CodLiq 1 exists;
            // EliminarNodo uses the same condition to pick the rows it removes for these nodes.
            return hayFila("DJLiquidacion", Sentencia(" AND CodLiq <> 1"));
        case Nodo::VolantesSeLA:
            return hayFila("DJLiquidacionSELA", Sentencia(" AND CodLiq <> 1"));
        case Nodo::Intereses:
            return hayFila("VolIntereses");
        case Nodo::PagoPrevio:
            return hayFila("VolPagoPrevio");
        case Nodo::OtrosCreditos:
            return hayFila("DedOtrosCreditos");
        case Nodo::Percepciones:
            return hayFila("DedPercepciones");
        // Folders, iterator rows and unknown codes never show as filled.
        default:
            return false;
    }
}

// Used as fixed sets; five codes appear in both, so both settlements rest on the company, signer,
// premises, activities and general declaration rows.
bool ClsArbol::EsNodoVORT(long codigo) {
    return codigo == Nodo::Empresa || codigo == Nodo::Firmante || codigo == Nodo::Locales ||
           codigo == Nodo::Actividades || codigo == Nodo::DeclaracionVoRT ||
           codigo == Nodo::Retenciones || codigo == Nodo::Liquidacion;
}

bool ClsArbol::EsNodoSELA(long codigo) {
    return codigo == Nodo::Empresa || codigo == Nodo::Firmante || codigo == Nodo::Locales ||
           codigo == Nodo::Actividades || codigo == Nodo::DeclaracionVoRT ||
           codigo == Nodo::DeclaracionSeLA || codigo == Nodo::LiquidacionSeLA;
}

bool ClsArbol::exigir(long nodo, const char* mensaje) {
    // Reads through lleno, so the answer follows the context declaration current at the call.
    if (lleno(nodo)) {
        return true;
    }
    sistema_.Mensaje().Error(QString::fromUtf8(mensaje));
    return false;
}

bool ClsArbol::ExigirEmpresa() {
    return exigir(Nodo::Empresa, "Debe ingresar los datos de la Empresa");
}

bool ClsArbol::prerrequisitosDJ() {
    // Stops at the first missing piece, so only one message is told: company, then signer, then
    // activities.
    return ExigirEmpresa() && exigir(Nodo::Firmante, "Debe ingresar los datos del Firmante") &&
           exigir(Nodo::Actividades, "Debe ingresar las Actividades");
}

bool ClsArbol::localVigente(const char* ademas, const char* mensaje) {
    // Only premises that pass FiltroAltaBaja for the context count; ademas narrows them further,
    // "" for any premises and kSELA for the tourism levy.
    if (hayFila("EmpLocales", FiltroAltaBaja(sistema_) + Sentencia(ademas))) {
        return true;
    }
    sistema_.Mensaje().Error(QString::fromUtf8(mensaje));
    return false;
}

bool ClsArbol::localesSELACompletos(bool alcance) {
    // One query for every premises: whether it declared activities and whether any has a scope.
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia(" SELECT l.NroCuenta, EXISTS (SELECT 1 FROM DJDeclaracionAct a WHERE a.CUIT = "
                  "l.CUIT AND a.CodDJ = l.CodDJ AND a.CodLocal = l.CodLocal), EXISTS (SELECT 1 "
                  "FROM DJDeclaracionAct a WHERE a.CUIT = l.CUIT AND a.CodDJ = l.CodDJ AND "
                  "a.CodLocal = l.CodLocal AND a.CodAlcanceSELA <> 0) FROM EmpLocales l WHERE ") +
        sistema_.SQLFiltro() + FiltroAltaBaja(sistema_) + Sentencia(kSELA) +
        Sentencia(" ORDER BY l.rowid"));
    // Rows come in rowid order. The first incomplete premises stops the loop with a message naming
    // its account number. With no premises the check passes, which is why PuedeAbrir calls
    // localVigente first.
    while (q.next()) {
        const QString cuenta = q.value(0).toString();
        const bool actividades = q.value(1).toBool();
        if (!actividades) {
            sistema_.Mensaje().Error(
                QStringLiteral("Debe declarar las actividades de VORT del local: ") + cuenta);
            return false;
        }
        // With alcance false, as when opening the SeLA declaration, only declared activities are
        // required; the SeLA settlement also needs a scope.
        if (alcance && !q.value(2).toBool()) {
            sistema_.Mensaje().Error(QStringLiteral("Debe declarar el alcance al menos ") +
                                     QStringLiteral("en alguna de las actividades de SeLA del "
                                                    "local: ") +
                                     cuenta);
            return false;
        }
    }
    return true;
}

bool ClsArbol::vencimientos() {
    // Checked with the year and month of the context's declaration.
    if (HayVencimientos(sistema_.Base(), sistema_.AñoDJ, sistema_.MesDJ)) {
        return true;
    }
    sistema_.Mensaje().Error(
        QStringLiteral("Sr. Contribuyente: la Tabla de Vencimientos desactualizada ") +
        QStringLiteral("impide liquidar la presente Declaración Jurada. Para actualizarla ") +
        QStringLiteral("diríjase a la página web de la Municipalidad de Velmora."));
    return false;
}

bool ClsArbol::volantes(long liquidacion, const char* sinLiquidacion, const char* numerador,
                        const char* sinNumero) {
    // Example for the VoRT slips: the prerequisites, then a filled settlement node, then the
    // DJLiquidacion numerator past 1. Each failure tells its own message and stops the rest.
    if (!prerrequisitosDJ() || !exigir(liquidacion, sinLiquidacion)) {
        return false;
    }
    // A settlement was stored when its running number has moved past 1.
    if (sistema_.DevolverMaximo(QString::fromLatin1(numerador), false) == 1) {
        sistema_.Mensaje().Error(QString::fromUtf8(sinNumero));
        return false;
    }
    return true;
}

bool ClsArbol::PuedeAbrir(long codigo) {
    switch (codigo) {
        case Nodo::Firmante:
        case Nodo::Locales:
        case Nodo::Multas:
            return ExigirEmpresa();
        case Nodo::Actividades: {
            // Both checks run before they are combined, so a missing company and missing premises
            // are told together; elsewhere && stops at the first failure.
            const bool conEmpresa = ExigirEmpresa();
            const bool conLocales = exigir(Nodo::Locales, "Debe ingresar los datos de los Locales");
            return conEmpresa && conLocales;
        }
        case Nodo::CargaDeclaraciones:
        case Nodo::Retenciones:
            return prerrequisitosDJ();
        case Nodo::DeclaracionVoRT:
            // The open-premises check comes before the general prerequisites, so its message is
            // told first.
            return localVigente("", "No hay ningun local vigente") && prerrequisitosDJ();
        case Nodo::Liquidacion:
            return prerrequisitosDJ() &&
                   exigir(Nodo::DeclaracionVoRT, "Debe declarar las Actividades") && vencimientos();
        case Nodo::VolantesVoRT:
            return volantes(Nodo::Liquidacion, "Debe realizar la liquidación", "DJLiquidacion",
                            "Antes de generar un pago pendiente debe crear una liquidación");
        case Nodo::DeclaracionSeLA:
            return prerrequisitosDJ() && localVigente(kSELA, kSinLocalSELA) &&
                   localesSELACompletos(false);
        case Nodo::LiquidacionSeLA:
            return prerrequisitosDJ() &&
                   exigir(Nodo::DeclaracionSeLA, "Debe declarar las Actividades SeLA") &&
                   localVigente(kSELA, kSinLocalSELA) && localesSELACompletos(true) &&
                   vencimientos();
        case Nodo::VolantesSeLA:
            return volantes(Nodo::LiquidacionSeLA, "Debe realizar la liquidación SeLA",
                            "DJLiquidacionSELA",
                            "Antes de generar un pago pendiente debe crear una liquidación SeLA");
        // Nodes without checks open freely, including the four without screens.
        default:
            return true;
    }
}

void ClsArbol::Arbol_ArbolSeleccion(const QVector<long>& claves) {
    // Only key lists whose first element is a screen node go further; claves[0] is the selected
    // node's code.
    if (claves.isEmpty() || !abre(claves[0])) {
        return;
    }
    if (tipo_ == Tipo::Principal) {
        // The checks below query under the context, so the selected node's declaration is made
        // current first; the declaration tree keeps the one it was built for.
        fijarContexto(claves);
    }
    const long codigo = claves[0];
    if (!PuedeAbrir(codigo)) {
        return;
    }
    // sinPantalla is tested first, so those nodes never reach the abridor. A missing abridor, or
    // one that reports no screen, gives the same notice.
    if (sinPantalla(codigo) || !abridor_ || !abridor_(codigo)) {
        sistema_.Mensaje().Informacion(kNoDesarrollada);
        return;
    }
    // Runs only after abridor_ opened the company screen, and reloads the declaration facts from
    // the context's code.
    if (codigo == Nodo::Empresa) {
        sistema_.CargarDJDesdeCodDJ();
    }
}

void ClsArbol::Refrescar(const Cambios& cambios) {
    // No tree is loaded, or the main one was dropped, so there is nothing to show.
    if (arbol_ == nullptr) {
        return;
    }
    // Saved because rebuilding the tree or asking the checks again runs EsCheck, which in the main
    // tree moves sistema_.CodDJ to each asked node's declaration.
    const long contexto = sistema_.CodDJ;
    // Only the main tree lists declarations, so only it is rebuilt when DJDatos changed; the
    // declaration tree just asks its check nodes again.
    if (tipo_ == Tipo::Principal && cambios.toca(QStringLiteral("DJDatos"))) {
        CargarArbol(*arbol_);
    } else {
        arbol_->ARB_RefrescarChecks();
    }
    // A replaced file may no longer hold the declaration; the tree set the context anew.
    if (!cambios.todo && sistema_.CodDJ != contexto) {
        sistema_.UsarDJ(contexto);
    }
}

void ClsArbol::Arbol_EliminarItem(long codigo) {
    // The deletion runs under sistema_'s filter for the current context.
    ClsOperDJ(sistema_).EliminarNodo(codigo);
}
