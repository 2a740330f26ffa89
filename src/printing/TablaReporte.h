#pragma once

#include "base/almacen/SentenciaPreparada.h"
#include "base/valores/Money.h"

#include <QString>
#include <QVector>
#include <array>
#include <optional>

class BaseDatos;

// One row of the report table, as the printed documents read it: three keys, the texts S01
// to S08, the amounts C01 to C09 and the rate D01. A value not given is stored empty.
struct FilaReporte {
    long Clave01 = 0;
    long Clave02 = 0;
    double Clave03 = 0;
    std::array<std::optional<QString>, 8> S;  // S[0] is S01
    std::array<std::optional<Money>, 9> C;    // C[0] is C01
    std::optional<double> D01;
};

// The report table holds the rows of one print job at a time, for the taxpayer who prints:
// the caller empties it, writes the rows and empties it again after printing.
class TablaReporte {
  public:
    TablaReporte(BaseDatos& base, QString cuit);

    static void Vaciar(BaseDatos& base);

    // Appends the rows, all or none, through one statement prepared once.
    void Agregar(const QVector<FilaReporte>& filas);

  private:
    BaseDatos& base_;
    QString cuit_;
    SentenciaPreparada insertar_;
};
