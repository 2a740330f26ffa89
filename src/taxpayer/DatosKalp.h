#pragma once

// What the host application says of the taxpayer that the taxpayer's screens follow.
struct DatosKalp {
    // 0 a physical person, 1 a legal person.
    long TipoPersona = 0;
    // The legal form; 78 is a de-facto partnership.
    long FormaJuridica = 0;
};
