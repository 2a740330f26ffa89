/*
 * Keeps a working copy of a table's rows while a screen edits them. copiar duplicates the rows
 * under the context filter and condicion_, with CodDJ set to -1 and the marker's columns replaced.
 * asentar replaces the real rows with that copy in one transaction, and descartar or the
 * destructor deletes it. filtro() is the query that selects the copy. terminada_ records that the
 * copy was settled or dropped, so the destructor leaves it alone.
 */
#include "base/registros/CopiaEdicion.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/Registros.h"
#include "base/valores/Convenciones.h"

#include <algorithm>
#include <stdexcept>

CopiaEdicion::CopiaEdicion(ClsSistema& sistema, QString tabla, Sentencia condicion,
                           Sobrante sobrante)
    : sistema_(sistema), tabla_(std::move(tabla)), condicion_(std::move(condicion)) {
    copiar(sobrante);
}

CopiaEdicion::CopiaEdicion(ClsSistema& sistema, QString tabla, Fila marcador,
                           std::optional<Fila> origen, Sobrante sobrante)
    : sistema_(sistema),
      tabla_(std::move(tabla)),
      // A new owner has no rows in the context: the condition selects none.
      condicion_(origen ? Registros::condicion(*origen) : Sentencia(" AND 1 = 0 ")),
      marcador_(std::move(marcador)),
      origen_(std::move(origen)) {
    copiar(sobrante);
}

CopiaEdicion::~CopiaEdicion() {
    if (terminada_) {
        return;
    }
    // Database errors must not leave the destructor.
    try {
        descartar();
    } catch (const ErrorBase&) {
        // The copy stays under -1; the next opening replaces or reuses it.
    }
}

void CopiaEdicion::copiar(Sobrante sobrante) {
    // With Conservar, a copy left under -1 by an earlier opening is reused as it is; otherwise the
    // copy is rebuilt.
    if (sobrante == Sobrante::Conservar && cantidad() > 0) {
        return;
    }
    BaseDatos& base = sistema_.Base();
    const QString nombre = BaseDatos::identificador(tabla_);
    QStringList destino;
    Sentencia origen;
    // Both lists grow together, so the i-th selected value fills the i-th column.
    for (const ColumnaTabla& c : base.columnas(tabla_)) {
        const QString col = BaseDatos::identificador(c.nombre);
        if (!destino.isEmpty()) {
            origen << ", ";
        }
        destino.append(col);
        // CodDJ becomes -1, the mark of the copy. Column names compare without regard to case.
        if (c.nombre.compare(QLatin1String("CodDJ"), Qt::CaseInsensitive) == 0) {
            origen << "-1";
        } else if (const auto m = std::find_if(marcador_.keyBegin(), marcador_.keyEnd(),
                                               [&c](const QString& k) {
                                                   return k.compare(c.nombre,
                                                                    Qt::CaseInsensitive) == 0;
                                               });
                   m != marcador_.keyEnd()) {
            // A marker column takes the marker's value, converted for storage, as a bound
            // parameter in place of the source column.
            origen.valor(Convenciones::aAlmacen(marcador_.value(*m)));
        } else {
            origen << col;
        }
    }
    Transaccion transaccion(base);
    // The old copy is deleted in the same transaction, so the copy is replaced rather than
    // doubled.
    borrar(filtro());
    // Example: for columns CodDJ, Id and Importe with no marker this gives INSERT INTO t (CodDJ,
    // Id, Importe) SELECT -1, Id, Importe FROM t WHERE followed by the context filter and
    // condicion_.
    base.ejecutar(
        Sentencia(QStringLiteral("INSERT INTO %1 (%2) SELECT ").arg(nombre, destino.join(", "))) +
        origen + Sentencia(QStringLiteral(" FROM %1 WHERE ").arg(nombre)) + sistema_.SQLFiltro() +
        condicion_);
    transaccion.confirmar();
}

Sentencia CopiaEdicion::filtro() const {
    // Each condition is appended right after the filter, so it must open with its own AND, as the
    // new-owner condition does.
    return sistema_.SQLFiltroMenosUno() +
           (marcador_.isEmpty() ? condicion_ : Registros::condicion(marcador_));
}

Fila CopiaEdicion::valoresNuevos() const {
    Fila valores = marcador_;
    // The marker's columns plus CodDJ -1: the values a row added to the copy needs so that
    // filtro() selects it.
    valores.insert(QStringLiteral("CodDJ"), -1);
    return valores;
}

Sentencia CopiaEdicion::contar() const {
    return Sentencia(
        QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(BaseDatos::identificador(tabla_)));
}

bool CopiaEdicion::hayFilas() const {
    // True when a copy exists or the context holds real rows.
    return cantidad() > 0 ||
           sistema_.Base().leerValor(contar() + sistema_.SQLFiltro() + condicion_).toLongLong() > 0;
}

long CopiaEdicion::cantidad() const {
    return static_cast<long>(sistema_.Base().leerValor(contar() + filtro()).toLongLong());
}

// Counts the real rows of any owner, not the copy.
long CopiaEdicion::filasDe(ClsSistema& sistema, const QString& tabla, const Fila& dueño) {
    return static_cast<long>(
        sistema.Base()
            .leerValor(Sentencia(QStringLiteral("SELECT count(*) FROM %1 WHERE ")
                                     .arg(BaseDatos::identificador(tabla))) +
                       sistema.SQLFiltro() + Registros::condicion(dueño))
            .toLongLong());
}

void CopiaEdicion::borrar(const Sentencia& donde) {
    sistema_.Base().ejecutar(
        Sentencia(QStringLiteral("DELETE FROM %1 WHERE ").arg(BaseDatos::identificador(tabla_))) +
        donde);
}

void CopiaEdicion::asentar() {
    // A new owner's copy has no real rows to replace. It is settled with asentar(dueño), which
    // supplies the owner.
    if (!marcador_.isEmpty() && !origen_) {
        throw std::logic_error("a new owner's copy settles under its owner");
    }
    BaseDatos& base = sistema_.Base();
    Transaccion transaccion(base);
    // The real rows go first and the copy takes their place, all in one transaction, so a failure
    // leaves both as they were.
    borrar(sistema_.SQLFiltro() + condicion_);
    Sentencia mover(QStringLiteral("UPDATE %1 SET CodDJ = ?").arg(BaseDatos::identificador(tabla_)),
                    {qlonglong(sistema_.CodDJ)});
    const Fila dueño = origen_.value_or(Fila());
    for (auto it = dueño.cbegin(); it != dueño.cend(); ++it) {
        mover << Sentencia(QStringLiteral(", %1 = ?").arg(BaseDatos::identificador(it.key())),
                           {Convenciones::aAlmacen(it.value())});
    }
    base.ejecutar(mover + Sentencia(" WHERE ") + filtro());
    // Registered before confirmar, so the flag follows the outcome of the outermost commit.
    terminarAlConfirmar();
    transaccion.confirmar();
}

void CopiaEdicion::asentar(const Fila& dueño) {
    origen_ = dueño;
    // The owner's condition replaces the old one, so the deletion and the update reach that
    // owner's real rows.
    condicion_ = Registros::condicion(dueño);
    asentar();
}

void CopiaEdicion::asentarVacia() {
    Transaccion transaccion(sistema_.Base());
    // Removes both the copy and the real rows, leaving the owner with none.
    vaciar();
    borrar(sistema_.SQLFiltro() + condicion_);
    terminarAlConfirmar();
    transaccion.confirmar();
}

void CopiaEdicion::terminarAlConfirmar() {
    // A settling undone further out leaves the copy to be settled again or dropped.
    Transaccion::trasConfirmar(sistema_.Base(), [this, vivo = std::weak_ptr<char>(vivo_)] {
        if (!vivo.expired()) {
            terminada_ = true;
        }
    });
}

void CopiaEdicion::descartar() {
    // Set before vaciar, so a failed deletion still leaves the destructor alone.
    terminada_ = true;
    vaciar();
}

void CopiaEdicion::vaciar() {
    borrar(filtro());
}
