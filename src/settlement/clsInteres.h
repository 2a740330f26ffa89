#pragma once

#include "base/valores/Money.h"

#include <QDate>
#include <QVector>
#include <QtGlobal>
#include <memory>

class BaseDatos;

// Interest coefficient of a debt due on one date and paid on a later one. Up to the
// cut-over date a monthly table gives a factor per month of payment and month of due date;
// after it a table of periods gives monthly rates applied per day.
//
// Both tables are read once per connection, while neither of them is written (the database's
// MemoriaReferencia): every object made after it shares that reading.
class clsInteres {
  public:
    // 31/12/2007: the last day of the monthly regime.
    static QDate FechaCorte() { return QDate(kCorte / 10000, kCorte / 100 % 100, kCorte % 100); }

    // Reads InteresMensual and InteresDiario from the database (linked or local).
    explicit clsInteres(const BaseDatos& base);

    // CantDias: days counted in the daily regime (0 when only the monthly one applies);
    // Coeficiente: the fraction of the debt to add (0 when paid on or before the due date).
    void calcularCoef(const QDate& FechaReconf, const QDate& FechaVto, int& CantDias,
                      double& Coeficiente) const;

    // The interest on a debt: the debt times the coefficient, rounded with Redondear to two
    // decimals. An amount Money cannot hold raises ErrorImporte.
    static Money Monto(Money deuda, double Coeficiente);

  private:
    // Dates inside the computation are numbers yyyymmdd: their order is the dates' order, and
    // month steps need no calendar conversion.
    using Fecha = int;
    static constexpr Fecha kCorte = 20071231;

    struct FilaMensual {
        qint64 clave;  // period of payment × 10^6 + period of the due date
        double indiceMax;
        double indiceMin;
    };
    struct FilaDiaria {
        Fecha desde;
        Fecha hasta;
        double tasaDiaria;  // the row's Indice as the daily rate
        int diasCompletos;  // DiasTranscurridos (desde, hasta)
    };

    static int DiasDelMes(Fecha fecha);
    static int MesesCompletos(Fecha desde, Fecha hasta);
    static int DiasTranscurridos(Fecha desde, Fecha hasta);
    static double TasaDiaria(double indice);
    static void AcumularTasaDiaria(double& acumulado, double tasaDiaria, int dias);
    static Fecha InicioTramoDiario(Fecha vencimiento);
    void CalcularTramoDiario(Fecha pago, Fecha vencimiento, Fecha inicio, int& CantDias,
                             double& acumulado) const;
    double CoeficienteMensual(Fecha pago, Fecha vencimiento) const;

    struct Tablas {
        QVector<FilaMensual> mensual;  // sorted by clave, first stored row first
        QVector<FilaDiaria> diaria;    // in order of desde
        // With the ends ascending too, the rows ending on or before a due date are a prefix.
        bool hastaCreciente = true;
    };
    static Tablas Leer(const BaseDatos& base);

    std::shared_ptr<const Tablas> tablas_;
};
