#include "base/registros/CopiaEdicion.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/Registros.h"
#include "base/valores/Convenciones.h"

CopiaEdicion::CopiaEdicion(ClsSistema& sistema, QString tabla, Sentencia condicion,
                           Sobrante sobrante)
    : sistema_(sistema), tabla_(std::move(tabla)), condicion_(std::move(condicion)) {
    if (sobrante == Sobrante::Conservar && cantidad() > 0) {
        return;
    }
    copiar({}, sistema_.SQLFiltro() + condicion_);
}

CopiaEdicion::CopiaEdicion(ClsSistema& sistema, QString tabla, const Fila& marcador,
                           const std::optional<Fila>& origen)
    : sistema_(sistema), tabla_(std::move(tabla)), condicion_(Registros::condicion(marcador)) {
    // A new owner has nothing to copy: the condition selects no row.
    copiar(marcador,
           origen ? sistema_.SQLFiltro() + Registros::condicion(*origen) : Sentencia(" 1 = 0 "));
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

void CopiaEdicion::copiar(const Fila& marcador, const Sentencia& origen) {
    BaseDatos& base = sistema_.Base();
    const QString nombre = BaseDatos::identificador(tabla_);
    QStringList destino;
    QStringList valores;
    QVariantList datos;
    for (const ColumnaTabla& c : base.columnas(tabla_)) {
        const QString col = BaseDatos::identificador(c.nombre);
        destino.append(col);
        if (c.nombre.compare(QLatin1String("CodDJ"), Qt::CaseInsensitive) == 0) {
            valores.append(QStringLiteral("-1"));
        } else if (marcador.contains(c.nombre)) {
            valores.append(QStringLiteral("?"));
            datos.append(Convenciones::aAlmacen(marcador.value(c.nombre)));
        } else {
            valores.append(col);
        }
    }
    Transaccion transaccion(base);
    borrar(filtro());
    base.ejecutar(Sentencia(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ")
                                .arg(nombre, destino.join(", "), valores.join(", ")),
                            datos) +
                  origen);
    transaccion.confirmar();
}

Sentencia CopiaEdicion::filtro() const {
    return sistema_.SQLFiltroMenosUno() + condicion_;
}

Sentencia CopiaEdicion::contar() const {
    return Sentencia(
        QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(BaseDatos::identificador(tabla_)));
}

bool CopiaEdicion::hayFilas() const {
    return cantidad() > 0 ||
           sistema_.Base().leerValor(contar() + sistema_.SQLFiltro() + condicion_).toLongLong() > 0;
}

long CopiaEdicion::cantidad() const {
    return static_cast<long>(sistema_.Base().leerValor(contar() + filtro()).toLongLong());
}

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

void CopiaEdicion::asentar(const Fila& dueño) {
    BaseDatos& base = sistema_.Base();
    Transaccion transaccion(base);
    borrar(sistema_.SQLFiltro() + Registros::condicion(dueño));
    QStringList asignaciones{QStringLiteral("CodDJ = ?")};
    QVariantList datos{qlonglong(sistema_.CodDJ)};
    for (auto it = dueño.cbegin(); it != dueño.cend(); ++it) {
        asignaciones.append(BaseDatos::identificador(it.key()) + QStringLiteral(" = ?"));
        datos.append(Convenciones::aAlmacen(it.value()));
    }
    base.ejecutar(Sentencia(QStringLiteral("UPDATE %1 SET %2 WHERE ")
                                .arg(BaseDatos::identificador(tabla_), asignaciones.join(", ")),
                            datos) +
                  filtro());
    transaccion.confirmar();
    terminada_ = true;
}

void CopiaEdicion::descartar() {
    terminada_ = true;
    borrar(filtro());
}

void CopiaEdicion::vaciar() {
    borrar(filtro());
}
