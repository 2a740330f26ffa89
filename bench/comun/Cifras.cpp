/*
 * Gathers a benchmark's figures as rows and prints them as one aligned table whose result is the
 * exit code, and reads the process's memory figures from Linux's /proc/self/status. dato, hasta
 * and relacion only append rows; limits are checked only in imprimir, so rows must be added before
 * it is called.
 */
#include "Cifras.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>

namespace {

// Reads the whole status file and takes the first number after the field's name, e.g. "VmRSS:
// 12345 kB" gives 12345; -1 when the file cannot be opened or no line starts with the field.
long memoriaKb(const QByteArray& campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& linea : f.readAll().split('\n')) {
        if (linea.startsWith(campo)) {
            return linea.mid(campo.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

}  // namespace

long residenteKb() {
    return memoriaKb("VmRSS:");
}

long residenteMaximoKb() {
    return memoriaKb("VmHWM:");
}

void Cifras::dato(const QString& medida, double valor, const QString& unidad) {
    filas_.append({medida, valor, unidad, std::nullopt});
}

void Cifras::hasta(const QString& medida, double valor, const QString& unidad, double limite) {
    filas_.append({medida, valor, unidad, limite});
}

void Cifras::relacion(const QString& medida, double numerador, double denominador,
                      std::optional<double> limite) {
    // The denominator is clamped to 1e-9, so zero gives a huge quotient instead of a division by
    // zero.
    filas_.append({medida, numerador / std::max(denominador, 1e-9), QStringLiteral("x"), limite});
}

int Cifras::imprimir() const {
    QTextStream out(stdout);
    const auto fila = [&out](const QString& banco, const QString& medida, const QString& valor,
                             const QString& limite, const QString& estado) {
        // Fixed widths keep the columns aligned; longer texts are not cut and push the row out.
        out << banco.leftJustified(12) << " | " << medida.leftJustified(56) << " | "
            << valor.rightJustified(12) << " | " << limite.rightJustified(12) << " | " << estado
            << '\n';
    };
    fila(QStringLiteral("banco"), QStringLiteral("medida"), QStringLiteral("valor"),
         QStringLiteral("límite"), QStringLiteral("estado"));
    // Turns 1 at the first row over its limit and stays so; rows without a limit leave limit and
    // status empty.
    int codigo = 0;
    for (const Fila& f : filas_) {
        const QString valor =
            (QString::number(f.valor, 'f', 2) + QLatin1Char(' ') + f.unidad).trimmed();
        QString limite, estado;
        if (f.limite) {
            const bool cumple = f.valor <= *f.limite;
            limite = QStringLiteral("≤ ") + QString::number(*f.limite, 'f', 2) + QLatin1Char(' ') +
                     f.unidad;
            estado = cumple ? QStringLiteral("cumple") : QStringLiteral("NO CUMPLE");
            codigo = cumple ? codigo : 1;
        }
        fila(banco_, f.medida, valor, limite, estado);
    }
    out.flush();
    return codigo;
}
