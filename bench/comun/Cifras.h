#pragma once

#include <QString>
#include <QVector>
#include <optional>

// The figures of one benchmark in the table every benchmark prints: what was measured, the
// figure and its unit, and, where it has one, the limit it must stay within and whether it
// does. bench/correr.sh gathers the tables of all of them.
class Cifras {
  public:
    explicit Cifras(QString banco) : banco_(std::move(banco)) {}

    // A figure shown for reference.
    void dato(const QString& medida, double valor, const QString& unidad);
    // A figure that must not exceed its limit.
    void hasta(const QString& medida, double valor, const QString& unidad, double limite);
    // A quotient of two figures, which must not exceed its limit when given one.
    void relacion(const QString& medida, double numerador, double denominador,
                  std::optional<double> limite = std::nullopt);

    // Prints the heading and a row per figure; the answer is the exit code: 1 when a figure
    // is over its limit.
    int imprimir() const;

  private:
    struct Fila {
        QString medida;
        double valor;
        QString unidad;
        std::optional<double> limite;
    };
    QString banco_;
    QVector<Fila> filas_;
};

// The process's resident memory now, and the most it has held, in KiB (-1 when unknown).
long residenteKb();
long residenteMaximoKb();
