#pragma once

#include "BaseDePrueba.h"
#include "base/valores/Money.h"

#include <QVector>

// A taxpayer as the screens leave it, on top of the test databases: general data, a
// signatory, three premises in different parts of Velmora (only the hotel, in zone 1, under
// the tourism levy), their activities (one exempt and one of double treatment, each with its
// exemption resolution; minimums by rooms, by sales area and by parking spaces), two monthly
// declarations of 2024 copied from the data outside declarations, and for March the declared
// determination inputs of both levies with the other payments of two premises.
//
// Everything is written with plain bound statements, not through the program's engines.
// Rates, minimums, scopes and due dates are those of the real system database for 2024.
class Escenario : public BaseDePrueba {
  public:
    // "Hotel Costanera": 8 employees, zone 1, tourism levy; hotel and bar activities.
    static constexpr long kLocalHotel = 1;
    // "Ferretería y Librería Norte": 4 employees; hardware (minimum by sales area) and an
    // exempt bookshop.
    static constexpr long kLocalFerreteria = 2;
    // "Playa de Estacionamiento Sur": 2 employees; parking (fixed minimum by spaces) and
    // newspapers of double treatment.
    static constexpr long kLocalPlaya = 3;

    Escenario();

    // March 2024, original, with the determination of both levies declared.
    long CodDJDeterminada() const { return 1; }
    // April 2024, original, nothing declared yet.
    long CodDJSinDeterminar() const { return 2; }
    QVector<long> CodLocales() const { return {kLocalHotel, kLocalFerreteria, kLocalPlaya}; }

    // Makes the declaration the context, with its cached facts loaded.
    void usarDeclaracion(long codDJ);

    struct DatosLocal {
        long CantEmpleados = 0;
        bool MarcaCentra = false;
        bool MarcaSELA = false;
        long Radio = 0;
    };
    // The premises' row in the context.
    DatosLocal local(long codLocal);

    // An amount written with '.' as decimal mark ("12500.50"); a text that is not one fails.
    static Money importe(const QString& texto);

  private:
    void escribirContribuyente();
    void escribirLocales();
    void escribirActividades();
    void crearDeclaracionMensual(long codDJ, int anio, int mes);
    void escribirDeterminacionMarzo();
};
