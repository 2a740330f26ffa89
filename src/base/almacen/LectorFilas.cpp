/*
 * Reads query rows straight through the SQLite C interface that lies under the Qt connection. The
 * constructor takes the raw handle from the Qt driver, prepares the text, binds each value in its
 * storage form and records each column's declared type. siguiente() steps the statement, and
 * valor() converts a column of the current row, passing it through BaseDatos::valorLeido with that
 * declared type. Failures go to BaseDatos::fallar with a QSqlError built from SQLite's own message
 * and extended code, and the statement is finalized in the destructor.
 */
#include "base/almacen/LectorFilas.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/valores/Convenciones.h"

#include <sqlite3.h>
#include <QSqlDriver>
#include <QSqlError>

LectorFilas::LectorFilas(const BaseDatos& base, const Sentencia& sentencia) : base_(base) {
    if (!base.abierta()) {
        throw ErrorBase(QStringLiteral("La base de datos no está abierta."));
    }
    // The Qt SQLite driver gives its connection as a QVariant holding a sqlite3*. An invalid value
    // or any other type name is treated as a database that is not open.
    const QVariant h = base.conexion().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        throw ErrorBase(QStringLiteral("La base de datos no está abierta."));
    }
    sqlite3* db = *static_cast<sqlite3* const*>(h.constData());
    const QString& texto = sentencia.texto();
    // The length is given in bytes, not characters: 10 QChars are passed as 20. On failure the
    // half-made statement is finalized and cleared before the error is reported.
    if (sqlite3_prepare16_v2(db, texto.utf16(), int(texto.size() * sizeof(QChar)), &sentencia_,
                             nullptr) != SQLITE_OK) {
        sqlite3_finalize(sentencia_);
        sentencia_ = nullptr;
        const QSqlError error(QString(), QString::fromUtf8(sqlite3_errmsg(db)),
                              QSqlError::StatementError,
                              QString::number(sqlite3_extended_errcode(db)));
        base.fallar(QStringLiteral("Error en la sentencia"), error);
    }
    // Bound as QSqlQuery binds them, in their storage form.
    int i = 0;
    // SQLite numbers parameters from 1, so i is increased before binding and the first value binds
    // to index 1.
    for (const QVariant& dado : sentencia.valores()) {
        const QVariant v = Convenciones::aAlmacen(dado);
        ++i;
        // A null value binds SQL NULL, whatever its type.
        if (v.isNull()) {
            sqlite3_bind_null(sentencia_, i);
            continue;
        }
        // Every integer kind, bool included, binds as a 64-bit integer. Anything that is not a
        // number or bytes, a date for example, binds as its toString() text.
        switch (v.metaType().id()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
                sqlite3_bind_int64(sentencia_, i, v.toLongLong());
                break;
            case QMetaType::Double:
                sqlite3_bind_double(sentencia_, i, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the data, because b here, and t below, are
                // destroyed at the end of their block.
                sqlite3_bind_blob(sentencia_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString t = v.toString();
                sqlite3_bind_text16(sentencia_, i, t.utf16(), int(t.size() * sizeof(QChar)),
                                    SQLITE_TRANSIENT);
                break;
            }
        }
    }
    // Every column starts as Desconocido. Only a column for which SQLite reports a declared type
    // gets a type; an expression column such as COUNT(*) has none and stays Desconocido.
    const int n = sqlite3_column_count(sentencia_);
    tipos_.fill(TipoCampo::Desconocido, n);
    for (int c = 0; c < n; ++c) {
        if (const char* declarado = sqlite3_column_decltype(sentencia_, c)) {
            tipos_[c] = tipoDesdeDeclarado(QString::fromUtf8(declarado)).tipo;
        }
    }
}

LectorFilas::~LectorFilas() {
    sqlite3_finalize(sentencia_);
}

void LectorFilas::fallar(const QString& que) const {
    sqlite3* db = sqlite3_db_handle(sentencia_);
    const QSqlError error(QString(), QString::fromUtf8(sqlite3_errmsg(db)),
                          QSqlError::StatementError, QString::number(sqlite3_extended_errcode(db)));
    base_.fallar(que, error);
}

bool LectorFilas::siguiente() {
    // Any result other than a row or the end is reported through fallar with SQLite's message.
    const int r = sqlite3_step(sentencia_);
    if (r == SQLITE_ROW) {
        return true;
    }
    if (r != SQLITE_DONE) {
        fallar(QStringLiteral("Error al leer"));
    }
    return false;
}

QVariant LectorFilas::valor(int columna) const {
    QVariant v;
    // The value is chosen by the storage class of this row's cell rather than by the declared
    // type; valorLeido then adjusts it by the declared type.
    switch (sqlite3_column_type(sentencia_, columna)) {
        case SQLITE_INTEGER:
            v = qlonglong(sqlite3_column_int64(sentencia_, columna));
            break;
        case SQLITE_FLOAT:
            v = sqlite3_column_double(sentencia_, columna);
            break;
        case SQLITE_NULL:
            // NULL returns a null text at once and skips valorLeido, so a NULL in an amount column
            // does not become a Money.
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            v = QByteArray(static_cast<const char*>(sqlite3_column_blob(sentencia_, columna)),
                           sqlite3_column_bytes(sentencia_, columna));
            break;
        default:
            // Texts are kept in UTF-8; Qt reads them faster than SQLite turns them to UTF-16.
            v = QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(sentencia_, columna)),
                sqlite3_column_bytes(sentencia_, columna));
            break;
    }
    // The column's declared type is passed so that amount columns come back as Money.
    return BaseDatos::valorLeido(v, tipos_.value(columna));
}
