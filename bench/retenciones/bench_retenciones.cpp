// Withholdings of one declaration with 20,000 certificates: opening the screen (list filled,
// first certificate shown, total computed, the window shown and painted) against one plain read of
// the same rows, and importing a 20,000-line file against one bulk insert of the same rows. Each is
// run several times in the same run; the best time counts.
#include "BaseDePrueba.h"
#include "Cifras.h"
#include "base/almacen/SentenciaPreparada.h"
#include "base/almacen/Transaccion.h"
#include "base/registros/Registros.h"
#include "base/valores/Convenciones.h"
#include "deductions/ImportacionRetenciones.h"
#include "deductions/ReglasRetenciones.h"
#include "deductions/screens/FrmDedRetenciones.h"
#include "startup/PlataformaSinVentanas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kComprobantes = 20000;
constexpr int kVueltas = 5;
// Valid company CUITs of five agents.
const char* const kAgentes[] = {"30-50000109-3", "30-54667116-6", "30-70862491-4", "33-71000001-3",
                                "30-60001111-8"};

// The file an agent would send: one certificate per line after the headings.
QByteArray archivo() {
    QStringList lineas{QStringLiteral("Tipo;CUIT;Denominación;Constancia;Fecha;Importe")};
    for (int i = 0; i < kComprobantes; ++i) {
        lineas << QStringLiteral("%1;%2;Agente número %3;%4-%5;%6/11/2026;%7,%8")
                      .arg(i % 3 == 0 ? QStringLiteral("Percepción") : QStringLiteral("R"))
                      .arg(QLatin1String(kAgentes[i % 5]))
                      .arg(i % 5)
                      .arg(i % 7 + 1, 4, 10, QLatin1Char('0'))
                      .arg(i, 8, 10, QLatin1Char('0'))
                      .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                      .arg(1000 + i % 5000)
                      .arg(i % 100, 2, 10, QLatin1Char('0'));
    }
    return lineas.join(QStringLiteral("\r\n")).toUtf8();
}

// The best of kVueltas runs, in milliseconds; preparar runs before each, untimed.
double mejor(const std::function<void(int)>& preparar, const std::function<void(int)>& medir) {
    qint64 minimo = std::numeric_limits<qint64>::max();
    for (int v = 0; v < kVueltas; ++v) {
        preparar(v);
        QElapsedTimer reloj;
        reloj.start();
        medir(v);
        minimo = std::min(minimo, reloj.nsecsElapsed());
    }
    return minimo / 1e6;
}

void nuevaDeclaracion(BaseDePrueba& p, long codDJ) {
    p.base().ejecutar(
        Sentencia("INSERT INTO EmpGenerales (CUIT, CodDJ, FechaInscripcion) VALUES (?, ?, ?)",
                  {p.sistema().Cuit(), qlonglong(codDJ), QDate(2020, 1, 1)}));
    p.crearDeclaracion(codDJ, 2026, 11);
}

}  // namespace

int main(int argc, char** argv) {
    UsarPlataformaSinVentanas();
    QApplication app(argc, argv);
    Convenciones::instalar();
    BaseDePrueba p(QStringLiteral("30712345671"));
    ClsSistema& sistema = p.sistema();
    const QByteArray contenido = archivo();

    // Import: every run into a declaration of its own, against a prepared insert of the
    // same values already read.
    long codDJ = 100;
    int agregadas = 0;
    const double importar = mejor(
        [&](int) { nuevaDeclaracion(p, ++codDJ); },
        [&](int) {
            ReglasRetenciones reglas(sistema);
            Registros registros(sistema, reglas.descripcion());
            agregadas = ImportacionRetenciones(reglas, registros).importar(contenido).agregadas;
        });
    QVector<QVariantList> valores;
    {
        QSqlQuery q = p.base().consultar(
            Sentencia("SELECT Tipo, AgenteCuit, AgenteDenom, NroConstancia, Fecha, Importe FROM "
                      "DedRetenciones WHERE ") +
            sistema.SQLFiltro());
        while (q.next()) {
            valores.append(
                {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
        }
    }
    const double insertar =
        mejor([&](int) { nuevaDeclaracion(p, ++codDJ); },
              [&](int) {
                  Transaccion t(p.base());
                  SentenciaPreparada s(
                      p.base(), QStringLiteral("INSERT INTO DedRetenciones (CUIT, CodDJ, "
                                               "CodRetencion, Tipo, AgenteCuit, AgenteDenom, "
                                               "NroConstancia, Fecha, Importe) VALUES (?, ?, ?, "
                                               "?, ?, ?, ?, ?, ?)"));
                  long codigo = 1;
                  for (const QVariantList& v : valores) {
                      s.ejecutar(QVariantList{sistema.Cuit(), qlonglong(sistema.CodDJ),
                                              qlonglong(codigo++)} +
                                 v);
                  }
                  t.confirmar();
              });

    // Opening the screen on a declaration that holds the certificates, against one plain
    // read of its rows.
    sistema.CodDJ = 101;
    sistema.CargarDJDesdeCodDJ();
    QString total;
    std::unique_ptr<FrmDedRetenciones> pantalla;
    const double abrir = mejor([&](int) { pantalla.reset(); },
                               [&](int) {
                                   pantalla = std::make_unique<FrmDedRetenciones>(sistema);
                                   pantalla->show();
                                   QCoreApplication::processEvents();
                                   total = pantalla->LblTotalRetenciones->text();
                               });
    // What the process holds with the certificates listed.
    pantalla = std::make_unique<FrmDedRetenciones>(sistema);
    pantalla->show();
    QCoreApplication::processEvents();
    const long residente = residenteKb();
    pantalla.reset();
    qint64 control = 0;
    const double leer =
        mejor([](int) {},
              [&](int) {
                  QSqlQuery q = p.base().consultar(
                      Sentencia("SELECT * FROM DedRetenciones WHERE ") + sistema.SQLFiltro());
                  while (q.next()) {
                      for (int i = 0; i < 10; ++i) {
                          control += q.value(i).toString().size();
                      }
                  }
              });

    Cifras cifras(QStringLiteral("retenciones"));
    cifras.dato(QStringLiteral("comprobantes importados (total mostrado %1)").arg(total), agregadas,
                QString());
    cifras.hasta(QStringLiteral("abrir la pantalla y calcular el total"), abrir,
                 QStringLiteral("ms"), 300);
    cifras.dato(QStringLiteral("una lectura SQL de las mismas filas (control %1)").arg(control),
                leer, QStringLiteral("ms"));
    cifras.relacion(QStringLiteral("abrir la pantalla / lectura SQL"), abrir, leer, 1.5);
    cifras.hasta(QStringLiteral("residente con la pantalla abierta"), residente / 1024.0,
                 QStringLiteral("MB"), 80);
    cifras.hasta(QStringLiteral("importar el archivo"), importar, QStringLiteral("ms"), 2000);
    cifras.dato(QStringLiteral("una inserción en bloque de las mismas filas"), insertar,
                QStringLiteral("ms"));
    cifras.relacion(QStringLiteral("importar / inserción en bloque"), importar, insertar);
    return cifras.imprimir();
}
