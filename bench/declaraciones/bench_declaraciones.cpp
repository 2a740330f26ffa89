// Creating a declaration for a taxpayer with 500 premises of 10 activities each (a copy of
// every table), against one INSERT ... SELECT per table in one transaction; and building the
// main navigation tree of a taxpayer with 120 declarations, against one query that reads the
// tree's rows and fills the same tree view.
#include "BaseDePrueba.h"
#include "Cifras.h"
#include "Relleno.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/Pinturas.h"
#include "controls/screens/ZERTTree.h"
#include "declarations/ClsArbol.h"
#include "declarations/ClsOperDJ.h"
#include "startup/PlataformaSinVentanas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

namespace {

// Rows per premises table for llenarTablas; the activity tables get kLocales × kActividades =
// 5,000 rows each.
constexpr int kLocales = 500;
constexpr int kActividades = 10;
// The tree is timed only once DJDatos holds this many rows for the CUIT.
constexpr int kDeclaraciones = 120;
// Odd, so index 3 of the 7 sorted times is the median.
constexpr int kVueltas = 7;

// The median times, in milliseconds, of the program's work and of the plain SQL doing the
// same, measured in turns so that both meet the same state of the file.
std::pair<double, double> medir(const std::function<void(int)>& programa,
                                const std::function<void(int)>& directo) {
    // a holds the program's times and b the plain SQL's; the plain version runs first in every
    // round, and the round number goes to both so each can use distinct codes.
    QVector<double> a;
    QVector<double> b;
    QElapsedTimer reloj;
    for (int i = 0; i < kVueltas; ++i) {
        reloj.start();
        directo(i);
        b << reloj.nsecsElapsed() / 1e6;
        reloj.start();
        programa(i);
        a << reloj.nsecsElapsed() / 1e6;
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[kVueltas / 2], b[kVueltas / 2]};
}

// The copy in plain SQL: one statement per table, its columns known beforehand.
QStringList sentenciasCopia(BaseDatos& base, const QStringList& tablas) {
    // Builds, for each table, an INSERT … SELECT that copies the CUIT's CodDJ 0 rows, writing a
    // placeholder in place of the CodDJ column so the copy gets the new code; column order comes
    // from base.columnas.
    QStringList sentencias;
    for (const QString& t : tablas) {
        QStringList destino;
        QStringList origen;
        for (const ColumnaTabla& c : base.columnas(t)) {
            destino << BaseDatos::identificador(c.nombre);
            origen << (c.nombre.compare(QLatin1String("CodDJ"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("?")
                           : BaseDatos::identificador(c.nombre));
        }
        sentencias << QStringLiteral(
                          "INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE CUIT = ? AND "
                          "CodDJ = 0")
                          .arg(BaseDatos::identificador(t), destino.join(","), origen.join(","));
    }
    return sentencias;
}

void copiaDirecta(BaseDatos& base, const QString& cuit, const QStringList& sentencias, long codDJ) {
    // The DJDatos row and every table copy share one transaction, committed at the end.
    Transaccion tr(base);
    base.ejecutar(
        Sentencia("INSERT INTO DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ) "
                  "VALUES (?, ?, 2010, 5, 0, 1)",
                  {cuit, qlonglong(codDJ)}));
    for (const QString& s : sentencias) {
        // Bound as CodDJ then CUIT, because the CodDJ placeholder in the select list comes before
        // the CUIT one in WHERE.
        base.ejecutar(Sentencia(s, {qlonglong(codDJ), cuit}));
    }
    tr.confirmar();
}

// The tree in plain SQL: one query gives the declarations and what the general nodes show.
void arbolDirecto(BaseDatos& base, const QString& cuit, QTreeWidget& vista) {
    // Cleared first so every round builds the tree from empty.
    vista.clear();
    // One row per declaration of the CUIT, each carrying five flags for whether CodDJ 0 rows exist
    // in the general tables and VolMultas.
    QSqlQuery q = base.consultar(
        Sentencia("SELECT d.CodDJ, d.Año, d.mes, d.Secuencia, "
                  "EXISTS (SELECT 1 FROM EmpGenerales WHERE CUIT = d.CUIT AND CodDJ = 0), "
                  "EXISTS (SELECT 1 FROM EmpFirmante WHERE CUIT = d.CUIT AND CodDJ = 0), "
                  "EXISTS (SELECT 1 FROM EmpLocales WHERE CUIT = d.CUIT AND CodDJ = 0), "
                  "EXISTS (SELECT 1 FROM EmpActividades WHERE CUIT = d.CUIT AND CodDJ = 0), "
                  "EXISTS (SELECT 1 FROM VolMultas WHERE CUIT = d.CUIT AND CodDJ = 0) "
                  "FROM DJDatos d WHERE d.CUIT = ?",
                  {cuit}));
    auto* raiz = new QTreeWidgetItem(&vista, {QStringLiteral("VoRT / SeLA")});
    auto* generales = new QTreeWidgetItem(raiz, {QStringLiteral("Datos Generales de la Empresa")});
    auto* volantes = new QTreeWidgetItem(raiz, {QStringLiteral("Volantes de Pago")});
    auto* multas = new QTreeWidgetItem(volantes, {QStringLiteral("Volante de Multas")});
    auto* declaraciones = new QTreeWidgetItem(raiz, {QStringLiteral("Declaraciones Juradas")});
    new QTreeWidgetItem(declaraciones, {QStringLiteral("Carga de Declaraciones Juradas")});
    const QStringList nodos{"Datos de la empresa", "Datos del firmante", "Datos de locales",
                            "Carga de Actividades"};
    // The flags depend only on the CUIT, so they are read from the first row alone; with no
    // declarations the general child nodes are never created.
    bool primera = true;
    while (q.next()) {
        if (primera) {
            for (int i = 0; i < nodos.size(); ++i) {
                auto* n = new QTreeWidgetItem(generales, {nodos[i]});
                // Column 4 + i matches nodos[i] to the EXISTS columns 4 to 7, and column 8 is
                // VolMultas; icon 2 marks existing data, 3 none.
                n->setIcon(0, Pinturas::arbol(q.value(4 + i).toBool() ? 2 : 3));
            }
            multas->setIcon(0, Pinturas::arbol(q.value(8).toBool() ? 2 : 3));
            primera = false;
        }
        auto* dj = new QTreeWidgetItem(
            declaraciones, {ClsArbol::CaptionDJ(q.value(1).toLongLong(), q.value(2).toLongLong(),
                                                q.value(3).toLongLong())});
        // Each declaration node keeps its CodDJ in UserRole and gets one "nodotemporal" child.
        dj->setData(0, Qt::UserRole, q.value(0));
        dj->setIcon(0, Pinturas::arbol(6));
        new QTreeWidgetItem(dj, {QStringLiteral("nodotemporal")});
    }
    for (QTreeWidgetItem* abierto : {raiz, generales, volantes, declaraciones}) {
        abierto->setExpanded(true);
    }
}

}  // namespace

int main(int argc, char** argv) {
    UsarPlataformaSinVentanas();
    QApplication app(argc, argv);
    Convenciones::instalar();
    BaseDePrueba p;
    BaseDatos& base = p.base();
    ClsSistema& sistema = p.sistema();
    const QString cuit = sistema.Cuit();
    // Fills the listed tables for the CUIT with 500 rows each, or 5,000 for the activity tables.
    llenarTablas(base, cuit, 0, 50,
                 {{"EmpLocales", kLocales},
                  {"Domicilios", kLocales},
                  {"EmpLocalHabilitacion", kLocales},
                  {"EmpActividades", kLocales * kActividades},
                  {"EmpActExenciones", kLocales},
                  {"DJDeclaracionAct", kLocales * kActividades},
                  {"DJDeclaracionActSELA", kLocales * kActividades},
                  {"DJDeclaracionLocal", kLocales},
                  {"DJDeclaracionLocalSELA", kLocales}});
    sistema.DevolverMaximo(QStringLiteral("DJDatos"), true);
    const QStringList tablas = ClsOperDJ(sistema).tablasConCodDJ();
    QStringList otras = tablas;
    // DJDatos is left out of the copy because copiaDirecta writes its row explicitly.
    otras.removeAll(QStringLiteral("DJDatos"));
    const QStringList sentencias = sentenciasCopia(base, otras);

    // Every round of the program creates a declaration for 2010/5, while the plain copy uses codes
    // 5000 to 5006; both add DJDatos rows that the tree loop below counts.
    const auto [msCrear, msDirecta] = medir(
        [&](int) {
            ClsOperDJ(sistema).CrearDJ({2010, 5, 0});
        },
        [&](int i) { copiaDirecta(base, cuit, sentencias, 5000 + i); });
    Cifras cifras(QStringLiteral("declaraciones"));
    cifras.dato(QStringLiteral("crear una declaración (%1 locales × %2 actividades, %3 tablas)")
                    .arg(kLocales)
                    .arg(kActividades)
                    .arg(tablas.size()),
                msCrear, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("copia directa de las mismas filas"), msDirecta,
                QStringLiteral("ms"));
    // Program creation may take at most three times the plain copy.
    cifras.relacion(QStringLiteral("crear / copia directa"), msCrear, msDirecta, 3.0);

    // Tops DJDatos up with codes from 100 until the CUIT has 120 rows, counting those already
    // added above; e.g. code 100 gives year 2018, month 5, sequence 1.
    for (int cod = 100;
         base.leerValor(Sentencia("SELECT count(*) FROM DJDatos WHERE CUIT = ?", {cuit})).toInt() <
         kDeclaraciones;
         ++cod) {
        base.ejecutar(
            Sentencia("INSERT INTO DJDatos (CUIT, CodDJ, Año, mes, Secuencia, TipoDJ) "
                      "VALUES (?, ?, ?, ?, ?, 1)",
                      {cuit, cod, 2010 + cod / 12 % 15, cod % 12 + 1, cod % 3}));
    }
    ZERTTree arbol;
    ClsArbol navegacion(sistema);
    QTreeWidget vista;
    // The program fills a ZERTTree and the plain version a QTreeWidget, each rebuilt in every
    // round.
    const auto [msArbol, msConsulta] = medir([&](int) { navegacion.CargarArbol(arbol); },
                                             [&](int) { arbolDirecto(base, cuit, vista); });
    // The tree must load in at most 300 ms and in at most three times the single query.
    cifras.hasta(QStringLiteral("árbol principal con %1 declaraciones").arg(kDeclaraciones),
                 msArbol, QStringLiteral("ms"), 300);
    cifras.dato(QStringLiteral("una consulta de las mismas filas"), msConsulta,
                QStringLiteral("ms"));
    cifras.relacion(QStringLiteral("árbol / una consulta"), msArbol, msConsulta, 3.0);
    return cifras.imprimir();
}
