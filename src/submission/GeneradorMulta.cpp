/*
 * Writes a fine's submission records in three steps: a header built from the fine's form, levy
 * code, pay date and verification code, then the one fine record 03, then the totals records for
 * amount and interest. Progress is marked after each step. All the work runs inside
 * generarProtegido with the system, and its result is what GenerarDiskette returns.
 */
#include "submission/GeneradorMulta.h"

#include "submission/ArchivoRegistros.h"
#include "submission/BloqueRegistros.h"

using namespace ArchivoRegistros;

bool GeneradorMulta::GenerarDiskette(SalidaRegistros& salida) {
    return generarProtegido(sistema_, [&] {
        BloqueRegistros bloque(salida);
        bloque.tope(21, QStringLiteral("Generando Información"));
        Encabezado e;
        e.NroFormulario = QString::number(multa_.NroFormulario);
        e.CodImpuesto = multa_.CodImpuesto;
        // The period is the pay date's year times 100 plus its month, a six-digit yyyymm value; an
        // invalid date gives 0.
        e.Periodo = multa_.FechaPago.isValid()
                        ? multa_.FechaPago.year() * 100L + multa_.FechaPago.month()
                        : 0;
        e.NroMagico = multa_.NroMagico;
        e.FechaPago = multa_.FechaPago;
        escribirEncabezado(bloque, sistema_, e);
        bloque.avance(1);

        ValoresRegistro v;
        v.poner(QStringLiteral("NroCuenta"), multa_.Cuenta7 + multa_.Cuenta2);
        v.poner(QStringLiteral("CodTipoMulta"), multa_.CodTipoMulta);
        v.poner(QStringLiteral("Referencia"), multa_.Referencia);
        v.poner(QStringLiteral("FechaPago"), multa_.FechaPago);
        // 2 only when interest is above zero; zero or negative interest gives 1.
        v.poner(QStringLiteral("ConInteres"), multa_.Interes > Money() ? 2 : 1);
        v.poner(QStringLiteral("Monto"), QVariant::fromValue(multa_.Monto));
        v.poner(QStringLiteral("Interes"), QVariant::fromValue(multa_.Interes));
        v.poner(QStringLiteral("Total"), QVariant::fromValue(multa_.Total));
        // The record type is registered before its record is written.
        bloque.registrar(DisenosRegistro::Multa03);
        bloque.escribir(DisenosRegistro::Multa03, v);
        bloque.avance(2);

        escribirTotales(bloque, multa_.CodImpuesto, multa_.Monto, multa_.CodInteres,
                        multa_.Interes);
        bloque.avance(3);
        bloque.vaciar();
        return true;
    });
}
