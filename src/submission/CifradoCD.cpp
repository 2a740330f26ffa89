#include "submission/CifradoCD.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

namespace CifradoCD {

Herramienta DelPrograma(const QString& carpetaPrograma, const QString& carpetaEjecutable) {
    const QDir programa(carpetaPrograma);
    QString clave = QStringLiteral("ludro.pub");
    const QString ajustes = programa.filePath(QStringLiteral("VoRT.ini"));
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
    const QFileInfo programa(herramienta.programa);
    if (!programa.isAbsolute() || !programa.isFile() || !programa.isExecutable()) {
        return QStringLiteral("No se encuentra el programa de cifrado para CD (%1).")
            .arg(QDir::toNativeSeparators(herramienta.programa));
    }
    if (!QFileInfo(herramienta.clavePublica).isFile()) {
        return QStringLiteral("No se encuentra la clave pública de cifrado para CD (%1).")
            .arg(QDir::toNativeSeparators(herramienta.clavePublica));
    }
    QFile::remove(salida);
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kVariableClave), herramienta.clavePublica);
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::SeparateChannels);
    QEventLoop espera;
    QObject::connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&proceso, &QProcess::errorOccurred, &espera,
                     [&espera](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart) {
                             espera.quit();
                         }
                     });
    proceso.start(herramienta.programa, {QStringLiteral("/E"), entrada, salida});
    if (proceso.state() != QProcess::NotRunning) {
        espera.exec();
    }
    const QString salidaError = QString::fromLocal8Bit(proceso.readAllStandardError()).trimmed();
    if (proceso.error() == QProcess::FailedToStart ||
        proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0) {
        QString texto = QStringLiteral("El cifrado del archivo para CD no se pudo realizar.");
        if (!salidaError.isEmpty()) {
            texto += QLatin1Char('\n') + salidaError;
        }
        return texto;
    }
    QFile cifrado(salida);
    if (!cifrado.open(QIODevice::ReadOnly) || cifrado.read(encabezado.size()) != encabezado ||
        cifrado.atEnd()) {
        return QStringLiteral("El programa de cifrado para CD no generó un archivo válido.");
    }
    return QString();
}

}  // namespace CifradoCD
