#pragma once

#include "base/valores/Money.h"
#include "submission/DisenoRegistros.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>

class ClsSistema;
class SalidaRegistros;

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

void registrar(SalidaRegistros& salida, DisenosRegistro::Id id);
void escribir(SalidaRegistros& salida, DisenosRegistro::Id id, const ValoresRegistro& valores);
void escribirEncabezado(SalidaRegistros& salida, const ClsSistema& sistema,
                        const Encabezado& encabezado);
// Registers 98 and writes its two records: the levy, then the interest.
void escribirTotales(SalidaRegistros& salida, const QString& codImpuesto, const Money& impuesto,
                     const QString& codInteres, const Money& interes);

// Each row of "select * from tabla where" + the context filter, by column name.
void recorrerTabla(const ClsSistema& sistema, const QString& tabla,
                   const std::function<void(ValoresRegistro&)>& fila);

// Runs the writing of a file; a failure on the way is told and gives false, except the
// stop that is relayed silently.
bool generarProtegido(const ClsSistema& sistema, const std::function<bool()>& generar);

}  // namespace ArchivoRegistros
