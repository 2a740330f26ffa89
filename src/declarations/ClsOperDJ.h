#pragma once

#include <QStringList>

class ClsSistema;

// A declaration to create: its period and sequence. Month 0 is an annual declaration.
struct NuevaDJ {
    long anio = 0;
    long mes = 0;
    long secuencia = 0;
    bool anual() const { return mes == 0; }
};

// The row work on whole declarations of the context's taxpayer: creating one as a copy of the
// data kept outside declarations, copying one into another sequence, deleting a declaration
// or the rows of one node of it. Each runs in one transaction, so a failure leaves the
// database as it was.
class ClsOperDJ {
  public:
    explicit ClsOperDJ(ClsSistema& sistema);

    // The data tables that keep rows per declaration, in the engine's order.
    QStringList tablasConCodDJ() const;

    // Copies every row of the taxpayer under DJDesde to DJHasta in every table with a CodDJ
    // column, then stamps the target's declaration row with now and the sequence.
    void CopiarDJ(long DJDesde, long DJHasta, long Secuencia);
    // Creates the declaration with the taxpayer's data outside declarations and their running
    // numbers; gives its code.
    long CrearDJ(const NuevaDJ& dj);
    // Copies a declaration, with everything it holds, into a new one of the same period with
    // another sequence; gives the new code.
    long CopiarDeclaracion(long DJDesde, long Secuencia);
    // Deletes the rows of one node of the context's declaration; Nodo::TodaLaDeclaracion
    // deletes the declaration.
    void EliminarNodo(long codigo);

  private:
    // The next declaration code; a taxpayer whose numerator is missing or misplaced gets it
    // rebuilt from the codes in use first.
    long nuevoCodigo();

    ClsSistema& sistema_;
};
