/*
 * Builds the test declaration by writing rows straight into the declaration tables through base(),
 * each keyed by the system's CUIT and kCodDJ. The constructor must run first: it writes the
 * taxpayer row and creates the declaration that premises, withholdings and marks added later
 * belong to. Two free helpers parse amounts and turn a settlement's premises into short
 * "code:mark" strings that tests compare.
 */
#include "DeclaracionLiquidable.h"

#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "settlement/clsLiquidacion.h"

namespace {

// An invalid date is stored as Convenciones::fechaCero(), so the date column always gets a value;
// the matching Marca column records whether the date was valid.
QVariant fecha(const QDate& f) {
    return f.isValid() ? f : Convenciones::fechaCero();
}

}  // namespace

DeclaracionLiquidable::DeclaracionLiquidable(int anio, int mes, const Contribuyente& c) {
    // CodCategoria is 2 under convenio and 1 otherwise; MarcaConcursado and MarcaFallido are true
    // only when their date is valid.
    base().ejecutar(Sentencia(
        "INSERT INTO EmpGenerales (CUIT, CodDJ, Descripcion, FechaInscripcion, CodCategoria, "
        "MarcaConcursado, FechaConcurso, MarcaFallido, FechaQuiebra) "
        "VALUES (?, ?, 'Liquidable S.A.', '2005-01-01', ?, ?, ?, ?, ?)",
        {sistema().Cuit(), qlonglong(kCodDJ), c.convenio ? 2 : 1, c.concurso.isValid(),
         fecha(c.concurso), c.quiebra.isValid(), fecha(c.quiebra)}));
    crearDeclaracion(kCodDJ, anio, mes);
}

void DeclaracionLiquidable::agregarLocal(const Local& l) {
    EscenariosImpresion::AgregarLocal(*this, kCodDJ, l);
}

void DeclaracionLiquidable::agregarRetencion(long codigo, const QString& monto) {
    base().ejecutar(
        Sentencia("INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, Tipo, AgenteCuit, Fecha, "
                  "Importe) VALUES (?, ?, ?, 1, '30500010912', '2010-02-10', ?)",
                  {sistema().Cuit(), qlonglong(kCodDJ), qlonglong(codigo), QVariant::fromValue(importe(monto))}));
}

void DeclaracionLiquidable::guardarMarca(const QString& tablaLiqLocal, long codLiq, long codLocal,
                                         bool paga) {
    // Placeholders cannot bind a table name, so the name goes through BaseDatos::identificador
    // before arg splices it into the statement.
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

Money importe(const QString& texto) {
    return Money::desdeTexto(texto).value();
}

QStringList marcas(const clsLiquidacion& liq) {
    QStringList r;
    for (const clsLiqLocal& l : liq.Locales()) {
        // Order follows liq.Locales(), for example {"1:paga", "2:no"}.
        r << QStringLiteral("%1:%2").arg(l.CodLocal).arg(l.Paga ? "paga" : "no");
    }
    return r;
}
