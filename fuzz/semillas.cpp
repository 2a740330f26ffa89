// Writes the seeds of every fuzz target with the program's own code:
//   fuzz_semillas <output folder> <data/sistema> <data/actualizacion>
// Database seeds are made as the program makes them (the host's database by the registration
// tool's code, the system database from its readable source, the data database by a first
// start), each plain and scrambled, behind the flag byte the targets read first.
#include "comun.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/esquema/BasesMdb.h"
#include "base/esquema/FuenteSistema.h"
#include "base/esquema/createdb.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/ClsKalp.h"
#include "startup/Mezcla.h"
#include "startup/RegistroKalp.h"
#include "submission/DisenoRegistros.h"
#include "submission/TextoRegistro.h"
#include "taxpayer/DatosKalp.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString salida;

void semilla(const QString& objetivo, const QString& nombre, const QByteArray& bytes) {
    QDir(salida).mkpath(objetivo);
    Fuzz::escribir(QDir(salida).filePath(objetivo + QLatin1Char('/') + nombre), bytes);
}

// The database both as it is and marked to be scrambled by the target.
void semillasBase(const QString& objetivo, const QString& nombre, const QByteArray& base) {
    semilla(objetivo, nombre + QStringLiteral("-plana"), QByteArray(1, '\0') + base);
    semilla(objetivo, nombre + QStringLiteral("-mezclada"), QByteArray(1, '\1') + base);
}

// A system database built from some tables of the readable source: small enough to mutate.
QByteArray sistemaReducido(const QString& fuente, const QTemporaryDir& trabajo) {
    const QString carpeta = trabajo.filePath(QStringLiteral("fuente"));
    QDir().mkpath(carpeta);
    for (const QString& tabla : QDir(fuente).entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        if (tabla.startsWith(QLatin1String("DB")) || tabla == QLatin1String("Provincias.tsv") ||
            tabla == QLatin1String("PagoTipo.tsv")) {
            QFile::copy(QDir(fuente).filePath(tabla), QDir(carpeta).filePath(tabla));
        }
    }
    const QString ruta = trabajo.filePath(QStringLiteral("SI020000.mdb"));
    FuenteSistema::construir(carpeta, ruta);
    return Fuzz::leer(ruta);
}

// One record of each layout a kind of submission file registers, made by the program's
// formatter, as the records leave for the file.
QByteArray registrosDeClase(DisenosRegistro::Clase clase) {
    ValoresRegistro v;
    for (const char* cuit : {"Cuit", "CuitSocio", "CuitFir", "AgenteCuit"}) {
        v.poner(QString::fromLatin1(cuit), QString::fromLatin1(Fuzz::kCuit));
    }
    v.poner(QStringLiteral("FechaPago"), QDate(2024, 6, 3));
    v.poner(QStringLiteral("Importe"), 1500.25);
    v.poner(QStringLiteral("NroCuenta"), QStringLiteral("310452708"));
    v.poner(QStringLiteral("Calle"), QStringLiteral("Avenida del Lago"));
    QByteArray b;
    for (const DisenosRegistro::Id id : DisenosRegistro::deArchivo(clase)) {
        b += TextoRegistro(FormatearRegistro(DisenosRegistro::diseno(id), v)) + '\n';
    }
    return b;
}

}  // namespace

int main(int argc, char* argv[]) {
    Fuzz::iniciar();
    if (argc != 4) {
        std::fprintf(stderr, "uso: fuzz_semillas <salida> <data/sistema> <data/actualizacion>\n");
        return 2;
    }
    salida = QString::fromLocal8Bit(argv[1]);
    const QString fuente = QString::fromLocal8Bit(argv[2]);
    const QString fuenteActualizacion = QString::fromLocal8Bit(argv[3]);
    try {
        QTemporaryDir trabajo;

        // The host's database.
        const QString host = trabajo.filePath(QStringLiteral("Zert.mdb"));
        ContribuyenteKalp c;
        c.Cuit = QString::fromLatin1(Fuzz::kCuit);
        c.Descrip = QStringLiteral("Hotel del Lago S.A.");
        c.TipoPersona = DatosKalp::kJuridica;
        c.Calle = QStringLiteral("San Martín");
        c.Localidad = QStringLiteral("Velmora");
        RegistroKalp::registrar(host, c);
        c.Cuit = QStringLiteral("20123456786");
        RegistroKalp::registrar(host, c);
        semilla(QStringLiteral("kalp"), QStringLiteral("zert"),
                QByteArray(1, '\0') + Fuzz::leer(host));
        semilla(QStringLiteral("kalp"), QStringLiteral("zert-con-wal"),
                QByteArray(1, '\2') + Fuzz::leer(host));

        // The system database, small, and the data database a first start makes from it.
        const QByteArray sistema = sistemaReducido(fuente, trabajo);
        semillasBase(QStringLiteral("sistema"), QStringLiteral("sistema"), sistema);
        Fuzz::escribir(QDir(salida).filePath(QStringLiteral("sistema-reducido.mdb")), sistema);
        QTemporaryDir programa;
        Fuzz::escribir(BasesMdb::DarBaseSistema(programa.path()), sistema);
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, programa.path());
        if (!createdb(kalp).CrearMigrarBase(BasesMdb::DarBaseSistema(programa.path()),
                                            BasesMdb::DarBaseDatos(programa.path()))) {
            throw ErrorBase(mensajes.ultimo());
        }
        const QString datos = BasesMdb::DarBaseDatos(programa.path());
        semillasBase(QStringLiteral("datos"), QStringLiteral("primer-arranque"), Fuzz::leer(datos));
        {
            BaseDatos b;
            b.abrir(datos);
            b.ejecutar(Sentencia("ALTER TABLE VolMultas DROP COLUMN Periodo"));
        }
        semillasBase(QStringLiteral("datos"), QStringLiteral("anterior"), Fuzz::leer(datos));

        // The example update file.
        const QString actualizacion = trabajo.filePath(QStringLiteral("Actualizacion.mdb"));
        FuenteSistema::construir(fuenteActualizacion, actualizacion);
        semillasBase(QStringLiteral("actualizacion"), QStringLiteral("ejemplo"),
                     Fuzz::leer(actualizacion));

        // The scramble: a plain file, a scrambled one, and one with the record a cut toggle
        // leaves (its length odd, as the target reads it).
        semilla(QStringLiteral("mezcla"), QStringLiteral("plana"), QByteArray(1, '\0') + sistema);
        const QString mezclada = trabajo.filePath(QStringLiteral("mezclada.mdb"));
        Fuzz::escribir(mezclada, sistema);
        Mezcla::alternar(mezclada);
        semilla(QStringLiteral("mezcla"), QStringLiteral("mezclada"),
                QByteArray(1, '\0') + Fuzz::leer(mezclada));
        QByteArray registro("VORT-MEZCLA-1\n");
        registro.append(char(Mezcla::kCantidad));
        for (int i = 0; i < Mezcla::kCantidad; ++i) {
            registro.append(sistema[i * Mezcla::kPaso]);
        }
        semilla(QStringLiteral("mezcla"), QStringLiteral("con-registro"),
                QByteArray(1, char(registro.size())) + Fuzz::leer(mezclada) + registro);

        // Submission files: records of fixed width, each kind of line break, base64 text.
        semilla(QStringLiteral("presentacion"), QStringLiteral("registros"),
                "01ENCABEZADO0000000\n02307123456750000000000000123450000\n99000000000003\n");
        semilla(QStringLiteral("presentacion"), QStringLiteral("saltos"),
                "uno\r\ndos\rtres\n\r\ncuatro");
        semilla(QStringLiteral("presentacion"), QStringLiteral("base64"),
                "MDFFTkNBQkVaQURPMDAwMDAwMA==\r\nOTkwMDAwMDAwMDAwMDM=\r\n");

        // Submission files for the inspector: each kind plain, behind the CD header line, and
        // as the internet file.
        const struct {
            const char* nombre;
            DisenosRegistro::Clase clase;
        } clases[] = {{"declaracion-vort", DisenosRegistro::Clase::DeclaracionVoRT},
                      {"declaracion-sela", DisenosRegistro::Clase::DeclaracionSELA},
                      {"pago", DisenosRegistro::Clase::Pago},
                      {"multa", DisenosRegistro::Clase::Multa}};
        for (const auto& c : clases) {
            const QByteArray registros = registrosDeClase(c.clase);
            const QByteArray conCabecera =
                "HEAD10 01 01 " + QByteArray::number(registros.count('\n')).rightJustified(6, '0') +
                '\n' + registros;
            const QByteArray b64 = conCabecera.toBase64();
            QByteArray internet;
            for (int i = 0; i < b64.size(); i += 76) {
                internet += b64.mid(i, 76) + "\r\n";
            }
            const QString nombre = QString::fromLatin1(c.nombre);
            semilla(QStringLiteral("inspeccion"), nombre, registros);
            semilla(QStringLiteral("inspeccion"), nombre + QStringLiteral("-cabecera"),
                    conCabecera);
            semilla(QStringLiteral("inspeccion"), nombre + QStringLiteral("-internet"), internet);
        }

        // The readable source: small tables as they are kept.
        for (const QString& tabla :
             {QStringLiteral("Provincias.tsv"), QStringLiteral("PagoTipo.tsv"),
              QStringLiteral("DBTipos.tsv"), QStringLiteral("FechaVencimiento.tsv")}) {
            semilla(QStringLiteral("fuente"), tabla, Fuzz::leer(QDir(fuente).filePath(tabla)));
        }
    } catch (const ErrorBase& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.descripcion()));
        return 1;
    }
    return 0;
}
