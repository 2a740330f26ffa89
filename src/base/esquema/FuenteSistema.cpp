/*
 * Builds a database file from a folder of tab-separated table files. construir lists the *.tsv
 * files in name order and opens a temporary file beside the output in create mode. Inside one
 * transaction, each file is parsed by leer into a Tabla and loaded by cargarTabla. A Tabla holds a
 * name from the file name, typed columns, an optional key and converted rows. Any ErrorBase
 * removes the temporary file and is rethrown with the source path in front; only a complete build
 * is renamed onto the output path.
 */
#include "base/esquema/FuenteSistema.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/Money.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

namespace {

// One parsed source file. Each row holds one value per column, in the same order as columnas.
struct Tabla {
    QString nombre;
    QVector<ColumnaTabla> columnas;
    QStringList clave;
    QVector<QVariantList> filas;
};

// A backslash followed by t or n gives a tab or a newline; any other escaped character stands for
// itself, so two backslashes give one. A lone backslash at the end is kept as is.
QString desescapar(const QString& valor) {
    QString r;
    r.reserve(valor.size());
    for (int i = 0; i < valor.size(); ++i) {
        if (valor[i] == QLatin1Char('\\') && i + 1 < valor.size()) {
            const QChar s = valor[++i];
            r += s == QLatin1Char('t')   ? QChar(QLatin1Char('\t'))
                 : s == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                                         : s;
        } else {
            r += valor[i];
        }
    }
    return r;
}

QVariant convertir(const QString& texto, const DefinicionTipo& tipo, bool* ok) {
    *ok = true;
    // Checked before unescaping, so the two characters \N mean null in every column type, and a
    // text made of just those two characters cannot be stored.
    if (texto == QLatin1String("\\N")) {
        return QVariant();
    }
    switch (tipo.tipo) {
        case TipoCampo::Texto: {
            const QString t = desescapar(texto);
            *ok = tipo.largo <= 0 || t.size() <= tipo.largo;
            return t;
        }
        case TipoCampo::Long:
        case TipoCampo::Integer:
            // Both integer kinds take any 64-bit value; no narrower range is checked here.
            return texto.toLongLong(ok);
        case TipoCampo::SiNo: {
            const int v = texto.toInt(ok);
            *ok = *ok && (v == 0 || v == 1);
            return v;
        }
        case TipoCampo::Double:
            return texto.toDouble(ok);
        case TipoCampo::Moneda: {
            const auto m = Money::desdeTexto(texto);
            *ok = m.has_value();
            return m ? m->aAlmacen() : QVariant();
        }
        case TipoCampo::Fecha: {
            const QDate d = QDate::fromString(texto, Qt::ISODate);
            *ok = d.isValid();
            // The date is validated but the original text is stored, so 2023-02-30 is refused
            // while 2023-02-03 goes in as that text.
            return texto;
        }
        case TipoCampo::Desconocido:
            break;
    }
    *ok = false;
    return QVariant();
}

Tabla leer(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw ErrorBase(QStringLiteral("No se pudo leer «%1».").arg(ruta));
    }
    Tabla t;
    t.nombre = QFileInfo(ruta).completeBaseName();
    QTextStream entrada(&archivo);
    // The file is read as UTF-8 whatever the system's locale.
    entrada.setEncoding(QStringConverter::Utf8);
    int numero = 0;
    // Builds the error without throwing it. It captures numero by reference, so the error names
    // the line being read at the moment it is called.
    auto falla = [&](const QString& que) {
        return ErrorBase(QStringLiteral("%1:%2: %3").arg(ruta).arg(numero).arg(que));
    };
    while (!entrada.atEnd()) {
        const QString linea = entrada.readLine();
        ++numero;
        // Blank lines are skipped but still counted, so reported line numbers match the file.
        if (linea.isEmpty()) {
            continue;
        }
        if (linea.startsWith(QLatin1Char('#'))) {
            if (linea.startsWith(QLatin1String("#clave:"))) {
                // Takes the text after the seven characters of '#clave:' and splits it on commas;
                // each further #clave line adds to the same key.
                for (const QString& c : linea.mid(7).split(QLatin1Char(','))) {
                    t.clave << c.trimmed();
                }
            }
            continue;
        }
        const QStringList campos = linea.split(QLatin1Char('\t'));
        // The first line that is neither blank nor a comment is the header; every later one is a
        // row.
        if (t.columnas.isEmpty()) {
            for (const QString& c : campos) {
                const int dos = c.indexOf(QLatin1Char(':'));
                // Without a colon, indexOf gives -1 and mid(0) takes the whole field as the type,
                // but dos <= 0 then refuses the column. A colon in first place, which leaves an
                // empty name, is refused as well.
                QString tipo = c.mid(dos + 1).trimmed();
                int largo = 0;
                if (tipo.startsWith(QLatin1String("TEXTO("), Qt::CaseInsensitive) &&
                    tipo.endsWith(QLatin1Char(')'))) {
                    // TEXTO(20) takes 20 from between the parentheses; a non-number there gives 0,
                    // which means no limit.
                    largo = tipo.mid(6, tipo.size() - 7).toInt();
                    tipo = QStringLiteral("TEXTO");
                }
                const TipoCampo tc = tipoDesdeNombre(tipo);
                if (dos <= 0 || tc == TipoCampo::Desconocido) {
                    throw falla(QStringLiteral("columna sin tipo válido: «%1»").arg(c));
                }
                t.columnas.push_back({c.left(dos).trimmed(), {tc, largo}});
            }
            continue;
        }
        // split keeps empty parts, so a row ending in a tab has one value more than it shows.
        if (campos.size() != t.columnas.size()) {
            throw falla(QStringLiteral("se esperaban %1 valores y hay %2")
                            .arg(t.columnas.size())
                            .arg(campos.size()));
        }
        QVariantList fila;
        for (int i = 0; i < campos.size(); ++i) {
            bool ok = false;
            fila << convertir(campos[i], t.columnas[i].tipo, &ok);
            if (!ok) {
                throw falla(QStringLiteral("valor inválido «%1» en la columna %2")
                                .arg(campos[i], t.columnas[i].nombre));
            }
        }
        t.filas.push_back(fila);
    }
    // A file holding only comments or blank lines has no header and is refused.
    if (t.columnas.isEmpty()) {
        throw ErrorBase(QStringLiteral("%1: falta la línea de columnas.").arg(ruta));
    }
    return t;
}

// Creates the table, its key and its rows in the database being built.
void cargarTabla(BaseDatos& base, const Tabla& t) {
    // The key becomes the unique index PrimaryKey. It is created before the rows, so a duplicate
    // key fails on insert.
    base.crearTabla(t.nombre, t.columnas);
    if (!t.clave.isEmpty()) {
        base.crearIndice(t.nombre, {QStringLiteral("PrimaryKey"), t.clave, true});
    }
    QStringList nombres, marcas;
    for (const ColumnaTabla& c : t.columnas) {
        nombres << BaseDatos::identificador(c.nombre);
        marcas << QStringLiteral("?");
    }
    // One prepared statement is reused for every row, with values bound by position in column
    // order.
    QSqlQuery insertar(base.conexion());
    insertar.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(BaseDatos::identificador(t.nombre), nombres.join(QLatin1Char(',')),
                              marcas.join(QLatin1Char(','))));
    for (const QVariantList& fila : t.filas) {
        for (int i = 0; i < fila.size(); ++i) {
            insertar.bindValue(i, fila[i]);
        }
        if (!insertar.exec()) {
            // The driver's text does not name the file; construir adds it.
            throw ErrorBase(insertar.lastError().text());
        }
    }
}

}  // namespace

namespace FuenteSistema {

void construir(const QString& carpetaFuente, const QString& rutaSalida) {
    const QDir carpeta(carpetaFuente);
    const QStringList archivos =
        carpeta.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (archivos.isEmpty()) {
        throw ErrorBase(QStringLiteral("No hay tablas en «%1».").arg(carpetaFuente));
    }
    const QString temporal = rutaSalida + QStringLiteral(".tmp");
    // A temporary file left by an earlier failed run is removed first, so Crear starts from
    // nothing.
    QFile::remove(temporal);
    try {
        BaseDatos base;
        base.abrir(temporal, BaseDatos::Modo::Crear);
        Transaccion transaccion(base);
        for (const QString& nombre : archivos) {
            const QString ruta = carpeta.filePath(nombre);
            try {
                cargarTabla(base, leer(ruta));
            } catch (const ErrorBase& e) {
                // Every refusal names the file it comes from.
                if (e.descripcion().startsWith(ruta)) {
                    // Errors from leer already start with the path; errors from cargarTabla or the
                    // database get it prefixed below.
                    throw;
                }
                throw ErrorBase(QStringLiteral("%1: %2").arg(ruta, e.descripcion()));
            }
        }
        transaccion.confirmar();
    } catch (const ErrorBase&) {
        // The scope of base has ended before this handler runs.
        QFile::remove(temporal);
        throw;
    }
    // One rename replaces an earlier file: there is always a complete one or none.
    if (std::rename(QFile::encodeName(temporal).constData(),
                    QFile::encodeName(rutaSalida).constData()) != 0) {
        // On failure the temporary file is removed, and any earlier output file remains as it was.
        QFile::remove(temporal);
        throw ErrorBase(QStringLiteral("No se pudo escribir «%1».").arg(rutaSalida));
    }
}

}  // namespace FuenteSistema
