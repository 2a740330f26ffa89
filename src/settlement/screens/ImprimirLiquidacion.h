#pragma once

class ClsSistema;
struct Gravamen;

// What the settlement and payment screens print for a settlement number of the context's
// declaration, in the preview window. False when nothing was printed (the message has been
// shown).

// The settlement's working paper.
bool RptGenerarPapelTrabajo(ClsSistema& sistema, const Gravamen& gravamen, long pCodLiq);
// The declaration form, or the bank slips of a later payment.
bool RptGenerarImprimirDJ(ClsSistema& sistema, const Gravamen& gravamen, long pCodLiq);
