#include "base/registros/Registros.h"

#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/CopiaEdicion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// The engine's "no date".
const QDate kFechaCero(1899, 12, 30);

QString mostrar(const QVariant& v) {
    if (v.isNull()) {
        return QString();
    }
    if (v.metaType() == QMetaType::fromType<Money>()) {
        return v.value<Money>().mostrar();
    }
    if (v.metaType().id() == QMetaType::QDate) {
        const QDate f = v.toDate();
        return f <= QDate(1900, 1, 1) ? QString() : Convenciones::mostrarFecha(f);
    }
    return v.toString();
}

}  // namespace

Registros::Registros(ClsSistema& sistema, DescripcionTabla descripcion, const CopiaEdicion* copia)
    : sistema_(sistema), d_(std::move(descripcion)), copia_(copia) {
    if (d_.numerador.isEmpty()) {
        d_.numerador = d_.tabla;
    }
    columnas_ = sistema_.Base().columnas(d_.tabla);
}

QVariant Registros::desdeAlmacen(const QVariant& valor, TipoCampo tipo) {
    if (valor.isNull()) {
        return QVariant();
    }
    switch (tipo) {
        case TipoCampo::Moneda:
            return QVariant::fromValue(Money::desdeAlmacen(valor));
        case TipoCampo::Fecha:
            return QDate::fromString(valor.toString().left(10), Qt::ISODate);
        case TipoCampo::SiNo:
            return valor.toLongLong() != 0;
        case TipoCampo::Long:
        case TipoCampo::Integer:
            return valor.toLongLong();
        case TipoCampo::Double:
            return valor.toDouble();
        case TipoCampo::Texto:
            return valor.toString();
        case TipoCampo::Desconocido:
            break;
    }
    return valor;
}

QVariant Registros::aAlmacen(const QVariant& valor, TipoCampo tipo) {
    const bool esImporte = valor.metaType() == QMetaType::fromType<Money>();
    switch (tipo) {
        case TipoCampo::Fecha:
            return Convenciones::aAlmacen(valor.isNull() ? QVariant(kFechaCero) : valor);
        case TipoCampo::Long:
        case TipoCampo::Integer:
            if (esImporte) {
                return valor.value<Money>().redondeadoLejosDeCero(0).diezmilesimos() /
                       Money::kEscala;
            }
            break;
        case TipoCampo::Double:
            if (esImporte) {
                return valor.value<Money>().aDouble();
            }
            break;
        case TipoCampo::Moneda:
            if (!valor.isNull() && !esImporte) {
                return Money::desdeDouble(valor.toDouble()).aAlmacen();
            }
            break;
        default:
            break;
    }
    return Convenciones::aAlmacen(valor);
}

Fila Registros::leer(const QVector<ColumnaTabla>& columnas, const QSqlRecord& registro) {
    Fila f;
    for (const ColumnaTabla& c : columnas) {
        f.insert(c.nombre, desdeAlmacen(registro.value(c.nombre), c.tipo.tipo));
    }
    return f;
}

Sentencia Registros::asignaciones(const QVector<ColumnaTabla>& columnas, const Fila& valores,
                                  const QStringList& claves) {
    QStringList textos;
    QVariantList datos;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const auto c =
            std::find_if(columnas.cbegin(), columnas.cend(), [&it](const ColumnaTabla& c) {
                return c.nombre.compare(it.key(), Qt::CaseInsensitive) == 0;
            });
        if (c == columnas.cend() || claves.contains(c->nombre, Qt::CaseInsensitive)) {
            continue;
        }
        textos.append(BaseDatos::identificador(c->nombre) + QStringLiteral(" = ?"));
        datos.append(aAlmacen(it.value(), c->tipo.tipo));
    }
    return Sentencia(textos.join(QStringLiteral(", ")), datos);
}

Sentencia Registros::delContexto() const {
    return Sentencia(QStringLiteral(" WHERE ")) +
           (copia_ != nullptr ? copia_->filtro() : sistema_.SQLFiltro());
}

QVector<Fila> Registros::filas() const {
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia(QStringLiteral("SELECT * FROM %1").arg(BaseDatos::identificador(d_.tabla))) +
        delContexto() +
        Sentencia(QStringLiteral(" ORDER BY %1").arg(BaseDatos::identificador(d_.columnaCodigo))));
    QVector<Fila> filas;
    while (q.next()) {
        filas.append(leer(columnas_, q.record()));
    }
    return filas;
}

std::optional<Fila> Registros::fila(long codigo) const {
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia(QStringLiteral("SELECT * FROM %1").arg(BaseDatos::identificador(d_.tabla))) +
        delContexto() +
        Sentencia(QStringLiteral(" AND %1 = ?").arg(BaseDatos::identificador(d_.columnaCodigo)),
                  {qlonglong(codigo)}));
    if (!q.next()) {
        return std::nullopt;
    }
    return leer(columnas_, q.record());
}

QStringList Registros::textosLista(const Fila& fila) const {
    QStringList textos;
    for (const ColumnaLista& c : d_.columnas) {
        textos.append(c.texto ? c.texto(fila) : mostrar(fila.value(c.columna)));
    }
    return textos;
}

QVariantList Registros::valoresLista(const Fila& fila) const {
    QVariantList valores;
    for (const ColumnaLista& c : d_.columnas) {
        valores.append(c.texto ? QVariant() : fila.value(c.columna));
    }
    return valores;
}

void Registros::escribir(long codigo, const Fila& valores) {
    const Sentencia cambios = asignaciones(
        columnas_, valores, {d_.columnaCodigo, QStringLiteral("CUIT"), QStringLiteral("CodDJ")});
    if (cambios.vacia()) {
        return;
    }
    sistema_.Base().ejecutar(
        Sentencia(QStringLiteral("UPDATE %1 SET ").arg(BaseDatos::identificador(d_.tabla))) +
        cambios + delContexto() +
        Sentencia(QStringLiteral(" AND %1 = ?").arg(BaseDatos::identificador(d_.columnaCodigo)),
                  {qlonglong(codigo)}));
}

long Registros::agregar(const Fila& valores, const Ademas& ademas) {
    Transaccion transaccion(sistema_.Base());
    const long codigo = sistema_.DevolverMaximo(d_.numerador, true);
    const Fila propios = copia_ != nullptr
                             ? copia_->valoresNuevos()
                             : Fila{{QStringLiteral("CodDJ"), qlonglong(sistema_.CodDJ)}};
    QStringList nombres = {QStringLiteral("CUIT"), BaseDatos::identificador(d_.columnaCodigo)};
    QVariantList clave = {sistema_.Cuit(), qlonglong(codigo)};
    for (auto it = propios.cbegin(); it != propios.cend(); ++it) {
        nombres << BaseDatos::identificador(it.key());
        clave << it.value();
    }
    sistema_.Base().ejecutar(
        Sentencia(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                      .arg(BaseDatos::identificador(d_.tabla), nombres.join(QStringLiteral(", ")),
                           QStringLiteral(", ?").repeated(nombres.size() - 1)),
                  clave));
    escribir(codigo, valores);
    if (ademas) {
        ademas(codigo);
    }
    transaccion.confirmar();
    return codigo;
}

void Registros::cambiar(long codigo, const Fila& valores, const Ademas& ademas) {
    Transaccion transaccion(sistema_.Base());
    escribir(codigo, valores);
    if (ademas) {
        ademas(codigo);
    }
    transaccion.confirmar();
}

void Registros::eliminar(long codigo) {
    Transaccion transaccion(sistema_.Base());
    for (const Dependiente& dep : d_.dependientes) {
        sistema_.Base().ejecutar(
            Sentencia(QStringLiteral("DELETE FROM %1").arg(BaseDatos::identificador(dep.tabla))) +
            delContexto() +
            Sentencia(
                QStringLiteral(" AND %1 = ? ").arg(BaseDatos::identificador(dep.columnaReferencia)),
                {qlonglong(codigo)}) +
            dep.condicion);
    }
    sistema_.Base().ejecutar(
        Sentencia(QStringLiteral("DELETE FROM %1").arg(BaseDatos::identificador(d_.tabla))) +
        delContexto() +
        Sentencia(QStringLiteral(" AND %1 = ?").arg(BaseDatos::identificador(d_.columnaCodigo)),
                  {qlonglong(codigo)}));
    transaccion.confirmar();
}

void Registros::eliminarTodos() {
    Transaccion transaccion(sistema_.Base());
    for (const Dependiente& dep : d_.dependientes) {
        sistema_.Base().ejecutar(
            Sentencia(QStringLiteral("DELETE FROM %1").arg(BaseDatos::identificador(dep.tabla))) +
            delContexto() + dep.condicion);
    }
    sistema_.Base().ejecutar(
        Sentencia(QStringLiteral("DELETE FROM %1").arg(BaseDatos::identificador(d_.tabla))) +
        delContexto());
    transaccion.confirmar();
}

QString Registros::clave(long codigo) {
    return QStringLiteral("A") + QString::number(codigo);
}

long Registros::codigoDeClave(const QString& clave) {
    return clave.mid(1).toLong();
}
