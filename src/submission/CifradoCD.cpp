/*
 * Locates and runs the external encryption tool for CD files. DelPrograma resolves the tool path
 * from the executable folder and the public key path from the program folder, taking the key file
 * name from VoRT.ini when that file exists. Cifrar and Descifrar check the tool and key file
 * before starting the tool through correr, which passes the key path in an environment variable
 * and the order and both files as arguments. Each result is a message: empty on success, otherwise
 * text for the user with the tool's error output appended.
 */
#include "submission/CifradoCD.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <optional>

namespace {

// Runs "programa orden entrada salida" with the key file in the variable and waits for it
// while events go on being processed. Nothing when it ended well; otherwise what the tool
// told on its error output (maybe nothing).
std::optional<QString> correr(const QString& programa, const char* variable, const QString& clave,
                              const QString& orden, const QString& entrada, const QString& salida) {
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(variable), clave);
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::SeparateChannels);
    // A local event loop waits so the interface keeps handling events during the run; it ends on
    // finished, or on a failure to start, since finished is not emitted then.
    QEventLoop espera;
    QObject::connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&proceso, &QProcess::errorOccurred, &espera,
                     [&espera](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart) {
                             espera.quit();
                         }
                     });
    proceso.start(programa, {orden, entrada, salida});
    // When the start failed at once the process is not running and the loop is skipped, because
    // its quit may already have been called and exec would then never return.
    if (proceso.state() != QProcess::NotRunning) {
        espera.exec();
    }
    const QString salidaError = QString::fromLocal8Bit(proceso.readAllStandardError()).trimmed();
    // A failure to start, a crash and a nonzero exit code all count as failures.
    if (proceso.error() == QProcess::FailedToStart ||
        proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0) {
        return salidaError;
    }
    return std::nullopt;
}

// The message, and on a line of its own what the tool told.
QString conSalida(const QString& mensaje, const QString& salidaError) {
    return salidaError.isEmpty() ? mensaje : mensaje + QLatin1Char('\n') + salidaError;
}

bool ejecutable(const QString& ruta) {
    const QFileInfo programa(ruta);
    // Only an absolute path to an existing executable file is accepted, so a bare name is never
    // searched for on PATH.
    return programa.isAbsolute() && programa.isFile() && programa.isExecutable();
}

}  // namespace

namespace CifradoCD {

Herramienta DelPrograma(const QString& carpetaPrograma, const QString& carpetaEjecutable) {
    const QDir programa(carpetaPrograma);
    QString clave = QStringLiteral("ludro.pub");
    const QString ajustes = programa.filePath(QStringLiteral("VoRT.ini"));
    // Without VoRT.ini the default name stays; with it, a missing setting also falls back to the
    // default.
    if (QFileInfo(ajustes).isFile()) {
        clave = QSettings(ajustes, QSettings::IniFormat)
                    .value(QStringLiteral("Presentacion/ClavePublicaCD"), clave)
                    .toString();
    }
    return {QDir(carpetaEjecutable).absoluteFilePath(QStringLiteral("ludro")),
            QDir::cleanPath(programa.absoluteFilePath(clave))};
}

QString Cifrar(const Herramienta& herramienta, const QString& entrada, const QString& salida,
               const QByteArray& encabezado) {
    if (!ejecutable(herramienta.programa)) {
        return QStringLiteral("No se encuentra el programa de cifrado para CD (%1).")
            .arg(QDir::toNativeSeparators(herramienta.programa));
    }
    if (!QFileInfo(herramienta.clavePublica).isFile()) {
        return QStringLiteral("No se encuentra la clave pública de cifrado para CD (%1).")
            .arg(QDir::toNativeSeparators(herramienta.clavePublica));
    }
    // The old output is removed first, so a file left by an earlier run cannot pass the check
    // below.
    QFile::remove(salida);
    const std::optional<QString> problema =
        correr(herramienta.programa, kVariableClave, herramienta.clavePublica, QStringLiteral("/E"),
               entrada, salida);
    if (problema) {
        return conSalida(QStringLiteral("El cifrado del archivo para CD no se pudo realizar."),
                         *problema);
    }
    QFile cifrado(salida);
    // The output must open, begin with exactly encabezado and have more bytes after it; a file
    // holding only the header is rejected.
    if (!cifrado.open(QIODevice::ReadOnly) || cifrado.read(encabezado.size()) != encabezado ||
        cifrado.atEnd()) {
        return QStringLiteral("El programa de cifrado para CD no generó un archivo válido.");
    }
    return QString();
}

QString Descifrar(const QString& programa, const QString& claveSecreta, const QString& entrada,
                  const QString& salida) {
    if (!ejecutable(programa)) {
        return QStringLiteral("No se encuentra el programa de cifrado para CD (%1).")
            .arg(QDir::toNativeSeparators(programa));
    }
    if (!QFileInfo(claveSecreta).isFile()) {
        return QStringLiteral("No se encuentra la clave secreta (%1).")
            .arg(QDir::toNativeSeparators(claveSecreta));
    }
    // Unlike Cifrar, the output of decryption is not checked here; success rests on the tool's
    // exit alone.
    const std::optional<QString> problema = correr(programa, kVariableClaveSecreta, claveSecreta,
                                                   QStringLiteral("/D"), entrada, salida);
    if (problema) {
        return conSalida(QStringLiteral("El archivo para CD no se pudo abrir con esa clave."),
                         *problema);
    }
    return QString();
}

}  // namespace CifradoCD
