/*
 * Fills a ConfiguracionDomicilio for the address screen with the owner's keys, the context's CUIT
 * and declaration code, the Domicilios table and the message titles from the system. It also
 * pushes one CampoDomicilio for each slot from 1 to 21, in slot order. Slots with an empty column
 * are hidden, not required and hold no data. The default locality, postal code and province come
 * from fixed values of the municipality.
 */
#include "taxpayer/ConfiguracionDomicilio.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"

ConfiguracionDomicilio ConfiguracionDomicilioVelmora(ClsSistema& sistema, long CodReferencia,
                                                     long tipoDueño, long CodDomicilio,
                                                     const QString& ValorFijoFiscal,
                                                     bool FiscalVisible) {
    ConfiguracionDomicilio c;
    c.base = &sistema.Base();
    c.sistema = &sistema;
    c.codDJ = sistema.CodDJ;
    c.cuit = sistema.Cuit();
    c.codReferencia = CodReferencia;
    c.tipoDueño = tipoDueño;
    c.codDomicilio = CodDomicilio;
    c.tabla = QStringLiteral("Domicilios");
    c.tituloError = sistema.Mensaje().TituloError;
    c.tituloAcepta = sistema.Mensaje().TituloAcepta;
    c.tituloInformacion = sistema.Mensaje().TituloInformacion;
    c.provinciaPorDefecto = QString::fromLatin1(ClsSistema::kProvinciaPorDefecto);
    // Each call appends one slot, so the order of the calls is the order of campos.
    auto campo = [&c](int slot, const char* columna, int tipo, int largo, bool visible,
                      bool requerido, const QString& titulo, const QString& porDefecto) {
        CampoDomicilio f;
        f.slot = slot;
        f.columna = QString::fromUtf8(columna);
        f.tipoDato = tipo;
        f.largo = largo;
        f.visible = visible;
        f.requerido = requerido;
        f.titulo = titulo;
        f.porDefecto = porDefecto;
        c.campos.push_back(f);
    };
    const QString nada;
    // The address-type slot is shown only when FiscalVisible is set, and it starts from
    // ValorFijoFiscal.
    campo(1, "CodTipoDomicilio", 4, 50, FiscalVisible, true, nada, ValorFijoFiscal);
    campo(2, "Calle", 2, 50, true, true, QStringLiteral("Calle"), nada);
    campo(3, "Numero", 3, 5, true, true, QStringLiteral("Nro"), nada);
    campo(4, "", 3, 50, false, false, nada, nada);
    campo(5, "", 3, 50, false, false, nada, nada);
    campo(6, "Adicional", 2, 5, true, false, QStringLiteral("Adicional"), nada);
    campo(7, "Torre", 2, 4, true, false, QStringLiteral("Torre"), nada);
    campo(8, "Piso", 2, 3, true, false, QStringLiteral("Piso"), nada);
    campo(9, "DeptoOficina", 2, 8, true, false, QStringLiteral("Depto /Oficina"), nada);
    campo(10, "Sector", 2, 5, true, false, QStringLiteral("Sector"), nada);
    campo(11, "Barrio", 2, 50, true, false, QStringLiteral("Barrio"), nada);
    campo(12, "Localidad", 2, 50, true, true, QStringLiteral("Localidad"),
          QStringLiteral("Velmora"));
    campo(13, "CodPostal", 2, 8, true, true, QStringLiteral("Código Postal"),
          QString::fromLatin1(ClsSistema::kCodigoPostalVelmora));
    // The province slot has no length and no default of its own; its starting value comes from
    // provinciaPorDefecto.
    campo(14, "CodProvincia", 1, 0, true, true, QStringLiteral("Provincia"), nada);
    campo(15, "", 3, 50, false, false, nada, nada);
    campo(16, "", 3, 50, false, false, nada, nada);
    // The three key columns are hidden and carry the same names that Domicilios falls back to when
    // a key slot has no column.
    campo(17, "CodDueño", 2, 0, false, false, nada, nada);
    campo(18, "CodReferencia", 2, 0, false, false, nada, nada);
    campo(19, "CodDomicilio", 2, 0, false, false, nada, nada);
    campo(20, "", 3, 50, false, false, nada, nada);
    campo(21, "", 3, 50, false, false, nada, nada);
    return c;
}
