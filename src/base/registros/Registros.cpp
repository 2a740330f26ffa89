/*
 * Reads and writes the rows of a record-list table within one scope. The scope is either the
 * system's context filter or an editing copy's filter, narrowed by the fixed values in fijos_.
 * Values move between storage and Fila through desdeAlmacen and aAlmacen. Reads build a SELECT
 * from seleccion and delContexto, sorted and streamed. Writes go through asignaciones, which
 * refuses unknown names and skips key columns. A row's code is either a running number or code ×
 * 100 + occurrence, and numerar chooses between them. agregar, agregarTodas, cambiar and the
 * deletions each confirm one transaction.
 */
#include "base/registros/Registros.h"

#include "base/almacen/ErrorBase.h"
#include "base/almacen/LectorFilas.h"
#include "base/almacen/SentenciaPreparada.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/CopiaEdicion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// The engine's "no date".
const QDate kFechaCero(1899, 12, 30);

// The text of a list cell. Null gives empty text and Money shows itself. A date on or before
// 1900-01-01 also gives empty text, so the engine's no-date shows blank. Anything else uses
// QVariant's text.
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

// The code's text width is only looked up for tables numbered within each code, because only those
// store the code as text and compare it padded.
Registros::Registros(ClsSistema& sistema, DescripcionTabla descripcion, const CopiaEdicion* copia)
    : sistema_(sistema), d_(std::move(descripcion)), copia_(copia) {
    if (d_.numerador.isEmpty()) {
        d_.numerador = d_.tabla;
    }
    columnas_ = sistema_.Base().columnas(d_.tabla);
    if (!d_.columnaOcurrencia.isEmpty()) {
        largoCodigo_ = largoTexto(columnas_, d_.columnaCodigo);
    }
}

// This goes through columnaEscrita with no keys, so an unknown column throws instead of giving 0.
// A known column gives its declared length only when it is text.
int Registros::largoTexto(const QVector<ColumnaTabla>& columnas, const QString& columna) {
    const ColumnaTabla* c = columnaEscrita(columnas, columna, {}, {});
    return c != nullptr && c->tipo.tipo == TipoCampo::Texto ? c->tipo.largo : 0;
}

// Null stays null whatever the type. A date keeps only its first ten characters, so a stored
// date-time text reads as its date part. Yes/no is true for any nonzero value. An unknown type
// passes the value through unchanged.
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

// A null date is written as the engine's no-date. An amount going into an integer column is
// rounded away from zero to units, so 2.5 gives 3 and -2.5 gives -3, and is then divided out of
// Money's ten-thousandths. A non-amount value in a money column passes through double into Money's
// stored form. Everything else goes through Convenciones.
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

// Every declared column gets an entry, null where the record is null, so a Fila read here names
// all the table's columns.
Fila Registros::leer(const QVector<ColumnaTabla>& columnas, const QSqlRecord& registro) {
    Fila f;
    for (const ColumnaTabla& c : columnas) {
        f.insert(c.nombre, desdeAlmacen(registro.value(c.nombre), c.tipo.tipo));
    }
    return f;
}

// The order of checks matters. A validation-only name is dropped before the lookup, so it never
// throws. Any other unknown name throws. A known key column gives nullptr, so it is never
// assigned. Names match without regard to case.
const ColumnaTabla* Registros::columnaEscrita(const QVector<ColumnaTabla>& columnas,
                                              const QString& nombre, const QStringList& claves,
                                              const QStringList& validacion) {
    if (validacion.contains(nombre, Qt::CaseInsensitive)) {
        return nullptr;
    }
    const auto c =
        std::find_if(columnas.cbegin(), columnas.cend(), [&nombre](const ColumnaTabla& c) {
            return c.nombre.compare(nombre, Qt::CaseInsensitive) == 0;
        });
    if (c == columnas.cend()) {
        throw ErrorBase(
            QStringLiteral("El dato «%1» no es un campo de la tabla y no se puede guardar.")
                .arg(nombre));
    }
    return claves.contains(c->nombre, Qt::CaseInsensitive) ? nullptr : &*c;
}

// Builds "col = ?, col = ?", with each value converted by its column's type. Names come in the
// map's key order. The result is empty when every name was skipped, and callers check for that
// before running an UPDATE.
Sentencia Registros::asignaciones(const QVector<ColumnaTabla>& columnas, const Fila& valores,
                                  const QStringList& claves, const QStringList& validacion) {
    QStringList textos;
    QVariantList datos;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const ColumnaTabla* c = columnaEscrita(columnas, it.key(), claves, validacion);
        if (c == nullptr) {
            continue;
        }
        textos.append(BaseDatos::identificador(c->nombre) + QStringLiteral(" = ?"));
        datos.append(aAlmacen(it.value(), c->tipo.tipo));
    }
    return Sentencia(textos.join(QStringLiteral(", ")), datos);
}

// Each pair becomes " AND col = ? ", and an empty map gives an empty condition. Values are
// converted without knowing the column's type.
Sentencia Registros::condicion(const Fila& valores) {
    Sentencia s;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        s << Sentencia(QStringLiteral(" AND %1 = ? ").arg(BaseDatos::identificador(it.key())),
                       {Convenciones::aAlmacen(it.value())});
    }
    return s;
}

// The WHERE clause that every read, update and delete starts with. It uses the copy's filter while
// editing a copy, otherwise the context's, and the fixed values narrow either one.
Sentencia Registros::delContexto() const {
    return Sentencia(QStringLiteral(" WHERE ")) +
           (copia_ != nullptr ? copia_->filtro() : sistema_.SQLFiltro()) + condicion(fijos_);
}

// Without an occurrence column the code is compared as a number. Otherwise the combined code is
// split: 4721003 with a width of 6 gives the code text "047210" and occurrence 3.
Sentencia Registros::delCodigo(long codigo, const QString& columna) const {
    if (d_.columnaOcurrencia.isEmpty()) {
        return Sentencia(QStringLiteral(" AND %1 = ? ").arg(BaseDatos::identificador(columna)),
                         {qlonglong(codigo)});
    }
    return Sentencia(
        QStringLiteral(" AND %1 = ? AND %2 = ? ")
            .arg(BaseDatos::identificador(columna), BaseDatos::identificador(d_.columnaOcurrencia)),
        {CodigoOcurrencia::texto(codigo, largoCodigo_),
         qlonglong(CodigoOcurrencia::ocurrencia(codigo))});
}

long Registros::codigoDe(const Fila& fila) const {
    return codigoDe(fila.value(d_.columnaCodigo), fila.value(d_.columnaOcurrencia));
}

// The code column is read as text and then as a number, so stored leading zeros drop: "047210"
// with occurrence 3 gives 4721003.
long Registros::codigoDe(const QVariant& codigo, const QVariant& ocurrencia) const {
    if (d_.columnaOcurrencia.isEmpty()) {
        return static_cast<long>(codigo.toLongLong());
    }
    return CodigoOcurrencia::unir(codigo.toString().toLong(),
                                  static_cast<long>(ocurrencia.toLongLong()));
}

// The inverse of codigoDe: the fixed values plus the code columns in their stored form, ready for
// an INSERT.
Fila Registros::columnasClave(long codigo) const {
    Fila clave = fijos_;
    if (d_.columnaOcurrencia.isEmpty()) {
        clave.insert(d_.columnaCodigo, qlonglong(codigo));
    } else {
        clave.insert(d_.columnaCodigo, CodigoOcurrencia::texto(codigo, largoCodigo_));
        clave.insert(d_.columnaOcurrencia, qlonglong(CodigoOcurrencia::ocurrencia(codigo)));
    }
    return clave;
}

QVector<Fila> Registros::filas() const {
    return filasCon(columnas_);
}

// Picks only the columns a list needs: the code, then the occurrence, then each list column's,
// each at most once and in the table's spelling. A name that matches no table column, such as an
// empty occurrence name, adds nothing.
QVector<ColumnaTabla> Registros::columnasDeLista() const {
    QVector<ColumnaTabla> columnas;
    const auto elegir = [this, &columnas](const QString& nombre) {
        for (const ColumnaTabla& c : columnas_) {
            if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0 &&
                !std::any_of(columnas.cbegin(), columnas.cend(),
                             [&c](const ColumnaTabla& e) { return e.nombre == c.nombre; })) {
                columnas.append(c);
            }
        }
    };
    elegir(d_.columnaCodigo);
    elegir(d_.columnaOcurrencia);
    for (const ColumnaLista& c : d_.columnas) {
        elegir(c.columna);
    }
    return columnas;
}

QVector<Fila> Registros::filasDeLista() const {
    return filasCon(columnasDeLista());
}

// Streams each row to the callback as its code plus one value per list column, in the list's
// order. A list column matching no selected column gets position -1, and value() then gives it
// null.
void Registros::leerLista(const std::function<void(FilaLista&&)>& fila) const {
    const QVector<ColumnaTabla> columnas = columnasDeLista();
    const auto posicion = [&columnas](const QString& nombre) {
        for (int i = 0; i < columnas.size(); ++i) {
            if (columnas[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
                return i;
            }
        }
        return -1;
    };
    const int codigo = posicion(d_.columnaCodigo);
    // With no occurrence column, position -1 yields an invalid QVariant, which codigoDe ignores.
    const int ocurrencia = d_.columnaOcurrencia.isEmpty() ? -1 : posicion(d_.columnaOcurrencia);
    QVector<int> posiciones;
    for (const ColumnaLista& c : d_.columnas) {
        posiciones.append(posicion(c.columna));
    }
    // A value is taken rather than copied where no later list column shows it again.
    QVector<bool> tomar;
    for (int i = 0; i < posiciones.size(); ++i) {
        // Positions [0, 2, 0] give false, true, true: the first 0 is copied because the third
        // entry still needs it.
        tomar.append(posiciones[i] >= 0 && posiciones.lastIndexOf(posiciones[i]) == i);
    }
    leerFilas(columnas, [&](QVariantList& valores) {
        // The code is worked out before the loop moves any values out of the row.
        FilaLista f{codigoDe(valores.value(codigo), valores.value(ocurrencia)), {}};
        f.valores.reserve(posiciones.size());
        for (int i = 0; i < posiciones.size(); ++i) {
            f.valores.append(tomar[i] ? std::move(valores[posiciones[i]])
                                      : valores.value(posiciones[i]));
        }
        fila(std::move(f));
    });
}

// Columns are named one by one, so the reader's i-th value lines up with columnas[i].
Sentencia Registros::seleccion(const QVector<ColumnaTabla>& columnas) const {
    QStringList nombres;
    for (const ColumnaTabla& c : columnas) {
        nombres.append(BaseDatos::identificador(c.nombre));
    }
    return Sentencia(
               QStringLiteral("SELECT %1 FROM %2")
                   .arg(nombres.join(QStringLiteral(", ")), BaseDatos::identificador(d_.tabla))) +
           delContexto();
}

void Registros::leerFilas(const QVector<ColumnaTabla>& columnas,
                          const std::function<void(QVariantList&)>& fila) const {
    // Each name is quoted as an identifier before it goes into ORDER BY.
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
    // Read straight from SQLite: a list may hold many thousand rows.
    LectorFilas lector(
        sistema_.Base(),
        seleccion(columnas) +
            Sentencia(QStringLiteral(" ORDER BY %1").arg(orden.join(QStringLiteral(", ")))));
    // One list is reused for every row. The callback may move values out, because the next row
    // overwrites every slot.
    QVariantList valores(columnas.size());
    while (lector.siguiente()) {
        for (int i = 0; i < columnas.size(); ++i) {
            valores[i] = desdeAlmacen(lector.valor(i), columnas[i].tipo.tipo);
        }
        fila(valores);
    }
}

QVector<Fila> Registros::filasCon(const QVector<ColumnaTabla>& columnas) const {
    QVector<Fila> filas;
    leerFilas(columnas, [&](QVariantList& valores) {
        Fila f;
        for (int i = 0; i < columnas.size(); ++i) {
            f.insert(columnas[i].nombre, std::move(valores[i]));
        }
        filas.append(f);
    });
    return filas;
}

// nullopt when no row in the current scope has that code.
std::optional<Fila> Registros::fila(long codigo) const {
    QSqlQuery q =
        sistema_.Base().consultar(seleccion(columnas_) + delCodigo(codigo, d_.columnaCodigo));
    if (!q.next()) {
        return std::nullopt;
    }
    return leer(columnas_, q.record());
}

QStringList Registros::textosLista(const Fila& fila) const {
    QStringList textos;
    for (const ColumnaLista& c : d_.columnas) {
        // A list column with a text function of its own shows that text; every other column shows
        // its value through mostrar.
        textos.append(c.texto ? c.texto(fila) : mostrar(fila.value(c.columna)));
    }
    return textos;
}

QVariantList Registros::valoresLista(const Fila& fila) const {
    QVariantList valores;
    for (const ColumnaLista& c : d_.columnas) {
        // Sort values: null for a column with its own text, otherwise the raw value.
        valores.append(c.texto ? QVariant() : fila.value(c.columna));
    }
    return valores;
}

QString Registros::textoLista(const FilaLista& fila, int columna) const {
    // An out-of-range column gives empty text.
    if (columna < 0 || columna >= d_.columnas.size()) {
        return QString();
    }
    const ColumnaLista& c = d_.columnas[columna];
    if (!c.texto) {
        return mostrar(fila.valores.value(columna));
    }
    // A text of its own sees the row as filasDeLista gives it: the code and the list's columns.
    Fila completa = columnasClave(fila.codigo);
    // Each table column that a list column names takes that list column's value, under the table's
    // spelling of the name.
    for (const ColumnaTabla& t : columnas_) {
        for (int i = 0; i < d_.columnas.size(); ++i) {
            if (t.nombre.compare(d_.columnas[i].columna, Qt::CaseInsensitive) == 0) {
                completa.insert(t.nombre, fila.valores.value(i));
            }
        }
    }
    return c.texto(completa);
}

QVariantList Registros::valoresLista(const FilaLista& fila) const {
    // Where no column shows a text of its own, the row's values are the sort values, shared.
    if (std::none_of(d_.columnas.cbegin(), d_.columnas.cend(),
                     [](const ColumnaLista& c) { return bool(c.texto); })) {
        return fila.valores;
    }
    QVariantList valores;
    for (int i = 0; i < d_.columnas.size(); ++i) {
        valores.append(d_.columnas[i].texto ? QVariant() : fila.valores.value(i));
    }
    return valores;
}

// These are the columns escribir never assigns: code, taxpayer, declaration, occurrence and the
// scope's own. Because of this, a change cannot move a row to another code or scope.
QStringList Registros::claves() const {
    QStringList c{d_.columnaCodigo, QStringLiteral("CUIT"), QStringLiteral("CodDJ")};
    if (!d_.columnaOcurrencia.isEmpty()) {
        c << d_.columnaOcurrencia;
    }
    // The scope's columns: the copy's owner and the fixed values.
    c << valoresPropios().keys();
    return c;
}

void Registros::escribir(long codigo, const Fila& valores) {
    const Sentencia cambios = asignaciones(columnas_, valores, claves(), d_.camposValidacion);
    // Nothing runs when every value was a key or a validation-only name.
    if (cambios.vacia()) {
        return;
    }
    sistema_.Base().ejecutar(
        Sentencia(QStringLiteral("UPDATE %1 SET ").arg(BaseDatos::identificador(d_.tabla))) +
        cambios + delContexto() + delCodigo(codigo, d_.columnaCodigo));
}

// A fixed value overrides the copy's value or the CodDJ entry when they share a name.
Fila Registros::valoresPropios() const {
    Fila propios = copia_ != nullptr ? copia_->valoresNuevos()
                                     : Fila{{QStringLiteral("CodDJ"), qlonglong(sistema_.CodDJ)}};
    for (auto it = fijos_.cbegin(); it != fijos_.cend(); ++it) {
        propios.insert(it.key(), it.value());
    }
    return propios;
}

// The code columns are inserted last, so they win over any scope value with the same name.
Fila Registros::valoresNuevos(long codigo) const {
    Fila nuevos = valoresPropios();
    const Fila clave = columnasClave(codigo);
    for (auto it = clave.cbegin(); it != clave.cend(); ++it) {
        nuevos.insert(it.key(), it.value());
    }
    return nuevos;
}

// A running-number table takes its next number from the system's numerator. A table numbered
// within each code takes one more than the highest occurrence the scope holds for that code. With
// none, max is null and reads as 0, so the first occurrence is 1. Example: "047210" with
// occurrences 1 and 2 gives 4721003.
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
        // 100 would spill into the code's digits: unir(47210, 100) equals unir(47211, 0).
        throw ErrorBase(QStringLiteral("No se puede cargar el código %1 más de %2 veces.")
                            .arg(codigo)
                            .arg(CodigoOcurrencia::kMaxima));
    }
    return CodigoOcurrencia::unir(codigo.toLong(), siguiente);
}

// Inserts a row holding only its keys (taxpayer, scope values and code columns), then fills it
// through escribir. The transaction is confirmed only after ademas returns, so ademas works on a
// row that is already written.
long Registros::agregar(const Fila& valores, const Ademas& ademas) {
    Transaccion transaccion(sistema_.Base());
    const long codigo = numerar(valores);
    const Fila nuevos = valoresNuevos(codigo);
    QStringList nombres = {QStringLiteral("CUIT")};
    QVariantList clave = {sistema_.Cuit()};
    for (auto it = nuevos.cbegin(); it != nuevos.cend(); ++it) {
        nombres << BaseDatos::identificador(it.key());
        clave << Convenciones::aAlmacen(it.value());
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

// Writes many rows through one prepared INSERT. Its columns are the keys plus every column any of
// the rows names, and a column a row leaves out is written as null. Returns the first row's code.
long Registros::agregarTodas(const QVector<Fila>& filas) {
    // The columns the rows name, and where each name of a row goes among them.
    QVector<const ColumnaTabla*> escritas;
    QHash<QString, int> posiciones;
    const QStringList llaves = claves();
    for (const Fila& f : filas) {
        for (auto it = f.cbegin(); it != f.cend(); ++it) {
            if (posiciones.contains(it.key())) {
                continue;
            }
            const ColumnaTabla* c =
                columnaEscrita(columnas_, it.key(), llaves, d_.camposValidacion);
            // Two names that differ only in case share one column slot. A key or validation-only
            // name maps to -1 and is skipped for every row.
            int i = c != nullptr ? int(escritas.indexOf(c)) : -1;
            if (c != nullptr && i < 0) {
                i = escritas.size();
                escritas.append(c);
            }
            posiciones.insert(it.key(), i);
        }
    }
    // Every row holds the same key columns: the scope's and its code's.
    QStringList nombres{QStringLiteral("CUIT")};
    // valoresNuevos(0) is used only for its names, which do not depend on the code.
    for (const QString& c : valoresNuevos(0).keys()) {
        nombres.append(BaseDatos::identificador(c));
    }
    const int primeraEscrita = nombres.size();
    for (const ColumnaTabla* c : escritas) {
        nombres.append(BaseDatos::identificador(c->nombre));
    }

    Transaccion transaccion(sistema_.Base());
    // A table numbered within each code numbers each row as it goes, seeing the rows before.
    const bool porOcurrencia = !d_.columnaOcurrencia.isEmpty();
    // The whole batch of numbers is reserved in one call, and row n takes reservado + n.
    const long reservado =
        porOcurrencia ? 0 : sistema_.ReservarNumeros(d_.numerador, static_cast<long>(filas.size()));
    SentenciaPreparada insertar(
        sistema_.Base(),
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(BaseDatos::identificador(d_.tabla), nombres.join(QStringLiteral(", ")),
                 QStringList(nombres.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    long primero = reservado;
    for (int n = 0; n < filas.size(); ++n) {
        const Fila& f = filas[n];
        // numerar runs inside this transaction, so two new rows for "047210", when none exist, get
        // occurrences 1 and 2.
        const long codigo = porOcurrencia ? numerar(f) : reservado + n;
        if (n == 0) {
            // With no rows at all, the result stays reservado.
            primero = codigo;
        }
        QVariantList valores{sistema_.Cuit()};
        // values() follows the same sorted key order as the keys() used for the names, so each
        // value lines up with its column.
        for (const QVariant& v : valoresNuevos(codigo).values()) {
            valores.append(Convenciones::aAlmacen(v));
        }
        for (int i = 0; i < escritas.size(); ++i) {
            valores.append(QVariant());
        }
        for (auto it = f.cbegin(); it != f.cend(); ++it) {
            const int i = posiciones.value(it.key(), -1);
            if (i >= 0) {
                valores[primeraEscrita + i] = aAlmacen(it.value(), escritas[i]->tipo.tipo);
            }
        }
        insertar.ejecutar(valores);
    }
    transaccion.confirmar();
    return primero;
}

// The update and ademas are confirmed together in one transaction, as in agregar.
void Registros::cambiar(long codigo, const Fila& valores, const Ademas& ademas) {
    Transaccion transaccion(sistema_.Base());
    escribir(codigo, valores);
    if (ademas) {
        ademas(codigo);
    }
    transaccion.confirmar();
}

// Dependent rows go first. delCodigo compares the owner's occurrence under this table's occurrence
// column name, so a dependent of an occurrence table carries a column with that name.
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

// Removes every row of the scope, dependents first, each table limited by its own fixed condition.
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

// The list key: "A" plus the code, so 4721003 gives "A4721003".
QString Registros::clave(long codigo) {
    return QStringLiteral("A") + QString::number(codigo);
}

// Drops the first character and reads the rest. Text that is no number gives 0.
long Registros::codigoDeClave(const QString& clave) {
    return clave.mid(1).toLong();
}
