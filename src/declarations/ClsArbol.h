#pragma once

#include "base/almacen/Sentencia.h"
#include "controls/NavegadorArbol.h"

#include <QMetaObject>
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <functional>

class ArbolNavegable;
class ClsSistema;
struct Cambios;

// The navigation object: describes the nodes of the main tree and of the declaration tree,
// tells which check nodes are filled, opens the screen of a chosen node once what it needs
// exists, and deletes a node's rows. One serves whichever tree is active, and keeps it
// showing what the database holds: every change that stands refreshes it.
class ClsArbol : public NavegadorArbol {
  public:
    enum class Tipo { Principal, DJ };
    // Opens the screen of a node; false when the node has no screen yet.
    using AbridorPantalla = std::function<bool(long nodo)>;

    explicit ClsArbol(ClsSistema& sistema);
    ~ClsArbol() override;
    ClsArbol(const ClsArbol&) = delete;
    ClsArbol& operator=(const ClsArbol&) = delete;

    ClsSistema& sistema() const { return sistema_; }
    ArbolNavegable* ArbolDato() const { return arbol_; }
    Tipo TipoArbol() const { return tipo_; }
    void setAbridor(AbridorPantalla abridor) { abridor_ = std::move(abridor); }

    // Builds the main tree on the navigation window's tree.
    void CargarArbol(ArbolNavegable& arbol);
    // Builds the declaration tree of the context's declaration on the declarations screen's
    // tree, which becomes the active tree.
    void CargarArbolDJ(ArbolNavegable& arbol);
    // Points back at the main tree and builds it again; a declaration screen that closes
    // calls it.
    void VolverAlPrincipal();
    // Forgets a tree that goes away, pointing back at the main tree without reading anything.
    void Soltar(const ArbolNavegable& arbol);

    QString DarCaption(long codigo, const QSqlRecord& fila) override;
    bool EsCheck(long codigo, const QVector<long>& claves) override;
    // Nodes whose rows the general-levy (tourism-levy) settlement rests on.
    static bool EsNodoVORT(long codigo);
    static bool EsNodoSELA(long codigo);
    // Caption of a declaration: "2010-03- Rectificativa 01", "2010- Original".
    static QString CaptionDJ(long anio, long mes, long secuencia);

    // Opens the chosen node's screen after its checks.
    void Arbol_ArbolSeleccion(const QVector<long>& claves);
    // The checks the node runs before its screen opens, in the current context; each failing
    // one is told. Whatever opens one of these screens applies them.
    bool PuedeAbrir(long codigo);
    // The company data exist, else "Debe ingresar los datos de la Empresa" is told.
    bool ExigirEmpresa();
    // Shows what changed in the active tree: the main tree is built again when the
    // declarations (or everything) changed, otherwise every check node is asked again. The
    // context's declaration is left as it was.
    void Refrescar(const Cambios& cambios);
    void Arbol_EliminarItem(long codigo);

  private:
    void CargarDatosGenerales(long padre);
    void CargarRamaDJ(long padre);
    void CargarRamaDJAnual(long padre);
    void fijarContexto(const QVector<long>& claves);
    // Whether the check node is filled in the context.
    bool lleno(long codigo) const;
    bool hayFila(const char* tabla, const Sentencia& ademas = {}) const;
    bool exigir(long nodo, const char* mensaje);
    bool prerrequisitosDJ();
    // A premises open in the period that also meets the condition ademas.
    bool localVigente(const char* ademas, const char* mensaje);
    // Every premises of the tourism levy has declared activities (and, when alcance, a scope).
    bool localesSELACompletos(bool alcance);
    bool vencimientos();
    // The payment slips need the settlement stored and numbered.
    bool volantes(long liquidacion, const char* sinLiquidacion, const char* numerador,
                  const char* sinNumero);

    ClsSistema& sistema_;
    ArbolNavegable* arbol_ = nullptr;
    ArbolNavegable* principal_ = nullptr;
    Tipo tipo_ = Tipo::Principal;
    AbridorPantalla abridor_;
    QMetaObject::Connection aviso_;
};
