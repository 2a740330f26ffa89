/*
 * Binds the run to the taxpayer the host passes on the command line, and sends every database
 * opening through one prepare-then-open step. Cargar reads the host's Zert.mdb read-only through
 * AbrirBaseMdb, which calls PrepararBaseMdb first. In write mode that step finishes an interrupted
 * scramble, makes the file owner-writable, proves it opens for writing and unscrambles it. In
 * every mode it refuses a file Mezcla calls damaged or still scrambled. Failures reach the user
 * through the shared clsMsgBox and come back as false, and ActualizarBaseSistemas rolls back by
 * renaming a backup copy over the system database.
 */
#include "startup/ClsKalp.h"

#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/esquema/ActualizacionTablas.h"
#include "base/esquema/Respaldos.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/a_c_file.h"
#include "base/valores/a_c_generic.h"
#include "startup/Mezcla.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

ClsKalp::ClsKalp(clsMsgBox& mensaje, const QString& path) : Path(path), mensaje_(mensaje) {}

// Checked before QSettings is built, so an empty Path or an absent file gives the default at once;
// a file present without the key also gives the default.
QVariant ClsKalp::ajuste(const QString& clave, const QVariant& porDefecto) const {
    const QString archivo = QDir(Path).filePath(QString::fromLatin1(kArchivoAjustes));
    if (Path.isEmpty() || !QFileInfo(archivo).isFile()) {
        return porDefecto;
    }
    const QSettings ajustes(archivo, QSettings::IniFormat);
    return ajustes.value(QStringLiteral("Kalp/") + clave, porDefecto);
}

// Example: with no settings file the result is ";PWD=" followed by kClavePorDefecto; with
// Clave=abc under [Kalp] it is ";PWD=abc".
QString ClsKalp::DarPWD() const {
    return QStringLiteral(";PWD=") +
           ajuste(QStringLiteral("Clave"), QString::fromLatin1(kClavePorDefecto)).toString();
}

QString ClsKalp::RutaKalp() const {
    // The host database sits one level above the program folder: Path "/opt/host/vort" gives
    // "/opt/host/Zert.mdb" once cleanPath folds the "..".
    return QDir::cleanPath(Path + QStringLiteral("/../Zert.mdb"));
}

QString ClsKalp::RutaMarcaZert() const {
    // The MarcaZert setting, when present, replaces the default zertPath.sys in the parent of the
    // program folder.
    return ajuste(QStringLiteral("MarcaZert"),
                  QDir::cleanPath(Path + QStringLiteral("/../zertPath.sys")))
        .toString();
}

bool ClsKalp::Cargar(const QString& LineaComando, const QString& pPath) {
    // Path is stored first so that RutaKalp and the settings read during this call use the new
    // folder.
    Path = pPath;
    // An empty command line means the run was not started by the host, so no database is opened.
    if (LineaComando.isEmpty()) {
        mensaje_.Plano(
            QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo KALP"));
        return false;
    }
    BaseDatos host;
    // Read-only mode skips the repair, permission and unscramble steps of PrepararBaseMdb, but a
    // scrambled or damaged host file is still refused there.
    if (!AbrirBaseMdb(RutaKalp(), host, BaseDatos::Modo::SoloLectura)) {
        mensaje_.Plano(QStringLiteral("No se pudo abrir la base de datos del Kalp"));
        return false;
    }
    // Cuit keeps the command line even when the lookup below fails; ObtenerDirección queries by it
    // later.
    Cuit = LineaComando;
    try {
        // Only the first row with this CUIT is read, each column passing through DarGeneric before
        // conversion.
        QSqlQuery q = host.consultar(Sentencia("SELECT * FROM Contribs WHERE Cuit = ?", {Cuit}));
        if (q.next()) {
            const QSqlRecord fila = q.record();
            Descripcion = DarGeneric(fila.value(QStringLiteral("Descrip"))).Str_SinÑuflos();
            nContrib =
                static_cast<long>(DarGeneric(fila.value(QStringLiteral("nContrib"))).Num_NVL());
            TipoPersona =
                static_cast<long>(DarGeneric(fila.value(QStringLiteral("TipoPersona"))).Num_NVL());
            FormaJuridica = static_cast<long>(
                DarGeneric(fila.value(QStringLiteral("FormaJuridica"))).Num_NVL());
            return true;
        }
    } catch (const ErrorBase& e) {
        // A query error shows the database's own description first, then the general opening
        // message.
        mensaje_.Plano(e.descripcion());
        mensaje_.Plano(QStringLiteral("No se pudo abrir la base de datos del Kalp"));
        return false;
    }
    // No row means the host does not know this taxpayer; the command line is quoted in the
    // message.
    mensaje_.Plano(QStringLiteral("Imposible localizar los datos del contribuyente ") +
                   LineaComando);
    return false;
}

bool ClsKalp::PrepararBaseMdb(const QString& Direccion, BaseDatos::Modo modo) {
    try {
        // Only an existing file opened for writing is touched here; a missing file falls through
        // to the state check, where Falta is neither damaged nor scrambled, so it passes.
        if (modo == BaseDatos::Modo::Escritura && QFileInfo(Direccion).isFile()) {
            // An interrupted earlier toggle leaves a side record; reparar puts the saved bytes
            // back before the state is read.
            Mezcla::reparar(Direccion);
            const QFile::Permissions permisos = QFile::permissions(Direccion);
            if (!(permisos & QFile::WriteOwner)) {
                // Only the owner write bit is added; every other permission bit keeps its value.
                QFile::setPermissions(Direccion, permisos | QFile::WriteOwner);
            }
            // A file the program cannot write is named with the cause, before anything tries.
            QFile prueba(Direccion);
            if (!prueba.open(QIODevice::ReadWrite)) {
                throw ErrorBase(QStringLiteral("No se puede escribir en el archivo «%1»: %2.")
                                    .arg(Direccion, prueba.errorString()));
            }
            prueba.close();
            // A scrambled file is toggled to plain here; the state is read again below, so a file
            // still scrambled afterwards is refused.
            if (Mezcla::estado(Direccion) == Mezcla::Estado::Mezclado &&
                !encriptoDesencripto(Direccion)) {
                return false;
            }
        }
        // In read-only mode this is the only check: a scrambled file cannot be read, so opening a
        // scrambled Zert.mdb read-only fails here with mensajeDanado.
        const Mezcla::Estado estado = Mezcla::estado(Direccion);
        if (estado == Mezcla::Estado::Danado || estado == Mezcla::Estado::Mezclado) {
            throw ErrorBase(BaseDatos::mensajeDanado(Direccion));
        }
        return true;
    } catch (const ErrorBase& e) {
        mensaje_.Plano(e.descripcion());
        return false;
    }
}

bool ClsKalp::AbrirBaseMdb(const QString& Direccion, BaseDatos& base, BaseDatos::Modo modo) {
    if (!PrepararBaseMdb(Direccion, modo)) {
        return false;
    }
    try {
        // Errors after preparation are shown and turned into false, so callers only test the
        // result.
        base.abrir(Direccion, modo);
        return true;
    } catch (const ErrorBase& e) {
        mensaje_.Plano(e.descripcion());
        return false;
    }
}

bool ClsKalp::encriptoDesencripto(const QString& Base) {
    try {
        // The same message is shown whichever direction the toggle was going, including when
        // Mezclar scrambles.
        Mezcla::alternar(Base);
        return true;
    } catch (const ErrorBase& e) {
        mensaje_.Plano(QStringLiteral("Ha ocurrido un error al desencriptar la base de datos") +
                       QLatin1Char('\n') + e.descripcion());
        return false;
    }
}

bool ClsKalp::Mezclar(const QString& Base) {
    // Falta, Danado and Mezclado all count as success without touching the file, so a missing,
    // damaged or already scrambled file is never toggled.
    if (Mezcla::estado(Base) != Mezcla::Estado::Plano) {
        return true;
    }
    return encriptoDesencripto(Base);
}

QString ClsKalp::ObtenerDirección() {
    // Every failure, in opening or in the query, yields a single space rather than the empty text.
    BaseDatos host;
    if (!AbrirBaseMdb(RutaKalp(), host, BaseDatos::Modo::SoloLectura)) {
        return QStringLiteral(" ");
    }
    try {
        // Missing parts count as empty texts, as the host's own joining does.
        const QVariant v = host.leerValor(Sentencia(
            "SELECT ifnull(Calle, '') || ' ' || ifnull(nro, '') || ' Piso ' || ifnull(piso, '') "
            "|| ' Dto ' || ifnull(dtoofLoc, '') || ' ' || ifnull(Barrio, '') || ' - ' || "
            "ifnull(Localidad, '') || ' (' || ifnull(codPostal, '') || ')' AS Result "
            "FROM contribs INNER JOIN domicilio ON contribs.ncontrib = domicilio.ncontrib "
            "WHERE cuit = ?",
            {Cuit}));
        // A null result means no domicilio row joins this taxpayer.
        return v.isNull() ? QStringLiteral(" ") : v.toString();
    } catch (const ErrorBase&) {
        return QStringLiteral(" ");
    }
}

QString ClsKalp::DarPathZERT() const {
    QFile marca(RutaMarcaZert());
    // An absent or unreadable marker gives the empty text; otherwise only its first line is used.
    if (!marca.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QString();
    }
    QTextStream entrada(&marca);
    QString linea = entrada.readLine();
    agregarBarra(linea);
    return linea;
}

void ClsKalp::CerrarSistema() {
    for (const QString& nombre : QSqlDatabase::connectionNames()) {
        // Connections are fetched without opening them; each is closed but stays registered with
        // QSqlDatabase.
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        db.close();
    }
}

bool ClsKalp::abrirActualizacion(const QString& ruta, BaseDatos& base,
                                 std::unique_ptr<QTemporaryDir>& carpeta) {
    // The user's file is only read: a private copy is unscrambled and opened.
    try {
        // The caller must hold carpeta for as long as base is open, since the copy lives inside
        // that folder.
        QString copia;
        carpeta = BaseDatos::copiaPrivada(ruta, copia);
        // Only a scrambled copy is toggled; a damaged one goes to abrir, whose ErrorBase becomes
        // false.
        if (Mezcla::estado(copia) == Mezcla::Estado::Mezclado) {
            Mezcla::alternar(copia);
        }
        base.abrir(copia);
        return true;
    } catch (const ErrorBase&) {
        return false;
    }
}

QString ClsKalp::ActualizarBaseSistemas(const QString& PathBaseOld, const QString& PathBaseNew,
                                        const QStringList& pTablasPermitidas) {
    // Every connection is closed first, so neither file is held open while it is backed up, copied
    // or replaced.
    CerrarSistema();
    try {
        // The system database as it was before the update is kept; without it, no update.
        BaseDatos actual;
        actual.abrir(PathBaseOld, BaseDatos::Modo::SoloLectura);
        // A failed backup returns its reason before any file is changed.
        Respaldos::guardar(actual);
    } catch (const ErrorBase& e) {
        return e.descripcion();
    }
    // Sistema1.mdb in the program folder is the rollback copy; an earlier one is removed because
    // QFile::copy does not overwrite.
    const QString respaldo = QDir(Path).filePath(QStringLiteral("Sistema1.mdb"));
    QFile::remove(respaldo);
    if (!QFile::copy(PathBaseOld, respaldo)) {
        return QStringLiteral("Error en el proceso de actualización");
    }
    QString error;
    // Comparing canonical paths catches one file reached through different names or symbolic
    // links.
    if (QFileInfo(PathBaseNew).canonicalFilePath() == QFileInfo(PathBaseOld).canonicalFilePath()) {
        error = QStringLiteral(
            "La base de datos de actualización no puede ser la misma que la de sistema");
    } else {
        BaseDatos nueva;
        BaseDatos sistema;
        // copia holds the folder of the private copy of the update file until this block ends.
        std::unique_ptr<QTemporaryDir> copia;
        if (!abrirActualizacion(PathBaseNew, nueva, copia)) {
            error = QStringLiteral("No se pudo abrir la base de datos de actualización");
        } else if (!AbrirBaseMdb(PathBaseOld, sistema)) {
            error = QStringLiteral("No se pudo abrir la base de datos de sistemas");
        } else {
            // CopiarTablas gives the empty text on success, else its error text, which decides
            // between keeping the result and rolling back.
            error = ActualizacionTablas::CopiarTablas(sistema, nueva, pTablasPermitidas);
        }
    }
    if (error.isEmpty()) {
        // On success the rollback copy is dropped and the empty text returned.
        QFile::remove(respaldo);
        return error;
    }
    // The connections opened above are closed again before the file under them is replaced.
    CerrarSistema();
    // The backup replaces the system database in one step: it is exactly as before.
    if (std::rename(QFile::encodeName(respaldo).constData(),
                    QFile::encodeName(PathBaseOld).constData()) != 0) {
        // When the rename fails, the rollback copy stays at Sistema1.mdb and the generic message
        // replaces the copying error.
        return QStringLiteral("Error en el proceso de actualización");
    }
    return error;
}
