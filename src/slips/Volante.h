#pragma once

#include "printing/ClsPrint.h"
#include "slips/LineaBarras.h"

#include <QString>
#include <QVector>

class ClsSistema;

// One value a form or slip passes to its template; proteger for texts that may hold quotes
// (the bar code and the address).
struct FormulaVolante {
    QString nombre;
    QString valor;
    bool proteger = false;
};
using FormulasVolante = QVector<FormulaVolante>;

// A form or bank slip ready to print: its template ("\F_VORT.rpt", in the program's
// folder), its title and its formulas. Its detail rows, if any, are already in TablaReporte.
struct Volante {
    QString plantilla;
    QString titulo;
    FormulasVolante formulas;
};

// "Versión: " and the program's major, minor and revision numbers.
QString TextoVersion();

// The signatory's declaration (Pie1, Pie2, Pie3, Lugar) of the context's main signatory;
// the four texts empty without one or when the document carries none.
FormulasVolante DeclaracionFirmante(const ClsSistema& sistema, bool conDeclaracion);

// What every bank slip carries: the taxpayer as the host names it, the fiscal address, the
// verification code, the bar code for the bar-code font and its readable line, the version.
FormulasVolante FormulasPago(const ClsSistema& sistema, const QString& NroMagico,
                             const LineaBarras& linea);

// Starts the slip's job, for the preview window unless told otherwise, with the data
// database and the main window's icon.
void PrepararVolante(ClsPrint& print, const ClsSistema& sistema, const Volante& volante,
                     int destino = ClsPrint::kDestinoVentana);

// Shows the slip in the preview window and empties TablaReporte however the printing ended.
// False when the report engine failed: its message has been shown.
bool ImprimirVolante(ClsSistema& sistema, const Volante& volante);
