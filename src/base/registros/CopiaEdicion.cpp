#include "base/registros/CopiaEdicion.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/CopiaFilas.h"

CopiaEdicion::CopiaEdicion(ClsSistema& sistema, QString tabla, Sentencia condicion,
                           Sobrante sobrante)
    : sistema_(sistema), tabla_(std::move(tabla)), condicion_(std::move(condicion)) {
    BaseDatos& base = sistema_.Base();
    const QString nombre = BaseDatos::identificador(tabla_);
    const bool sobra =
        base.leerValor(Sentencia(QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(nombre)) +
                       filtro())
            .toLongLong() > 0;
    if (sobra && sobrante == Sobrante::Conservar) {
        return;
    }
    Transaccion transaccion(base);
    borrar(filtro());
    CopiarFilas(base, tabla_, -1, sistema_.SQLFiltro() + condicion_);
    transaccion.confirmar();
}

CopiaEdicion::~CopiaEdicion() {
    if (terminada_) {
        return;
    }
    try {
        descartar();
    } catch (const ErrorBase&) {
        // The copy stays under -1; the next opening replaces or reuses it.
    }
}

Sentencia CopiaEdicion::filtro() const {
    return sistema_.SQLFiltroMenosUno() + condicion_;
}

bool CopiaEdicion::hayFilas() const {
    const QString nombre = BaseDatos::identificador(tabla_);
    const Sentencia cuenta(QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(nombre));
    BaseDatos& base = sistema_.Base();
    return base.leerValor(cuenta + filtro()).toLongLong() > 0 ||
           base.leerValor(cuenta + sistema_.SQLFiltro() + condicion_).toLongLong() > 0;
}

void CopiaEdicion::borrar(const Sentencia& donde) {
    sistema_.Base().ejecutar(
        Sentencia(QStringLiteral("DELETE FROM %1 WHERE ").arg(BaseDatos::identificador(tabla_))) +
        donde);
}

void CopiaEdicion::asentar() {
    BaseDatos& base = sistema_.Base();
    Transaccion transaccion(base);
    borrar(sistema_.SQLFiltro() + condicion_);
    base.ejecutar(
        Sentencia(
            QStringLiteral("UPDATE %1 SET CodDJ = ? WHERE ").arg(BaseDatos::identificador(tabla_)),
            {qlonglong(sistema_.CodDJ)}) +
        filtro());
    transaccion.confirmar();
    terminada_ = true;
}

void CopiaEdicion::asentarVacia() {
    Transaccion transaccion(sistema_.Base());
    borrar(filtro());
    borrar(sistema_.SQLFiltro() + condicion_);
    transaccion.confirmar();
    terminada_ = true;
}

void CopiaEdicion::descartar() {
    terminada_ = true;
    borrar(filtro());
}
