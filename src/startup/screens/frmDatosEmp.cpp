/*
 * Builds the navigation tree and wires it in the order it needs: the screens are registered and
 * the opener is set before the tree is loaded, so any selection reaches pantallas_. A selection in
 * the tree hands the tree's current keys to the navigation object under AccionProtegida.
 */
#include "startup/screens/frmDatosEmp.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/ZERTTree.h"
#include "startup/screens/PantallasArbol.h"

#include <QVBoxLayout>

frmDatosEmp::frmDatosEmp(ClsSistema& sistema, QWidget* padre)
    : QWidget(padre), sistema_(sistema), navegacion_(sistema) {
    setWindowTitle(QStringLiteral("Datos y Liquidaciones"));
    Ayuda::fijarContexto(this, 4);
    arbol_ = new ZERTTree(this);
    arbol_->setObjectName(QStringLiteral("arbol"));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(1, 1, 1, 1);
    capa->addWidget(arbol_);
    registrarPantallas(pantallas_, navegacion_);
    navegacion_.setAbridor([this](long nodo) { return pantallas_.abrir(nodo, sistema_); });
    connect(arbol_, &ZERTTree::ArbolSeleccion, this, [this] {
        AccionProtegida(sistema_.Mensaje(),
                        [this] { navegacion_.Arbol_ArbolSeleccion(arbol_->ARB_ClavesArbol); });
    });
    AccionProtegida(sistema_.Mensaje(), [this] { navegacion_.CargarArbol(*arbol_); });
}
