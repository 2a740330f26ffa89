#include "base/registros/Registros.h"

#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"

#include <QSqlQuery>
#include <QSqlRecord>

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

Registros::Registros(ClsSistema& sistema, DescripcionTabla descripcion)
    : sistema_(sistema), d_(std::move(descripcion)) {
    if (d_.numerador.isEmpty()) {
        d_.numerador = d_.tabla;
    }
    columnas_ = sistema_.Base().columnas(d_.tabla);
}

const ColumnaTabla* Registros::columna(const QString& nombre) const {
    for (const ColumnaTabla& c : columnas_) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            return &c;
        }
    }
    return nullptr;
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

QVector<int> Registros::posiciones(const QSqlQuery& q) const {
    const QSqlRecord registro = q.record();
    QVector<int> p;
    for (const ColumnaTabla& c : columnas_) {
        p.append(registro.indexOf(c.nombre));
    }
    return p;
}

Fila Registros::leer(const QSqlQuery& q, const QVector<int>& posiciones) const {
    Fila f;
    for (int i = 0; i < columnas_.size(); ++i) {
        f.insert(columnas_[i].nombre, desdeAlmacen(q.value(posiciones[i]), columnas_[i].tipo.tipo));
    }
    return f;
}

Sentencia Registros::condicion(const Fila& valores) {
    Sentencia s;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        s << Sentencia(QStringLiteral(" AND %1 = ? ").arg(BaseDatos::identificador(it.key())),
                       {Convenciones::aAlmacen(it.value())});
    }
    return s;
}

Sentencia Registros::delContexto() const {
    return Sentencia(QStringLiteral(" WHERE ")) +
           (ambito_.copia ? sistema_.SQLFiltroMenosUno() : sistema_.SQLFiltro()) +
           condicion(ambito_.fijos);
}

Sentencia Registros::delCodigo(long codigo, const QString& columna) const {
    if (d_.columnaOcurrencia.isEmpty()) {
        return Sentencia(QStringLiteral(" AND %1 = ? ").arg(BaseDatos::identificador(columna)),
                         {qlonglong(codigo)});
    }
    return Sentencia(
        QStringLiteral(" AND %1 = ? AND %2 = ? ")
            .arg(BaseDatos::identificador(columna), BaseDatos::identificador(d_.columnaOcurrencia)),
        {QString::number(CodigoOcurrencia::codigo(codigo)),
         qlonglong(CodigoOcurrencia::ocurrencia(codigo))});
}

long Registros::codigoDe(const Fila& fila) const {
    if (d_.columnaOcurrencia.isEmpty()) {
        return static_cast<long>(fila.value(d_.columnaCodigo).toLongLong());
    }
    return CodigoOcurrencia::unir(fila.value(d_.columnaCodigo).toString().toLong(),
                                  static_cast<long>(fila.value(d_.columnaOcurrencia).toLongLong()));
}

Fila Registros::columnasClave(long codigo) const {
    Fila clave = ambito_.fijos;
    if (d_.columnaOcurrencia.isEmpty()) {
        clave.insert(d_.columnaCodigo, qlonglong(codigo));
    } else {
        clave.insert(d_.columnaCodigo, QString::number(CodigoOcurrencia::codigo(codigo)));
        clave.insert(d_.columnaOcurrencia, qlonglong(CodigoOcurrencia::ocurrencia(codigo)));
    }
    return clave;
}

bool Registros::esColumnaClave(const QString& nombre) const {
    for (const QString& c : {QStringLiteral("CUIT"), QStringLiteral("CodDJ"), d_.columnaCodigo,
                             d_.columnaOcurrencia}) {
        if (!c.isEmpty() && c.compare(nombre, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    for (auto it = ambito_.fijos.cbegin(); it != ambito_.fijos.cend(); ++it) {
        if (it.key().compare(nombre, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QVector<Fila> Registros::filas() const {
    QStringList orden = d_.orden;
    if (orden.isEmpty()) {
        orden << d_.columnaCodigo;
        if (!d_.columnaOcurrencia.isEmpty()) {
            orden << d_.columnaOcurrencia;
        }
    }
    for (QString& c : orden) {
        c = BaseDatos::identificador(c);
    }
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia(QStringLiteral("SELECT * FROM %1").arg(BaseDatos::identificador(d_.tabla))) +
        delContexto() + Sentencia(QStringLiteral(" ORDER BY %1").arg(orden.join(", "))));
    QVector<Fila> filas;
    const QVector<int> donde = posiciones(q);
    while (q.next()) {
        filas.append(leer(q, donde));
    }
    return filas;
}

std::optional<Fila> Registros::fila(long codigo) const {
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia(QStringLiteral("SELECT * FROM %1").arg(BaseDatos::identificador(d_.tabla))) +
        delContexto() + delCodigo(codigo, d_.columnaCodigo));
    if (!q.next()) {
        return std::nullopt;
    }
    return leer(q, posiciones(q));
}

QStringList Registros::textosLista(const Fila& fila) const {
    QStringList textos;
    for (const ColumnaLista& c : d_.columnas) {
        textos.append(c.texto ? c.texto(fila) : mostrar(fila.value(c.columna)));
    }
    return textos;
}

void Registros::escribir(long codigo, const Fila& valores) {
    QStringList asignaciones;
    QVariantList datos;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const ColumnaTabla* c = columna(it.key());
        if (c == nullptr || esColumnaClave(c->nombre)) {
            continue;
        }
        asignaciones.append(BaseDatos::identificador(c->nombre) + QStringLiteral(" = ?"));
        datos.append(aAlmacen(it.value(), c->tipo.tipo));
    }
    if (asignaciones.isEmpty()) {
        return;
    }
    sistema_.Base().ejecutar(
        Sentencia(QStringLiteral("UPDATE %1 SET %2")
                      .arg(BaseDatos::identificador(d_.tabla), asignaciones.join(", ")),
                  datos) +
        delContexto() + delCodigo(codigo, d_.columnaCodigo));
}

long Registros::numerar(const Fila& valores) const {
    if (d_.columnaOcurrencia.isEmpty()) {
        return sistema_.DevolverMaximo(d_.numerador, true);
    }
    const QString codigo = valores.value(d_.columnaCodigo).toString();
    const long siguiente =
        static_cast<long>(
            sistema_.Base()
                .leerValor(Sentencia(QStringLiteral("SELECT max(%1) FROM %2")
                                         .arg(BaseDatos::identificador(d_.columnaOcurrencia),
                                              BaseDatos::identificador(d_.tabla))) +
                           delContexto() +
                           Sentencia(QStringLiteral(" AND %1 = ? ")
                                         .arg(BaseDatos::identificador(d_.columnaCodigo)),
                                     {codigo}))
                .toLongLong()) +
        1;
    // The occurrence is the last two digits of the list key.
    if (siguiente > CodigoOcurrencia::kMaxima) {
        throw ErrorBase(QStringLiteral("No se puede cargar el código %1 más de %2 veces.")
                            .arg(codigo)
                            .arg(CodigoOcurrencia::kMaxima));
    }
    return CodigoOcurrencia::unir(codigo.toLong(), siguiente);
}

long Registros::agregar(const Fila& valores, const Ademas& ademas) {
    Transaccion transaccion(sistema_.Base());
    const long codigo = numerar(valores);
    const Fila clave = columnasClave(codigo);
    QStringList nombres{QStringLiteral("CUIT"), QStringLiteral("CodDJ")};
    QVariantList datos{sistema_.Cuit(), ambito_.copia ? qlonglong(-1) : qlonglong(sistema_.CodDJ)};
    for (auto it = clave.cbegin(); it != clave.cend(); ++it) {
        nombres.append(BaseDatos::identificador(it.key()));
        datos.append(Convenciones::aAlmacen(it.value()));
    }
    sistema_.Base().ejecutar(
        Sentencia(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(BaseDatos::identificador(d_.tabla), nombres.join(", "),
                           QStringList(nombres.size(), QStringLiteral("?")).join(", ")),
                  datos));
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
            delContexto() + delCodigo(codigo, dep.columnaReferencia) + dep.condicion);
    }
    sistema_.Base().ejecutar(
        Sentencia(QStringLiteral("DELETE FROM %1").arg(BaseDatos::identificador(d_.tabla))) +
        delContexto() + delCodigo(codigo, d_.columnaCodigo));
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
