/*
 * Replaces the rows of permitted reference tables in the system database with those of an update
 * file. CopiarTablas keeps the update file's local tables whose names are in the permitted list
 * and attaches that file under the schema name actualizacion. Inside one transaction it checks
 * each table with compararEstructuras, then deletes the system rows and copies in the update rows.
 * A structural difference throws DiferenciaTabla, which leaves the transaction unconfirmed and
 * hands back its text. A database error hands back the fixed kErrorCopia instead.
 */
#include "base/esquema/ActualizacionTablas.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"

namespace {

const QString kErrorCopia =
    QStringLiteral("Ha ocurrido un error en la actualización. No se realizaron los cambios.");

// A structural difference found while comparing an update table: ends the whole copy.
struct DiferenciaTabla {
    QString texto;
};

// The match ignores case, so CODIGO finds Codigo. The returned pointer points into the given
// vector and is valid only while that vector lives.
const ColumnaTabla* buscarColumna(const QVector<ColumnaTabla>& columnas, const QString& nombre) {
    for (const ColumnaTabla& c : columnas) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            return &c;
        }
    }
    return nullptr;
}

// Lists the names of tables stored in the file itself, leaving out linked ones.
QStringList tablasLocales(const BaseDatos& base) {
    QStringList nombres;
    for (const TablaDefinida& t : base.tablas()) {
        if (!t.vinculada) {
            nombres << t.nombre;
        }
    }
    return nombres;
}

QString compararEstructuras(BaseDatos& sistema, BaseDatos& nueva, const QString& tabla) {
    // This name check is case-sensitive, unlike the permitted-list filter in CopiarTablas. An
    // update table 'rubros' passes that filter but is reported missing here when the system table
    // is 'Rubros'.
    if (!tablasLocales(sistema).contains(tabla, Qt::CaseSensitive)) {
        return QStringLiteral("La tabla ") + tabla +
               QStringLiteral(" no existe para ser reemplazada");
    }
    const QVector<ColumnaTabla> deNueva = nueva.columnas(tabla);
    const QVector<ColumnaTabla> deSistema = sistema.columnas(tabla);
    // Every column of one side must be in the other with the same type.
    auto faltante = [&tabla](const QVector<ColumnaTabla>& de, const QVector<ColumnaTabla>& en,
                             const QString& lado) {
        // Stops at the first mismatch. Only the type kind is compared, so two text columns of
        // different lengths still match.
        for (const ColumnaTabla& c : de) {
            const ColumnaTabla* otra = buscarColumna(en, c.nombre);
            if (otra == nullptr) {
                return QStringLiteral("El campo '") + c.nombre +
                       QStringLiteral("' no existe en la tabla de ") + lado + QStringLiteral(" '") +
                       tabla + QStringLiteral("'. ");
            }
            if (otra->tipo.tipo != c.tipo.tipo) {
                return QStringLiteral("El campo '") + c.nombre +
                       QStringLiteral("' no se corresponde con el tipo original");
            }
        }
        return QString();
    };
    // The update file's columns are checked against the system first, then the reverse, so a
    // column found only in the system database is also reported, with 'origen' as the side.
    const QString diferencia = faltante(deNueva, deSistema, QStringLiteral("destino"));
    return diferencia.isEmpty() ? faltante(deSistema, deNueva, QStringLiteral("origen"))
                                : diferencia;
}

}  // namespace

namespace ActualizacionTablas {

QStringList TablasActualizables() {
    return {QStringLiteral("ActAlicuota"),     QStringLiteral("ActSELA"),
            QStringLiteral("Actividades"),     QStringLiteral("ActMinGeneral"),
            QStringLiteral("ActMinimo"),       QStringLiteral("ActMinPorUnidad"),
            QStringLiteral("ActMinTipo"),      QStringLiteral("FechaVencimiento"),
            QStringLiteral("FirCaracter"),     QStringLiteral("FirTipoDocum"),
            QStringLiteral("InteresDiario"),   QStringLiteral("InteresMensual"),
            QStringLiteral("Jurisdicciones"),  QStringLiteral("LocalMesasYSillas"),
            QStringLiteral("LocalPublicidad"), QStringLiteral("PagoTipo"),
            QStringLiteral("Provincias"),      QStringLiteral("Rubros")};
}

bool ExisteInList(const QVariant& ValorBuscado, const QStringList& Datos) {
    // Both sides are upper-cased, so 'rubros' matches 'Rubros'.
    const QString buscado = ValorBuscado.toString().toUpper();
    for (const QString& d : Datos) {
        if (d.toUpper() == buscado) {
            return true;
        }
    }
    return false;
}

QString CopiarTablas(BaseDatos& sistema, BaseDatos& nueva, const QStringList& pTablasPermitidas) {
    try {
        QStringList tablas;
        for (const QString& t : tablasLocales(nueva)) {
            if (ExisteInList(t, pTablasPermitidas)) {
                tablas << t;
            }
        }
        // ATTACH runs before the transaction opens. The path is bound as a parameter, and the
        // INSERT statements below read from the name actualizacion.
        sistema.ejecutar(Sentencia("ATTACH DATABASE ? AS actualizacion", {nueva.ruta()}));
        try {
            Transaccion transaccion(sistema);
            for (const QString& t : tablas) {
                const QString diferencia = compararEstructuras(sistema, nueva, t);
                if (!diferencia.isEmpty()) {
                    // The difference is thrown rather than returned so control leaves the
                    // Transaccion's scope without confirming; tables already copied in this loop
                    // stay unconfirmed too.
                    throw DiferenciaTabla{diferencia};
                }
                const QString nombre = BaseDatos::identificador(t);
                QStringList columnas;
                // The column list comes from the update file. compararEstructuras has shown that
                // both sides hold the same names, so one list serves both the INSERT and the
                // SELECT.
                for (const ColumnaTabla& c : nueva.columnas(t)) {
                    columnas << BaseDatos::identificador(c.nombre);
                }
                const QString lista = columnas.join(QLatin1Char(','));
                // Every system row is removed first, so rows absent from the update file are gone
                // afterwards.
                sistema.ejecutar(Sentencia(QStringLiteral("DELETE FROM main.%1").arg(nombre)));
                sistema.ejecutar(Sentencia(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM "
                                                          "actualizacion.%1")
                                               .arg(nombre, lista)));
            }
            transaccion.confirmar();
        } catch (const DiferenciaTabla& d) {
            // This catch lies outside the transaction's scope, so the detach runs after the
            // Transaccion object is destroyed.
            sistema.ejecutar(Sentencia("DETACH DATABASE actualizacion"));
            return d.texto;
        }
        sistema.ejecutar(Sentencia("DETACH DATABASE actualizacion"));
        return QString();
    } catch (const ErrorBase&) {
        return kErrorCopia;
    }
}

}  // namespace ActualizacionTablas
