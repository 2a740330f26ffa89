// The general-levy declaration file of one declaration with 1,000 premises of 10 activities
// each and 60,000 withholdings (about 100,000 records), written by the record generator into a
// file as the submission writer does, against writing the same bytes line by line. The
// settlement's loading, which the generator does first, is measured apart and taken out of
// the generator's time. Real schema and system database; the best of several rounds.
#include "DeclaracionGrande.h"
#include "base/almacen/Transaccion.h"
#include "settlement/clsLiquidacion.h"
#include "submission/ArchivoRegistros.h"
#include "submission/GeneradorLiquidacion.h"
#include "submission/TextoRegistro.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <limits>

namespace {

using namespace DeclaracionGrande;

constexpr int kRetenciones = 60000;
constexpr int kVueltas = 5;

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
    for (int r = 1; r <= kRetenciones; ++r) {
        p.base().ejecutar(Sentencia(
            "INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, Tipo, AgenteCuit, AgenteDenom, "
            "Fecha, NroConstancia, Importe) VALUES (?, 1, ?, 1, '30500010912', 'Banco del "
            "Litoral', '2024-03-15', ?, ?)",
            {p.sistema().Cuit(), r, QString::number(r), qlonglong(r % 977)}));
    }
    t.confirmar();
}

// The writer's side: each record cleaned and written to the file with its line feed.
class SalidaArchivo : public SalidaRegistros {
  public:
    explicit SalidaArchivo(const QString& ruta) : archivo_(ruta) {
        archivo_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    void AgregarReg(const QString&, long, long, long) override {}
    void Escribir(const QString& registro) override {
        archivo_.write(TextoRegistro(registro) + '\n');
        ++cantidad;
    }
    void Mensaje_Barra_Tope(int, const QString&) override {}
    void Mensaje_Barra_Value(int) override {}

    long cantidad = 0;

  private:
    QFile archivo_;
};

// What the generator loads before it writes: both settlement instances.
void cargar(BaseDePrueba& p) {
    clsLiquidacion liq(p.sistema(), Gravamen::VoRT());
    liq.CargarLiquidacionTotal(1, true);
    clsLiquidacion distribuida(p.sistema(), Gravamen::VoRT());
    distribuida.CargarLiquidacionTotal(1, true);
    distribuida.DistribuirImportesPorLocal();
}

// The rows of the declaration's tables the file carries, read as the generator reads them
// and not written: the part of the generation that is storage.
long leerTablas(BaseDePrueba& p) {
    long filas = 0;
    for (const char* tabla :
         {"EmpLocales", "EmpLocalHabilitacion", "EmpActividades", "EmpActExenciones",
          "DedOtrosPagos", "DedRetenciones", "Domicilios"}) {
        ArchivoRegistros::recorrerTabla(p.sistema(), QString::fromLatin1(tabla),
                                        [&](ValoresRegistro&) { ++filas; });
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
    const QString generado = dir.filePath(QStringLiteral("generado.dat"));
    const QString crudo = dir.filePath(QStringLiteral("crudo.dat"));

    qint64 carga = std::numeric_limits<qint64>::max();
    qint64 generacion = carga;
    qint64 escritura = carga;
    qint64 lectura = carga;
    long filas = 0;
    long registros = 0;
    QList<QByteArray> lineas;
    for (int v = 0; v < kVueltas; ++v) {
        QElapsedTimer reloj;
        reloj.start();
        cargar(p);
        carga = std::min(carga, reloj.nsecsElapsed());

        reloj.restart();
        {
            SalidaArchivo salida(generado);
            GeneradorLiquidacion g(p.sistema(), Gravamen::VoRT(), 1);
            if (!g.GenerarDiskette(salida)) {
                qFatal("El archivo no se generó");
            }
            registros = salida.cantidad;
        }
        generacion = std::min(generacion, reloj.nsecsElapsed());

        reloj.restart();
        filas = leerTablas(p);
        lectura = std::min(lectura, reloj.nsecsElapsed());

        if (lineas.isEmpty()) {
            QFile f(generado);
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
    cifras.dato(QStringLiteral("carga de la liquidación (dos instancias)"), carga / 1e6,
                QStringLiteral("ms"));
    cifras.dato(QStringLiteral("generación completa"), generacion / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("generación sin la carga"), registrosSolos / 1e6,
                QStringLiteral("ms"));
    cifras.dato(QStringLiteral("de ella, lectura de las %1 filas de las tablas").arg(filas),
                lectura / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("escritura directa de los mismos bytes"), escritura / 1e6,
                QStringLiteral("ms"));
    cifras.relacion(QStringLiteral("generación sin la carga / escritura directa"),
                    double(registrosSolos), double(escritura), 2.0);
    cifras.dato(QStringLiteral("residente máximo"), residenteMaximoKb() / 1024.0,
                QStringLiteral("MB"));
    return cifras.imprimir();
}
