#pragma once

#include "base/almacen/ErrorBase.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/Inicial.h"
#include "startup/RegistroKalp.h"
#include "taxpayer/DatosKalp.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <optional>

// A host folder with its taxpayer database and, inside it, a program folder holding a copy
// of the real system database.
class CarpetasDePrueba {
  public:
    static constexpr const char* kCuit = "30712345675";

    CarpetasDePrueba() {
        QDir(raiz_.path()).mkdir(QStringLiteral("programa"));
        if (!QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), sistema())) {
            throw ErrorBase(QStringLiteral("No se pudo copiar la base de sistema de prueba."));
        }
    }

    QString programa() const { return raiz_.filePath(QStringLiteral("programa")); }
    QString kalp() const { return raiz_.filePath(QStringLiteral("Zert.mdb")); }
    QString sistema() const { return programa() + QStringLiteral("/SI020000.mdb"); }
    QString datos() const { return programa() + QStringLiteral("/Nelvar.mdb"); }
    QString archivo(const QString& nombre) const { return raiz_.filePath(nombre); }

    void registrar(const QString& cuit = QString::fromLatin1(kCuit),
                   const QString& nombre = QStringLiteral("Hotel del Lago S.A.")) {
        ContribuyenteKalp c;
        c.Cuit = cuit;
        c.Descrip = nombre;
        c.TipoPersona = DatosKalp::kJuridica;
        c.FormaJuridica = 3;
        c.Calle = QStringLiteral("San Martín");
        c.nro = QStringLiteral("120");
        c.piso = QStringLiteral("2");
        c.dtoofLoc = QStringLiteral("B");
        c.Barrio = QStringLiteral("Centro");
        c.Localidad = QStringLiteral("Velmora");
        c.codPostal = QStringLiteral("4650");
        RegistroKalp::registrar(kalp(), c);
    }

  private:
    QTemporaryDir raiz_;
};

// A run of the program on the folders, start-up as the program does it, messages recorded.
// Once started, it has the run's context.
struct Corrida {
    MsgBoxGrabador mensajes;
    Inicial inicial;
    BaseDatos base;
    std::optional<ClsSistema> sistema;

    explicit Corrida(const CarpetasDePrueba& c) : inicial(c.programa(), mensajes) {}
    bool arrancar() {
        if (!inicial.Arrancar(QString::fromLatin1(CarpetasDePrueba::kCuit), base,
                              [](const QString&) {})) {
            return false;
        }
        sistema.emplace(base, inicial.Kalp().Cuit, mensajes);
        return true;
    }
};

// The schema of a database as SQLite keeps it: one text per table and index.
inline QStringList esquema(const QString& ruta) {
    BaseDatos b;
    b.abrir(ruta, BaseDatos::Modo::SoloLectura);
    QStringList lista;
    QSqlQuery q = b.consultar(Sentencia("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    while (q.next()) {
        lista << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() +
                     QLatin1Char(' ') + q.value(2).toString();
    }
    return lista;
}

// Opens a database, runs the statements and closes it.
inline void ejecutar(const QString& ruta, const QStringList& sentencias) {
    BaseDatos b;
    b.abrir(ruta);
    for (const QString& sql : sentencias) {
        b.ejecutar(Sentencia(sql));
    }
}

// The program folder after a first start of the registered taxpayer: closed as a run closes
// it (files scrambled), or left as a run that ended abruptly leaves it (files plain).
inline bool primerArranque(const CarpetasDePrueba& c, bool cerrar) {
    Corrida corrida(c);
    if (!corrida.arrancar()) {
        return false;
    }
    if (cerrar) {
        corrida.inicial.Cerrar(corrida.base);
    }
    return true;
}

inline QByteArray leerTodo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void escribirTodo(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        throw ErrorBase(QStringLiteral("No se pudo escribir ") + ruta);
    }
}

// Names of every file in a folder with their contents' hash: what a failed step must leave.
inline QMap<QString, QByteArray> huellas(const QString& carpeta) {
    QMap<QString, QByteArray> h;
    QDir dir(carpeta);
    for (const QString& n : dir.entryList(QDir::Files | QDir::Hidden)) {
        h[n] = QCryptographicHash::hash(leerTodo(dir.filePath(n)), QCryptographicHash::Sha256);
    }
    return h;
}

// The rest of the scope runs with the permissions of an ordinary user, with write permission
// taken away from the folders and files given. Root writes anywhere, so such a folder or file
// shows only under another user: as root the tree is opened to that user first.
class ComoUsuarioComun {
  public:
    static constexpr uid_t kNadie = 65534;

    ComoUsuarioComun(const QString& raiz, const QStringList& sinEscritura)
        : sinEscritura_(sinEscritura) {
        if (::geteuid() == 0) {
            abrir(raiz);
        }
        for (const QString& ruta : sinEscritura_) {
            permisos(ruta, false);
        }
        activo_ = ::geteuid() == 0 && ::setegid(kNadie) == 0 && ::seteuid(kNadie) == 0;
    }
    ~ComoUsuarioComun() {
        if (activo_) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
        for (const QString& ruta : sinEscritura_) {
            permisos(ruta, true);
        }
    }
    ComoUsuarioComun(const ComoUsuarioComun&) = delete;
    ComoUsuarioComun& operator=(const ComoUsuarioComun&) = delete;

  private:
    static void permisos(const QString& ruta, bool escritura) {
        const bool carpeta = QFileInfo(ruta).isDir();
        ::chmod(QFile::encodeName(ruta).constData(),
                escritura ? (carpeta ? 0777 : 0666) : (carpeta ? 0555 : 0444));
    }
    static void abrir(const QString& ruta) {
        permisos(ruta, true);
        if (QFileInfo(ruta).isDir()) {
            for (const QString& n :
                 QDir(ruta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                abrir(QDir(ruta).filePath(n));
            }
        }
    }

    QStringList sinEscritura_;
    bool activo_ = false;
};
