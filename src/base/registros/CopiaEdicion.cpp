#include "base/registros/CopiaEdicion.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/CopiaFilas.h"

CopiaEdicion::CopiaEdicion(ClsSistema& sistema, QString tabla, Sentencia condicion,
                           Sobrante sobrante)
    : sistema_(sistema), tabla_(std::move(tabla)), condicion_(std::move(condicion)) {
    copiar(sobrante);
}

CopiaEdicion::CopiaEdicion(ClsSistema& sistema, QString tabla, Dueño dueño, Sobrante sobrante)
    : sistema_(sistema),
      tabla_(std::move(tabla)),
      condicion_(QStringLiteral(" AND %1 = ? ").arg(BaseDatos::identificador(dueño.columna)),
                 {dueño.valor}),
      dueño_(std::move(dueño)) {
    copiar(sobrante);
}

void CopiaEdicion::copiar(Sobrante sobrante) {
    BaseDatos& base = sistema_.Base();
    const QString nombre = BaseDatos::identificador(tabla_);
    const bool sobra =
        base.leerValor(Sentencia(QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(nombre)) +
                       filtro())
            .toLongLong() > 0;
    if (sobra && sobrante == Sobrante::Conservar) {
        return;
    }
    QStringList destino;
    Sentencia origen;
    for (const ColumnaTabla& c : base.columnas(tabla_)) {
        const QString col = BaseDatos::identificador(c.nombre);
        if (!destino.isEmpty()) {
            origen << ", ";
        }
        destino.append(col);
        if (c.nombre.compare(QLatin1String("CodDJ"), Qt::CaseInsensitive) == 0) {
            origen << "-1";
        } else if (dueño_ && c.nombre.compare(dueño_->columna, Qt::CaseInsensitive) == 0) {
            origen.valor(dueño_->valorEnCopia);
        } else {
            origen << col;
        }
    }
    Transaccion transaccion(base);
    borrar(filtro());
    base.ejecutar(
        Sentencia(QStringLiteral("INSERT INTO %1 (%2) SELECT ").arg(nombre, destino.join(", "))) +
        origen + Sentencia(QStringLiteral(" FROM %1 WHERE ").arg(nombre)) + sistema_.SQLFiltro() +
        condicion_);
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
    if (!dueño_) {
        return sistema_.SQLFiltroMenosUno() + condicion_;
    }
    return sistema_.SQLFiltroMenosUno() +
           Sentencia(QStringLiteral(" AND %1 = ? ").arg(BaseDatos::identificador(dueño_->columna)),
                     {dueño_->valorEnCopia});
}

Fila CopiaEdicion::valoresNuevos() const {
    Fila valores{{QStringLiteral("CodDJ"), -1}};
    if (dueño_) {
        valores.insert(dueño_->columna, dueño_->valorEnCopia);
    }
    return valores;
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
    Sentencia mover(QStringLiteral("UPDATE %1 SET CodDJ = ?").arg(BaseDatos::identificador(tabla_)),
                    {qlonglong(sistema_.CodDJ)});
    if (dueño_) {
        mover << Sentencia(
            QStringLiteral(", %1 = ?").arg(BaseDatos::identificador(dueño_->columna)),
            {dueño_->valor});
    }
    base.ejecutar(mover + Sentencia(" WHERE ") + filtro());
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
