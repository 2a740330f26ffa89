#pragma once

#include <QString>

// What differs between the general levy (VoRT) and the tourism levy (SeLA) for the screens
// and engines that serve both: tables, numerators, tree nodes, templates and form numbers.
// A screen or engine written once takes a Gravamen; computation differs only where the two
// levies' rules really differ.
struct Gravamen {
    enum class Tipo { VoRT, SeLA };

    Tipo tipo;
    QString nombre;                   // "VORT" / "SeLA", as captions show it
    QString tablaDeterminacionLocal;  // declared inputs per premises
    QString tablaDeterminacionAct;    // declared inputs per activity
    QString tablaLiquidacion;         // one row per settlement (CodLiq)
    QString tablaLiqLocal;            // one row per premises of a settlement
    QString numeradorLiquidacion;     // numerator of later payments' CodLiq
    long nodoDeterminacion;
    long nodoLiquidacion;
    long nodoVolantes;
    QString plantillaFormulario;      // declaration form and payment slip
    QString pantallaVolantes;         // named in the declaration-lock message

    bool esVoRT() const { return tipo == Tipo::VoRT; }

    // Form number of a settlement's form type (1 "Presentación y Pago", 0 "Solo
    // Presentación", 2 "Solo Pago"). Operation 2 is the number of the verification code and
    // the submission file; any other operation, the printed form's.
    long formulario(int tipoForm, int operacion) const;

    static const Gravamen& VoRT();
    static const Gravamen& SeLA();
};
