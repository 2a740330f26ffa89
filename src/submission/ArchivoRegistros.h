#pragma once

#include "base/valores/Money.h"
#include "submission/DisenoRegistros.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>
#include <functional>

class BloqueRegistros;
class ClsSistema;
class FormatoRegistro;

// What every submission file shares: registering and writing records by layout, the header,
// the two totals to pay, the rows of the declaration's tables, and how a failure while
// writing is told.
namespace ArchivoRegistros {

// The values of the header that differ between a settlement and a fine.
struct Encabezado {
    QString NroFormulario;
    QString CodImpuesto;
    long Periodo = 0;  // year × 100 + month
    QTime HoraCreacion;
    QString NroMagico;
    QDate FechaPago;
};

void escribirEncabezado(BloqueRegistros& bloque, const ClsSistema& sistema,
                        const Encabezado& encabezado);
// Registers 98 and writes its two records: the levy, then the interest.
void escribirTotales(BloqueRegistros& bloque, const QString& codImpuesto, const Money& impuesto,
                     const QString& codInteres, const Money& interes);

// Each row of the table under the context filter as a record of the layout: only the columns
// the layout is made of are read, by position, and the layout is matched to them once. With
// cuentas, the premises' account found by the row's CodLocal ("0" when none) stands for the
// table's own NroCuenta.
void recorrerTabla(const ClsSistema& sistema, const QString& tabla, DisenosRegistro::Id id,
                   const QHash<long, QString>* cuentas,
                   const std::function<void(const FormatoRegistro&, const QVariant*)>& fila);

// Runs the writing of a file; a failure on the way is told and gives false, except the
// stop that is relayed silently.
bool generarProtegido(const ClsSistema& sistema, const std::function<bool()>& generar);

}  // namespace ArchivoRegistros
