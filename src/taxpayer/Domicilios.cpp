/*
 * Reads and writes the address rows of one owner kind for the context's CUIT and declaration. It
 * uses the columns named in a ConfiguracionDomicilio and falls back to fixed names for the key
 * columns. CrearCopia duplicates the rows under a CodDJ of minus the owner kind; ResetearCopia
 * puts that copy back in place of the edited rows, and CommitearCopia drops it. Validar checks a
 * DatosDomicilio before Guardar stores it, and Cargar and PorDefecto fill one for the screen.
 */
#include "taxpayer/Domicilios.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/valores/a_c_generic.h"

#include <QSqlQuery>

namespace Domicilios {

namespace {

QString tabla(const ConfiguracionDomicilio& c) {
    return BaseDatos::identificador(c.tabla);
}

// A slot that is missing or has an empty column falls back to porDefecto, so the key columns still
// work with a configuration that leaves them out.
QString nombreColumna(const ConfiguracionDomicilio& c, int slot, const char* porDefecto) {
    const CampoDomicilio* f = campo(c, slot);
    return f != nullptr && !f->columna.isEmpty() ? f->columna : QString::fromUtf8(porDefecto);
}

QString columna(const ConfiguracionDomicilio& c, int slot, const char* porDefecto) {
    return BaseDatos::identificador(nombreColumna(c, slot, porDefecto));
}

QString dueño(const ConfiguracionDomicilio& c) {
    return columna(c, kSlotDueño, "CodDueño");
}
QString referencia(const ConfiguracionDomicilio& c) {
    return columna(c, kSlotReferencia, "CodReferencia");
}
QString codigo(const ConfiguracionDomicilio& c) {
    return columna(c, kSlotDomicilio, "CodDomicilio");
}

// Backup rows are told apart by a negative CodDJ: owner kind 3 gives -3. The backup key holds the
// owner kind but not codDJ.
qlonglong copia(const ConfiguracionDomicilio& c) {
    return -qlonglong(c.tipoDueño);
}

// The rows of the owner kind in the context (every owner of that kind).
Sentencia delTipo(const ConfiguracionDomicilio& c) {
    return Sentencia(QStringLiteral(" CUIT = ? AND CodDJ = ? AND %1 = ? ").arg(dueño(c)),
                     {c.cuit, qlonglong(c.codDJ), qlonglong(c.tipoDueño)});
}

// The backup rows of the owner kind; like every row they belong to one CUIT.
Sentencia deLaCopia(const ConfiguracionDomicilio& c) {
    return Sentencia(QStringLiteral(" CUIT = ? AND CodDJ = ? AND %1 = ? ").arg(dueño(c)),
                     {c.cuit, copia(c), qlonglong(c.tipoDueño)});
}

bool visible(const ConfiguracionDomicilio& c, int slot) {
    const CampoDomicilio* f = campo(c, slot);
    return f != nullptr && f->visible;
}

}  // namespace

const CampoDomicilio* campo(const ConfiguracionDomicilio& c, int slot) {
    for (const CampoDomicilio& f : c.campos) {
        if (f.slot == slot) {
            return &f;
        }
    }
    return nullptr;
}

bool esSlotTexto(int slot) {
    return slot >= 2 && slot <= kUltimoSlot && slot != kSlotSinNumero && slot != kSlotProvincia &&
           slot != kSlotDueño && slot != kSlotReferencia && slot != kSlotDomicilio;
}

QVector<QSqlRecord> leer(const ConfiguracionDomicilio& c) {
    QVector<QSqlRecord> filas;
    // Only the rows of one owner (codReferencia) are read, in rowid order. The placeholders bind
    // in the order in which the three Sentencia pieces are joined.
    QSqlQuery q = c.base->consultar(
        Sentencia(QStringLiteral("SELECT * FROM %1 WHERE ").arg(tabla(c))) + delTipo(c) +
        Sentencia(QStringLiteral(" AND %1 = ? ORDER BY rowid").arg(referencia(c)),
                  {qlonglong(c.codReferencia)}));
    while (q.next()) {
        filas.append(q.record());
    }
    return filas;
}

QString DarDomicilios3(const ConfiguracionDomicilio& c, const QVector<int>& casillas) {
    if (casillas.isEmpty()) {
        return QString();
    }
    QStringList lineas;
    for (const QSqlRecord& fila : leer(c)) {
        QString linea;
        // Each chosen slot adds its value and then a space, even a slot with no column. With the
        // Calle and Numero slots, a row holding Mitre and 120 gives "Mitre 120 ".
        for (int s : casillas) {
            const CampoDomicilio* f = campo(c, s);
            if (f != nullptr && !f->columna.isEmpty()) {
                linea += DarGeneric(fila.value(f->columna)).Str_NVL();
            }
            linea += QLatin1Char(' ');
        }
        lineas.append(linea);
    }
    return lineas.join(QStringLiteral("\r\n"));
}

QString DarDomicilios(const ConfiguracionDomicilio& c) {
    QStringList lineas;
    auto valor = [&c](const QSqlRecord& fila, int slot) {
        const CampoDomicilio* f = campo(c, slot);
        return f != nullptr && !f->columna.isEmpty() ? DarGeneric(fila.value(f->columna)).Str_NVL()
                                                     : QString();
    };
    for (const QSqlRecord& fila : leer(c)) {
        // Each row becomes "street number, locality", for example "Mitre 120, Velmora". A slot
        // with no column leaves its part empty.
        lineas.append(valor(fila, kSlotCalle) + QLatin1Char(' ') + valor(fila, kSlotNumero) +
                      QStringLiteral(", ") + valor(fila, kSlotLocalidad));
    }
    return lineas.join(QStringLiteral("\r\n"));
}

void CrearCopia(const ConfiguracionDomicilio& c) {
    QStringList destino;
    QStringList origen;
    for (const ColumnaTabla& col : c.base->columnas(c.tabla)) {
        const QString nombre = BaseDatos::identificador(col.nombre);
        destino.append(nombre);
        // Every column is copied as it stands except CodDJ, which is replaced by a bound value.
        // That placeholder sits in the SELECT list before the WHERE placeholders, which is why
        // copia(c) is bound first.
        origen.append(col.nombre.compare(QLatin1String("CodDJ"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral("? AS CodDJ")
                          : nombre);
    }
    Transaccion transaccion(*c.base);
    // The old backup is deleted first, so taking a copy twice does not duplicate rows. Both
    // statements run in one Transaccion that is confirmed after the insert.
    c.base->ejecutar(Sentencia(QStringLiteral("DELETE FROM %1 WHERE ").arg(tabla(c))) +
                     deLaCopia(c));
    // The copy covers every owner of the kind, not only codReferencia, and keeps each row's
    // CodDomicilio.
    c.base->ejecutar(Sentencia(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ")
                                   .arg(tabla(c), destino.join(QStringLiteral(", ")),
                                        origen.join(QStringLiteral(", "))),
                               {copia(c)}) +
                     delTipo(c));
    transaccion.confirmar();
}

void ResetearCopia(const ConfiguracionDomicilio& c) {
    Transaccion transaccion(*c.base);
    // Deletes every current row of the kind and turns the backup back into codDJ rows, so the rows
    // are as they were at CrearCopia and the backup is used up.
    c.base->ejecutar(Sentencia(QStringLiteral("DELETE FROM %1 WHERE ").arg(tabla(c))) + delTipo(c));
    c.base->ejecutar(Sentencia(QStringLiteral("UPDATE %1 SET CodDJ = ? WHERE ").arg(tabla(c)),
                               {qlonglong(c.codDJ)}) +
                     deLaCopia(c));
    transaccion.confirmar();
}

void CommitearCopia(const ConfiguracionDomicilio& c) {
    c.base->ejecutar(Sentencia(QStringLiteral("DELETE FROM %1 WHERE ").arg(tabla(c))) +
                     deLaCopia(c));
}

void Nuevo_Update(const ConfiguracionDomicilio& c, long CodReferencia) {
    // Rows saved under kReferenciaNueva are moved to CodReferencia; only rows of this owner kind
    // in the context change.
    c.base->ejecutar(
        Sentencia(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ").arg(tabla(c), referencia(c)),
                  {qlonglong(CodReferencia)}) +
        delTipo(c) +
        Sentencia(QStringLiteral(" AND %1 = ?").arg(referencia(c)), {qlonglong(kReferenciaNueva)}));
}

Problema Validar(const ConfiguracionDomicilio& c, const DatosDomicilio& d) {
    // The checks run in a fixed order, and the first failure is returned with the slot it
    // concerns. The order is: required visible text slots in campos order, then the province, then
    // the postal code length, then the single fiscal address.
    for (const CampoDomicilio& f : c.campos) {
        if (esSlotTexto(f.slot) && f.visible && f.requerido &&
            d.textos.value(f.slot).trimmed().isEmpty()) {
            return {QStringLiteral("Debe ingresar el dato ") + f.titulo, f.slot};
        }
    }
    const CampoDomicilio* provincia = campo(c, kSlotProvincia);
    if (provincia != nullptr && provincia->visible && provincia->requerido &&
        d.provincia.isEmpty()) {
        return {QStringLiteral("Debe ingresar la provincia"), kSlotProvincia};
    }
    const QString postal = d.textos.value(kSlotCodPostal);
    // An empty postal code passes this check, since only the required-field check rejects it;
    // "540" fails and "5400" passes.
    if (visible(c, kSlotCodPostal) && !postal.isEmpty() && postal.size() < 4) {
        return {QStringLiteral("El código postal debe tener al menos 4 posiciones"),
                kSlotCodPostal};
    }
    if (d.fiscal) {
        // Counts the other fiscal rows across every owner of the kind. A new address has
        // codDomicilio 0, so every existing fiscal row counts against it.
        const QVariant otros = c.base->leerValor(
            Sentencia(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(tabla(c))) + delTipo(c) +
            Sentencia(QStringLiteral(" AND CodTipoDomicilio = 1 AND %1 <> ?").arg(codigo(c)),
                      {qlonglong(d.codDomicilio)}));
        if (otros.toLongLong() > 0) {
            return {QStringLiteral("Ya existe un domicilio fiscal. Solo puede haber uno."),
                    kSlotTipo};
        }
    }
    return {};
}

long Guardar(const ConfiguracionDomicilio& c, const DatosDomicilio& d) {
    Transaccion transaccion(*c.base);
    long numero = d.codDomicilio;
    // A new address first gets its code from DevolverMaximo and an insert of only its keys, so the
    // single UPDATE below serves both new and existing rows.
    if (numero == 0) {
        numero = c.sistema->DevolverMaximo(QStringLiteral("Domicilios"), true);
        c.base->ejecutar(Sentencia(QStringLiteral("INSERT INTO %1 (CUIT, CodDJ, %2, %3, %4) "
                                                  "VALUES (?, ?, ?, ?, ?)")
                                       .arg(tabla(c), dueño(c), codigo(c), referencia(c)),
                                   {c.cuit, qlonglong(c.codDJ), qlonglong(c.tipoDueño),
                                    qlonglong(numero), qlonglong(c.codReferencia)}));
    }
    QStringList asignaciones{QStringLiteral("CodTipoDomicilio = ?")};
    QVariantList valores{d.fiscal ? 1 : 0};
    for (const CampoDomicilio& f : c.campos) {
        if (!esSlotTexto(f.slot) || !f.visible || f.columna.isEmpty()) {
            continue;
        }
        // An empty box is stored as the empty text it holds, never as null.
        const QString texto = d.textos.value(f.slot);
        asignaciones.append(BaseDatos::identificador(f.columna) + QStringLiteral(" = ?"));
        // A digits field is stored as a number, and QString::toLongLong gives 0 for text that is
        // not a number.
        if (f.tipoDato == kDatoDigitos && !texto.isEmpty()) {
            valores.append(texto.toLongLong());
        } else {
            valores.append(texto.isNull() ? QStringLiteral("") : texto);
        }
    }
    const CampoDomicilio* provincia = campo(c, kSlotProvincia);
    if (provincia != nullptr && !provincia->columna.isEmpty()) {
        asignaciones.append(BaseDatos::identificador(provincia->columna) + QStringLiteral(" = ?"));
        // An empty province is stored as null; any other is stored as its number.
        valores.append(d.provincia.isEmpty() ? QVariant() : QVariant(d.provincia.toLongLong()));
    }
    const CampoDomicilio* sinNumero = campo(c, kSlotSinNumero);
    if (sinNumero != nullptr && sinNumero->visible && !sinNumero->columna.isEmpty()) {
        asignaciones.append(BaseDatos::identificador(sinNumero->columna) + QStringLiteral(" = ?"));
        valores.append(d.sinNumero ? 1 : 0);
    }
    // These three values bind the WHERE placeholders, so they must stay after all the SET values.
    valores << c.cuit << qlonglong(c.codDJ) << qlonglong(numero);
    c.base->ejecutar(
        Sentencia(QStringLiteral("UPDATE %1 SET %2 WHERE CUIT = ? AND CodDJ = ? AND %3 = ?")
                      .arg(tabla(c), asignaciones.join(QStringLiteral(", ")), codigo(c)),
                  valores));
    transaccion.confirmar();
    return numero;
}

DatosDomicilio Cargar(const ConfiguracionDomicilio& c, const QSqlRecord& fila) {
    DatosDomicilio d;
    d.codDomicilio = static_cast<long>(
        DarGeneric(fila.value(nombreColumna(c, kSlotDomicilio, "CodDomicilio"))).Num_NVL());
    // The fiscal flag reads the fixed CodTipoDomicilio column, where 1 marks a fiscal address,
    // whatever column the type slot names.
    d.fiscal = DarGeneric(fila.value(QStringLiteral("CodTipoDomicilio"))).Num_NVL() == 1;
    for (const CampoDomicilio& f : c.campos) {
        // Columns that the row does not hold are skipped, which leaves the DatosDomicilio defaults
        // in place.
        if (f.columna.isEmpty() || fila.indexOf(f.columna) < 0) {
            continue;
        }
        const QString valor = DarGeneric(fila.value(f.columna)).Str_NVL();
        if (esSlotTexto(f.slot)) {
            d.textos.insert(f.slot, valor);
        } else if (f.slot == kSlotProvincia) {
            d.provincia = valor;
        } else if (f.slot == kSlotSinNumero) {
            d.sinNumero = DarGeneric(fila.value(f.columna)).Num_NVL() != 0;
        }
    }
    return d;
}

DatosDomicilio PorDefecto(const ConfiguracionDomicilio& c) {
    DatosDomicilio d;
    for (const CampoDomicilio& f : c.campos) {
        if (esSlotTexto(f.slot)) {
            d.textos.insert(f.slot, f.porDefecto);
        }
    }
    d.provincia = c.provinciaPorDefecto;
    const CampoDomicilio* tipo = campo(c, kSlotTipo);
    // The address starts as fiscal only when the type slot's default is the text "1".
    d.fiscal = tipo != nullptr && tipo->porDefecto == QLatin1String("1");
    return d;
}

}  // namespace Domicilios
