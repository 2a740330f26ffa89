#pragma once

#include "printing/DatosReporte.h"
#include "printing/DocumentoReporte.h"
#include "printing/Plantilla.h"

#include <QDate>
#include <QHash>
#include <QString>

// Lays a template out into pages. Formulas are keyed by claveFormula; a formula the job did
// not pass prints empty. Without a table (datos null) the template prints once, without
// detail. Throws ErrorImpresion: 20507 for a reference to a column the table lacks, and a
// plain message for a bar code that cannot be drawn or a band that does not fit a page.
DocumentoReporte ComponerDocumento(const Plantilla& plantilla,
                                   const QHash<QString, QString>& formulas,
                                   const DatosReporte* datos, const QString& titulo,
                                   const QDate& fecha);

// A stored value as a report shows it: by the format named (importe, alicuota, entero, texto,
// fecha), or else by the column's type. Null shows as the empty text.
QString MostrarValor(const QVariant& valor, TipoCampo tipo, const QString& formato);
