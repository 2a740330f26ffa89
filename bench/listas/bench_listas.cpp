// A record list of 20,000 withholdings: filling it and sorting it by amount, by date (both by
// their values) and by name, against building the same texts alone.
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "controls/screens/ZERTList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QVector>
#include <random>

namespace {

constexpr int kFilas = 20000;

struct Fila {
    QString clave;
    QStringList textos;
    QVariantList valores;
};

QVector<Fila> filas() {
    std::mt19937 azar(7);
    QVector<Fila> r;
    r.reserve(kFilas);
    for (int i = 1; i <= kFilas; ++i) {
        const Money importe = Money::desdeDiezmilesimos(qint64(azar() % 100000000) * 100);
        const QDate fecha = QDate(2020, 1, 1).addDays(int(azar() % 2000));
        r.append({QStringLiteral("A%1").arg(i),
                  {QStringLiteral("Agente %1").arg(azar() % 5000),
                   Convenciones::mostrarFecha(fecha), importe.mostrar()},
                  {QVariant(), fecha, QVariant::fromValue(importe)}});
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Convenciones::instalar();
    QTextStream out(stdout);
    QElapsedTimer reloj;

    reloj.start();
    const QVector<Fila> datos = filas();
    const qint64 textos = reloj.nsecsElapsed();

    ZERTList lista;
    lista.AgregarColumna(QString(), 150);
    lista.AgregarColumna(QStringLiteral("Agente"), 2000);
    lista.AgregarColumna(QStringLiteral("Fecha"), 900);
    lista.AgregarColumna(QStringLiteral("Importe"), 900, Qt::AlignRight);
    lista.show();
    reloj.restart();
    for (const Fila& f : datos) {
        lista.AgregarItem(f.clave, QString(), ZERTList::Persona, f.textos, f.valores);
    }
    const qint64 llenar = reloj.nsecsElapsed();

    QVector<qint64> orden;
    for (int columna : {3, 2, 1}) {
        reloj.restart();
        lista.Ordenar(ZERTList::Ascendente, columna);
        orden.append(reloj.nsecsElapsed());
    }
    reloj.restart();
    lista.Seleccionar(QStringLiteral("A19999"));
    const qint64 seleccionar = reloj.nsecsElapsed();

    out << "filas: " << kFilas << "\n"
        << "solo armar los textos: " << textos / 1e6 << " ms\n"
        << "llenar la lista: " << llenar / 1e6 << " ms (relacion "
        << double(llenar) / double(std::max<qint64>(textos, 1)) << ")\n"
        << "ordenar por importe: " << orden[0] / 1e6 << " ms\n"
        << "ordenar por fecha: " << orden[1] / 1e6 << " ms\n"
        << "ordenar por agente: " << orden[2] / 1e6 << " ms\n"
        << "seleccionar por clave: " << seleccionar / 1e6 << " ms\n";
    return 0;
}
