#pragma once

#include "base/almacen/AvisoCambios.h"
#include "base/almacen/MemoriaReferencia.h"
#include "base/almacen/Sentencia.h"
#include "base/almacen/TipoCampo.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QTemporaryDir;

struct ColumnaTabla {
    QString nombre;
    DefinicionTipo tipo;
    bool requerido = false;  // NOT NULL
};

struct IndiceTabla {
    QString nombre;
    QStringList columnas;  // in index order
    bool unico = false;
};

struct TablaDefinida {
    QString nombre;
    bool vinculada = false;  // read from the system database rather than kept locally
};

// One open SQLite database file: the storage engine every part of the program goes through.
// Failures throw ErrorBase with a description fit for the user.
class BaseDatos {
  public:
    enum class Modo { Escritura, SoloLectura, Crear };

    BaseDatos();
    ~BaseDatos();
    BaseDatos(const BaseDatos&) = delete;
    BaseDatos& operator=(const BaseDatos&) = delete;

    // Opens the file. Escritura and SoloLectura refuse a missing file instead of creating
    // one; every mode refuses a file that is not a database, leaving it untouched.
    // SoloLectura creates nothing beside the file: a file left with its journal (a writer
    // that stopped half-way) is read from a private copy of both.
    void abrir(const QString& ruta, Modo modo = Modo::Escritura);
    void cerrar();
    bool abierta() const;
    const QString& ruta() const { return ruta_; }
    QSqlDatabase conexion() const;

    // Runs a statement that returns no rows; gives the number of rows it changed.
    int ejecutar(const Sentencia& sentencia);
    // Runs a query; the result stands before its first row (next() moves to it).
    QSqlQuery consultar(const Sentencia& sentencia) const;
    // After the last next() of a query: rows cut short by an error (a damaged page met half-way)
    // throw as a failed statement does, instead of passing for the end of the rows.
    void comprobarLectura(const QSqlQuery& consulta) const;
    // The first column of the first row, or a null value when there is no row. An amount
    // column comes back as Money (see valorLeido).
    QVariant leerValor(const Sentencia& sentencia) const;

    // The program type each result column of a query was declared with, read from the
    // statement (the driver keeps only a coarse type). An expression has none (Desconocido):
    // an aggregate over an amount column, SUM(Importe), among them.
    static QVector<TipoCampo> tiposDeclarados(const QSqlQuery& consulta);
    // A stored value as the program reads it: a column declared CURRENCY holds ten-thousandths
    // and comes back as Money; null stays null; any other value as it is stored.
    static QVariant valorLeido(const QVariant& almacenado, TipoCampo tipo);

    // Table definitions.
    QVector<TablaDefinida> tablas() const;
    bool existeTabla(const QString& tabla) const;       // local or linked
    bool existeTablaLocal(const QString& tabla) const;  // local only
    QVector<ColumnaTabla> columnas(const QString& tabla) const;
    bool existeColumna(const QString& tabla, const QString& columna) const;
    void crearTabla(const QString& tabla, const QVector<ColumnaTabla>& columnas);
    // Adds a column; numeric defaults fill every existing row. A required column needs a
    // default.
    void agregarColumna(const QString& tabla, const ColumnaTabla& columna,
                        const QVariant& porDefecto = QVariant());
    // Moves a column to a position (1 is the first) by rebuilding the table in one
    // transaction; rows, rowids, types, defaults and indexes are kept.
    void moverColumna(const QString& tabla, const QString& columna, int posicion);
    QVector<IndiceTabla> indices(const QString& tabla) const;
    bool existeIndice(const QString& tabla, const QString& indice) const;
    void crearIndice(const QString& tabla, const IndiceTabla& indice);
    void borrarIndice(const QString& tabla, const QString& indice);

    // Links: the system database is attached and each of its reference tables made readable
    // here under its own name, unless this database keeps a local table of that name.
    void adjuntarSistema(const QString& rutaSistema);
    bool sistemaAdjunto() const { return !rutaSistema_.isEmpty(); }
    const QString& rutaSistema() const { return rutaSistema_; }
    QStringList tablasDelSistema() const;
    void vincularTabla(const QString& tabla);
    // Links every table of the attached system database except those whose name begins
    // with "DB" and those this database keeps locally; gives the names linked.
    QStringList vincularTablasDelSistema();

    // Told each time changes stand, with the tables they wrote; also across a close and a new
    // opening of the file.
    AvisoCambios& avisos() const { return *avisos_; }
    // The whole file (or its reference tables) was replaced: everything changed.
    void anunciarTodo();
    // What was read from reference tables on this connection while none of them changed.
    MemoriaReferencia& memoria() const { return *memoria_; }

    // A name that goes into a statement's text: quoted, and refused unless it is a plain
    // identifier (letters, digits, '_').
    static QString identificador(const QString& nombre);

    // The file and the journals its writer left beside it, copied to a new private folder
    // (removed with the answer); copia is the copied file. Throws ErrorBase naming the file.
    static std::unique_ptr<QTemporaryDir> copiaPrivada(const QString& ruta, QString& copia);

    // Whether a writer left its journal beside the file: it stopped before finishing.
    static bool tieneDiario(const QString& ruta);

    // What the user is told about a damaged file, whatever the damage.
    static QString mensajeDanado(const QString& ruta);

  private:
    friend class Transaccion;
    friend class SentenciaPreparada;
    friend class LectorFilas;
    QSqlQuery preparar(const Sentencia& sentencia) const;
    [[noreturn]] void fallar(const QString& que, const QSqlError& error) const;
    static QString nombreIndiceFisico(const QString& tabla, const QString& indice);
    QString archivoDanado() const;
    // Every write is seen as SQLite compiles it: its table joins the changes not told yet.
    void vigilarEscrituras();
    static int autorizar(void* base, int accion, const char* tabla, const char*,
                         const char* baseAdjunta, const char*);
    // Tells the changes that stand, or forgets those undone.
    void anunciar();
    void olvidarEscrituras() { escritas_.clear(); }

    QString conexion_;
    QString ruta_;
    QString rutaSistema_;
    int nivelTransaccion_ = 0;
    std::unique_ptr<QTemporaryDir> copia_;
    std::unique_ptr<AvisoCambios> avisos_;
    std::unique_ptr<MemoriaReferencia> memoria_;
    QSet<QString> escritas_;
};
