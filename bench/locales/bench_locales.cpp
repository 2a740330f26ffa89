// A taxpayer with 500 premises, each with its address, 5 enabled trades and 10 activities,
// built through the record engine: opening the premises screen, opening the activities
// screen and listing the whole activity catalogue in the search dialog, each against a
// plain SQL read of the rows it shows, measured in the same run (offscreen platform). Each
// opening also counts the statements it runs, with 500 premises and with 2: the same count
// means that no statement runs per listed row.
#include "BaseDePrueba.h"
#include "Cifras.h"
#include "Numeros.h"
#include "base/almacen/Transaccion.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/registros/CopiaEdicion.h"
#include "base/registros/Registros.h"
#include "base/registros/screens/FrmBusqueda.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTList.h"
#include "startup/PlataformaSinVentanas.h"
#include "taxpayer/ConfiguracionDomicilio.h"
#include "taxpayer/Domicilios.h"
#include "taxpayer/ReglasActividades.h"
#include "taxpayer/ReglasLocalRubro.h"
#include "taxpayer/ReglasLocales.h"
#include "taxpayer/screens/FrmEmpActividades.h"
#include "taxpayer/screens/FrmEmpLocales.h"

#include <sqlite3.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>

namespace {

// Premises of the measured taxpayer.
constexpr int kLocales = 500;
// Premises of the second taxpayer, used to compare times and statement counts with few rows.
constexpr int kPocos = 2;
constexpr int kRubros = 5;
constexpr int kActividades = 10;
// Runs per measurement; medir keeps the fastest.
constexpr int kVueltas = 15;
// Bound for each screen's time over its SQL read, passed to relacion.
constexpr double kRelacionObjetivo = 3.0;
// Bound for each screen's opening time, in milliseconds, passed to hasta.
constexpr double kMsObjetivo = 300.0;

void llenar(ClsSistema& sistema, int cantidad) {
    // Everything the cantidad premises add goes in one transaction, confirmed after the last one.
    Transaccion t(sistema.Base());
    ReglasLocales reglasLocales(sistema);
    // The trades' rules live on an editing copy; the rows here go straight to the context.
    const CopiaEdicion copia(sistema, QStringLiteral("EmpLocalHabilitacion"),
                             ReglasLocalRubro::marcador(), std::nullopt);
    ReglasLocalRubro reglasRubros(sistema, copia);
    ReglasActividades reglasActividades(sistema);
    const auto& actividadesCatalogo = reglasActividades.catalogo().entradas();
    const auto& rubrosCatalogo = reglasRubros.catalogo().entradas();
    Registros locales(sistema, reglasLocales.descripcion());
    Registros rubros(sistema, reglasRubros.descripcion());
    Registros actividades(sistema, reglasActividades.descripcion());
    for (int i = 0; i < cantidad; ++i) {
        // agregar returns the new premises' code, which keys its address and becomes the fixed
        // CodLocal of its trades and activities. Radio is nonzero only on every third premises,
        // the marked ones: i = 3 gives 4, i = 4 gives 0.
        const long local = locales.agregar(
            {{QStringLiteral("NroCuenta"), Numeros::Cuenta(i)},
             {QStringLiteral("FechaAlta"), QDate(2012, 1, 1).addDays(i)},
             {QStringLiteral("NombreFantasia"), QStringLiteral("Local %1").arg(i)},
             {QStringLiteral("CantEmpleados"), i % 17},
             {QStringLiteral("MarcaSELA"), i % 3 == 0},
             {QStringLiteral("Radio"), i % 3 == 0 ? 1 + i % 5 : 0},
             {QStringLiteral("Descripcion"), QStringLiteral("Calle %1 %2").arg(i).arg(i + 100)}});
        // The address starts from its defaults for this premises, and only the street and number
        // are replaced before it is stored.
        ConfiguracionDomicilio dom = ConfiguracionDomicilioVelmora(
            sistema, local, ReglasLocales::kDueñoLocal, 0, QStringLiteral("0"), true);
        Domicilios::DatosDomicilio d = Domicilios::PorDefecto(dom);
        d.textos[Domicilios::kSlotCalle] = QStringLiteral("Calle %1").arg(i);
        d.textos[Domicilios::kSlotNumero] = QString::number(i + 100);
        Domicilios::Guardar(dom, d);
        // Every trade added after this carries the premises' CodLocal.
        rubros.setFijos({{QStringLiteral("CodLocal"), qlonglong(local)}});
        for (int r = 0; r < kRubros; ++r) {
            // Catalogue entries step by 7 and wrap around. Premises 0 takes entries 0, 7, 14, 21
            // and 28 of a catalogue longer than 28.
            rubros.agregar(
                {{QStringLiteral("CodRubro"),
                  rubrosCatalogo.at((i + r * 7) % rubrosCatalogo.size()).codigo.toLongLong()},
                 {QStringLiteral("Fecha"), QDate(2015, 1, 1)}});
        }
        actividades.setFijos({{QStringLiteral("CodLocal"), qlonglong(local)}});
        for (int a = 0; a < kActividades; ++a) {
            // Entries step by 11 from i × 3, wrapping on the catalogue's size. Only the first
            // activity of each premises is marked principal.
            actividades.agregar(
                {{QStringLiteral("CodActividad"),
                  actividadesCatalogo.at((i * 3 + a * 11) % actividadesCatalogo.size()).codigo},
                 {QStringLiteral("FechaInicio"), QDate(2015, 1, 1)},
                 {QStringLiteral("MarcaPrincipal"), a == 0},
                 {QStringLiteral("Tratamiento"), 1}});
        }
    }
    t.confirmar();
}

// Reads every column of every row of the statement, as a list would.
qint64 leer(const BaseDatos& base, const Sentencia& s) {
    // Each cell is converted to text and counted when not empty, so every value is fetched as a
    // list would show it.
    qint64 celdas = 0;
    QSqlQuery q = base.consultar(s);
    const int columnas = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columnas; ++c) {
            celdas += q.value(c).toString().isEmpty() ? 0 : 1;
        }
    }
    return celdas;
}

// The fastest of kVueltas runs, in milliseconds: the machine is shared, and other work
// only ever adds time.
double medir(const std::function<void()>& trabajo) {
    // The starting value is above any real time, so the first run sets it.
    double mejor = 1e300;
    for (int i = 0; i < kVueltas; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        trabajo();
        mejor = std::min(mejor, reloj.nsecsElapsed() / 1e6);
    }
    return mejor;
}

// Statements the database runs while the work is done.
int sentencias(const BaseDatos& base, const std::function<void()>& trabajo) {
    // The driver handle is a QVariant holding the sqlite3 pointer; this works only when the
    // connection uses the SQLite driver.
    const QVariant h = base.conexion().driver()->handle();
    sqlite3* db = *static_cast<sqlite3* const*>(h.constData());
    int cuenta = 0;
    // SQLITE_TRACE_STMT calls back as each statement starts to run, and the callback adds one to
    // the counter passed as its context.
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* c, void*, void*) {
            ++*static_cast<int*>(c);
            return 0;
        },
        &cuenta);
    trabajo();
    // Removing the trace before returning stops later statements from writing into cuenta, which
    // lives on this stack frame.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return cuenta;
}

template <typename Pantalla>
void abrir(ClsSistema& sistema) {
    // The screen is built, shown and given one pass of events, then destroyed on return, so each
    // call opens it afresh.
    Pantalla p(sistema);
    p.show();
    QApplication::processEvents();
}

void buscarTodo(ClsSistema& sistema) {
    FrmBusqueda b(sistema, QStringLiteral("Actividades"), QStringLiteral("CodActividad"));
    b.show();
    // A single space in the search box, followed by the search button, lists the whole activity
    // catalogue.
    b.TxtBusqueda->setText(QStringLiteral(" "));
    b.barra()->presionar(ZERTBot::BuscarEditando);
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    UsarPlataformaSinVentanas();
    QApplication app(argc, argv);
    Convenciones::instalar();
    // A second database, under its own CUIT, for the taxpayer with few premises.
    BaseDePrueba pocos(QStringLiteral("20111111112"));
    BaseDePrueba muchos;
    usarMensajesControles(&muchos.mensajes());
    ClsSistema& sistema = muchos.sistema();
    const BaseDatos& base = sistema.Base();

    QElapsedTimer reloj;
    reloj.start();
    // The load time shown covers both loads, including the few premises.
    llenar(sistema, kLocales);
    llenar(pocos.sistema(), kPocos);
    Cifras cifras(QStringLiteral("locales"));
    cifras.dato(QStringLiteral("cargar %1 locales con %2 actividades y %3 rubros cada uno")
                    .arg(kLocales)
                    .arg(kActividades)
                    .arg(kRubros),
                reloj.elapsed(), QStringLiteral("ms"));

    // What each screen shows: the premises; the premises selector, the catalogue and the
    // first premises' activities; the whole catalogue.
    const long primero =
        base.leerValor(Sentencia("SELECT CodLocal FROM EmpLocales WHERE ") + sistema.SQLFiltro() +
                       Sentencia(" ORDER BY NroCuenta LIMIT 1"))
            .toLongLong();
    // lecturas, aperturas and nombres line up by index: premises, activities, catalogue search.
    const std::function<void()> lecturas[] = {
        [&] { leer(base, Sentencia("SELECT * FROM EmpLocales WHERE ") + sistema.SQLFiltro()); },
        [&] {
            leer(base, Sentencia("SELECT CodLocal, NroCuenta, Descripcion FROM EmpLocales WHERE ") +
                           sistema.SQLFiltro() + Sentencia(" ORDER BY NroCuenta"));
            leer(base, Sentencia("SELECT CodActividad, Descripcion FROM Actividades ORDER BY "
                                 "Descripcion"));
            // primero is the first premises by account number, and only its activities are read.
            leer(base, Sentencia("SELECT * FROM EmpActividades WHERE ") + sistema.SQLFiltro() +
                           Sentencia(" AND CodLocal = ?", {qlonglong(primero)}));
        },
        [&] { leer(base, Sentencia("SELECT * FROM Actividades ORDER BY Descripcion")); }};
    const std::function<void(ClsSistema&)> aperturas[] = {abrir<FrmEmpLocales>,
                                                          abrir<FrmEmpActividades>, buscarTodo};
    const char* const nombres[] = {"Abrir Carga de Locales", "Abrir Carga de Actividades",
                                   "Buscar en todo el catalogo"};

    // For each screen: its SQL read, its opening with 500 and with 2 premises, and then the
    // statements each opening runs.
    for (int i = 0; i < 3; ++i) {
        const double lectura = medir(lecturas[i]);
        const double ms = medir([&] { aperturas[i](sistema); });
        const double sinFilas = medir([&] { aperturas[i](pocos.sistema()); });
        // The counting runs one extra opening outside medir, so the timed runs are not traced.
        const int conMuchos = sentencias(base, [&] { aperturas[i](sistema); });
        const int conPocos =
            sentencias(pocos.sistema().Base(), [&] { aperturas[i](pocos.sistema()); });
        const QString nombre = QString::fromUtf8(nombres[i]);
        cifras.hasta(nombre, ms, QStringLiteral("ms"), kMsObjetivo);
        cifras.dato(nombre + QStringLiteral(", una lectura SQL de las mismas filas"), lectura,
                    QStringLiteral("ms"));
        // kRelacionObjetivo is passed as the bound for this ratio.
        cifras.relacion(nombre + QStringLiteral(" / lectura SQL"), ms, lectura, kRelacionObjetivo);
        cifras.dato(nombre + QStringLiteral(" con %1 locales").arg(kPocos), sinFilas,
                    QStringLiteral("ms"));
        // The statements run do not grow with the rows.
        cifras.relacion(
            nombre +
                QStringLiteral(", sentencias con %1 / con %2 locales").arg(kLocales).arg(kPocos),
            conMuchos, conPocos, 1.0);
    }
    // The record engine's part of the premises list: its rows and their texts.
    const double motor = medir([&] {
        // Only the engine's work for the premises list: building the records and the list texts of
        // each row, with no screen.
        Registros r(sistema, ReglasLocales(sistema).descripcion());
        for (const Fila& f : r.filas()) {
            r.textosLista(f);
        }
    });
    cifras.dato(QStringLiteral("filas y textos de la lista de locales por el motor"), motor,
                QStringLiteral("ms"));
    // The premises SQL read is measured again for this ratio.
    cifras.relacion(QStringLiteral("motor / lectura SQL"), motor, medir(lecturas[0]));
    return cifras.imprimir();
}
