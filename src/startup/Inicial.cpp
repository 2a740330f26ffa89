/*
 * Runs the start-up for the program folder carpeta_ in a fixed order. InstanciaUnica takes a lock
 * file; Arrancar checks the number and date conventions and binds the taxpayer through the owned
 * ClsKalp. PrepararBases then checks the integrity of both databases, runs the earlier-format
 * update and create-or-migrate, and opens the data database with the system one attached. Each
 * step reports through the shared clsMsgBox and answers false to stop. Restoring takes two calls:
 * PrepararRestauracion validates a plain copy in a work folder, Restaurar swaps it in by rename,
 * and Cerrar closes connections, rescrambles both files and drops the lock.
 */
#include "startup/Inicial.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/esquema/BasesMdb.h"
#include "base/esquema/Respaldos.h"
#include "base/esquema/createdb.h"
#include "base/mensajes/clsMsgBox.h"
#include "startup/Mezcla.h"
#include "startup/a_c_w.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

const QString kSalto = QStringLiteral("\n");

QString mensajeNumeros() {
    // Shown when a_c_w finds the number conventions unusable; it names the required decimal and
    // thousands separators.
    return QStringLiteral("ERROR DE CONFIGURACION DE WINDOWS ") + kSalto +
           QStringLiteral(
               "Para que el sistema funcione en las condiciones bajo las cuales ha "
               "sido creado debe ") +
           QStringLiteral("configurar el sistema numérico de Windows de la siguiente manera:") +
           kSalto + QStringLiteral("Separador de decimales : , (coma)") + kSalto +
           QStringLiteral("Separador de miles : . (punto)") + kSalto +
           QStringLiteral(
               "Para ello dirigase al Panel de Control --> Configuración Regional o Internacional");
}

QString mensajeFecha() {
    // Shown when a_c_w rejects the date format; it names the required format and separator.
    return QStringLiteral("ERROR DE CONFIGURACION DE WINDOWS ") + kSalto +
           QStringLiteral(
               "Su sistema Windows está configurado de forma no compatible con los "
               "testeos realizados ") +
           QStringLiteral(
               "al sistema que intenta ejecutar. Esto puede provocar errores "
               "inesperados. Como medida preventiva le ") +
           QStringLiteral("pedimos por favor cambie dicha configuración.") + kSalto +
           QStringLiteral(
               "Ingrese al Panel de Control de Windows --> Configuración Regional o "
               "Internacional y cambie ") +
           QStringLiteral("la configuración como se indica: ") + kSalto +
           QStringLiteral("Formato de fecha: dd/MM/aaaa") + kSalto + QStringLiteral("Separador: /");
}

// Whether the process that holds the lock is still running on this machine.
bool candadoVivo(const QLockFile& candado) {
    qint64 pid = 0;
    QString maquina;
    QString aplicacion;
    // Unreadable lock information counts as a stale lock.
    if (!candado.getLockInfo(&pid, &maquina, &aplicacion)) {
        return false;
    }
    // A lock taken on another host cannot be probed, so it is assumed held; an empty host name is
    // treated as this machine.
    if (!maquina.isEmpty() && maquina != QSysInfo::machineHostName()) {
        return true;
    }
    // Signal 0 only probes the pid: success, or EPERM for a process of another user, means it
    // exists; any other error means it has ended.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Why nothing can be written in the folder, as the system tells it.
QString causaCarpeta(const QString& carpeta) {
    if (!QFileInfo(carpeta).isDir()) {
        return QStringLiteral("la carpeta no existe");
    }
    // A real temporary file is created to learn the system's reason; it is removed when prueba
    // goes out of scope, and the empty text means the folder accepts new files.
    QTemporaryFile prueba(QDir(carpeta).filePath(QStringLiteral("vort-XXXXXX")));
    return prueba.open() ? QString() : prueba.errorString();
}

// Whether the last run left the file without closing it: a clean end scrambles it and leaves
// nothing beside it. Only then can damage be anywhere, and the whole file is checked.
bool finSinCierre(const QString& ruta) {
    // Three signs of an unclean end: the file left plain, a toggle record beside it, or a journal.
    // Any one of them triggers the full check.
    return Mezcla::estado(ruta) == Mezcla::Estado::Plano ||
           QFileInfo::exists(Mezcla::rutaRespaldo(ruta)) || BaseDatos::tieneDiario(ruta);
}

bool sano(const BaseDatos& base, const QString& verificacion) {
    // integrity_check returns the single row "ok" when it finds nothing; any other text, or a
    // null, counts as damage.
    return base.leerValor(Sentencia(verificacion)).toString() == QLatin1String("ok");
}

// After a clean end only what start-up reads is checked, so that the time does not grow with
// the data: the schema (read on opening) and the settings table with its indexes. Damage
// elsewhere is named at the first statement that meets it.
bool sanasLasLecturasDelArranque(const BaseDatos& base) {
    // A database without Config passes, since start-up has nothing of it to read.
    return !base.existeTablaLocal(QStringLiteral("Config")) ||
           sano(base, QStringLiteral("PRAGMA integrity_check(\"Config\")"));
}

}  // namespace

Inicial::Inicial(const QString& carpeta, clsMsgBox& mensaje)
    : carpeta_(carpeta), mensaje_(mensaje), kalp_(mensaje, carpeta) {
    // The title is set once for every error message of the run.
    mensaje_.TituloError = QStringLiteral("Atención:");
}

Inicial::~Inicial() = default;

QString Inicial::CarpetaPrograma(const QString& carpetaEjecutable) {
    const QString variable = qEnvironmentVariable("VORT_CARPETA");
    // A relative VORT_CARPETA is made absolute against the current directory.
    return QDir(variable.isEmpty() ? carpetaEjecutable : variable).absolutePath();
}

QString Inicial::LineaComando(const QStringList& argumentos) {
    // Example: arguments {"vort", "20-1", "x"} give "20-1 x"; with only the program name the
    // result is empty, which Cargar refuses.
    return argumentos.mid(1).join(QLatin1Char(' '));
}

QString Inicial::Version() {
    return QStringLiteral("%1.%2.%3")
        .arg(VORT_VERSION_MAJOR)
        .arg(VORT_VERSION_MINOR)
        .arg(VORT_VERSION_REVISION);
}

bool Inicial::InstanciaUnica() {
    candado_ = std::make_unique<QLockFile>(QDir(carpeta_).filePath(QStringLiteral("vort.lock")));
    // A zero timeout makes the attempt return at once instead of waiting for the holder.
    if (candado_->tryLock(0)) {
        return true;
    }
    // Only LockFailedError with a live holder means another instance; permission and other errors
    // fall through to the folder diagnosis.
    const bool otraInstancia =
        candado_->error() == QLockFile::LockFailedError && candadoVivo(*candado_);
    // The lock object is dropped on every failure, so Cerrar has no lock to release.
    candado_.reset();
    if (otraInstancia) {
        mensaje_.Error(QString::fromUtf8(kMensajeInstancia));
        return false;
    }
    // causaCarpeta decides the wording: the empty text means the folder accepts new files, so the
    // lock file itself is what cannot be written.
    const QString causa = causaCarpeta(carpeta_);
    const QString candado = QDir(carpeta_).filePath(QStringLiteral("vort.lock"));
    mensaje_.Error(causa.isEmpty()
                       ? QStringLiteral("No se puede escribir el archivo «%1».").arg(candado)
                       : QStringLiteral("No se puede escribir en la carpeta del programa «%1»: %2.")
                             .arg(carpeta_, causa));
    return false;
}

bool Inicial::VerificarConfiguracion() {
    // Numbers are checked before dates, and only the first failing convention is reported.
    if (!a_c_w::ChkNumerosValidos()) {
        mensaje_.Plano(mensajeNumeros());
        return false;
    }
    if (!a_c_w::ChkFechaValida()) {
        mensaje_.Plano(mensajeFecha());
        return false;
    }
    return true;
}

bool Inicial::CargarContribuyente(const QString& lineaComando) {
    // The folder given to kalp_ again is the one given to its constructor.
    return kalp_.Cargar(lineaComando, carpeta_);
}

QString Inicial::Descripcion() const {
    // Example: CUIT 20123456789 and name Ana give "CUIT: 20123456789" followed by 20 spaces and
    // "Ana".
    return QStringLiteral("CUIT: ") + kalp_.Cuit + QString(20, QLatin1Char(' ')) +
           kalp_.Descripcion;
}

bool Inicial::AbrirBaseDatos(BaseDatos& base) {
    // The system database is attached as a plain file: its scramble is undone first, and a
    // damaged one refused.
    if (!kalp_.PrepararBaseMdb(BasesMdb::DarBaseSistema(carpeta_))) {
        return false;
    }
    if (!kalp_.AbrirBaseMdb(BasesMdb::DarBaseDatos(carpeta_), base)) {
        return false;
    }
    return createdb(kalp_).VinculoTodo(base, BasesMdb::DarBaseSistema(carpeta_));
}

bool Inicial::VerificarIntegridad(const QString& ruta) {
    // A missing file passes; only existing files are checked.
    if (!QFileInfo::exists(ruta)) {
        return true;
    }
    // The state is read before AbrirBaseMdb, which unscrambles the file; afterwards every file
    // would look plain, as after an unclean end.
    const bool completa = finSinCierre(ruta);
    BaseDatos base;
    if (!kalp_.AbrirBaseMdb(ruta, base)) {
        return false;
    }
    try {
        // integrity_check(1) stops at the first problem, which is enough to refuse the file.
        if (!(completa ? sano(base, QStringLiteral("PRAGMA integrity_check(1)"))
                       : sanasLasLecturasDelArranque(base))) {
            throw ErrorBase(BaseDatos::mensajeDanado(ruta));
        }
        return true;
    } catch (const ErrorBase& e) {
        mensaje_.Plano(e.descripcion());
        return false;
    }
}

bool Inicial::Arrancar(const QString& lineaComando, BaseDatos& base,
                       const std::function<void(const QString&)>& estado) {
    estado(QStringLiteral("Verificando configuración del sistema..."));
    if (!VerificarConfiguracion()) {
        return false;
    }
    estado(QStringLiteral("Cargando contribuyente...."));
    // The taxpayer is bound before any database is touched, so a run not started by the host stops
    // with nothing changed.
    if (!CargarContribuyente(lineaComando)) {
        return false;
    }
    return PrepararBases(base, estado);
}

bool Inicial::PrepararBases(BaseDatos& base, const std::function<void(const QString&)>& estado) {
    estado(QStringLiteral("Actualizando base de datos..."));
    // The system database is checked first, and || stops at the first failure, so a damaged system
    // file halts before the data file is opened.
    if (!VerificarIntegridad(BasesMdb::DarBaseSistema(carpeta_)) ||
        !VerificarIntegridad(BasesMdb::DarBaseDatos(carpeta_)) ||
        !BasesMdb::ActualizarBaseAnterior(kalp_, carpeta_)) {
        return false;
    }
    estado(QStringLiteral("Creando base de datos..."));
    // Create-or-migrate runs only on files that passed the checks above.
    createdb creador(kalp_);
    if (!creador.CrearMigrarBase(BasesMdb::DarBaseSistema(carpeta_),
                                 BasesMdb::DarBaseDatos(carpeta_))) {
        return false;
    }
    estado(QStringLiteral("Iniciando Aplicación..."));
    return AbrirBaseDatos(base);
}

QString Inicial::PrepararRestauracion(const QString& archivo, const QTemporaryDir& trabajo) {
    // The copy gets a fixed name in the work folder; an earlier attempt's copy is removed because
    // QFile::copy does not overwrite.
    const QString copia = trabajo.filePath(QStringLiteral("Nelvar.mdb"));
    QFile::remove(copia);
    if (!QFile::copy(archivo, copia)) {
        throw ErrorBase(QStringLiteral("No se pudo leer el archivo «%1».").arg(archivo));
    }
    // A file copied while the program was closed is still scrambled.
    const Mezcla::Estado estado = Mezcla::estado(copia);
    if (estado == Mezcla::Estado::Mezclado) {
        Mezcla::alternar(copia);
    } else if (estado != Mezcla::Estado::Plano) {
        throw ErrorBase(BaseDatos::mensajeDanado(archivo));
    }
    BaseDatos base;
    try {
        base.abrir(copia);
        if (!sano(base, QStringLiteral("PRAGMA integrity_check(1)"))) {
            // The empty ErrorBase only leaves the try; the catch replaces it, as it does opening
            // errors, with the damage message for the user's file.
            throw ErrorBase(QString());
        }
    } catch (const ErrorBase&) {
        throw ErrorBase(BaseDatos::mensajeDanado(archivo));
    }
    // Every data database has held these since the first release; the system database has
    // the schema description instead.
    if (!base.existeTablaLocal(QStringLiteral("Config")) ||
        !base.existeTablaLocal(QStringLiteral("DJDatos")) ||
        base.existeTablaLocal(QStringLiteral("DBTablas"))) {
        throw ErrorBase(
            QStringLiteral("El archivo «%1» no es una base de datos de VoRT / SeLA.").arg(archivo));
    }
    return copia;
}

bool Inicial::Restaurar(const QString& copia, BaseDatos& base) {
    // guardar throws before anything changes, leaving base open for the caller.
    Respaldos::guardar(base);
    base.cerrar();
    const QString datos = BasesMdb::DarBaseDatos(carpeta_);
    // ".nuevo" sits in the same folder, so the rename stays on one file system and replaces the
    // data file in a single step.
    const QString nuevo = datos + QStringLiteral(".nuevo");
    QFile::remove(nuevo);
    // The copy is put beside the file first, so the replacement itself is one rename.
    if (!QFile::copy(copia, nuevo) || std::rename(QFile::encodeName(nuevo).constData(),
                                                  QFile::encodeName(datos).constData()) != 0) {
        // On failure the old file is still in place and is opened again; the answer tells whether
        // the run can go on.
        QFile::remove(nuevo);
        mensaje_.Plano(QStringLiteral("No se pudo reemplazar el archivo «%1».").arg(datos));
        return AbrirBaseDatos(base);
    }
    // The restored copy may come from an earlier release, so it is brought up to date before it is
    // opened.
    return createdb(kalp_).CrearMigrarBase(BasesMdb::DarBaseSistema(carpeta_), datos) &&
           AbrirBaseDatos(base);
}

void Inicial::Cerrar(BaseDatos& base) {
    // The run's own connection is closed first, then all others, so nothing holds the files while
    // they are scrambled.
    base.cerrar();
    ClsKalp::CerrarSistema();
    // Mezclar leaves missing, damaged or already scrambled files alone, which lets Cerrar run a
    // second time without effect.
    kalp_.Mezclar(BasesMdb::DarBaseDatos(carpeta_));
    kalp_.Mezclar(BasesMdb::DarBaseSistema(carpeta_));
    // The lock goes last, so another instance cannot start while the files are still being
    // scrambled.
    candado_.reset();
}
