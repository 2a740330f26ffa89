/*
 * Creates or migrates the data database from the schema description stored in the system database,
 * and links the system's tables into it. CrearMigrarBase opens both files and reads the DBTablas
 * rows; when the data file already existed, only rows changed at or after the revision are read.
 * It attaches the system database and uses cambiaria to test whether migration would alter the
 * schema, keeping a backup only if so. Then, in one transaction, it runs MigrarTablas and links
 * every system table whose name does not start with DB. A failure closes the data file, deletes it
 * if this call created it, and shows the reason.
 */
#include "base/esquema/createdb.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/esquema/AbridorBases.h"
#include "base/esquema/Respaldos.h"
#include "base/mensajes/clsMsgBox.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace {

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
    datos.ejecutar(Sentencia(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL")
                                 .arg(BaseDatos::identificador(tabla), c, valor)));
}

// A described column with the revision that added it.
struct ColumnaDescrita {
    ColumnaTabla columna;
    // The revision from DBColumnas.Version, compared with the threshold in columnasDe.
    long version = 0;
};

struct IndiceDescrito {
    IndiceTabla indice;
    // crearIndices creates only indexes whose VersionModif is above the threshold.
    long versionModif = 0;
};

// The schema description, read once: columns per table code in Orden, indexes per table
// code in CodIndice order.
struct Descripcion {
    QHash<long, QVector<ColumnaDescrita>> columnas;
    QHash<long, QVector<IndiceDescrito>> indices;

    explicit Descripcion(const BaseDatos& sistema) {
        // The inner join with DBTipos leaves out any column whose TipoDatos has no DBTipos row.
        QSqlQuery c = sistema.consultar(
            Sentencia("SELECT C.CodTabla, C.NombreCampo, C.Version, Ti.Type, Ti.Size "
                      "FROM DBTipos AS Ti INNER JOIN DBColumnas AS C ON Ti.TypeName = C.TipoDatos "
                      "ORDER BY C.CodTabla, C.Orden"));
        while (c.next()) {
            columnas[static_cast<long>(c.value(0).toLongLong())].push_back(
                {{c.value(1).toString(),
                  {tipoDesdeNombre(c.value(3).toString()), c.value(4).toInt()}},
                 static_cast<long>(c.value(2).toLongLong())});
        }
        // Index columns are gathered first by CodIndice, in Orden, so each index row below can
        // take its full column list.
        QHash<qlonglong, QStringList> deIndice;
        QSqlQuery ci = sistema.consultar(
            Sentencia("SELECT CodIndice, NombreCampo FROM DBColIndices ORDER BY CodIndice, Orden"));
        while (ci.next()) {
            deIndice[ci.value(0).toLongLong()] << ci.value(1).toString();
        }
        QSqlQuery i = sistema.consultar(Sentencia(
            "SELECT CodIndice, CodTabla, NombreIndice, PK, VersionModif FROM DBIndices ORDER BY "
            "CodIndice"));
        while (i.next()) {
            indices[static_cast<long>(i.value(1).toLongLong())].push_back(
                {{i.value(2).toString(), deIndice.value(i.value(0).toLongLong()),
                  i.value(3).toInt() != 0},
                 static_cast<long>(i.value(4).toLongLong())});
        }
    }

    // The columns of a table, its own and inherited, at or after a revision, ordered by
    // table code and then Orden.
    QVector<ColumnaTabla> columnasDe(const FilaDBTablas& fila, int umbral) const {
        QVector<ColumnaTabla> lista;
        QVector<long> codigos{fila.CodTabla};
        // Hereda equal to CodTabla means no parent; otherwise the parent's columns are included
        // too.
        if (fila.Hereda != fila.CodTabla) {
            codigos.push_back(fila.Hereda);
        }
        // Sorting puts the lower code's columns first, whichever table is the parent. For table 12
        // inheriting from 5, table 5's columns come before table 12's.
        std::sort(codigos.begin(), codigos.end());
        for (long codigo : codigos) {
            for (const ColumnaDescrita& c : columnas.value(codigo)) {
                // Threshold 0, used for a new table, takes every column.
                if (c.version >= umbral) {
                    lista.push_back(c.columna);
                }
            }
        }
        return lista;
    }
};

void crearIndices(const FilaDBTablas& fila, const Descripcion& descripcion, BaseDatos& datos,
                  int umbral) {
    QStringList existentes;
    bool leidos = false;
    for (const IndiceDescrito& d : descripcion.indices.value(fila.CodTabla)) {
        // Indexes are taken only when VersionModif is strictly above the threshold, while columns
        // are taken at or above it. With revision 7, a column of version 7 is added, but an index
        // modified at 7 is not.
        if (d.versionModif <= umbral) {
            continue;
        }
        // The data database's indexes are read at most once, and only when some index qualifies.
        if (!leidos) {
            for (const IndiceTabla& i : datos.indices(fila.Nombre)) {
                existentes << i.nombre;
            }
            leidos = true;
        }
        if (!existentes.contains(d.indice.nombre, Qt::CaseSensitive)) {
            datos.crearIndice(fila.Nombre, d.indice);
            // The name is added to the list, so a name repeated in the description is created only
            // once.
            existentes << d.indice.nombre;
        }
    }
}

// The columns of every local table of the data database, in one query.
QHash<QString, QStringList> columnasLocales(const BaseDatos& datos) {
    QHash<QString, QStringList> columnas;
    // Table names are lower-cased so lookups in MigrarTablas ignore case; column names stay as
    // stored.
    QSqlQuery q =
        datos.consultar(Sentencia("SELECT lower(m.name), p.name FROM main.sqlite_master AS m, "
                                  "pragma_table_info(m.name, 'main') AS p WHERE m.type = 'table'"));
    while (q.next()) {
        columnas[q.value(0).toString()] << q.value(1).toString();
    }
    return columnas;
}

// Whether the migration would change the file: it is tried in a transaction that is then
// undone.
bool cambiaria(const QVector<FilaDBTablas>& filas, BaseDatos& datos, const BaseDatos& sistema,
               int revision) {
    // SQLite changes schema_version with every schema change, including one made inside an open
    // transaction, so a different value after the trial means the migration altered something.
    const Sentencia version("PRAGMA schema_version");
    const QVariant antes = datos.leerValor(version);
    Transaccion prueba(datos);
    // MigrarTablas opens and confirms its own Transaccion inside prueba, which is never confirmed.
    createdb::MigrarTablas(filas, datos, sistema, revision);
    return datos.leerValor(version) != antes;
}

}  // namespace

QVector<FilaDBTablas> createdb::LeerTablas(const BaseDatos& sistema,
                                           std::optional<int> desdeRevision) {
    Sentencia s("SELECT Nombre, CodTabla, Hereda, VersionModif FROM DBTablas");
    if (desdeRevision) {
        // The revision is bound as a parameter. Without one every table is read, as for a new
        // file.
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
    const Descripcion descripcion(sistema);
    Transaccion transaccion(datos);
    // What the data database has, read once; what is added here joins it.
    QHash<QString, QStringList> presentes = columnasLocales(datos);
    for (const FilaDBTablas& fila : filas) {
        // Lower-cased to match the keys that columnasLocales produces.
        const QString clave = fila.Nombre.toLower();
        const bool existe = presentes.contains(clave);
        // An existing table takes only columns and indexes at or after the revision; a new one
        // takes everything, with threshold 0.
        const int umbral = existe ? revision : 0;
        const QVector<ColumnaTabla> columnas = descripcion.columnasDe(fila, umbral);
        if (!existe) {
            if (columnas.isEmpty()) {
                // A new table with no described columns stops the whole migration instead of being
                // created empty.
                throw ErrorBase(
                    QStringLiteral("La tabla %1 no tiene campos descritos.").arg(fila.Nombre));
            }
            datos.crearTabla(fila.Nombre, columnas);
            for (const ColumnaTabla& c : columnas) {
                presentes[clave] << c.nombre;
            }
        } else {
            for (const ColumnaTabla& c : columnas) {
                // The check ignores case, so a column already present under other case is not
                // added again.
                if (!presentes[clave].contains(c.nombre, Qt::CaseInsensitive)) {
                    agregarColumna(datos, fila.Nombre, c);
                    presentes[clave] << c.nombre;
                }
            }
        }
        crearIndices(fila, descripcion, datos, umbral);
    }
    transaccion.confirmar();
}

bool createdb::CrearMigrarBase(const QString& BaseSistema, const QString& pBaseDatos,
                               int revision) {
    // Taken before anything is opened, since opening in Crear mode makes the file exist.
    const bool existia = QFileInfo::exists(pBaseDatos);
    BaseDatos sistema;
    if (!abridor_.AbrirBaseMdb(BaseSistema, sistema)) {
        return false;
    }
    BaseDatos datos;
    // An existing file is opened through the abridor, which reports its own failure. A new one is
    // created inside the try, so a failure there deletes it.
    if (existia && !abridor_.AbrirBaseMdb(pBaseDatos, datos)) {
        return false;
    }
    try {
        if (!existia) {
            datos.abrir(pBaseDatos, BaseDatos::Modo::Crear);
        }
        const QVector<FilaDBTablas> filas =
            LeerTablas(sistema, existia ? std::optional<int>(revision) : std::nullopt);
        // The system database is attached before the transaction (SQLite attaches only
        // outside one); linking is part of the work, so a table that cannot be linked leaves
        // the data database as it was.
        datos.adjuntarSistema(BaseSistema);
        // A new file always migrates. For an existing one, cambiaria runs the migration once as a
        // trial, and the real run below repeats it.
        const bool cambia = !existia || cambiaria(filas, datos, sistema, revision);
        if (existia && cambia) {
            // The file as it was before the change is kept; without that copy, no change.
            Respaldos::guardar(datos);
        }
        Transaccion transaccion(datos);
        if (cambia) {
            MigrarTablas(filas, datos, sistema, revision);
        }
        // Linking runs even when the schema did not change.
        vincularTodas(datos, BaseSistema);
        transaccion.confirmar();
    } catch (const ErrorBase& e) {
        datos.cerrar();
        if (!existia) {
            // Only a file created by this call is deleted; an existing one is just closed.
            QFile::remove(pBaseDatos);
        }
        abridor_.Mensaje().Plano(e.descripcion());
        return false;
    }
    return true;
}

bool createdb::VinculoTodo(BaseDatos& datos, const QString& BaseSistema) {
    try {
        vincularTodas(datos, BaseSistema);
        return true;
    } catch (const ErrorBase& e) {
        abridor_.Mensaje().Plano(e.descripcion());
        return false;
    }
}

void createdb::vincularTodas(BaseDatos& datos, const QString& BaseSistema) {
    // The system database is attached again only when its path differs from the current
    // attachment.
    if (datos.rutaSistema() != BaseSistema) {
        datos.adjuntarSistema(BaseSistema);
    }
    for (const QString& tabla : datos.tablasDelSistema()) {
        // Tables whose names start with DB are the schema description itself and are not linked.
        if (!tabla.startsWith(QLatin1String("DB"))) {
            VincularTabla(tabla, BaseSistema, datos);
        }
    }
}

void createdb::VincularTabla(const QString& tabla, const QString& BaseSistema, BaseDatos& datos) {
    // A link follows the system database wherever it is now: a moved program folder
    // re-points every link.
    if (datos.rutaSistema() != BaseSistema) {
        datos.adjuntarSistema(BaseSistema);
    }
    // No link is made when a local table of that name already exists.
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
