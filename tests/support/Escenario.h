#pragma once

#include "BaseDePrueba.h"
#include "base/valores/Money.h"
#include "demo/EscenarioDemo.h"

#include <QVector>

// The demo taxpayer's scenario on top of the test databases (see EscenarioDemo): general
// data, a signatory, three premises, their activities, the declarations of March and April
// 2024 and the March determination of both levies with its other payments. The context is
// left on March.
class Escenario : public BaseDePrueba {
  public:
    static constexpr long kLocalHotel = EscenarioDemo::kLocalHotel;
    static constexpr long kLocalFerreteria = EscenarioDemo::kLocalFerreteria;
    static constexpr long kLocalPlaya = EscenarioDemo::kLocalPlaya;

    Escenario();

    // What the host says of the scenario's taxpayer: a legal person.
    static DatosKalp Kalp() { return {DatosKalp::kJuridica, 1}; }

    // March 2024, original, with the determination of both levies declared.
    long CodDJDeterminada() const { return declaraciones_.determinada; }
    // April 2024, original, nothing declared yet.
    long CodDJSinDeterminar() const { return declaraciones_.sinDeterminar; }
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
    static Money importe(const QString& texto) { return EscenarioDemo::importe(texto); }

  private:
    EscenarioDemo::Declaraciones declaraciones_;
};
