/*
 * Test helpers for the submission files, built on the demo scenario. They insert or delete
 * optional rows of the current taxpayer and declaration, store settlements through clsLiquidacion,
 * and run a generator into an in-memory output. Every statement goes to the data database through
 * ejecutar, with rows bound to the system's CUIT and CodDJ or limited by SQLFiltro. They therefore
 * act on whichever declaration the system is using when called.
 */
#include "ArchivoEscenario.h"

#include "settlement/clsLiquidacion.h"
#include "submission/GeneradorRegistros.h"

void ArchivoEscenario::ejecutar(const Sentencia& sentencia) {
    base().ejecutar(sentencia);
}

// Adds two partners: one with accented text in every name field and a hyphenated CUIT, one with a
// bare CUIT. It also adds a multilateral agreement row and two withholdings of Tipo 1 and 2, their
// amounts built through importe from decimal text.
void ArchivoEscenario::agregarOpcionales() {
    const QVariant cuit = sistema().Cuit();
    const QVariant dj = qlonglong(sistema().CodDJ);
    ejecutar(
        Sentencia("INSERT INTO EmpSocios (CUIT, CodDJ, CodSocio, Apellido, ApellidoMat, "
                  "Nombre, CaracterDe, TipoDocumento, NroDocumento, CuitSocio) VALUES "
                  "(?, ?, 1, ?, ?, ?, 2, 1, 23456789, '20-23456789-6')",
                  {cuit, dj, QStringLiteral("Ibáñez"), QStringLiteral("Peña"),
                   QStringLiteral("María José")}));
    ejecutar(
        Sentencia("INSERT INTO EmpSocios (CUIT, CodDJ, CodSocio, Apellido, ApellidoMat, "
                  "Nombre, CaracterDe, TipoDocumento, NroDocumento, CuitSocio) VALUES "
                  "(?, ?, 2, 'Quiroga', '', 'Tomás', 12, 2, 30111222, '20301112227')",
                  {cuit, dj}));
    ejecutar(
        Sentencia("INSERT INTO EmpGeneralCM (CUIT, CodDJ, MarcaRegimenGral, CoefOlvenia, "
                  "MarcaRegimenEsp, MarcaArt6, MarcaArt7, MarcaArt8, MarcaArt9, MarcaArt10, "
                  "MarcaArt11, MarcaArt12, MarcaArt13, FechaAltaCM, FechaBajaCM, "
                  "MarcaOtrosLocalesOlvenia, CoefVelmora, MarcaOtrosLocalesPais) VALUES "
                  "(?, ?, 1, 0.6125, 0, 0, 1, 0, 0, 0, 0, 1, 0, '2015-06-01', "
                  "'1899-12-30', 1, 0.3875, 1)",
                  {cuit, dj}));
    ejecutar(
        Sentencia("INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, Tipo, AgenteCuit, "
                  "AgenteDenom, Fecha, NroConstancia, Importe) VALUES "
                  "(?, ?, 1, 1, '30-50001091-2', 'Banco del Litoral', '2024-03-12', "
                  "'R-0001-00004512', ?)",
                  {cuit, dj, QVariant::fromValue(importe("1250.40"))}));
    ejecutar(
        Sentencia("INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, Tipo, AgenteCuit, "
                  "AgenteDenom, Fecha, NroConstancia, Importe) VALUES "
                  "(?, ?, 2, 2, '30546676427', 'Distribuidora Norte', '2024-03-20', "
                  "'P-77', ?)",
                  {cuit, dj, QVariant::fromValue(importe("310"))}));
}

void ArchivoEscenario::quitarOpcionales() {
    // Each delete is limited by the system's SQLFiltro, so other declarations' rows stay.
    for (const char* tabla : {"EmpSocios", "EmpActExenciones", "DedOtrosPagos", "DedRetenciones"}) {
        ejecutar(Sentencia(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(tabla)))
                 << sistema().SQLFiltro());
    }
    // One UPDATE zeroes DifBase01 through DifBase12. The month is padded to two digits, so 2 gives
    // DifBase02.
    Sentencia s(" UPDATE DJDeclaracionAct SET DifBase01 = 0");
    for (int mes = 2; mes <= 12; ++mes) {
        s << QStringLiteral(", DifBase%1 = 0").arg(mes, 2, 10, QLatin1Char('0'));
    }
    ejecutar(s << " WHERE " << sistema().SQLFiltro());
}

void ArchivoEscenario::liquidarSinPagos(const Gravamen& gravamen) {
    clsLiquidacion liq(sistema(), gravamen);
    // Loads settlement 1, then MarcaTodos(false) unmarks every premises, so the totals are
    // computed and saved with nothing paid.
    liq.CargarLiquidacionTotal(1, false);
    liq.MarcaTodos(false);
    liq.CalcularTotalesLiq();
    liq.GuardarDatos();
}

long ArchivoEscenario::pagarLuego(const Gravamen& gravamen) {
    // Settlement 1 is stored first. Settlement 2 then marks every item as paying except the car
    // park, kLocalPlaya.
    liquidarSinPagos(gravamen);
    clsLiquidacion pago(sistema(), gravamen);
    pago.CargarLiquidacionTotal(2, false);
    for (int i = 0; i < pago.Count(); ++i) {
        pago.Item(i).Paga = pago.Item(i).CodLocal != kLocalPlaya;
    }
    pago.CalcularTotalesLiq();
    pago.GuardarDatos();
    return pago.CodLiq;
}

// Looks the account up under SQLFiltro with the premises code bound as a parameter. With no
// matching row, the invalid QVariant turns into an empty string.
QString ArchivoEscenario::cuenta(long codLocal) {
    return base()
        .leerValor(Sentencia("SELECT NroCuenta FROM EmpLocales WHERE ")
                   << sistema().SQLFiltro()
                   << Sentencia(" AND CodLocal = ?", {qlonglong(codLocal)}))
        .toString();
}

// The output takes the scenario's message box, so anything the generator shows is recorded in
// mensajes(). resultado is optional and written only when given.
SalidaMemoria ArchivoEscenario::generar(GeneradorRegistros& generador, bool* resultado) {
    SalidaMemoria salida(mensajes());
    const bool r = generador.GenerarDiskette(salida);
    if (resultado) {
        *resultado = r;
    }
    return salida;
}

// The total is the amount plus interest: 1500 + 37.25 = 1537.25.
DatosMulta ArchivoEscenario::Multa(const QDate& fechaPago) {
    DatosMulta m;
    m.Cuenta7 = QStringLiteral("0104567");
    m.Cuenta2 = QStringLiteral("03");
    m.CodTipoMulta = 2;
    m.Referencia = QStringLiteral("4587");
    m.FechaPago = fechaPago;
    m.Monto = importe("1500");
    m.Interes = importe("37.25");
    m.Total = importe("1537.25");
    m.NroFormulario = 6051;
    m.CodImpuesto = QStringLiteral("6052");
    m.CodInteres = QStringLiteral("6059");
    m.NroMagico = QStringLiteral("042317");
    return m;
}
