/*
 * Turns the batch results into a column table for the terminal and into a CSV. Both build each row
 * with campos, which blanks the form type and amounts of lines that reached no settlement. In the
 * Detalle column campos shows the reason in place of the action whenever there is one. Files are
 * given by their count in the table and by their names in the CSV.
 */
#include "batch/ResumenLote.h"

#include "settlement/clsLiquidacion.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

using Estado = ResultadoLote::Estado;

QStringList titulos() {
    return {QStringLiteral("CUIT"),       QStringLiteral("Nombre"),    QStringLiteral("Gravamen"),
            QStringLiteral("Formulario"), QStringLiteral("Adeudado"),  QStringLiteral("Intereses"),
            QStringLiteral("Archivos"),   QStringLiteral("Resultado"), QStringLiteral("Detalle")};
}

QString tipoForm(const ResultadoLote& r) {
    // -1 is the default, kept by lines that never reached a settlement.
    return r.tipoForm < 0 ? QString() : clsLiquidacion::TextoTipoForm(r.tipoForm);
}

QString importe(const ResultadoLote& r, const Money& m) {
    return r.tipoForm < 0 ? QString() : m.mostrar();
}

QString detalle(const ResultadoLote& r) {
    return r.motivo.isEmpty() ? r.accion : r.motivo;
}

QStringList campos(const ResultadoLote& r, bool archivosEnteros) {
    QStringList nombres;
    for (const QString& a : r.archivos) {
        nombres << QFileInfo(a).fileName();
    }
    return {r.cuit,
            r.nombre,
            r.gravamen,
            tipoForm(r),
            importe(r, r.adeudado),
            importe(r, r.interes),
            archivosEnteros ? nombres.join(QLatin1Char(' ')) : QString::number(r.archivos.size()),
            TextoEstado(r.estado),
            detalle(r)};
}

// Quotes are doubled inside the field, so a;"b becomes "a;""b".
QString csv(QString campo) {
    if (campo.contains(QLatin1Char(';')) || campo.contains(QLatin1Char('"')) ||
        campo.contains(QLatin1Char('\n'))) {
        campo.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + campo + QLatin1Char('"');
    }
    return campo;
}

}  // namespace

QString TextoEstado(Estado estado) {
    switch (estado) {
        case Estado::Hecho:
            return QStringLiteral("Hecha");
        case Estado::Simulado:
            return QStringLiteral("Simulada");
        case Estado::NoCorresponde:
            return QStringLiteral("No corresponde");
        case Estado::Omitido:
            return QStringLiteral("Omitida");
        case Estado::Fallido:
            break;
    }
    // Reached by Fallido and by any value the switch does not name.
    return QStringLiteral("Falló");
}

QString TablaResumen(const QVector<ResultadoLote>& lineas) {
    QVector<QStringList> filas{titulos()};
    for (const ResultadoLote& r : lineas) {
        filas << campos(r, false);
    }
    // Each column is as wide as its longest cell, the header included.
    QVector<int> anchos(titulos().size(), 0);
    for (const QStringList& f : filas) {
        for (int c = 0; c < f.size(); ++c) {
            anchos[c] = std::max(anchos[c], int(f[c].size()));
        }
    }
    // Amounts and counts to the right, texts to the left.
    const auto derecha = [](int c) { return c == 4 || c == 5 || c == 6; };
    QString texto;
    for (const QStringList& f : filas) {
        QStringList celdas;
        for (int c = 0; c < f.size(); ++c) {
            celdas << (derecha(c) ? f[c].rightJustified(anchos[c]) : f[c].leftJustified(anchos[c]));
        }
        // Trimming drops the padding after the last column.
        texto += celdas.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    }
    return texto;
}

QString CsvResumen(const QVector<ResultadoLote>& lineas) {
    QString texto = titulos().join(QLatin1Char(';')) + QLatin1Char('\n');
    for (const ResultadoLote& r : lineas) {
        QStringList f = campos(r, true);
        for (int c : {4, 5}) {
            // Dots are removed from the two amounts, so "1.234,56" becomes "1234,56".
            f[c].remove(QLatin1Char('.'));
        }
        std::transform(f.begin(), f.end(), f.begin(), csv);
        texto += f.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return texto;
}
