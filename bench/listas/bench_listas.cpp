// A record list of 20,000 withholdings: filling it and sorting it by amount, by date (both by
// their values) and by name, against building the same texts alone; and the same list given
// its values only, formatted as the view shows the rows.
#include "Cifras.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "controls/screens/ZERTList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVector>
#include <random>

namespace {

// Rows are built once and used for both lists.
constexpr int kFilas = 20000;

// clave is the row's key. textos holds the three shown texts (agent, date, amount), and valores
// holds the same columns as values, with none for the agent.
struct Fila {
    QString clave;
    QStringList textos;
    QVariantList valores;
};

QVector<Fila> filas() {
    // A fixed seed gives the same rows on every run.
    std::mt19937 azar(7);
    QVector<Fila> r;
    r.reserve(kFilas);
    for (int i = 1; i <= kFilas; ++i) {
        // The amount is drawn in ten-thousandths and multiplied by 100, so it stays in whole
        // cents: a draw of 12,345 gives 1,234,500 ten-thousandths, which is 123.45.
        const Money importe = Money::desdeDiezmilesimos(qint64(azar() % 100000000) * 100);
        // Dates fall within 2,000 days from 2020-01-01.
        const QDate fecha = QDate(2020, 1, 1).addDays(int(azar() % 2000));
        // Keys run A1 to A20000 without repeats. Agent names draw from 5,000 numbers, so names
        // repeat.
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
    QElapsedTimer reloj;

    reloj.start();
    // This is timed as the baseline: only building the texts and values.
    const QVector<Fila> datos = filas();
    const qint64 textos = reloj.nsecsElapsed();

    ZERTList lista;
    lista.AgregarColumna(QString(), 150);
    lista.AgregarColumna(QStringLiteral("Agente"), 2000);
    lista.AgregarColumna(QStringLiteral("Fecha"), 900);
    lista.AgregarColumna(QStringLiteral("Importe"), 900, Qt::AlignRight);
    // The list is shown before the clock restarts, so showing it is not part of the fill time.
    lista.show();
    reloj.restart();
    for (const Fila& f : datos) {
        // One call per row, with its shown texts and its values.
        lista.AgregarItem(f.clave, QString(), ZERTList::Persona, f.textos, f.valores);
    }
    const qint64 llenar = reloj.nsecsElapsed();

    QVector<qint64> orden;
    // Columns 3, 2 and 1, in this order, fill orden[0], orden[1] and orden[2], which are read
    // below as amount, date and agent.
    for (int columna : {3, 2, 1}) {
        reloj.restart();
        lista.Ordenar(ZERTList::Ascendente, columna);
        orden.append(reloj.nsecsElapsed());
    }
    reloj.restart();
    // A19999 is the next-to-last key added.
    lista.Seleccionar(QStringLiteral("A19999"));
    const qint64 seleccionar = reloj.nsecsElapsed();

    // The same rows given as values: the list formats what it shows.
    ZERTList perezosa;
    perezosa.AgregarColumna(QString(), 150);
    perezosa.AgregarColumna(QStringLiteral("Agente"), 2000);
    perezosa.AgregarColumna(QStringLiteral("Fecha"), 900);
    perezosa.AgregarColumna(QStringLiteral("Importe"), 900, Qt::AlignRight);
    // columna - 1 indexes the item's datos. Column 2 is read as a date and column 3 as a Money;
    // any other column goes through toString.
    perezosa.setFormato([](const ItemLista& item, int columna) {
        const QVariant& v = item.datos.at(columna - 1);
        if (columna == 2) {
            return Convenciones::mostrarFecha(v.toDate());
        }
        return columna == 3 ? v.value<Money>().mostrar() : v.toString();
    });
    QVector<ItemLista> items;
    items.reserve(kFilas);
    for (const Fila& f : datos) {
        // The last list gives the agent's text, the date and the amount, in the order of columns 1
        // to 3 of the formatter.
        items.append({f.clave,
                      QString(),
                      ZERTList::Persona,
                      {},
                      f.valores,
                      {f.textos[0], f.valores[1], f.valores[2]}});
    }
    perezosa.show();
    reloj.restart();
    // The items are moved in, and items is not used after this.
    perezosa.Llenar(std::move(items));
    // Pending events run inside the timed span, so the work done when the list shows its rows is
    // counted.
    QCoreApplication::processEvents();
    const qint64 llenarValores = reloj.nsecsElapsed();
    reloj.restart();
    // Column 3 is the amount, sorted from the values given.
    perezosa.Ordenar(ZERTList::Ascendente, 3);
    QCoreApplication::processEvents();
    const qint64 ordenarValores = reloj.nsecsElapsed();

    Cifras cifras(QStringLiteral("listas"));
    cifras.dato(QStringLiteral("filas"), kFilas, QString());
    cifras.dato(QStringLiteral("solo armar los textos"), textos / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("llenar la lista fila a fila, con textos"), llenar / 1e6,
                QStringLiteral("ms"));
    cifras.dato(QStringLiteral("ordenar por importe"), orden[0] / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("ordenar por fecha"), orden[1] / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("ordenar por agente"), orden[2] / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("seleccionar por clave"), seleccionar / 1e6, QStringLiteral("ms"));
    cifras.dato(QStringLiteral("llenar con valores y mostrar"), llenarValores / 1e6,
                QStringLiteral("ms"));
    cifras.dato(QStringLiteral("ordenar por importe, con valores"), ordenarValores / 1e6,
                QStringLiteral("ms"));
    // Fill with values over building the texts, passed with 1.0.
    cifras.relacion(QStringLiteral("llenar con valores / armar los textos"), double(llenarValores),
                    double(textos), 1.0);
    return cifras.imprimir();
}
