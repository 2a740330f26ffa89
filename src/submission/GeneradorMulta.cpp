#include "submission/GeneradorMulta.h"

#include "submission/ArchivoRegistros.h"

using namespace ArchivoRegistros;

bool GeneradorMulta::GenerarDiskette(SalidaRegistros& salida) {
    return generarProtegido(sistema_, [&] {
        salida.Mensaje_Barra_Tope(21, QStringLiteral("Generando Información"));
        Encabezado e;
        e.NroFormulario = QString::number(multa_.NroFormulario);
        e.CodImpuesto = multa_.CodImpuesto;
        e.Periodo = multa_.FechaPago.isValid()
                        ? multa_.FechaPago.year() * 100L + multa_.FechaPago.month()
                        : 0;
        e.NroMagico = multa_.NroMagico;
        e.FechaPago = multa_.FechaPago;
        escribirEncabezado(salida, sistema_, e);
        salida.Mensaje_Barra_Value(1);

        ValoresRegistro v;
        v.poner(QStringLiteral("NroCuenta"), multa_.Cuenta7 + multa_.Cuenta2);
        v.poner(QStringLiteral("CodTipoMulta"), multa_.CodTipoMulta);
        v.poner(QStringLiteral("Referencia"), multa_.Referencia);
        v.poner(QStringLiteral("FechaPago"), multa_.FechaPago);
        v.poner(QStringLiteral("ConInteres"), multa_.Interes > Money() ? 2 : 1);
        v.poner(QStringLiteral("Monto"), QVariant::fromValue(multa_.Monto));
        v.poner(QStringLiteral("Interes"), QVariant::fromValue(multa_.Interes));
        v.poner(QStringLiteral("Total"), QVariant::fromValue(multa_.Total));
        registrar(salida, DisenosRegistro::Multa03);
        escribir(salida, DisenosRegistro::Multa03, v);
        salida.Mensaje_Barra_Value(2);

        escribirTotales(salida, multa_.CodImpuesto, multa_.Monto, multa_.CodInteres,
                        multa_.Interes);
        salida.Mensaje_Barra_Value(3);
        return true;
    });
}
