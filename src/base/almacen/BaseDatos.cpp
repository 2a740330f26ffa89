/*
 * Wraps one named Qt SQLite connection per object. abrir opens the file, or a private copy when
 * reading a file a writer left journals beside, probes the schema so a non-database is refused at
 * once, registers plegado and installs an authorizer. Every statement goes through preparar, which
 * binds converted values and turns errors into ErrorBase, naming the damaged file on corruption
 * codes. The authorizer gathers written tables that ejecutar announces through AvisoCambios
 * outside transactions. The system database is attached as sistema, and its tables are shown
 * locally as temp views.
 */
#include "base/almacen/BaseDatos.h"

#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "base/valores/Plegado.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>

// Names the pointer types the SQLite driver stores in its handles, so typeName() can be compared
// with "sqlite3*" and "sqlite3_stmt*" before constData() is cast.
Q_DECLARE_OPAQUE_POINTER(sqlite3_stmt*)
Q_DECLARE_METATYPE(sqlite3_stmt*)
Q_DECLARE_OPAQUE_POINTER(sqlite3*)
Q_DECLARE_METATYPE(sqlite3*)

namespace {

// An atomic counter gives each BaseDatos its own Qt connection name, vort-1, vort-2 and so on, so
// two objects in the process do not share a registered connection.
QString nuevaConexion() {
    static std::atomic<int> contador{0};
    return QStringLiteral("vort-%1").arg(++contador);
}

// SQLite's result codes for a file that is not a database or is damaged; the extended codes
// (a damaged index, sequence or virtual table) keep the primary code in their low byte.
bool esArchivoDanado(const QSqlError& error) {
    // A non-numeric or empty native code leaves ok false and counts as not damaged; a native code
    // of 267 gives 267 & 0xff = 11 and counts as damaged.
    bool ok = false;
    const int primario = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (primario == 11 || primario == 26);
}

// What a writer leaves beside a database it has not finished with.
const QStringList kDiarios{QStringLiteral("-wal"), QStringLiteral("-journal")};

// plegado(texto): the text as a search compares it (Plegado); null stays null.
void plegadoSql(sqlite3_context* contexto, int, sqlite3_value** argumentos) {
    if (sqlite3_value_type(argumentos[0]) == SQLITE_NULL) {
        sqlite3_result_null(contexto);
        return;
    }
    // The byte count is read after the UTF-16 conversion, so half of it is the number of UTF-16
    // units; SQLITE_TRANSIENT makes SQLite copy the result, since plegado is destroyed on return.
    const auto* texto = static_cast<const char16_t*>(sqlite3_value_text16(argumentos[0]));
    const int bytes = sqlite3_value_bytes16(argumentos[0]);
    const QString plegado = Plegado(QString::fromUtf16(texto, bytes / 2));
    sqlite3_result_text16(contexto, plegado.utf16(), int(plegado.size() * 2), SQLITE_TRANSIENT);
}

bool registrarFunciones(const QSqlDatabase& db) {
    // The raw sqlite3 handle is used only when the driver reports that type; any other driver or a
    // null handle makes registration fail, and abrir then refuses the database.
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        return false;
    }
    sqlite3* conexion = *static_cast<sqlite3* const*>(h.constData());
    return conexion != nullptr &&
           sqlite3_create_function_v2(conexion, "plegado", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC,
                                      nullptr, plegadoSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

// True when a -wal or a -journal file sits beside ruta, which abrir takes as a writer not yet
// finished.
bool BaseDatos::tieneDiario(const QString& ruta) {
    for (const QString& sufijo : kDiarios) {
        if (QFileInfo::exists(ruta + sufijo)) {
            return true;
        }
    }
    return false;
}

// The connection name, notifier and memoria_ exist from construction; the connection itself exists
// only between abrir and cerrar.
BaseDatos::BaseDatos()
    : conexion_(nuevaConexion()),
      avisos_(std::make_unique<AvisoCambios>()),
      memoria_(std::make_unique<MemoriaReferencia>()) {}

BaseDatos::~BaseDatos() {
    cerrar();
}

QSqlDatabase BaseDatos::conexion() const {
    return QSqlDatabase::database(conexion_, false);
}

bool BaseDatos::abierta() const {
    return QSqlDatabase::contains(conexion_) && conexion().isOpen();
}

void BaseDatos::abrir(const QString& ruta, Modo modo) {
    // Any earlier connection is closed first; only Modo::Crear may name a file that does not exist
    // yet.
    cerrar();
    const QFileInfo info(ruta);
    if (modo != Modo::Crear && !info.isFile()) {
        throw ErrorBase(QStringLiteral("No se encuentra la base de datos «%1».").arg(ruta));
    }
    // Held locally until everything below succeeds: when a step throws, the temporary copy is
    // deleted with it.
    std::unique_ptr<QTemporaryDir> copia;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion_);
        db.setDatabaseName(ruta);
        // The file and its journals are copied to a private folder and the copy opened writable,
        // so SQLite replays pending work there and the original folder is left untouched.
        if (modo == Modo::SoloLectura && tieneDiario(ruta)) {
            QString rutaCopia;
            // SQLite finishes what the writer left on the copy, not in the writer's folder.
            copia = copiaPrivada(ruta, rutaCopia);
            db.setDatabaseName(rutaCopia);
        } else if (modo == Modo::SoloLectura) {
            // Immutable: SQLite neither locks the file nor makes a journal or shared-memory
            // file beside it, which a file in WAL mode would otherwise get.
            db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath())
                                   .toString(QUrl::FullyEncoded) +
                               QStringLiteral("?immutable=1"));
            // QSQLITE_OPEN_URI makes the driver read the file URL and its immutable parameter; the
            // path is made absolute and fully encoded so spaces and special characters survive.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        }
        if (!db.open()) {
            const QSqlError error = db.lastError();
            // Every handle is dropped before removeDatabase, which expects the connection no
            // longer in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(conexion_);
            throw ErrorBase(QStringLiteral("No se pudo abrir la base de datos «%1»: %2")
                                .arg(ruta, error.text()));
        }
        // SQLite reads the file only at the first statement: read the schema now so that a
        // file that is not a database is refused here, before anything writes to it.
        QSqlQuery prueba(db);
        // Releases the probe query and db, then removes the connection, so a refused file leaves
        // no registered connection.
        auto descartar = [&] {
            prueba = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(conexion_);
        };
        if (!prueba.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            const QSqlError error = prueba.lastError();
            descartar();
            if (esArchivoDanado(error)) {
                throw ErrorBase(mensajeDanado(ruta));
            }
            throw ErrorBase(QStringLiteral("No se pudo abrir la base de datos «%1»: %2")
                                .arg(ruta, error.text()));
        }
        if (copia) {
            // The copy was opened writable so SQLite could finish its journal; query_only makes
            // this connection refuse writes even so.
            prueba.exec(QStringLiteral("PRAGMA query_only = 1"));
        }
        // Without plegado the program's searches would fail later, so the open fails here instead.
        if (!registrarFunciones(db)) {
            descartar();
            throw ErrorBase(QStringLiteral("No se pudo preparar la base de datos «%1».").arg(ruta));
        }
    }
    // State is set only after every check has passed; vigilarEscrituras needs the open connection,
    // and copia_ keeps the copy alive until cerrar.
    ruta_ = ruta;
    vigilarEscrituras();
    copia_ = std::move(copia);
}

// Copies the database and whichever journals exist into a new temporary folder and gives the
// copy's path in copia. An invalid folder or any failed copy throws, and the folder is then
// destroyed with its partial contents. The caller must keep the returned folder alive while the
// copy is open.
std::unique_ptr<QTemporaryDir> BaseDatos::copiaPrivada(const QString& ruta, QString& copia) {
    auto carpeta = std::make_unique<QTemporaryDir>();
    copia = QDir(carpeta->path()).filePath(QFileInfo(ruta).fileName());
    bool ok = carpeta->isValid() && QFile::copy(ruta, copia);
    for (const QString& sufijo : kDiarios) {
        if (ok && QFileInfo::exists(ruta + sufijo)) {
            ok = QFile::copy(ruta + sufijo, copia + sufijo);
        }
    }
    if (!ok) {
        throw ErrorBase(QStringLiteral("No se pudo leer la base de datos «%1».").arg(ruta));
    }
    return carpeta;
}

QString BaseDatos::mensajeDanado(const QString& ruta) {
    return QStringLiteral("El archivo «%1» no es una base de datos o está dañado.").arg(ruta);
}

// With no registered connection only the fields are cleared, so a second call, or one before
// abrir, is harmless to Qt. The inner block drops its handle before removeDatabase, and the
// temporary copy goes last, once nothing uses it.
void BaseDatos::cerrar() {
    if (QSqlDatabase::contains(conexion_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(conexion_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(conexion_);
    }
    ruta_.clear();
    rutaSistema_.clear();
    nivelTransaccion_ = 0;
    olvidarEscrituras();
    memoria_->olvidarTodo();
    copia_.reset();
}

// quick_check(1) stops at the first problem and yields the text ok for a sound file; a failed
// check, no row or any other text names the system file.
QString BaseDatos::archivoDanado() const {
    // SQLite does not say which file of the connection is damaged: the attached system
    // database is checked, and the data database named when the system one is sound.
    if (sistemaAdjunto()) {
        QSqlQuery q(conexion());
        if (!q.exec(QStringLiteral("PRAGMA sistema.quick_check(1)")) || !q.next() ||
            q.value(0).toString() != QLatin1String("ok")) {
            return rutaSistema_;
        }
    }
    return ruta_;
}

// Never returns: a damaged-file code becomes the damaged-file message for the file archivoDanado
// names, anything else becomes "que: SQLite's text".
void BaseDatos::fallar(const QString& que, const QSqlError& error) const {
    if (esArchivoDanado(error)) {
        throw ErrorBase(mensajeDanado(archivoDanado()));
    }
    throw ErrorBase(QStringLiteral("%1: %2").arg(que, error.text()));
}

// Throws when closed, prepares forward-only, binds each value in order after
// Convenciones::aAlmacen converts it, and executes; the result is positioned before its first row.
QSqlQuery BaseDatos::preparar(const Sentencia& sentencia) const {
    if (!abierta()) {
        throw ErrorBase(QStringLiteral("La base de datos no está abierta."));
    }
    QSqlQuery q(conexion());
    q.setForwardOnly(true);
    if (!q.prepare(sentencia.texto())) {
        fallar(QStringLiteral("Error en la sentencia"), q.lastError());
    }
    for (const QVariant& v : sentencia.valores()) {
        q.addBindValue(Convenciones::aAlmacen(v));
    }
    if (!q.exec()) {
        fallar(QStringLiteral("Error en la sentencia"), q.lastError());
    }
    return q;
}

// Outside a transaction the written tables are announced at once; inside one their names stay in
// escritas_ for a later anunciar.
int BaseDatos::ejecutar(const Sentencia& sentencia) {
    QSqlQuery q = preparar(sentencia);
    const int filas = q.numRowsAffected();
    if (nivelTransaccion_ == 0) {
        anunciar();
    }
    return filas;
}

// With another driver or a null handle no authorizer is installed, and writes then go unrecorded.
void BaseDatos::vigilarEscrituras() {
    const QVariant h = conexion().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        return;
    }
    sqlite3* db = *static_cast<sqlite3* const*>(h.constData());
    if (db != nullptr) {
        sqlite3_set_authorizer(db, &BaseDatos::autorizar, this);
    }
}

// SQLite calls this while compiling each statement. Inserts, updates and deletes on tables outside
// the temp database record the lower-case name in memoria_ and escritas_, ignoring SQLite's own
// sqlite_ tables. It always returns SQLITE_OK, so it only observes and never blocks a statement.
int BaseDatos::autorizar(void* base, int accion, const char* tabla, const char*,
                         const char* baseAdjunta, const char*) {
    const bool escritura =
        accion == SQLITE_INSERT || accion == SQLITE_UPDATE || accion == SQLITE_DELETE;
    if (escritura && tabla != nullptr && qstrncmp(tabla, "sqlite_", 7) != 0 &&
        qstrcmp(baseAdjunta, "temp") != 0) {
        BaseDatos* b = static_cast<BaseDatos*>(base);
        const QString nombre = QString::fromUtf8(tabla).toLower();
        b->memoria_->escrita(nombre);
        b->escritas_.insert(nombre);
    }
    // A table or view dropped, altered, attached or detached may come back with other rows.
    switch (accion) {
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_DROP_VIEW:
        case SQLITE_DROP_TEMP_VIEW:
        case SQLITE_ALTER_TABLE:
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
            static_cast<BaseDatos*>(base)->memoria_->olvidarTodo();
            break;
        default:
            break;
    }
    return SQLITE_OK;
}

// swap hands the collected names to the notice and leaves escritas_ empty, so each batch is
// announced once; nothing is emitted when nothing was written.
void BaseDatos::anunciar() {
    if (escritas_.isEmpty()) {
        return;
    }
    Cambios cambios;
    cambios.tablas.swap(escritas_);
    emit avisos_->cambiaron(cambios);
}

void BaseDatos::anunciarTodo() {
    escritas_.clear();
    memoria_->olvidarTodo();
    Cambios cambios;
    cambios.todo = true;
    emit avisos_->cambiaron(cambios);
}

QSqlQuery BaseDatos::consultar(const Sentencia& sentencia) const {
    return preparar(sentencia);
}

// next() also returns false on an error, so callers check here after their loop to tell an error
// from the end of rows.
void BaseDatos::comprobarLectura(const QSqlQuery& consulta) const {
    if (consulta.lastError().isValid()) {
        fallar(QStringLiteral("Error al leer"), consulta.lastError());
    }
}

// Only the first column of the first row; no row gives an invalid QVariant, and a money column
// comes back as Money.
QVariant BaseDatos::leerValor(const Sentencia& sentencia) const {
    QSqlQuery q = preparar(sentencia);
    return q.next() ? valorLeido(q.value(0), tiposDeclarados(q).value(0)) : QVariant();
}

// The declared type is null for a computed column such as count(*), which stays Desconocido; a
// result without a SQLite statement leaves every column Desconocido.
QVector<TipoCampo> BaseDatos::tiposDeclarados(const QSqlQuery& consulta) {
    const int columnas = consulta.record().count();
    QVector<TipoCampo> tipos(columnas, TipoCampo::Desconocido);
    const QVariant h = consulta.result()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) {
        return tipos;
    }
    sqlite3_stmt* stmt = *static_cast<sqlite3_stmt* const*>(h.constData());
    if (stmt == nullptr) {
        return tipos;
    }
    for (int i = 0; i < columnas; ++i) {
        const char* declarado = sqlite3_column_decltype(stmt, i);
        if (declarado != nullptr) {
            tipos[i] = tipoDesdeDeclarado(QString::fromUtf8(declarado)).tipo;
        }
    }
    return tipos;
}

QVariant BaseDatos::valorLeido(const QVariant& almacenado, TipoCampo tipo) {
    if (tipo != TipoCampo::Moneda || almacenado.isNull()) {
        return almacenado;
    }
    return QVariant::fromValue(Money::desdeAlmacen(almacenado));
}

// Letters, digits and underscores, not starting with a digit, returned in double quotes: Tabla_1
// becomes "Tabla_1", while an empty name, 1x or "a b" throws. Quotes cannot pass, so no escaping
// is needed.
QString BaseDatos::identificador(const QString& nombre) {
    bool valido = !nombre.isEmpty() && !nombre[0].isDigit();
    for (const QChar c : nombre) {
        valido = valido && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    }
    if (!valido) {
        throw ErrorBase(QStringLiteral("Nombre de tabla o campo inválido: «%1»").arg(nombre));
    }
    return QLatin1Char('"') + nombre + QLatin1Char('"');
}

// The second column flags views: local tables come from main, and the temp views are the system
// tables linked by vincularTabla.
QVector<TablaDefinida> BaseDatos::tablas() const {
    QVector<TablaDefinida> lista;
    QSqlQuery q = consultar(Sentencia(
        "SELECT name, 0 FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
        "UNION ALL SELECT name, 1 FROM temp.sqlite_master WHERE type = 'view'"));
    while (q.next()) {
        lista.push_back({q.value(0).toString(), q.value(1).toInt() != 0});
    }
    return lista;
}

// Case-insensitive, and a linked system table counts because its temp view is included;
// existeTablaLocal counts only main tables.
bool BaseDatos::existeTabla(const QString& tabla) const {
    return leerValor(
               Sentencia("SELECT count(*) FROM (SELECT name FROM main.sqlite_master WHERE type = "
                         "'table' UNION ALL SELECT name FROM temp.sqlite_master WHERE type = "
                         "'view') WHERE lower(name) = lower(?)",
                         {tabla}))
               .toInt() > 0;
}

bool BaseDatos::existeTablaLocal(const QString& tabla) const {
    return leerValor(Sentencia("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND "
                               "lower(name) = lower(?)",
                               {tabla}))
               .toInt() > 0;
}

QVector<ColumnaTabla> BaseDatos::columnas(const QString& tabla) const {
    QVector<ColumnaTabla> lista;
    QSqlQuery q = consultar(Sentencia(
        "SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid", {tabla}));
    while (q.next()) {
        lista.push_back({q.value(0).toString(), tipoDesdeDeclarado(q.value(1).toString()),
                         q.value(2).toInt() != 0});
    }
    return lista;
}

bool BaseDatos::existeColumna(const QString& tabla, const QString& columna) const {
    for (const ColumnaTabla& c : columnas(tabla)) {
        if (c.nombre.compare(columna, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

void BaseDatos::crearTabla(const QString& tabla, const QVector<ColumnaTabla>& cols) {
    QStringList partes;
    for (const ColumnaTabla& c : cols) {
        // trimmed drops the trailing space when tipoDeclarado yields no text.
        partes << (identificador(c.nombre) + QLatin1Char(' ') + tipoDeclarado(c.tipo) +
                   (c.requerido ? QStringLiteral(" NOT NULL") : QString()))
                      .trimmed();
    }
    ejecutar(Sentencia(QStringLiteral("CREATE TABLE %1 (%2)")
                           .arg(identificador(tabla), partes.join(QStringLiteral(", ")))));
}

void BaseDatos::agregarColumna(const QString& tabla, const ColumnaTabla& columna,
                               const QVariant& porDefecto) {
    QString texto =
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
            .arg(identificador(tabla), identificador(columna.nombre), tipoDeclarado(columna.tipo));
    if (columna.requerido) {
        texto += QStringLiteral(" NOT NULL");
    }
    // Example: 0 gives DEFAULT 0, O'Brien gives DEFAULT 'O''Brien', and a string holding 12 is
    // still quoted, since only non-string values are written bare.
    if (porDefecto.isValid() && !porDefecto.isNull()) {
        // A default must be a literal in SQLite: only numbers and plain texts are accepted.
        const QVariant v = Convenciones::aAlmacen(porDefecto);
        bool esNumero = false;
        v.toString().toDouble(&esNumero);
        if (v.metaType().id() != QMetaType::QString && esNumero) {
            texto += QStringLiteral(" DEFAULT ") + v.toString();
        } else {
            texto += QStringLiteral(" DEFAULT '") +
                     v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                     QLatin1Char('\'');
        }
    }
    ejecutar(Sentencia(texto));
}

// SQLite cannot reorder columns, so the table is rebuilt: definitions and index SQL are read, the
// column is moved in the lists, a copy is filled under the name plus __orden keeping rowid, the
// old table is dropped and the copy renamed, then the indexes are recreated, all in one
// Transaccion confirmed at the end.
void BaseDatos::moverColumna(const QString& tabla, const QString& columna, int posicion) {
    QStringList nombres, definiciones;
    QSqlQuery q = consultar(Sentencia(
        "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid",
        {tabla}));
    while (q.next()) {
        // The default is the SQL text the schema keeps, copied as it stands.
        QString def =
            identificador(q.value(0).toString()) + QLatin1Char(' ') + q.value(1).toString();
        if (q.value(2).toInt() != 0) {
            def += QStringLiteral(" NOT NULL");
        }
        if (!q.value(3).isNull()) {
            def += QStringLiteral(" DEFAULT ") + q.value(3).toString();
        }
        nombres << q.value(0).toString();
        definiciones << def.trimmed();
    }
    // The read statement is released before the rebuild, since SQLite refuses DROP TABLE while a
    // statement on the table is pending.
    q = QSqlQuery();
    int desde = -1;
    for (int i = 0; i < nombres.size(); ++i) {
        if (nombres[i].compare(columna, Qt::CaseInsensitive) == 0) {
            desde = i;
        }
    }
    if (desde < 0) {
        throw ErrorBase(QStringLiteral("La tabla %1 no tiene el campo %2.").arg(tabla, columna));
    }
    // posicion counts from 1 and is clamped: with columns a b c d, moving c to 1 gives c a b d, 10
    // moves it last, and its own place returns without change.
    const int hasta = qBound(0, posicion - 1, int(nombres.size()) - 1);
    if (desde == hasta) {
        return;
    }
    nombres.move(desde, hasta);
    definiciones.move(desde, hasta);
    QStringList columnasNuevas;
    for (const QString& n : nombres) {
        columnasNuevas << identificador(n);
    }
    // Index SQL is saved first because DROP TABLE removes the table's indexes.
    QStringList sqlIndices;
    QSqlQuery i = consultar(Sentencia(
        "SELECT sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS "
        "NOT NULL",
        {tabla}));
    while (i.next()) {
        sqlIndices << i.value(0).toString();
    }
    i = QSqlQuery();
    const QString nombre = identificador(tabla);
    const QString temporal = identificador(tabla + QStringLiteral("__orden"));
    Transaccion transaccion(*this);
    ejecutar(Sentencia(QStringLiteral("CREATE TABLE %1 (%2)")
                           .arg(temporal, definiciones.join(QStringLiteral(", ")))));
    ejecutar(Sentencia(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                           .arg(temporal, columnasNuevas.join(QStringLiteral(", ")), nombre)));
    ejecutar(Sentencia(QStringLiteral("DROP TABLE %1").arg(nombre)));
    ejecutar(Sentencia(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(temporal, nombre)));
    for (const QString& sql : sqlIndices) {
        ejecutar(Sentencia(sql));
    }
    transaccion.confirmar();
}

// Example: table Pagos and index Fecha give Pagos.Fecha, so two tables may use the same index
// name.
QString BaseDatos::nombreIndiceFisico(const QString& tabla, const QString& indice) {
    // Index names are per table for the program but per database in SQLite.
    return tabla + QLatin1Char('.') + indice;
}

QVector<IndiceTabla> BaseDatos::indices(const QString& tabla) const {
    QVector<IndiceTabla> lista;
    const QString prefijo = tabla + QLatin1Char('.');
    // origin 'c' keeps indexes made by CREATE INDEX, leaving out those SQLite makes for keys and
    // unique constraints; the table prefix is stripped ignoring case.
    QSqlQuery q = consultar(
        Sentencia("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c'", {tabla}));
    while (q.next()) {
        const QString fisico = q.value(0).toString();
        IndiceTabla indice;
        indice.nombre =
            fisico.startsWith(prefijo, Qt::CaseInsensitive) ? fisico.mid(prefijo.size()) : fisico;
        indice.unico = q.value(1).toInt() != 0;
        QSqlQuery c =
            consultar(Sentencia("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {fisico}));
        while (c.next()) {
            indice.columnas << c.value(0).toString();
        }
        lista.push_back(indice);
    }
    return lista;
}

bool BaseDatos::existeIndice(const QString& tabla, const QString& indice) const {
    for (const IndiceTabla& i : indices(tabla)) {
        if (i.nombre == indice) {
            return true;
        }
    }
    return false;
}

void BaseDatos::crearIndice(const QString& tabla, const IndiceTabla& indice) {
    QStringList cols;
    for (const QString& c : indice.columnas) {
        cols << identificador(c);
    }
    const QString fisico = nombreIndiceFisico(tabla, indice.nombre);
    // The physical name holds a dot, so it does not pass identificador; doubling any quote keeps
    // it one quoted name.
    ejecutar(Sentencia(QStringLiteral("CREATE %1INDEX \"%2\" ON %3 (%4)")
                           .arg(indice.unico ? QStringLiteral("UNIQUE ") : QString(),
                                QString(fisico).replace(QLatin1Char('"'), QStringLiteral("\"\"")),
                                identificador(tabla), cols.join(QStringLiteral(", ")))));
}

void BaseDatos::borrarIndice(const QString& tabla, const QString& indice) {
    const QString fisico = nombreIndiceFisico(tabla, indice);
    ejecutar(
        Sentencia(QStringLiteral("DROP INDEX IF EXISTS \"%1\"")
                      .arg(QString(fisico).replace(QLatin1Char('"'), QStringLiteral("\"\"")))));
}

// An earlier system database is detached first. ATTACH does not read the file, so the count forces
// the read; on failure the database is detached again and the error is reported as a damaged
// system file.
void BaseDatos::adjuntarSistema(const QString& rutaSistema) {
    memoria_->olvidarTodo();
    if (sistemaAdjunto()) {
        QSqlQuery q(conexion());
        q.exec(QStringLiteral("DETACH DATABASE sistema"));
        rutaSistema_.clear();
    }
    if (!QFileInfo(rutaSistema).isFile()) {
        throw ErrorBase(
            QStringLiteral("No se encuentra la base de datos de sistema «%1».").arg(rutaSistema));
    }
    ejecutar(Sentencia("ATTACH DATABASE ? AS sistema", {rutaSistema}));
    rutaSistema_ = rutaSistema;
    try {
        leerValor(Sentencia("SELECT count(*) FROM sistema.sqlite_master"));
    } catch (const ErrorBase&) {
        QSqlQuery q(conexion());
        q.exec(QStringLiteral("DETACH DATABASE sistema"));
        rutaSistema_.clear();
        throw ErrorBase(mensajeDanado(rutaSistema));
    }
}

QStringList BaseDatos::tablasDelSistema() const {
    QStringList lista;
    QSqlQuery q = consultar(Sentencia(
        "SELECT name FROM sistema.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
        "ORDER BY rowid"));
    while (q.next()) {
        lista << q.value(0).toString();
    }
    return lista;
}

// Replaces any earlier temp view of that name with one reading the system table of the same name;
// the view exists only on this connection.
void BaseDatos::vincularTabla(const QString& tabla) {
    memoria_->olvidarTodo();
    const QString nombre = identificador(tabla);
    ejecutar(Sentencia(QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(nombre)));
    ejecutar(
        Sentencia(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM sistema.%1").arg(nombre)));
}

// Tables starting with DB and those the data database holds itself are skipped, so no local table
// is hidden behind a view; the linked names are returned.
QStringList BaseDatos::vincularTablasDelSistema() {
    QStringList vinculadas;
    for (const QString& tabla : tablasDelSistema()) {
        if (tabla.startsWith(QLatin1String("DB")) || existeTablaLocal(tabla)) {
            continue;
        }
        vincularTabla(tabla);
        vinculadas << tabla;
    }
    return vinculadas;
}
