/*
 * Creates or updates a data database from the table descriptions held in a system database, then
 * links the system's tables into it. CrearMigrarBase opens both databases, reads the DBTablas rows
 * with LeerTablas and passes them to MigrarTablas. MigrarTablas, inside one transaction, creates
 * missing tables and adds missing columns and indices from DBColumnas, DBTipos, DBIndices and
 * DBColIndices. VinculoTodo then attaches the system database and links each of its non-DB tables.
 * A revision number limits an existing database to descriptions changed since that revision.
 */
#include "createdb.h"

#include "BaseDatos.h"
#include "ClsKalp.h"
#include "ErrorBase.h"
#include "Transaccion.h"
#include "clsMsgBox.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// Adds one column to an existing table, then fills the rows that are already there.
void agregarColumna(BaseDatos& datos, const QString& tabla, const ColumnaTabla& columna) {
    datos.agregarColumna(tabla, columna);
    // Existing rows get a neutral value where one exists: 0 for numbers, '' for texts;
    // dates and yes/no stay null.
    QString valor;
    if (esNumerico(columna.tipo.tipo)) {
        valor = QStringLiteral("0");
    } else if (columna.tipo.tipo == TipoCampo::Texto) {
        valor = QStringLiteral("''");
    } else {
        return;
    }
    const QString c = BaseDatos::identificador(columna.nombre);
    // Only null cells are set. For example, a Long column Total gives SET Total = 0 WHERE Total IS
    // NULL.
    datos.ejecutar(Sentencia(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL")
                                 .arg(BaseDatos::identificador(tabla), c, valor)));
}

// Creates the table's indices that DBIndices describes with VersionModif above umbral and that the
// table lacks; umbral 0 takes every described index.
void crearIndices(const FilaDBTablas& fila, BaseDatos& datos, const BaseDatos& sistema,
                  int umbral) {
    QSqlQuery indices = sistema.consultar(
        Sentencia("SELECT CodIndice, NombreIndice, PK FROM DBIndices WHERE CodTabla = ? AND "
                  "VersionModif > ? ORDER BY CodIndice",
                  {qlonglong(fila.CodTabla), umbral}));
    QStringList existentes;
    // The table's existing index names are read only when at least one described index is due.
    // Names created here are appended, so a name described twice is created once.
    bool leidos = false;
    while (indices.next()) {
        // A nonzero PK marks a primary-key index; its columns come from DBColIndices in Orden
        // order.
        IndiceTabla indice{indices.value(1).toString(), {}, indices.value(2).toInt() != 0};
        if (!leidos) {
            for (const IndiceTabla& i : datos.indices(fila.Nombre)) {
                existentes << i.nombre;
            }
            leidos = true;
        }
        // Index names match case-sensitively, unlike column names in tieneColumna.
        if (existentes.contains(indice.nombre, Qt::CaseSensitive)) {
            continue;
        }
        QSqlQuery columnas = sistema.consultar(
            Sentencia("SELECT NombreCampo FROM DBColIndices WHERE CodIndice = ? ORDER BY Orden",
                      {indices.value(0)}));
        while (columnas.next()) {
            indice.columnas << columnas.value(0).toString();
        }
        datos.crearIndice(fila.Nombre, indice);
        existentes << indice.nombre;
    }
}

// Column names match case-insensitively, so a described "Importe" counts as present when the table
// has "IMPORTE".
bool tieneColumna(const QVector<ColumnaTabla>& columnas, const QString& nombre) {
    for (const ColumnaTabla& c : columnas) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Without desdeRevision every described table is read. With it, only those whose VersionModif is
// at least that revision are read; revision 7 keeps rows at 7 and above.
QVector<FilaDBTablas> createdb::LeerTablas(const BaseDatos& sistema,
                                           std::optional<int> desdeRevision) {
    Sentencia s("SELECT Nombre, CodTabla, Hereda, VersionModif FROM DBTablas");
    if (desdeRevision) {
        // The revision is bound as a parameter rather than written into the SQL text.
        s << " WHERE VersionModif >= " << Sentencia("?", {*desdeRevision});
    }
    s << " ORDER BY CodTabla";
    QVector<FilaDBTablas> filas;
    QSqlQuery q = sistema.consultar(s);
    while (q.next()) {
        filas.push_back({q.value(0).toString(), static_cast<long>(q.value(1).toLongLong()),
                         static_cast<long>(q.value(2).toLongLong()),
                         static_cast<long>(q.value(3).toLongLong())});
    }
    return filas;
}

void createdb::MigrarTablas(const QVector<FilaDBTablas>& filas, BaseDatos& datos,
                            const BaseDatos& sistema, int revision) {
    // All tables of this call share one Transaccion on datos.
    Transaccion transaccion(datos);
    for (const FilaDBTablas& fila : filas) {
        const bool existe = existetabla(datos, fila.Nombre);
        // A new table takes every described column and index whatever its version, while an
        // existing one takes columns at or above revision and indices above it.
        const int umbral = existe ? revision : 0;
        // Reads the columns of this table and of the table named by Hereda, ordered by CodTabla
        // and then Orden, with type name and size joined from DBTipos.
        QSqlQuery q = sistema.consultar(
            Sentencia("SELECT C.NombreCampo, C.Version, Ti.Nulos, Ti.Type, Ti.Size, Ti.Requerido "
                      "FROM DBTipos AS Ti INNER JOIN DBColumnas AS C ON Ti.TypeName = C.TipoDatos "
                      "WHERE (C.CodTabla = ? OR C.CodTabla = ?) AND C.Version >= ? "
                      "ORDER BY C.CodTabla, C.Orden",
                      {qlonglong(fila.CodTabla), qlonglong(fila.Hereda), umbral}));
        // The table's columns are read once; those added here join the list.
        QVector<ColumnaTabla> presentes = existe ? datos.columnas(fila.Nombre)
                                                 : QVector<ColumnaTabla>();
        QVector<ColumnaTabla> nuevas;
        while (q.next()) {
            const ColumnaTabla columna{
                q.value(0).toString(),
                {tipoDesdeNombre(q.value(3).toString()), q.value(4).toInt()}};
            if (!existe) {
                nuevas.push_back(columna);
            } else if (!tieneColumna(presentes, columna.nombre)) {
                agregarColumna(datos, fila.Nombre, columna);
                presentes.push_back(columna);
            }
        }
        if (!existe) {
            // A new table with no described columns aborts the whole migration with ErrorBase.
            if (nuevas.isEmpty()) {
                throw ErrorBase(
                    QStringLiteral("La tabla %1 no tiene campos descritos.").arg(fila.Nombre));
            }
            datos.crearTabla(fila.Nombre, nuevas);
        }
        crearIndices(fila, datos, sistema, umbral);
    }
}

// Returns false when either database cannot be opened or migration throws; an ErrorBase is shown
// as a message, and a data file created by this call is removed. Linking runs only after a
// successful migration.
bool createdb::CrearMigrarBase(const QString& BaseSistema, const QString& pBaseDatos,
                               int revision) {
    const bool existia = QFileInfo::exists(pBaseDatos);
    BaseDatos sistema;
    if (!kalp_.AbrirBaseMdb(BaseSistema, sistema)) {
        return false;
    }
    BaseDatos datos;
    if (existia && !kalp_.AbrirBaseMdb(pBaseDatos, datos)) {
        return false;
    }
    try {
        if (!existia) {
            datos.abrir(pBaseDatos, BaseDatos::Modo::Crear);
        }
        const QVector<FilaDBTablas> filas =
            LeerTablas(sistema, existia ? std::optional<int>(revision) : std::nullopt);
        MigrarTablas(filas, datos, sistema, revision);
    } catch (const ErrorBase& e) {
        datos.cerrar();
        if (!existia) {
            QFile::remove(pBaseDatos);
        }
        kalp_.Mensaje().Plano(e.descripcion());
        return false;
    }
    datos.cerrar();
    sistema.cerrar();
    // Linking opens its own connection after both migration connections are closed.
    VinculoTodo(pBaseDatos, BaseSistema);
    return true;
}

// Links every system table whose name does not start with "DB", so the description tables stay
// out. Any ErrorBase is shown and gives false.
bool createdb::VinculoTodo(const QString& pBaseDatos, const QString& BaseSistema) {
    BaseDatos datos;
    if (!kalp_.AbrirBaseMdb(pBaseDatos, datos)) {
        return false;
    }
    try {
        datos.adjuntarSistema(BaseSistema);
        for (const QString& tabla : datos.tablasDelSistema()) {
            if (!tabla.startsWith(QLatin1String("DB"))) {
                VincularTabla(tabla, BaseSistema, datos);
            }
        }
        return true;
    } catch (const ErrorBase& e) {
        kalp_.Mensaje().Plano(e.descripcion());
        return false;
    }
}

void createdb::VincularTabla(const QString& tabla, const QString& BaseSistema, BaseDatos& datos) {
    // A link follows the system database wherever it is now: a moved program folder
    // re-points every link.
    if (datos.rutaSistema() != BaseSistema) {
        datos.adjuntarSistema(BaseSistema);
    }
    // A table that already exists under that name is never replaced by a link.
    if (!existetabla(datos, tabla)) {
        datos.vincularTabla(tabla);
    }
}

bool createdb::existetabla(const BaseDatos& base, const QString& Tabla) {
    return base.existeTablaLocal(Tabla);
}

bool createdb::ExisteCampo(const BaseDatos& base, const QString& Tabla, const QString& Campo) {
    return base.existeColumna(Tabla, Campo);
}

bool createdb::ExisteIndice(const BaseDatos& base, const QString& Tabla, const QString& Indice) {
    return base.existeIndice(Tabla, Indice);
}
