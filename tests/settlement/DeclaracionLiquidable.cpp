#include "DeclaracionLiquidable.h"

#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"

namespace {

QVariant fecha(const QDate& f) {
    return f.isValid() ? f : Convenciones::fechaCero();
}

QVariant importe(const QString& texto) {
    return QVariant::fromValue(Money::desdeTexto(texto).value_or(Money()));
}

}  // namespace

DeclaracionLiquidable::DeclaracionLiquidable(int anio, int mes, const Contribuyente& c) {
    base().ejecutar(Sentencia(
        "INSERT INTO EmpGenerales (CUIT, CodDJ, Descripcion, FechaInscripcion, CodCategoria, "
        "MarcaConcursado, FechaConcurso, MarcaFallido, FechaQuiebra) "
        "VALUES (?, ?, 'Liquidable S.A.', '2005-01-01', ?, ?, ?, ?, ?)",
        {sistema().Cuit(), qlonglong(kCodDJ), c.convenio ? 2 : 1, c.concurso.isValid(),
         fecha(c.concurso), c.quiebra.isValid(), fecha(c.quiebra)}));
    crearDeclaracion(kCodDJ, anio, mes);
}

void DeclaracionLiquidable::agregarLocal(const Local& l) {
    const QVariantList clave{sistema().Cuit(), qlonglong(kCodDJ), qlonglong(l.codigo)};
    base().ejecutar(
        Sentencia("INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal, NroCuenta, FechaAlta, FechaBaja, "
                  "MarcaCentra, CantEmpleados, MarcaSELA, Radio, Descripcion) "
                  "VALUES (?, ?, ?, ?, '2005-01-01', ?, 0, 0, ?, ?, ?)",
                  clave + QVariantList{l.cuenta, Convenciones::fechaCero(), l.sela, l.sela ? 1 : 0,
                                       QStringLiteral("Local %1").arg(l.codigo)}));
    base().ejecutar(Sentencia(
        "INSERT INTO EmpActividades (CUIT, CodDJ, CodLocal, CodActividad, CodActividad2, "
        "FechaInicio, MarcaPrincipal, Tratamiento) VALUES (?, ?, ?, '471300', 1, '2005-01-01', "
        "1, 1)",
        clave));
    base().ejecutar(
        Sentencia("INSERT INTO DJDeclaracionAct (CUIT, CodDJ, CodLocal, CodActividad, "
                  "CodActividad2, Ingreso, IngresoExento, CodAlicuota, Alicuota, CantUnidades, "
                  "CodMinTipo, CodMinPorUni, CodAlcanceSELA) "
                  "VALUES (?, ?, ?, '471300', 1, ?, 0, 1, 3, 0, 0, 0, ?)",
                  clave + QVariantList{importe(l.ingreso), l.sela ? 1 : 0}));
    base().ejecutar(Sentencia(
        "INSERT INTO DJDeclaracionLocal (CUIT, CodDJ, CodLocal, PagaMinimo, CodPublicidad, "
        "CodMesasYSillas) VALUES (?, ?, ?, ?, 1, 1)",
        clave + QVariantList{l.pagaMinimo}));
    if (l.sela) {
        base().ejecutar(
            Sentencia("INSERT INTO DJDeclaracionLocalSELA (CUIT, CodDJ, CodLocal, "
                      "PagosACuenta) VALUES (?, ?, ?, ?)",
                      clave + QVariantList{importe(l.pagosACuenta)}));
    }
}

void DeclaracionLiquidable::agregarRetencion(long codigo, const QString& monto) {
    base().ejecutar(
        Sentencia("INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, Tipo, AgenteCuit, Fecha, "
                  "Importe) VALUES (?, ?, ?, 1, '30500010912', '2010-02-10', ?)",
                  {sistema().Cuit(), qlonglong(kCodDJ), qlonglong(codigo), importe(monto)}));
}

void DeclaracionLiquidable::guardarMarca(const QString& tablaLiqLocal, long codLiq, long codLocal,
                                         bool paga) {
    base().ejecutar(Sentencia(
        QStringLiteral("INSERT INTO %1 (CUIT, CodDJ, CodLiq, CodLocal, "
                       "MarcaPaga) VALUES (?, ?, ?, ?, ?)")
            .arg(BaseDatos::identificador(tablaLiqLocal)),
        {sistema().Cuit(), qlonglong(kCodDJ), qlonglong(codLiq), qlonglong(codLocal), paga}));
}

void DeclaracionLiquidable::quitarVencimiento(long periodo) {
    base().ejecutar(
        Sentencia("DELETE FROM sistema.FechaVencimiento WHERE Periodo = ?", {qlonglong(periodo)}));
}
