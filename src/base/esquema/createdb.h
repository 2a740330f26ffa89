#pragma once

#include <QString>
#include <QVector>
#include <optional>

class BaseDatos;
class AbridorBases;

// One row of DBTablas: a table of the data database as the schema description gives it.
struct FilaDBTablas {
    QString Nombre;
    long CodTabla = 0;
    long Hereda = -1;
    long VersionModif = 0;
};

// Creates and migrates the data database from the schema description of the system
// database, then links the reference tables. Nothing is ever dropped or altered; new
// tables, columns and indexes are added.
class createdb {
  public:
    // The program's revision: the third number of its version.
    static constexpr int kRevision = VORT_VERSION_REVISION;

    explicit createdb(AbridorBases& abridor) : abridor_(abridor) {}

    // Creates the data database when missing, brings it in line with the description and
    // links. On failure shows the reason and answers false; the data database is then as it
    // was (a file it had created is removed).
    bool CrearMigrarBase(const QString& BaseSistema, const QString& pBaseDatos,
                         int revision = kRevision);

    // The DBTablas rows, all of them or those changed at or after a revision.
    static QVector<FilaDBTablas> LeerTablas(const BaseDatos& sistema,
                                            std::optional<int> desdeRevision);
    // The per-table work, in one transaction on the data database. Throws ErrorBase.
    static void MigrarTablas(const QVector<FilaDBTablas>& filas, BaseDatos& datos,
                             const BaseDatos& sistema, int revision);

    // Links every reference table of the system database into the open data database (for
    // as long as it stays open), except the "DB" tables and those it keeps locally. Errors
    // are shown; the answer says whether linking went through.
    bool VinculoTodo(BaseDatos& datos, const QString& BaseSistema);
    // Links one table of the system database at that path into the data database, unless
    // the data database keeps a local table of that name.
    static void VincularTabla(const QString& tabla, const QString& BaseSistema, BaseDatos& datos);

    static bool existetabla(const BaseDatos& base, const QString& Tabla);
    static bool ExisteCampo(const BaseDatos& base, const QString& Tabla, const QString& Campo);
    static bool ExisteIndice(const BaseDatos& base, const QString& Tabla, const QString& Indice);

  private:
    // Throws ErrorBase at the first table that cannot be linked.
    static void vincularTodas(BaseDatos& datos, const QString& BaseSistema);

    AbridorBases& abridor_;
};
