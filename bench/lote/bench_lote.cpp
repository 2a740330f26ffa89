// The batch tool settling March 2024 and writing the submission files (no PDFs) of 100
// taxpayers of 20 premises with 5 activities each, both levies, in one run, against the sum
// of one run of the tool per taxpayer (each opening the program folder, loading the reference
// tables and closing), taking turns in the same run; every round starts from a fresh copy of
// the same unsettled program folder. Then the single run with 10 and 1,000 taxpayers, to show
// the time per taxpayer stays flat, and, with PDFs, the time per document written.
//
// The taxpayers are the demo scenario (written through the screens' rules, both levies)
// widened to 20 premises of 5 activities, its settlements taken away, copied under other
// CUITs row by row in every table that keeps a CUIT.
#include "Cifras.h"
#include "Numeros.h"
#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/valores/Convenciones.h"
#include "demo/CargaDemo.h"
#include "demo/EscenarioDemo.h"
#include "startup/Inicial.h"
#include "startup/RegistroKalp.h"
#include "taxpayer/DatosKalp.h"

#include <sys/resource.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

namespace {

constexpr int kLocales = 20;
constexpr int kActividades = 5;
// The comparison with one run per taxpayer.
constexpr int kComparados = 100;
constexpr int kVueltas = 3;
constexpr double kObjetivo = 0.3;
// Taxpayers of the single run alone, to show it grows in step with them.
constexpr int kPocos = 10;
constexpr int kMuchos = 1000;
constexpr double kLinealidad = 1.3;
// Taxpayers whose PDFs are written, for the time per document.
constexpr int kConPdf = 3;

const QString kPeriodo = QStringLiteral("2024-03");
const char* const kLiquidaciones[] = {"DJLiquidacion", "DJLiqLocal", "DJLiquidacionSELA",
                                      "DJLiqLocalSELA"};
// Activities of the catalogue in force in 2024 added to each premises, at 6 per mille.
// The demo has two on each.
const char* const kAgregadas[] = {"471300", "477100", "477600"};
static_assert(std::size(kAgregadas) + 2 == kActividades);

QStringList columnas(BaseDatos& b, const QString& tabla) {
    QStringList nombres;
    QSqlQuery q = b.consultar(
        Sentencia(QStringLiteral("PRAGMA table_info(%1)").arg(BaseDatos::identificador(tabla))));
    while (q.next()) {
        nombres << q.value(1).toString();
    }
    return nombres;
}

// The local tables holding taxpayer rows (a CUIT column), with their columns.
std::map<QString, QStringList> tablasConCuit(BaseDatos& b) {
    std::map<QString, QStringList> tablas;
    QSqlQuery q = b.consultar(
        Sentencia("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                  "'sqlite%'"));
    QStringList nombres;
    while (q.next()) {
        nombres << q.value(0).toString();
    }
    for (const QString& t : nombres) {
        const QStringList c = columnas(b, t);
        if (c.contains(QStringLiteral("CUIT"), Qt::CaseInsensitive)) {
            tablas[t] = c;
        }
    }
    return tablas;
}

// Copies the rows of a table that `donde` picks, with the values `cambios` gives to the
// columns it names (those the table has). A copy whose key is already there is left out
// when `saltarRepetidas`; otherwise it fails.
int copiarFilas(BaseDatos& b, const QString& tabla, const QStringList& cols,
                const QVariantMap& cambios, const Sentencia& donde, bool saltarRepetidas = false) {
    QStringList destino, origen;
    QVariantList valores;
    for (const QString& c : cols) {
        destino << BaseDatos::identificador(c);
        const auto cambio =
            std::find_if(cambios.keyBegin(), cambios.keyEnd(),
                         [&](const QString& k) { return k.compare(c, Qt::CaseInsensitive) == 0; });
        if (cambio != cambios.keyEnd()) {
            origen << QStringLiteral("?");
            valores << cambios.value(*cambio);
        } else {
            origen << BaseDatos::identificador(c);
        }
    }
    return b.ejecutar(
        Sentencia(QStringLiteral("INSERT %1 INTO %2 (%3) SELECT %4 FROM %2 WHERE ")
                      .arg(saltarRepetidas ? QStringLiteral("OR IGNORE") : QString(),
                           BaseDatos::identificador(tabla), destino.join(QLatin1Char(',')),
                           origen.join(QLatin1Char(','))),
                  valores) +
        donde);
}

bool tiene(const QStringList& cols, const char* columna) {
    return cols.contains(QLatin1String(columna), Qt::CaseInsensitive);
}

// The demo taxpayer widened and unsettled, then copied under the other CUITs.
void ampliar(BaseDatos& b, int contribuyentes) {
    const QString modelo = Numeros::Cuit(0);
    const auto tablas = tablasConCuit(b);
    Transaccion t(b);
    for (const char* tabla : kLiquidaciones) {
        b.ejecutar(Sentencia(QStringLiteral("DELETE FROM %1 WHERE CUIT = ?").arg(tabla), {modelo}));
    }
    // Three more activities on each premises, copied from one of its taxed activities.
    const QMap<long, QString> fuente{{EscenarioDemo::kLocalHotel, QStringLiteral("561060")},
                                     {EscenarioDemo::kLocalFerreteria, QStringLiteral("475200")},
                                     {EscenarioDemo::kLocalPlaya, QStringLiteral("522100")}};
    for (const auto& [tabla, cols] : tablas) {
        if (!tiene(cols, "CodLocal") || !tiene(cols, "CodActividad")) {
            continue;
        }
        for (auto l = fuente.cbegin(); l != fuente.cend(); ++l) {
            int n = 0;
            for (const char* codigo : kAgregadas) {
                ++n;
                copiarFilas(b, tabla, cols,
                            {{QStringLiteral("CodActividad"), QString::fromLatin1(codigo)},
                             {QStringLiteral("MarcaPrincipal"), false},
                             {QStringLiteral("Tratamiento"), 1},
                             {QStringLiteral("Ingreso"), qlonglong(l.key() * 1000 + n) * 123457},
                             {QStringLiteral("IngresoExento"), 0},
                             {QStringLiteral("CodAlicuota"), 3},
                             {QStringLiteral("Alicuota"), 6.0},
                             {QStringLiteral("CantUnidades"), 0},
                             {QStringLiteral("CodMinTipo"), 0},
                             {QStringLiteral("CodMinPorUni"), 0}},
                            Sentencia("CUIT = ? AND CodLocal = ? AND CodActividad = ?",
                                      {modelo, qlonglong(l.key()), l.value()}));
            }
        }
    }
    // Premises 4 to 20, each a copy of one of the first three with an account of its own;
    // rows not keyed by premises (the other payments) stay with the first three.
    for (const auto& [tabla, cols] : tablas) {
        if (!tiene(cols, "CodLocal")) {
            continue;
        }
        for (int local = 4; local <= kLocales; ++local) {
            QVariantMap cambios{{QStringLiteral("CodLocal"), local}};
            if (tiene(cols, "NroCuenta")) {
                cambios.insert(QStringLiteral("NroCuenta"), Numeros::Cuenta(1000 + local));
            }
            copiarFilas(b, tabla, cols, cambios,
                        Sentencia("CUIT = ? AND CodLocal = ?", {modelo, 1 + (local - 1) % 3}),
                        true);
        }
    }
    for (int i = 1; i < contribuyentes; ++i) {
        const QString cuit = Numeros::Cuit(i);
        for (const auto& [tabla, cols] : tablas) {
            copiarFilas(b, tabla, cols, {{QStringLiteral("CUIT"), cuit}},
                        Sentencia("CUIT = ?", {modelo}));
        }
        copiarFilas(b, QStringLiteral("Config"), columnas(b, QStringLiteral("Config")),
                    {{QStringLiteral("Valor1"), cuit}},
                    Sentencia("CodConfig = 'DJDatos' AND Valor1 = ?", {modelo}));
    }
    t.confirmar();
}

// A host folder (its taxpayers' database) with the program folder: the system database, the
// templates and the data database of the taxpayers, closed as a run closes it.
QString preparar(const QString& raiz, int contribuyentes) {
    const QDir dir(raiz);
    const QString programa = dir.filePath(QStringLiteral("programa"));
    dir.mkpath(QStringLiteral("programa/reports"));
    QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), programa + QStringLiteral("/SI020000.mdb"));
    const QDir reportes(QStringLiteral(VORT_REPORTES));
    for (const QString& plantilla : reportes.entryList(QDir::Files)) {
        QFile::copy(reportes.filePath(plantilla), programa + "/reports/" + plantilla);
    }
    for (int i = 0; i < contribuyentes; ++i) {
        ContribuyenteKalp c;
        c.Cuit = Numeros::Cuit(i);
        c.Descrip = QStringLiteral("Contribuyente %1 S.A.").arg(i);
        c.TipoPersona = DatosKalp::kJuridica;
        RegistroKalp::registrar(dir.filePath(QStringLiteral("Zert.mdb")), c);
    }
    MsgBoxGrabador mensajes;
    mensajes.respuestas = {true, true};
    if (CargaDemo::Cargar(programa, Numeros::Cuit(0), mensajes) != CargaDemo::Resultado::Escrito) {
        qFatal("No se escribió el escenario: %s", qPrintable(mensajes.textos().join(' ')));
    }
    Inicial inicial(programa, mensajes);
    BaseDatos base;
    if (!inicial.InstanciaUnica() || !inicial.PrepararBases(base, [](const QString&) {})) {
        qFatal("No se abrió la carpeta: %s", qPrintable(mensajes.textos().join(' ')));
    }
    ampliar(base, contribuyentes);
    inicial.Cerrar(base);
    return programa;
}

void copiarCarpeta(const QString& de, const QString& a) {
    QDirIterator it(de, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString archivo = it.next();
        const QString destino = a + archivo.mid(de.size());
        QDir().mkpath(QFileInfo(destino).path());
        if (!QFile::copy(archivo, destino)) {
            qFatal("No se copió %s", qPrintable(archivo));
        }
    }
}

// A fresh copy of a prepared host folder, for one round of one side.
struct Copia {
    QTemporaryDir raiz;
    QString programa() const { return raiz.filePath(QStringLiteral("programa")); }
    QString salida() const { return raiz.filePath(QStringLiteral("salida")); }
    explicit Copia(const QString& preparada) { copiarCarpeta(preparada, raiz.path()); }
};

double cpuHijosMs() {
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 +
           (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
}

// One run of the tool, which must end well: milliseconds from start to end, and of
// processor time (user and system), which the load of the shared machine moves less.
struct Tiempo {
    double ms = 0;
    double cpuMs = 0;
};
Tiempo correr(const Copia& c, const QStringList& argumentos) {
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("VORT_CARPETA"), c.programa());
    p.setProcessEnvironment(entorno);
    const double cpu = cpuHijosMs();
    QElapsedTimer reloj;
    reloj.start();
    p.start(QStringLiteral(VORT_LOTE),
            QStringList{"--periodo", kPeriodo, "--liquidar", "--fecha-pago",
                        QDate::currentDate().toString(Qt::ISODate), "--salida", c.salida(),
                        "--programa", c.programa()} +
                argumentos);
    p.waitForFinished(-1);
    const Tiempo t{reloj.nsecsElapsed() / 1e6, cpuHijosMs() - cpu};
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qFatal("lote %s terminó con %d:\n%s", qPrintable(argumentos.join(' ')), p.exitCode(),
               p.readAllStandardOutput().constData());
    }
    return t;
}

// What a run left in its output folder: each file's path under it with its contents' hash,
// the summaries as their lines with the folder taken out, one taxpayer after the other.
QStringList lote(const Copia& c) {
    QStringList lineas;
    QDirIterator it(c.salida(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString archivo = it.next();
        QFile f(archivo);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        const QString nombre = archivo.mid(c.salida().size());
        if (nombre.endsWith(QLatin1String(".csv"))) {
            for (const QString& l : QString::fromUtf8(bytes).split('\n').mid(1)) {
                if (!l.isEmpty()) {
                    lineas << QString(l).replace(c.salida(), QString());
                }
            }
        } else {
            lineas << nombre + QLatin1Char(' ') +
                          QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        }
    }
    lineas.sort();
    return lineas;
}

double mediana(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Convenciones::instalar();
    // "--preparar DIR N" only prepares a host folder of N taxpayers, to run the tool on it by
    // hand (under a profiler, say).
    const QStringList argumentos = app.arguments();
    if (argumentos.size() == 4 && argumentos[1] == QLatin1String("--preparar")) {
        QTextStream(stdout) << preparar(argumentos[2], argumentos[3].toInt()) << Qt::endl;
        return 0;
    }
    Cifras cifras(QStringLiteral("lote"));
    QTemporaryDir trabajo;
    std::map<int, QString> carpetas;
    for (const int n : {kPocos, kComparados, kMuchos}) {
        QElapsedTimer reloj;
        reloj.start();
        const QString raiz = trabajo.filePath(QString::number(n));
        const QString programa = preparar(raiz, n);
        carpetas[n] = raiz;
        cifras.dato(QStringLiteral("base de %1 contribuyentes, preparada en %2 s")
                        .arg(n)
                        .arg(reloj.elapsed() / 1000.0, 0, 'f', 1),
                    QFileInfo(programa + QStringLiteral("/Nelvar.mdb")).size() / 1048576.0,
                    QStringLiteral("MB"));
    }

    // Both sides take turns, so that the machine's load weighs on both alike.
    QVector<double> unaCorrida, unaCorridaCpu, porContribuyente, porContribuyenteCpu;
    for (int v = 0; v < kVueltas; ++v) {
        const Copia lote1(carpetas[kComparados]);
        const Tiempo t = correr(lote1, {"--todos", "--sin-pdf"});
        unaCorrida << t.ms;
        unaCorridaCpu << t.cpuMs;
        const Copia lote2(carpetas[kComparados]);
        Tiempo suma;
        for (int i = 0; i < kComparados; ++i) {
            const Tiempo t =
                correr(lote2, {"--cuit", Numeros::Cuit(i), "--sin-pdf", "--csv",
                               lote2.salida() + QStringLiteral("/resumen-%1.csv").arg(i)});
            suma.ms += t.ms;
            suma.cpuMs += t.cpuMs;
        }
        porContribuyente << suma.ms;
        porContribuyenteCpu << suma.cpuMs;
        if (v == 0 && lote(lote1) != lote(lote2)) {
            QTextStream(stdout) << "Las dos formas no dejaron los mismos archivos." << Qt::endl;
            return 2;
        }
    }
    const double una = mediana(unaCorrida);
    const double suma = mediana(porContribuyente);
    cifras.dato(QStringLiteral("%1 contribuyentes, una corrida (mediana de %2)")
                    .arg(kComparados)
                    .arg(kVueltas),
                una / 1000, QStringLiteral("s"));
    cifras.dato(
        QStringLiteral("%1 contribuyentes, una corrida por cada uno (suma)").arg(kComparados),
        suma / 1000, QStringLiteral("s"));
    cifras.relacion(QStringLiteral("una corrida / suma de corridas por contribuyente"), una, suma,
                    kObjetivo);
    cifras.relacion(QStringLiteral("  ídem, tiempo de procesador"), mediana(unaCorridaCpu),
                    mediana(porContribuyenteCpu));

    // The time per taxpayer of the single run; whether it stays flat is judged on processor
    // time, which the other users of the machine move less than the clock.
    std::map<int, Tiempo> porCada;
    porCada[kComparados] = {una / kComparados, mediana(unaCorridaCpu) / kComparados};
    for (const int n : {kPocos, kMuchos}) {
        QVector<double> ms, cpu;
        for (int v = 0; v < (n == kMuchos ? 1 : kVueltas); ++v) {
            const Copia c(carpetas[n]);
            const Tiempo t = correr(c, {"--todos", "--sin-pdf"});
            ms << t.ms;
            cpu << t.cpuMs;
        }
        porCada[n] = {mediana(ms) / n, mediana(cpu) / n};
    }
    for (const auto& [n, t] : porCada) {
        cifras.dato(QStringLiteral("una corrida de %1 contribuyentes, por contribuyente").arg(n),
                    t.ms, QStringLiteral("ms"));
        cifras.dato(QStringLiteral("  ídem, tiempo de procesador"), t.cpuMs, QStringLiteral("ms"));
    }
    cifras.relacion(QStringLiteral("por contribuyente (procesador): %1 / %2 contribuyentes")
                        .arg(kMuchos)
                        .arg(kComparados),
                    porCada[kMuchos].cpuMs, porCada[kComparados].cpuMs, kLinealidad);

    // With PDFs: what they add, per document.
    QStringList algunos;
    for (int i = 0; i < kConPdf; ++i) {
        algunos << QStringLiteral("--cuit") << Numeros::Cuit(i);
    }
    QVector<double> sin, con;
    int documentos = 0;
    for (int v = 0; v < kVueltas; ++v) {
        const Copia a(carpetas[kPocos]);
        sin << correr(a, algunos + QStringList{"--sin-pdf"}).ms;
        const Copia b(carpetas[kPocos]);
        con << correr(b, algunos).ms;
        documentos = 0;
        QDirIterator it(b.salida(), {QStringLiteral("*.pdf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++documentos;
        }
    }
    cifras.dato(QStringLiteral("PDF de %1 contribuyentes").arg(kConPdf), documentos,
                QStringLiteral("documentos"));
    cifras.dato(QStringLiteral("con PDF, por documento"),
                (mediana(con) - mediana(sin)) / std::max(documentos, 1), QStringLiteral("ms"));
    return cifras.imprimir();
}
