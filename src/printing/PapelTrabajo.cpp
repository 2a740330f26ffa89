/*
 * Builds and prints a working paper. PrepararPapelTrabajo starts the print job and passes the
 * common formulas followed by the paper's own. ImprimirPapelTrabajo runs that job, then empties
 * TablaReporte when the paper has no record selection.
 */
#include "printing/PapelTrabajo.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "printing/ClsPrint.h"
#include "printing/DatosImpresion.h"
#include "printing/TablaReporte.h"

QString TextoDJ(const ClsSistema& sistema) {
    // SecDJ zero marks the original declaration; any other value is the rectification's number, so
    // SecDJ 2 gives " - Rectificativa 2".
    const QString secuencia = sistema.SecDJ == 0
                                  ? QStringLiteral(" - Original")
                                  : QStringLiteral(" - Rectificativa %1").arg(sistema.SecDJ);
    // The month is padded to two digits: year 2024, month 3 and SecDJ 0 give "Periodo: 2024-03 -
    // Original".
    return QStringLiteral("Periodo: %1-%2")
               .arg(sistema.AñoDJ)
               .arg(sistema.MesDJ, 2, 10, QLatin1Char('0')) +
           secuencia;
}

void PrepararPapelTrabajo(ClsPrint& print, const ClsSistema& sistema, const PapelTrabajo& papel) {
    const DatosImpresion& datos = datosImpresion();
    print.Inicializar(datos.carpetaPrograma + papel.plantilla, papel.seleccion,
                      sistema.Base().ruta(), sistema.Base().rutaSistema(), papel.titulo,
                      datos.icono, 0, ClsPrint::kDestinoVentana, 0);
    print.ARFormula(QStringLiteral("CuitKalp"), sistema.Cuit());
    print.ARFormula(QStringLiteral("DJ"), TextoDJ(sistema));
    print.ARFormula(QStringLiteral("NombreRazonSocial "), datos.NombreRazonSocial);
    // The paper's own formulas are passed after the common ones, in their vector order.
    for (const auto& [nombre, texto] : papel.formulas) {
        print.ARFormula(nombre, texto);
    }
}

bool ImprimirPapelTrabajo(ClsSistema& sistema, const PapelTrabajo& papel) {
    ClsPrint print(sistema.Base(), sistema.Mensaje());
    PrepararPapelTrabajo(print, sistema, papel);
    const bool impreso = print.Imprimir();
    // The test is on the selection, not on the result of Imprimir.
    if (papel.seleccion.isEmpty()) {
        TablaReporte::Vaciar(sistema.Base());
    }
    return impreso;
}
