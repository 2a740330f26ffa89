/*
 * Writes whole declarations. It creates one from the rows kept under declaration code 0, copies an
 * existing one into a new code, and deletes the rows behind one tree node or a whole declaration.
 * Each public method opens a Transaccion and confirms it only at its end, so a statement that
 * throws leaves the confirm unreached. New codes come from the DJDatos numerator, and the
 * per-declaration numerators follow the rows through CopiarMaximo. Deletions are driven by the
 * kBorrados table together with the context's SQL filter.
 */
#include "declarations/ClsOperDJ.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/CopiaFilas.h"
#include "base/valores/Reloj.h"
#include "declarations/NodosArbol.h"

namespace {

// One statement of a node's deletion: the text up to the context filter and what follows it.
struct Borrado {
    long nodo;
    // Ends with "WHERE " so the context filter can follow it directly.
    const char* texto;
    // Empty, or a condition starting with AND that narrows the filtered rows.
    const char* despues;
};

// In the order they run. The tourism determination keeps its scopes in the general-levy
// rows: deleting it clears them, or the deleted determination would still show and settle.
const Borrado kBorrados[] = {
    {Nodo::Empresa, "DELETE FROM EmpGenerales WHERE ", ""},
    {Nodo::Empresa, "DELETE FROM Domicilios WHERE ", " AND CodDueño = 1"},
    {Nodo::Empresa, "DELETE FROM Domicilios WHERE ", " AND CodDueño = 2"},
    {Nodo::Empresa, "DELETE FROM EmpGeneralCM WHERE ", ""},
    {Nodo::Empresa, "DELETE FROM EmpSocios WHERE ", ""},
    {Nodo::Empresa, "DELETE FROM Domicilios WHERE ", " AND CodDueño = 5"},
    {Nodo::Firmante, "DELETE FROM EmpFirmante WHERE ", ""},
    {Nodo::Firmante, "DELETE FROM Domicilios WHERE ", " AND CodDueño = 3"},
    {Nodo::Locales, "DELETE FROM EmpLocales WHERE ", ""},
    {Nodo::Locales, "DELETE FROM EmpLocalHabilitacion WHERE ", ""},
    {Nodo::Locales, "DELETE FROM Domicilios WHERE ", " AND CodDueño = 4"},
    {Nodo::Locales, "DELETE FROM DJDeclaracionActSELA WHERE ", ""},
    {Nodo::Locales, "DELETE FROM DJDeclaracionAct WHERE ", ""},
    {Nodo::Locales, "DELETE FROM EmpActividades WHERE ", ""},
    {Nodo::Locales, "DELETE FROM EmpActExenciones WHERE ", ""},
    {Nodo::Actividades, "DELETE FROM DJDeclaracionActSELA WHERE ", ""},
    {Nodo::Actividades, "DELETE FROM DJDeclaracionAct WHERE ", ""},
    {Nodo::Actividades, "DELETE FROM EmpActividades WHERE ", ""},
    {Nodo::Actividades, "DELETE FROM EmpActExenciones WHERE ", ""},
    {Nodo::DeclaracionVoRT, "DELETE FROM DJDeclaracionLocal WHERE ", ""},
    {Nodo::DeclaracionVoRT, "DELETE FROM DJDeclaracionAct WHERE ", ""},
    {Nodo::DeclaracionVoRT, "DELETE FROM DedOtrosPagos WHERE ", ""},
    {Nodo::DeclaracionSeLA, "DELETE FROM DJDeclaracionLocalSELA WHERE ", ""},
    {Nodo::DeclaracionSeLA, "DELETE FROM DJDeclaracionActSELA WHERE ", ""},
    {Nodo::DeclaracionSeLA, "UPDATE DJDeclaracionAct SET CodAlcanceSELA = 0 WHERE ", ""},
    {Nodo::Retenciones, "DELETE FROM DedRetenciones WHERE ", ""},
    {Nodo::Liquidacion, "DELETE FROM DJLiqLocal WHERE ", ""},
    {Nodo::Liquidacion, "DELETE FROM DJLiquidacion WHERE ", ""},
    {Nodo::VolantesVoRT, "DELETE FROM DJLiqLocal WHERE ", " AND CodLiq <> 1"},
    {Nodo::VolantesVoRT, "DELETE FROM DJLiquidacion WHERE ", " AND CodLiq <> 1"},
    {Nodo::LiquidacionSeLA, "DELETE FROM DJLiqLocalSELA WHERE ", ""},
    {Nodo::LiquidacionSeLA, "DELETE FROM DJLiquidacionSELA WHERE ", ""},
    {Nodo::VolantesSeLA, "DELETE FROM DJLiqLocalSELA WHERE ", " AND CodLiq <> 1"},
    {Nodo::VolantesSeLA, "DELETE FROM DJLiquidacionSELA WHERE ", " AND CodLiq <> 1"},
    {Nodo::TodaLaDeclaracion, "DELETE FROM DJDatos WHERE ", ""},
    {Nodo::TodaLaDeclaracion, "DELETE FROM Domicilios WHERE ", ""},
};

}  // namespace

ClsOperDJ::ClsOperDJ(ClsSistema& sistema) : sistema_(sistema) {}

// Tables marked vinculada are skipped; every other table with a CodDJ column is treated as holding
// rows of a declaration and is copied.
QStringList ClsOperDJ::tablasConCodDJ() const {
    QStringList tablas;
    BaseDatos& base = sistema_.Base();
    for (const TablaDefinida& t : base.tablas()) {
        if (!t.vinculada && base.existeColumna(t.nombre, QStringLiteral("CodDJ"))) {
            tablas << t.nombre;
        }
    }
    return tablas;
}

void ClsOperDJ::CopiarDJ(long DJDesde, long DJHasta, long Secuencia) {
    BaseDatos& base = sistema_.Base();
    Transaccion transaccion(base);
    for (const QString& tabla : tablasConCodDJ()) {
        // Example: DJDesde 4 and DJHasta 9 copy every row of the CUIT with CodDJ 4, in each such
        // table, to CodDJ 9; CrearDJ passes 0 as DJDesde.
        CopiarFilas(base, tabla, DJHasta,
                    Sentencia(" CUIT = ? AND CodDJ = ? ", {sistema_.Cuit(), qlonglong(DJDesde)}));
    }
    // Afterwards the new code's DJDatos row gets the current time and the given sequence, whatever
    // the copy wrote there.
    base.ejecutar(
        Sentencia(" UPDATE DJDatos SET FCreacion = ?, Secuencia = ? WHERE CUIT = ? "
                  "AND CodDJ = ?",
                  {Reloj::ahora(), qlonglong(Secuencia), sistema_.Cuit(), qlonglong(DJHasta)}));
    transaccion.confirmar();
}

long ClsOperDJ::nuevoCodigo() {
    // Asks for the next DJDatos code. A first answer of 1, for a CUIT without a numerator, makes
    // it update the numerators and ask once more.
    const long codigo = sistema_.DevolverMaximo(QStringLiteral("DJDatos"), true);
    if (codigo != 1 || sistema_.ExisteNumerador(sistema_.Cuit())) {
        return codigo;
    }
    sistema_.ActualizaNumerador();
    return sistema_.DevolverMaximo(QStringLiteral("DJDatos"), true);
}

long ClsOperDJ::CrearDJ(const NuevaDJ& dj) {
    BaseDatos& base = sistema_.Base();
    Transaccion transaccion(base);
    const long codigo = nuevoCodigo();
    base.ejecutar(
        Sentencia("INSERT INTO DJDatos (CUIT, CodDJ, mes, Año, TipoDJ, Secuencia, "
                  "FCreacion) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {sistema_.Cuit(), qlonglong(codigo), qlonglong(dj.mes), qlonglong(dj.anio),
                   dj.anual() ? 2 : 1, qlonglong(dj.secuencia), Reloj::ahora()}));
    // The new declaration starts from the rows under code 0 and then takes code 0's numerators.
    CopiarDJ(0, codigo, dj.secuencia);
    sistema_.CopiarMaximo(0, codigo);
    transaccion.confirmar();
    return codigo;
}

long ClsOperDJ::CopiarDeclaracion(long DJDesde, long Secuencia) {
    Transaccion transaccion(sistema_.Base());
    // Both the source's rows and its numerators move to the new code; CopiarDJ restamps the
    // DJDatos row with Secuencia.
    const long codigo = nuevoCodigo();
    CopiarDJ(DJDesde, codigo, Secuencia);
    sistema_.CopiarMaximo(DJDesde, codigo);
    transaccion.confirmar();
    return codigo;
}

void ClsOperDJ::EliminarNodo(long codigo) {
    BaseDatos& base = sistema_.Base();
    Transaccion transaccion(base);
    for (const Borrado& b : kBorrados) {
        // The whole declaration runs every node's statements and then its own.
        if (b.nodo == codigo || codigo == Nodo::TodaLaDeclaracion) {
            // Example: Nodo::Liquidacion runs "DELETE FROM DJLiqLocal WHERE " + filter and then
            // the DJLiquidacion delete. A code with no rows in the table runs nothing, but the
            // transaction is still confirmed.
            base.ejecutar(Sentencia(b.texto) + sistema_.SQLFiltro() + Sentencia(b.despues));
        }
    }
    transaccion.confirmar();
}
