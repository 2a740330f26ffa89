// The general-levy declaration file of one declaration with 1,000 premises of 10 activities
// and a trade each and 60,000 withholdings (about 100,000 records), generated and checked by the
// real submission writer (ClsFileDisk, its count and length checks on), against writing the same
// bytes line by line into a file in the same run. Both sides write through QFile with no sync:
// the writer's data file is a QTemporaryFile, written so; only the later copy to the chosen
// destination goes through QSaveFile, and neither side here makes that copy. The settlement's
// loading, which the generator does first, is measured apart and taken out of the generator's
// time; the reading of the declaration's tables (and under it the same rows stepped by SQLite
// with no value made, the floor of any reader) and the checks are shown as their shares.
// Real schema and system database; the best of several rounds.
#include "DeclaracionGrande.h"
#include "base/almacen/Transaccion.h"
#include "settlement/clsLiquidacion.h"
#include "submission/ArchivoRegistros.h"
#include "submission/ClsFileDisk.h"
#include "submission/GeneradorLiquidacion.h"
#include "submission/VentanaProgreso.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <limits>

namespace {

using namespace DeclaracionGrande;

constexpr int kRetenciones = 60000;
constexpr int kVueltas = 7;

void completar(BaseDePrueba& p) {
    Transaccion t(p.base());
    p.base().ejecutar(
        Sentencia("INSERT INTO EmpFirmante (CUIT, CodDJ, CodFirmante, Apellido, "
                  "Nombre, CaracterDe, TipoDocumento, NroDocumento, CuitFir) "
                  "VALUES (?, 1, 1, 'Quiroga', 'Elena', 4, 1, 23456789, "
                  "'27234567891')",
                  {p.sistema().Cuit()}));
    p.base().ejecutar(
        Sentencia("INSERT INTO Domicilios (CUIT, CodDJ, CodDueño, CodReferencia, "
                  "CodDomicilio, Calle, Numero) VALUES (?, 1, 1, 0, 1, "
                  "'Avenida del Lago', '1450')",
                  {p.sistema().Cuit()}));
    // Each premises with its trade: the checks require a record 07.
    for (int l = 1; l <= kLocales; ++l) {
        p.base().ejecutar(
            Sentencia("INSERT INTO EmpLocalHabilitacion (CUIT, CodDJ, CodLocal, CodHabilitacion, "
                      "CodRubro, Fecha) VALUES (?, 1, ?, ?, 4180, '2016-01-01')",
                      {p.sistema().Cuit(), l, l}));
    }
    for (int r = 1; r <= kRetenciones; ++r) {
        p.base().ejecutar(Sentencia(
            "INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, Tipo, AgenteCuit, AgenteDenom, "
            "Fecha, NroConstancia, Importe) VALUES (?, 1, ?, 1, '30500010912', 'Banco del "
            "Litoral', '2024-03-15', ?, ?)",
            {p.sistema().Cuit(), r, QString::number(r), qlonglong(r % 977)}));
    }
    t.confirmar();
}

// The records are written with no window to show their progress.
class SinVentana : public VentanaProgreso {
  public:
    bool Ejecutar(const std::function<bool()>& trabajo) override { return trabajo(); }
    void Tope(int, const QString&) override {}
    void Valor(int) override {}
};

// The declaration's tables the file carries, each with its layout and whether the record
// carries the premises' account.
const struct {
    const char* tabla;
    DisenosRegistro::Id id;
    bool cuentaDeLocal;
} kTablasDiseno[] = {{"EmpLocales", DisenosRegistro::Local06, false},
                     {"EmpLocalHabilitacion", DisenosRegistro::Habilitacion07, true},
                     {"EmpActividades", DisenosRegistro::Actividad08, true},
                     {"EmpActExenciones", DisenosRegistro::Exencion09, true},
                     {"DedOtrosPagos", DisenosRegistro::OtroPago10, true},
                     {"DedRetenciones", DisenosRegistro::Retencion13, false},
                     {"Domicilios", DisenosRegistro::Domicilio20, false}};

// What the generator loads before it writes: the settlement, and a copy of it distributed.
void cargar(BaseDePrueba& p) {
    clsLiquidacion liq(p.sistema(), Gravamen::VoRT());
    liq.CargarLiquidacionTotal(1, true);
    clsLiquidacion distribuida(liq);
    distribuida.DistribuirImportesPorLocal();
}

// The rows of the declaration's tables the file carries, read as the generator reads them
// and not written: the part of the generation that is storage.
long leerTablas(BaseDePrueba& p) {
    const QHash<long, QString> cuentas;
    long filas = 0;
    for (const auto& t : kTablasDiseno) {
        ArchivoRegistros::recorrerTabla(p.sistema(), QString::fromLatin1(t.tabla), t.id,
                                        t.cuentaDeLocal ? &cuentas : nullptr,
                                        [&](const FormatoRegistro&, const QVariant*) { ++filas; });
    }
    return filas;
}

// The floor of that storage: the same tables' rows (every column) stepped by SQLite itself,
// with no value made of them.
long pasarFilas(BaseDePrueba& p) {
    const QVariant h = p.base().conexion().driver()->handle();
    sqlite3* db = *static_cast<sqlite3* const*>(h.constData());
    long filas = 0;
    for (const auto& t : kTablasDiseno) {
        const QByteArray sql =
            "SELECT * FROM \"" + QByteArray(t.tabla) + "\" WHERE CUIT = ? AND CodDJ = ?";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            qFatal("%s", sqlite3_errmsg(db));
        }
        const QByteArray cuit = p.sistema().Cuit().toUtf8();
        sqlite3_bind_text(st, 1, cuit.constData(), int(cuit.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, p.sistema().CodDJ);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++filas;
        }
        sqlite3_finalize(st);
    }
    return filas;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BaseDePrueba p;
    llenar(p);
    completar(p);
    QTemporaryDir dir;
    const QString crudo = dir.filePath(QStringLiteral("crudo.dat"));

    qint64 carga = std::numeric_limits<qint64>::max();
    qint64 generacion = carga;
    qint64 comprobacion = carga;
    qint64 escritura = carga;
    qint64 lectura = carga;
    qint64 pasada = carga;
    long filas = 0;
    long registros = 0;
    QList<QByteArray> lineas;
    for (int v = 0; v < kVueltas; ++v) {
        QElapsedTimer reloj;
        reloj.start();
        cargar(p);
        carga = std::min(carga, reloj.nsecsElapsed());

        reloj.restart();
        ClsFileDisk escritor(p.mensajes());
        escritor.DirTemp = dir.path();
        escritor.Valid.OpcionVerificarCantRegistros = true;
        escritor.Valid.OpcionVerificarLongitudes = true;
        {
            GeneradorLiquidacion g(p.sistema(), Gravamen::VoRT(), 1);
            SinVentana ventana;
            if (!escritor.GenerarDiskette(g, ventana)) {
                qFatal("El archivo no se generó: %s",
                       qPrintable(p.mensajes().textos().join(" / ")));
            }
        }
        generacion = std::min(generacion, reloj.nsecsElapsed());
        registros = escritor.DarCantRegistros(1);

        // The checks alone, again on the file they passed.
        reloj.restart();
        if (!escritor.Valid.VerificarCantRegistros(escritor.ArchivoDatos(1), registros) ||
            !escritor.Valid.VerificarLongitudes(escritor.ArchivoDatos(1)).isEmpty()) {
            qFatal("El archivo no pasa sus comprobaciones");
        }
        comprobacion = std::min(comprobacion, reloj.nsecsElapsed());

        reloj.restart();
        filas = leerTablas(p);
        lectura = std::min(lectura, reloj.nsecsElapsed());

        reloj.restart();
        if (pasarFilas(p) != filas) {
            qFatal("SQLite no da las mismas filas");
        }
        pasada = std::min(pasada, reloj.nsecsElapsed());

        if (lineas.isEmpty()) {
            QFile f(escritor.ArchivoDatos(1));
            f.open(QIODevice::ReadOnly);
            lineas = f.readAll().split('\n');
            lineas.removeLast();
        }
        reloj.restart();
        {
            QFile f(crudo);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            for (const QByteArray& l : lineas) {
                f.write(l + '\n');
            }
        }
        escritura = std::min(escritura, reloj.nsecsElapsed());
    }
    const qint64 registrosSolos = std::max<qint64>(generacion - carga, 1);
    Cifras cifras(QStringLiteral("registros"));
    cifras.dato(QStringLiteral("registros del archivo de declaración"), registros, QString());
    cifras.dato(QStringLiteral("carga de la liquidación"), carga / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("generación y comprobación completas"), generacion / 1e6,
                QStringLiteral("ms"));
    cifras.dato(QStringLiteral("generación y comprobación sin la carga"), registrosSolos / 1e6,
                QStringLiteral("ms"));
    cifras.dato(QStringLiteral("de ella, lectura de las %1 filas de las tablas").arg(filas),
                lectura / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("  de esa, filas recorridas por SQLite sin hacer valores"),
                pasada / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("de ella, comprobación (cantidad y longitudes)"), comprobacion / 1e6,
                QStringLiteral("ms"));
    cifras.dato(QStringLiteral("escritura directa de los mismos bytes"), escritura / 1e6,
                QStringLiteral("ms"));
    cifras.relacion(QStringLiteral("lectura de las tablas sola / escritura directa"),
                    double(lectura), double(escritura));
    cifras.relacion(QStringLiteral("filas recorridas por SQLite solas / escritura directa"),
                    double(pasada), double(escritura));
    cifras.relacion(QStringLiteral("generación sin la carga / escritura directa"),
                    double(registrosSolos), double(escritura), 2.0);
    cifras.dato(QStringLiteral("residente máximo"), residenteMaximoKb() / 1024.0,
                QStringLiteral("MB"));
    return cifras.imprimir();
}
