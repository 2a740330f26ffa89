/*
 * Runs crash tests of write paths, with the same executable playing two roles. In the child,
 * atenderHija reads its parameters from environment variables, installs a wrapper around the
 * engine's default VFS as the new default, pins the clock, opens the databases as the program does
 * and runs the named operation. Each counted file operation bumps a step counter; at the chosen
 * step the process sends itself SIGKILL, and otherwise it prints the step total at the end. In the
 * parent, probar snapshots the original, runs one unkilled child to learn the total and the final
 * state, then kills fresh copies at points spread over the run and classifies what each copy
 * holds.
 */
#include "Caidas.h"

#include "Relleno.h"
#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/valores/Reloj.h"

#include <sqlite3.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace Caidas {

namespace {

// Names of the environment variables through which probar's arguments reach the child.
const char* kOperacion = "VORT_CAIDA_OPERACION";
const char* kDatos = "VORT_CAIDA_DATOS";
const char* kSistema = "VORT_CAIDA_SISTEMA";
const char* kCuit = "VORT_CAIDA_CUIT";
const char* kPunto = "VORT_CAIDA_PUNTO";

// The file operations of the engine, counted while the operation runs; the process kills
// itself at the chosen one, before the engine makes it.
sqlite3_vfs* real = nullptr;
// Counting is on only around the operation, so opening the databases and building the context add
// no steps, and every kill point falls inside the operation.
bool contando = false;
long pasos = 0;
// A kill point of 0 never matches, because pasos is incremented before the comparison and so
// starts at 1; the measuring run passes 0 and is never killed.
long matarEn = 0;

void paso() {
    if (!contando) {
        return;
    }
    if (++pasos == matarEn) {
        ::kill(::getpid(), SIGKILL);
    }
}

// The engine allocates szOsFile bytes per file. The wrapper's header comes first, so the engine's
// sqlite3_file* can be cast to Archivo*, and the default VFS's own file lives in the bytes right
// after it.
struct Archivo {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* de(sqlite3_file* f) {
    return reinterpret_cast<Archivo*>(f)->real;
}

// Only reads, writes, truncations, syncs, locks, unlocks and deletions count as steps; closing,
// size queries and the other calls pass straight through.
int cerrar(sqlite3_file* f) {
    return de(f)->pMethods->xClose(de(f));
}
int leer(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    paso();
    return de(f)->pMethods->xRead(de(f), b, n, o);
}
int escribir(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    paso();
    return de(f)->pMethods->xWrite(de(f), b, n, o);
}
int truncar(sqlite3_file* f, sqlite3_int64 n) {
    paso();
    return de(f)->pMethods->xTruncate(de(f), n);
}
int sincronizar(sqlite3_file* f, int flags) {
    paso();
    return de(f)->pMethods->xSync(de(f), flags);
}
int tamano(sqlite3_file* f, sqlite3_int64* n) {
    return de(f)->pMethods->xFileSize(de(f), n);
}
int bloquear(sqlite3_file* f, int nivel) {
    paso();
    return de(f)->pMethods->xLock(de(f), nivel);
}
int desbloquear(sqlite3_file* f, int nivel) {
    paso();
    return de(f)->pMethods->xUnlock(de(f), nivel);
}
int reservado(sqlite3_file* f, int* r) {
    return de(f)->pMethods->xCheckReservedLock(de(f), r);
}
int control(sqlite3_file* f, int op, void* arg) {
    return de(f)->pMethods->xFileControl(de(f), op, arg);
}
int sector(sqlite3_file* f) {
    return de(f)->pMethods->xSectorSize(de(f));
}
int caracteristicas(sqlite3_file* f) {
    return de(f)->pMethods->xDeviceCharacteristics(de(f));
}

// iVersion 1 tells the engine that the shared-memory and memory-map entries after
// xDeviceCharacteristics are absent, so only the first version's calls are made.
const sqlite3_io_methods kMetodos = {
    1,        cerrar,      leer,      escribir, truncar, sincronizar,     tamano,
    bloquear, desbloquear, reservado, control,  sector,  caracteristicas, nullptr,
    nullptr,  nullptr,     nullptr,   nullptr,  nullptr};

// Places the default VFS's file just past the header and opens it there. pMethods is left null
// when the inner open set none, because the engine calls xClose on any file whose pMethods is set,
// even after a failed open.
int abrir(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int flags, int* salida) {
    auto* a = reinterpret_cast<Archivo*>(f);
    a->real = reinterpret_cast<sqlite3_file*>(a + 1);
    const int rc = real->xOpen(real, nombre, a->real, flags, salida);
    a->base.pMethods = a->real->pMethods != nullptr ? &kMetodos : nullptr;
    return rc;
}

int borrar(sqlite3_vfs*, const char* nombre, int sincronizarDir) {
    paso();
    return real->xDelete(real, nombre, sincronizarDir);
}

// Copies the default VFS, renames it, widens szOsFile to hold the header plus the inner file, and
// registers the copy as the new default (second argument 1). Every database the child opens
// afterwards then goes through the counters. The copy is static because the engine keeps the
// pointer.
void instalarContador() {
    real = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs contado = *real;
    contado.zName = "vort_caidas";
    contado.szOsFile = int(sizeof(Archivo)) + real->szOsFile;
    contado.xOpen = abrir;
    contado.xDelete = borrar;
    sqlite3_vfs_register(&contado, 1);
}

// Runs one child; gives how it ended and what it printed.
bool correrHija(const QString& operacion, const QString& datos, const QString& sistema,
                const QString& cuit, long punto, QByteArray* salida) {
    // Starts this same executable with the parameters in its environment. It returns false when
    // the child runs past 60 seconds, after killing it, and when the child does not exit normally,
    // as under SIGKILL; stdout carries the step total.
    QProcess hija;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kOperacion), operacion);
    entorno.insert(QString::fromLatin1(kDatos), datos);
    entorno.insert(QString::fromLatin1(kSistema), sistema);
    entorno.insert(QString::fromLatin1(kCuit), cuit);
    entorno.insert(QString::fromLatin1(kPunto), QString::number(punto));
    hija.setProcessEnvironment(entorno);
    hija.start(QCoreApplication::applicationFilePath(), {});
    if (!hija.waitForFinished(60000)) {
        hija.kill();
        hija.waitForFinished();
        return false;
    }
    *salida = hija.readAllStandardOutput();
    return hija.exitStatus() == QProcess::NormalExit;
}

// Opening the copy lets the engine roll back a journal left by a kill before integrity_check and
// the dump read it, so the state judged is the one a restart would see.
QString estado(const QString& ruta, QString* integridad) {
    BaseDatos base;
    base.abrir(ruta);
    *integridad = base.leerValor(Sentencia("PRAGMA integrity_check")).toString();
    return volcado(base);
}

bool copiar(const QString& desde, const QString& hacia) {
    // Removes the old copy and its journal first, because QFile::copy does not overwrite, and a
    // journal left by the previous kill would otherwise be rolled back into the fresh copy.
    QFile::remove(hacia);
    QFile::remove(hacia + QStringLiteral("-journal"));
    return QFile::copy(desde, hacia);
}

}  // namespace

void atenderHija(int argc, char** argv, const QHash<QString, Operacion>& operaciones) {
    const QByteArray nombre = qgetenv(kOperacion);
    // Without the operation variable this is an ordinary test run, and main carries on.
    if (nombre.isEmpty()) {
        return;
    }
    QCoreApplication app(argc, argv);
    const Operacion operacion = operaciones.value(QString::fromUtf8(nombre));
    // Exit codes tell the cases apart: 2 for an unknown operation, 3 for an ErrorBase, and 0 after
    // a whole run.
    if (!operacion) {
        std::fprintf(stderr, "Operación desconocida: %s\n", nombre.constData());
        std::exit(2);
    }
    instalarContador();
    matarEn = qgetenv(kPunto).toLong();
    // The same moment in every run, so that what a whole run writes is always the same.
    Reloj::fijar(QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
    try {
        BaseDatos base;
        base.abrir(QString::fromLocal8Bit(qgetenv(kDatos)));
        base.adjuntarSistema(QString::fromLocal8Bit(qgetenv(kSistema)));
        base.vincularTablasDelSistema();
        MsgBoxGrabador mensajes;
        ClsSistema sistema(base, QString::fromLocal8Bit(qgetenv(kCuit)), mensajes);
        contando = true;
        operacion(sistema);
        contando = false;
    } catch (const ErrorBase& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.descripcion()));
        std::exit(3);
    }
    // The total is printed only when the operation ends without a kill; the parent reads it as the
    // length of the run.
    std::printf("%ld\n", pasos);
    std::fflush(stdout);
    std::exit(0);
}

Resultado probar(const QString& datos, const QString& sistema, const QString& cuit,
                 const QString& operacion, int puntos) {
    Resultado r;
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("Nelvar.mdb"));
    QString integridad;
    // The snapshot comes from the original, which every copy starts from.
    const QString antes = estado(datos, &integridad);

    QByteArray salida;
    // The first child runs with kill point 0, so it finishes and reports how many steps the
    // operation takes.
    if (!copiar(datos, copia) || !correrHija(operacion, copia, sistema, cuit, 0, &salida)) {
        r.fallas << QStringLiteral("la operación no terminó sin interrupción");
        return r;
    }
    r.pasos = salida.trimmed().toInt();
    const QString despues = estado(copia, &integridad);
    // Without a change or a step, no kill could tell the two states apart, so the test stops here.
    if (despues == antes || r.pasos <= 0) {
        r.fallas << QStringLiteral("la operación no cambió nada");
        return r;
    }
    // One point at random inside each of `puntos` equal stretches of the run.
    const quint32 semilla = QRandomGenerator::global()->generate();
    QRandomGenerator azar(semilla);
    for (int i = 0; i < puntos; ++i) {
        // For 1000 steps and 10 points, stretch 3 spans steps 300 to 400, and its point is 1 +
        // long(300 + r * 100), between 301 and 400; the tenth point is step 1000 itself.
        const double desde = double(r.pasos) * i / puntos;
        const double largo = double(r.pasos) / puntos;
        // The last kill lands on the very last step, after the commit.
        const long punto =
            i + 1 == puntos ? r.pasos : 1 + long(desde + azar.generateDouble() * largo);
        if (!copiar(datos, copia)) {
            r.fallas << QStringLiteral("no se pudo copiar la base");
            return r;
        }
        // A child given a kill point must have died; finishing normally means the kill never
        // happened.
        const bool terminó = correrHija(operacion, copia, sistema, cuit, punto, &salida);
        ++r.puntos;
        const QString quedó = estado(copia, &integridad);
        const QString donde =
            QStringLiteral("paso %1 de %2 (semilla %3)").arg(punto).arg(r.pasos).arg(semilla);
        if (terminó) {
            r.fallas << QStringLiteral("%1: la hija no murió").arg(donde);
        }
        // Each kill must leave an intact database holding exactly the before state or the after
        // state; anything else counts as a partial write.
        if (integridad != QLatin1String("ok")) {
            r.fallas << QStringLiteral("%1: integridad %2").arg(donde, integridad);
        } else if (quedó == antes) {
            ++r.antes;
        } else if (quedó == despues) {
            ++r.despues;
        } else {
            r.fallas << QStringLiteral("%1: la base quedó a medias").arg(donde);
        }
    }
    return r;
}

}  // namespace Caidas
