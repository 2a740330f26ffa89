#pragma once

#include "base/almacen/Sentencia.h"
#include "controls/NavegadorArbol.h"

#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <functional>

class ArbolNavegable;
class ClsSistema;

// The navigation object: describes the nodes of the main tree and of the declaration tree,
// tells which check nodes are filled, opens the screen of a chosen node once what it needs
// exists, refreshes the node afterwards, and deletes a node's rows. One serves whichever
// tree is active.
class ClsArbol : public NavegadorArbol {
  public:
    enum class Tipo { Principal, DJ };
    // Opens the screen of a node; false when the node has no screen yet.
    using AbridorPantalla = std::function<bool(long nodo)>;

    explicit ClsArbol(ClsSistema& sistema);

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

    // Opens the chosen node's screen after its checks, then refreshes the node.
    void Arbol_ArbolSeleccion(const QVector<long>& claves);
    void Arbol_EliminarItem(long codigo);

  private:
    void CargarDatosGenerales(long padre);
    void CargarRamaDJ(long padre);
    void CargarRamaDJAnual(long padre);
    void fijarContexto(const QVector<long>& claves);
    // Whether the check node is filled in the context.
    bool lleno(long codigo) const;
    bool hayFila(const char* tabla, const Sentencia& ademas = {}) const;
    // The checks a node runs before its screen opens; each failure is told.
    bool puedeAbrir(long codigo);
    bool exigir(long nodo, const char* mensaje);
    bool empresa();
    bool prerrequisitosDJ();
    // A premises open in the period that also meets the condition ademas.
    bool localVigente(const char* ademas, const char* mensaje);
    // Every premises of the tourism levy has declared activities (and, when alcance, a scope).
    bool localesSELACompletos(bool alcance);
    bool vencimientos();
    // The payment slips need the settlement stored and numbered.
    bool volantes(long liquidacion, const char* sinLiquidacion, const char* numerador,
                  const char* sinNumero);
    void refrescar(long codigo);
    QVector<long> clavesDe(long codigo) const;

    ClsSistema& sistema_;
    ArbolNavegable* arbol_ = nullptr;
    ArbolNavegable* principal_ = nullptr;
    Tipo tipo_ = Tipo::Principal;
    AbridorPantalla abridor_;
};
