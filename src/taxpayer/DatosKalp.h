#pragma once

// What the host application says of the taxpayer that the taxpayer's screens follow.
struct DatosKalp {
    // The host's person types.
    static constexpr long kFisica = 0;
    static constexpr long kJuridica = 1;

    long TipoPersona = kFisica;
    // The legal form; 78 is a de-facto partnership.
    long FormaJuridica = 0;
};
