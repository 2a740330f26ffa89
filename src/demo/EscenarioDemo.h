#pragma once

#include "base/valores/Money.h"
#include "taxpayer/DatosKalp.h"

#include <QString>

class ClsSistema;
struct Gravamen;

// The demo taxpayer as a user leaves it after a first month of work: general data, a
// signatory, three premises in different parts of Velmora (only the hotel, in zone 1, under
// the tourism levy) with their enabled trades, their activities (one exempt and one of double
// treatment, each with its exemption resolution; minimums by sales area and by parking
// spaces), the monthly declarations of March and April 2024 made as the declarations screen
// makes them, and for March the determination of both levies stored as the determination
// screens store it, with the other payments of two premises, both levies settled (the
// parking left unpaid for a later payment), and a fine of the hotel.
//
// Every row goes through the rules the screens use, their checks included, so that each
// screen accepts it as it is: a row a screen would refuse stops the scenario. Rates,
// minimums and scopes come from the system database for the declared period.
class EscenarioDemo {
  public:
    // "Hotel Costanera": 8 employees, zone 1, tourism levy; hotel (by its income) and bar
    // activities.
    static constexpr long kLocalHotel = 1;
    // "Ferretería y Librería Norte": 4 employees; hardware (minimum by sales area) and an
    // exempt bookshop.
    static constexpr long kLocalFerreteria = 2;
    // "Playa de Estacionamiento Sur": 2 employees; parking (fixed minimum by spaces) and
    // newspapers of double treatment.
    static constexpr long kLocalPlaya = 3;

    // The codes of the two declarations written.
    struct Declaraciones {
        long determinada = 0;    // March 2024, original, both levies determined
        long sinDeterminar = 0;  // April 2024, original, nothing declared yet
    };

    // kalp: what the host says of the taxpayer, which the general data follows.
    EscenarioDemo(ClsSistema& sistema, const DatosKalp& kalp);

    // Whether the taxpayer has a declaration already: then the scenario is not written.
    bool tieneDeclaraciones() const;
    // Writes the whole scenario, all or nothing, for a taxpayer without data; the context is
    // left as it was. Throws ErrorBase when a step fails.
    Declaraciones escribir();

    // The later payment of the premises the settlement of declaration codDJ left unpaid (the
    // parking), as Volantes de Pago stores it. From then on that declaration's general levy
    // is locked, as after any later payment: the program's demo has it, the screens' tests
    // work on the scenario without it.
    void pagarPendientes(long codDJ);

    // An amount written with '.' as decimal mark ("12500.50"); a text that is not one throws.
    static Money importe(const QString& texto);

  private:
    void escribirContribuyente();
    void escribirFirmante();
    void escribirLocales();
    void escribirActividades();
    void usarDeclaracion(long codDJ);
    void determinarVoRT();
    void determinarSELA();
    void escribirMulta();
    void liquidar(const Gravamen& gravamen, long sinPagar);
    // The rate of a rate code in the declared period.
    double alicuota(int codigo) const;

    ClsSistema& sistema_;
    DatosKalp kalp_;
};
