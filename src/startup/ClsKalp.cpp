#include "ClsKalp.h"

#include "ErrorBase.h"
#include "Mezcla.h"
#include "Transaccion.h"
#include "a_c_file.h"
#include "a_c_generic.h"
#include "clsMsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <cstdio>

namespace {

const QString kErrorCopia =
    QStringLiteral("Ha ocurrido un error en la actualización. No se realizaron los cambios.");

// A structural difference found while comparing an update table: ends the whole copy.
struct DiferenciaTabla {
    QString texto;
};

const ColumnaTabla* buscarColumna(const QVector<ColumnaTabla>& columnas, const QString& nombre) {
    for (const ColumnaTabla& c : columnas) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            return &c;
        }
    }
    return nullptr;
}

QStringList tablasLocales(const BaseDatos& base) {
    QStringList nombres;
    for (const TablaDefinida& t : base.tablas()) {
        if (!t.vinculada) {
            nombres << t.nombre;
        }
    }
    return nombres;
}

}  // namespace

ClsKalp::ClsKalp(clsMsgBox& mensaje, const QString& path) : Path(path), mensaje_(mensaje) {}

QVariant ClsKalp::ajuste(const QString& clave, const QVariant& porDefecto) const {
    const QString archivo = QDir(Path).filePath(QString::fromLatin1(kArchivoAjustes));
    if (Path.isEmpty() || !QFileInfo(archivo).isFile()) {
        return porDefecto;
    }
    const QSettings ajustes(archivo, QSettings::IniFormat);
    return ajustes.value(QStringLiteral("Kalp/") + clave, porDefecto);
}

QString ClsKalp::DarPWD() const {
    return QStringLiteral(";PWD=") +
           ajuste(QStringLiteral("Clave"), QString::fromLatin1(kClavePorDefecto)).toString();
}

quint8 ClsKalp::ClaveMezcla() const {
    bool ok = false;
    const int clave = ajuste(QStringLiteral("ClaveMezcla"), kClaveMezclaPorDefecto).toInt(&ok);
    // The key must change the bytes it touches: zero or a value out of range is not a key.
    return ok && clave > 0 && clave < 256 ? quint8(clave) : quint8(kClaveMezclaPorDefecto);
}

QString ClsKalp::RutaKalp() const {
    return QDir::cleanPath(Path + QStringLiteral("/../Zert.mdb"));
}

QString ClsKalp::RutaMarcaZert() const {
    return ajuste(QStringLiteral("MarcaZert"),
                  QDir::cleanPath(Path + QStringLiteral("/../zertPath.sys")))
        .toString();
}

bool ClsKalp::Cargar(const QString& LineaComando, const QString& pPath) {
    Path = pPath;
    if (LineaComando.isEmpty()) {
        mensaje_.Plano(
            QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo KALP"));
        return false;
    }
    BaseDatos host;
    if (!AbrirBaseMdb(RutaKalp(), host, BaseDatos::Modo::SoloLectura)) {
        mensaje_.Plano(QStringLiteral("No se pudo abrir la base de datos del Kalp"));
        return false;
    }
    Cuit = LineaComando;
    try {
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
        mensaje_.Plano(e.descripcion());
        mensaje_.Plano(QStringLiteral("No se pudo abrir la base de datos del Kalp"));
        return false;
    }
    mensaje_.Plano(QStringLiteral("Imposible localizar los datos del contribuyente ") +
                   LineaComando);
    return false;
}

bool ClsKalp::PrepararBaseMdb(const QString& Direccion, BaseDatos::Modo modo) {
    try {
        if (modo == BaseDatos::Modo::Escritura && QFileInfo(Direccion).isFile()) {
            Mezcla::reparar(Direccion);
            const QFile::Permissions permisos = QFile::permissions(Direccion);
            if (!(permisos & QFile::WriteOwner)) {
                QFile::setPermissions(Direccion, permisos | QFile::WriteOwner);
            }
            if (Mezcla::estado(Direccion, ClaveMezcla()) == Mezcla::Estado::Mezclado &&
                !encriptoDesencripto(Direccion)) {
                return false;
            }
        }
        const Mezcla::Estado estado = Mezcla::estado(Direccion, ClaveMezcla());
        if (estado == Mezcla::Estado::Danado || estado == Mezcla::Estado::Mezclado) {
            throw ErrorBase(QStringLiteral("El archivo «%1» no es una base de datos o está dañado.")
                                .arg(Direccion));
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
        base.abrir(Direccion, modo);
        return true;
    } catch (const ErrorBase& e) {
        mensaje_.Plano(e.descripcion());
        return false;
    }
}

bool ClsKalp::encriptoDesencripto(const QString& Base) {
    try {
        Mezcla::alternar(Base, ClaveMezcla());
        return true;
    } catch (const ErrorBase&) {
        mensaje_.Plano(QStringLiteral("Ha ocurrido un error al desencriptar la base de datos"));
        return false;
    }
}

bool ClsKalp::Mezclar(const QString& Base) {
    if (Mezcla::estado(Base, ClaveMezcla()) != Mezcla::Estado::Plano) {
        return true;
    }
    return encriptoDesencripto(Base);
}

QString ClsKalp::ObtenerDirección() {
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
        return v.isNull() ? QStringLiteral(" ") : v.toString();
    } catch (const ErrorBase&) {
        return QStringLiteral(" ");
    }
}

QString ClsKalp::DarPathZERT() const {
    QFile marca(RutaMarcaZert());
    if (!marca.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QString();
    }
    QTextStream entrada(&marca);
    QString linea = entrada.readLine();
    agregarBarra(linea);
    return linea;
}

QStringList ClsKalp::TablasActualizables() {
    return {QStringLiteral("ActAlicuota"),     QStringLiteral("ActSELA"),
            QStringLiteral("Actividades"),     QStringLiteral("ActMinGeneral"),
            QStringLiteral("ActMinimo"),       QStringLiteral("ActMinPorUnidad"),
            QStringLiteral("ActMinTipo"),      QStringLiteral("FechaVencimiento"),
            QStringLiteral("FirCaracter"),     QStringLiteral("FirTipoDocum"),
            QStringLiteral("InteresDiario"),   QStringLiteral("InteresMensual"),
            QStringLiteral("Jurisdicciones"),  QStringLiteral("LocalMesasYSillas"),
            QStringLiteral("LocalPublicidad"), QStringLiteral("PagoTipo"),
            QStringLiteral("Provincias"),      QStringLiteral("Rubros")};
}

bool ClsKalp::ExisteInList(const QVariant& ValorBuscado, const QStringList& Datos) {
    const QString buscado = ValorBuscado.toString().toUpper();
    for (const QString& d : Datos) {
        if (d.toUpper() == buscado) {
            return true;
        }
    }
    return false;
}

void ClsKalp::CerrarSistema() {
    for (const QString& nombre : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        db.close();
    }
}

QString ClsKalp::ActualizarBaseSistemas(const QString& PathBaseOld, const QString& PathBaseNew,
                                        const QStringList& pTablasPermitidas) {
    CerrarSistema();
    const QString respaldo = QDir(Path).filePath(QStringLiteral("Sistema1.mdb"));
    QFile::remove(respaldo);
    if (!QFile::copy(PathBaseOld, respaldo)) {
        return QStringLiteral("Error en el proceso de actualización");
    }
    QString error;
    if (QFileInfo(PathBaseNew).canonicalFilePath() == QFileInfo(PathBaseOld).canonicalFilePath()) {
        error = QStringLiteral(
            "La base de datos de actualización no puede ser la misma que la de sistema");
    } else {
        BaseDatos nueva;
        BaseDatos sistema;
        if (!AbrirBaseMdb(PathBaseNew, nueva)) {
            error = QStringLiteral("No se pudo abrir la base de datos de actualización");
        } else if (!AbrirBaseMdb(PathBaseOld, sistema)) {
            error = QStringLiteral("No se pudo abrir la base de datos de sistemas");
        } else {
            error = copiarTablas(sistema, nueva, pTablasPermitidas);
        }
    }
    if (error.isEmpty()) {
        QFile::remove(respaldo);
        return error;
    }
    CerrarSistema();
    // The backup replaces the system database in one step: it is exactly as before.
    if (std::rename(QFile::encodeName(respaldo).constData(),
                    QFile::encodeName(PathBaseOld).constData()) != 0) {
        return QStringLiteral("Error en el proceso de actualización");
    }
    return error;
}

QString ClsKalp::compararEstructuras(BaseDatos& sistema, BaseDatos& nueva, const QString& tabla) {
    if (!tablasLocales(sistema).contains(tabla, Qt::CaseSensitive)) {
        return QStringLiteral("La tabla ") + tabla +
               QStringLiteral(" no existe para ser reemplazada");
    }
    const QVector<ColumnaTabla> deNueva = nueva.columnas(tabla);
    const QVector<ColumnaTabla> deSistema = sistema.columnas(tabla);
    // Every column of one side must be in the other with the same type.
    auto faltante = [&tabla](const QVector<ColumnaTabla>& de, const QVector<ColumnaTabla>& en,
                             const QString& lado) {
        for (const ColumnaTabla& c : de) {
            const ColumnaTabla* otra = buscarColumna(en, c.nombre);
            if (otra == nullptr) {
                return QStringLiteral("El campo '") + c.nombre +
                       QStringLiteral("' no existe en la tabla de ") + lado + QStringLiteral(" '") +
                       tabla + QStringLiteral("'. ");
            }
            if (otra->tipo.tipo != c.tipo.tipo) {
                return QStringLiteral("El campo '") + c.nombre +
                       QStringLiteral("' no se corresponde con el tipo original");
            }
        }
        return QString();
    };
    const QString diferencia = faltante(deNueva, deSistema, QStringLiteral("destino"));
    return diferencia.isEmpty() ? faltante(deSistema, deNueva, QStringLiteral("origen"))
                                : diferencia;
}

QString ClsKalp::copiarTablas(BaseDatos& sistema, BaseDatos& nueva,
                              const QStringList& pTablasPermitidas) {
    try {
        QStringList tablas;
        for (const QString& t : tablasLocales(nueva)) {
            if (ExisteInList(t, pTablasPermitidas)) {
                tablas << t;
            }
        }
        sistema.ejecutar(Sentencia("ATTACH DATABASE ? AS actualizacion", {nueva.ruta()}));
        try {
            Transaccion transaccion(sistema);
            for (const QString& t : tablas) {
                const QString diferencia = compararEstructuras(sistema, nueva, t);
                if (!diferencia.isEmpty()) {
                    throw DiferenciaTabla{diferencia};
                }
                const QString nombre = BaseDatos::identificador(t);
                QStringList columnas;
                for (const ColumnaTabla& c : nueva.columnas(t)) {
                    columnas << BaseDatos::identificador(c.nombre);
                }
                const QString lista = columnas.join(QLatin1Char(','));
                sistema.ejecutar(Sentencia(QStringLiteral("DELETE FROM main.%1").arg(nombre)));
                sistema.ejecutar(Sentencia(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM "
                                                          "actualizacion.%1")
                                               .arg(nombre, lista)));
            }
        } catch (const DiferenciaTabla& d) {
            sistema.ejecutar(Sentencia("DETACH DATABASE actualizacion"));
            return d.texto;
        }
        sistema.ejecutar(Sentencia("DETACH DATABASE actualizacion"));
        return QString();
    } catch (const ErrorBase&) {
        return kErrorCopia;
    }
}
