/*
 * Makes file copies of an open SQLite database. copiar takes the raw sqlite3 handle from the Qt
 * driver, writes a full backup into a temporary file and renames that onto the destination.
 * guardar builds a name in the respaldos folder from the file's base name and the current time,
 * numbering copies made in the same second. It then calls copiar and deletes that file's oldest
 * copies beyond kConservados, judged by sorted name.
 */
#include "base/esquema/Respaldos.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/valores/Reloj.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <algorithm>
#include <cstdio>

namespace {

QString falla(const QString& destino, const QString& causa) {
    return QStringLiteral("No se pudo guardar la copia «%1»: %2.").arg(destino, causa);
}

}  // namespace

namespace Respaldos {

QString carpeta(const QString& ruta) {
    return QFileInfo(ruta).absoluteDir().filePath(QStringLiteral("respaldos"));
}

void copiar(const BaseDatos& base, const QString& destino) {
    const QVariant manija = base.conexion().driver()->handle();
    sqlite3* origen =
        manija.isValid() ? *static_cast<sqlite3* const*>(manija.constData()) : nullptr;
    if (origen == nullptr) {
        throw ErrorBase(falla(destino, QStringLiteral("la base de datos no está abierta")));
    }
    const QString temporal = destino + QStringLiteral(".tmp");
    QFile::remove(temporal);
    sqlite3* copia = nullptr;
    int resultado = sqlite3_open_v2(QFile::encodeName(temporal).constData(), &copia,
                                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (resultado == SQLITE_OK) {
        sqlite3_backup* paso = sqlite3_backup_init(copia, "main", origen, "main");
        if (paso != nullptr) {
            // -1 copies every page in one step.
            sqlite3_backup_step(paso, -1);
            sqlite3_backup_finish(paso);
        }
        // The copy connection's error code carries the outcome of init, step and finish. When
        // opening failed, resultado keeps the open error instead.
        resultado = sqlite3_errcode(copia);
    }
    const QString causa = QString::fromUtf8(sqlite3_errstr(resultado));
    // Runs whether or not opening succeeded; sqlite3_close accepts null and also releases a handle
    // left by a failed open.
    sqlite3_close(copia);
    if (resultado != SQLITE_OK) {
        QFile::remove(temporal);
        throw ErrorBase(falla(destino, causa));
    }
    if (std::rename(QFile::encodeName(temporal).constData(),
                    QFile::encodeName(destino).constData()) != 0) {
        QFile::remove(temporal);
        throw ErrorBase(falla(destino, QStringLiteral("no se pudo reemplazar el archivo")));
    }
}

QString guardar(const BaseDatos& base) {
    const QFileInfo original(base.ruta());
    const QString dondeGuardar = carpeta(base.ruta());
    if (!QDir().mkpath(dondeGuardar)) {
        throw ErrorBase(falla(dondeGuardar, QStringLiteral("no se pudo crear la carpeta")));
    }
    const QDir dir(dondeGuardar);
    // Dated names sort in the order they were made.
    const QString prefijo = original.completeBaseName() + QLatin1Char('-');
    const QString fecha = Reloj::ahora().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Copies of the same second are numbered after the last one, so names keep their order
    // also once the oldest are gone.
    const QString extension = QLatin1Char('.') + original.suffix();
    // ultima is the highest number already used in this second: a bare name counts as 1 and
    // name_02 as 2, so the next copy is _02 or _03. With no match it stays 0 and the name gets no
    // suffix.
    int ultima = 0;
    for (const QString& n :
         dir.entryList({prefijo + fecha + QLatin1Char('*') + extension}, QDir::Files)) {
        // resto is the part between the date and the extension, for example '' or '_02'.
        const QString resto = n.mid(prefijo.size() + fecha.size()).chopped(extension.size());
        ultima = std::max(ultima, resto.isEmpty() ? 1 : resto.mid(1).toInt());
    }
    const QString destino = dir.filePath(
        prefijo + fecha +
        (ultima == 0 ? QString() : QStringLiteral("_%1").arg(ultima + 1, 2, 10, QLatin1Char('0'))) +
        extension);
    copiar(base, destino);
    QStringList copias =
        dir.entryList({prefijo + QStringLiteral("*.") + original.suffix()}, QDir::Files);
    // Name order is creation order, because the date and the zero-padded number sort as text, and
    // a bare name sorts before its _02 since '.' comes before '_'.
    copias.sort(Qt::CaseSensitive);
    // With 12 copies, i takes the values 0 and 1, removing the two oldest and leaving 10.
    for (int i = 0; i + kConservados < copias.size(); ++i) {
        QFile::remove(dir.filePath(copias[i]));
    }
    return destino;
}

}  // namespace Respaldos
