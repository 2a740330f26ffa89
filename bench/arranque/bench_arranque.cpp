// Start-up time, from process start to the main window shown (offscreen platform), with data
// databases of 1, 50 and 500 taxpayers with 24 declarations each, against a bare Qt program
// that shows one window. All run as fresh processes, several times each, in the same run.
#include "Cifras.h"
#include "Numeros.h"
#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/esquema/createdb.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "startup/ClsKalp.h"
#include "startup/RegistroKalp.h"
#include "startup/screens/Arranque.h"
#include "startup/screens/frmPrincipal.h"
#include "taxpayer/DatosKalp.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The three database sizes, smallest first, since the report later divides the last entry's median
// by the first one's under the label "1 contribuyente".
constexpr int kContribuyentes[] = {1, 50, 500};
// llenar runs the declaration code from 0 through this value inclusive, so each taxpayer gets 25
// codes, with 0 for the rows outside any declaration.
constexpr int kDeclaraciones = 24;
// Fresh child processes per configuration; an odd count lets mediana take the middle element,
// index 3 of the 7 sorted times.
constexpr int kVueltas = 7;
// The line a child writes to stdout once its window is up; medir looks for it in what it reads.
const char* const kListo = "mostrada";

// A value of a column's type, varied by the row's number.
QVariant valor(const ColumnaTabla& c, int n) {
    // Texto gives the column name, a dash and n, cut to the column's length and never below one
    // character, e.g. column "Nombre" of length 4 with n 12 gives "Nomb".
    switch (c.tipo.tipo) {
        case TipoCampo::Texto:
            return QStringLiteral("%1-%2").arg(c.nombre).arg(n).left(std::max(c.tipo.largo, 1));
        case TipoCampo::Double:
            return 1.5 * n;
        case TipoCampo::Long:
        case TipoCampo::Integer:
            return n;
        case TipoCampo::Fecha:
            // Dates cycle within 4000 days of 1 January 2010, so large row numbers stay in range.
            return QDate(2010, 1, 1).addDays(n % 4000);
        case TipoCampo::Moneda:
            // Built as qlonglong because n 20,000 already gives 2,469,140,000, beyond the int
            // range.
            return qlonglong(n) * 123457;
        case TipoCampo::SiNo:
            return n % 2;
        case TipoCampo::Desconocido:
            // Unknown types fall through to a null QVariant.
            break;
    }
    return QVariant();
}

// Every taxpayer table gets rows for each taxpayer outside any declaration and in each of
// its declarations: two rows per table and declaration (premises, activities, addresses …).
void llenar(BaseDatos& datos, int contribuyentes) {
    // Every insert for every table and the Config rows run inside this one transaction, committed
    // by confirmar at the end.
    Transaccion t(datos);
    for (const TablaDefinida& tabla : datos.tablas()) {
        // Only unlinked tables whose first column is CUIT and that have at least two columns are
        // filled, because the binding below puts the CUIT at position 0 and the declaration code
        // at 1.
        if (tabla.vinculada) {
            continue;
        }
        const QVector<ColumnaTabla> columnas = datos.columnas(tabla.nombre);
        if (columnas.size() < 2 ||
            columnas[0].nombre.compare(QLatin1String("CUIT"), Qt::CaseInsensitive) != 0) {
            continue;
        }
        QStringList nombres, marcas;
        for (const ColumnaTabla& c : columnas) {
            nombres << BaseDatos::identificador(c.nombre);
            marcas << QStringLiteral("?");
        }
        // One prepared statement per table, reused for every row of that table.
        QSqlQuery insertar(datos.conexion());
        insertar.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(BaseDatos::identificador(tabla.nombre),
                                  nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
        // Counts rows across the whole table so each row gets different values; for 500 taxpayers
        // it reaches 500 × 25 × 2 = 25,000.
        int n = 0;
        for (int i = 0; i < contribuyentes; ++i) {
            for (int dj = 0; dj <= kDeclaraciones; ++dj) {
                for (int fila = 0; fila < 2; ++fila) {
                    ++n;
                    insertar.bindValue(0, Numeros::Cuit(i));
                    insertar.bindValue(1, dj);
                    for (int k = 2; k < columnas.size(); ++k) {
                        // The third column gets 1 or 2, so the two rows under one CUIT and
                        // declaration differ there; every other column takes the running count.
                        const QVariant v = valor(columnas[k], k == 2 ? fila + 1 : n);
                        // Dates are bound as ISO text rather than as QDate values.
                        insertar.bindValue(k, v.metaType().id() == QMetaType::QDate
                                                  ? v.toDate().toString(Qt::ISODate)
                                                  : v);
                    }
                    insertar.exec();
                }
            }
        }
    }
    // One Config row per taxpayer with code DJDatos, its CUIT in Valor1, '0' in Valor2 and the
    // declaration count, 25, in Valor3.
    for (int i = 0; i < contribuyentes; ++i) {
        datos.ejecutar(
            Sentencia("INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES "
                      "('DJDatos', ?, '0', ?)",
                      {Numeros::Cuit(i), QString::number(kDeclaraciones + 1)}));
    }
    datos.ejecutar(
        Sentencia("INSERT INTO Config (CodConfig, Valor1) VALUES ('PantallaInicio', "
                  "'0')"));
    t.confirmar();
}

// Builds the "programa" folder under raiz: copies the system database, registers every taxpayer in
// Zert.mdb at raiz, creates Nelvar.mdb from the system file, fills it and scrambles both files;
// filling needs the created schema, so the order stands.
void preparar(const QString& raiz, int contribuyentes) {
    const QString programa = QDir(raiz).filePath(QStringLiteral("programa"));
    QDir(raiz).mkdir(QStringLiteral("programa"));
    QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), programa + QStringLiteral("/SI020000.mdb"));
    for (int i = 0; i < contribuyentes; ++i) {
        ContribuyenteKalp c;
        c.Cuit = Numeros::Cuit(i);
        c.Descrip = QStringLiteral("Contribuyente %1 S.A.").arg(i);
        c.TipoPersona = DatosKalp::kJuridica;
        RegistroKalp::registrar(QDir(raiz).filePath(QStringLiteral("Zert.mdb")), c);
    }
    MsgBoxGrabador mensajes;
    ClsKalp kalp(mensajes, programa);
    createdb(kalp).CrearMigrarBase(programa + QStringLiteral("/SI020000.mdb"),
                                   programa + QStringLiteral("/Nelvar.mdb"));
    BaseDatos datos;
    datos.abrir(programa + QStringLiteral("/Nelvar.mdb"));
    llenar(datos, contribuyentes);
    // The base is closed before Mezclar rewrites the file it uses.
    datos.cerrar();
    // Between runs both files are scrambled.
    kalp.Mezclar(programa + QStringLiteral("/Nelvar.mdb"));
    kalp.Mezclar(programa + QStringLiteral("/SI020000.mdb"));
}

void avisar() {
    // Qt::endl flushes, so the marker reaches the waiting parent at once rather than when the
    // child exits.
    QTextStream(stdout) << kListo << Qt::endl;
}

// Milliseconds from starting the process to its "shown" line.
double medir(const QString& programa, const QStringList& argumentos, const QString& modo,
             const QString& carpeta) {
    // The child gets the offscreen platform, its role in BENCH_MODO and its data folder in
    // VORT_CARPETA; the clock starts before start so process creation is counted, and -1 comes
    // back when no read within 30 s holds the marker.
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("BENCH_MODO"), modo);
    entorno.insert(QStringLiteral("VORT_CARPETA"), carpeta);
    p.setProcessEnvironment(entorno);
    QElapsedTimer reloj;
    reloj.start();
    p.start(programa, argumentos);
    double ms = -1;
    while (p.waitForReadyRead(30000)) {
        if (p.readAllStandardOutput().contains(kListo)) {
            ms = reloj.nsecsElapsed() / 1e6;
            break;
        }
    }
    // Waits for the child to exit so the next measurement does not overlap it.
    p.waitForFinished(30000);
    return ms;
}

// Sorts its own copy; called with kVueltas (7) values, so index 3 is the middle.
double mediana(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    // The same executable serves three roles: "vort" and "base" are the measured children, and any
    // other value runs the parent that launches them.
    const QByteArray modo = qgetenv("BENCH_MODO");
    if (modo == "vort") {
        QApplication app(argc, argv);
        // Every modal dialog is answered Accepted without being shown, so start-up never stops to
        // wait for input.
        reemplazarAbridorModal([](QDialog&) { return int(QDialog::Accepted); });
        // The callback gets the main window, lets pending events show it, prints the marker and
        // closes the window so the child can end.
        return Main(app, [](frmPrincipal& f) {
            QCoreApplication::processEvents();
            avisar();
            f.close();
        });
    }
    if (modo == "base") {
        QApplication app(argc, argv);
        QMainWindow ventana;
        ventana.setWindowTitle(QStringLiteral("VoRT / Contribución SELA"));
        ventana.showMaximized();
        QCoreApplication::processEvents();
        avisar();
        return 0;
    }

    // The parent only launches processes and prints, so it needs no GUI application.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString yo = QCoreApplication::applicationFilePath();
    Cifras cifras(QStringLiteral("arranque"));
    // The temporary folders are held until main returns; a QTemporaryDir removes its folder when
    // destroyed, and the children read them during the measurements.
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    QVector<QString> carpetas;
    for (const int n : kContribuyentes) {
        const QTemporaryDir* dir = dirs.emplace_back(std::make_unique<QTemporaryDir>()).get();
        QElapsedTimer reloj;
        reloj.start();
        preparar(dir->path(), n);
        carpetas << dir->filePath(QStringLiteral("programa"));
        // Records the size of Nelvar.mdb in MB (1,048,576 bytes), with the preparation time in the
        // label.
        cifras.dato(QStringLiteral("base de %1 contribuyentes, preparada en %2 ms")
                        .arg(n)
                        .arg(reloj.elapsed()),
                    QFileInfo(carpetas.last() + QStringLiteral("/Nelvar.mdb")).size() / 1048576.0,
                    QStringLiteral("MB"));
    }
    // The sizes take turns, so that the machine's load weighs on all alike.
    QVector<double> base;
    QVector<QVector<double>> vort(carpetas.size());
    for (int i = 0; i < kVueltas; ++i) {
        // The bare program is given the first folder although it never opens it.
        base << medir(yo, {}, QStringLiteral("base"), carpetas.first());
        for (int k = 0; k < carpetas.size(); ++k) {
            // The argument cycles through registered CUITs: with 1 taxpayer always Cuit(0), with
            // 50 or 500 Cuit(i) for round i.
            vort[k] << medir(yo, {Numeros::Cuit(i % kContribuyentes[k])}, QStringLiteral("vort"),
                             carpetas[k]);
        }
    }
    // A -1 in any configuration means its child never showed the window; the run ends with exit
    // code 1 before any median is taken.
    for (const QVector<double>& v : vort) {
        if (*std::min_element(v.begin(), v.end()) < 0) {
            out << "El programa no llegó a mostrar la ventana principal." << Qt::endl;
            return 1;
        }
    }
    const double mb = mediana(base);
    cifras.dato(QStringLiteral("programa Qt mínimo (mediana de %1)").arg(kVueltas), mb,
                QStringLiteral("ms"));
    for (int k = 0; k < carpetas.size(); ++k) {
        cifras.dato(QStringLiteral("arranque con %1 contribuyentes (mediana de %2)")
                        .arg(kContribuyentes[k])
                        .arg(kVueltas),
                    mediana(vort[k]), QStringLiteral("ms"));
    }
    // The largest base must start within 1.2 times the one-taxpayer base and within 2.0 times the
    // bare Qt program; either limit exceeded makes imprimir return 1.
    const double mayor = mediana(vort.last());
    cifras.relacion(QStringLiteral("%1 contribuyentes / 1 contribuyente")
                        .arg(kContribuyentes[carpetas.size() - 1]),
                    mayor, mediana(vort.first()), 1.2);
    cifras.relacion(QStringLiteral("%1 contribuyentes / programa Qt mínimo")
                        .arg(kContribuyentes[carpetas.size() - 1]),
                    mayor, mb, 2.0);
    return cifras.imprimir();
}
