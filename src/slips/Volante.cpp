/*
 * Builds the shared parts of printed forms and bank slips and hands a Volante to the report
 * engine. DeclaracionFirmante and FormulasPago produce formula lists that callers append to their
 * own. PrepararVolante sets up a ClsPrint job from the template and the formulas. ImprimirVolante
 * runs that job and then empties TablaReporte.
 */
#include "slips/Volante.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/valores/a_c_generic.h"
#include "declarations/Declaraciones.h"
#include "printing/ClsPrint.h"
#include "printing/DatosImpresion.h"
#include "printing/TablaReporte.h"

#include <QSqlQuery>

namespace {

// Owner kind and reference of the taxpayer's fiscal address.
constexpr long kDueñoContribuyente = 1;

}  // namespace

QString TextoVersion() {
    return QStringLiteral("Versión: %1.%2.%3")
        .arg(VORT_VERSION_MAJOR)
        .arg(VORT_VERSION_MINOR)
        .arg(VORT_VERSION_REVISION);
}

FormulasVolante DeclaracionFirmante(const ClsSistema& sistema, bool conDeclaracion) {
    // The four footer formulas are always present, so the template finds them even when they stay
    // empty.
    FormulasVolante pie{{QStringLiteral("Pie1"), QString()},
                        {QStringLiteral("Pie2"), QString()},
                        {QStringLiteral("Pie3"), QString()},
                        {QStringLiteral("Lugar"), QString()}};
    if (!conDeclaracion) {
        return pie;
    }
    QSqlQuery q = sistema.Base().consultar(
        Sentencia(" SELECT Nombre, Apellido, CuitFir, CaracterDe FROM EmpFirmante WHERE ") +
        sistema.SQLFiltro() + Sentencia(" AND MarcaPrincipal <> 0 ORDER BY CodFirmante"));
    // Only the first main signatory in CodFirmante order is used; with none, the footer stays
    // empty.
    if (!q.next()) {
        return pie;
    }
    const QString nombre = DarGeneric(q.value(0)).Str_NVL();
    const QString apellido = DarGeneric(q.value(1)).Str_NVL();
    const QString cuit = DarGeneric(q.value(2)).Str_NVL();
    const long caracter = static_cast<long>(DarGeneric(q.value(3)).Num_NVL());
    // Releases the query and its result before DescripcionCaracter runs.
    q = QSqlQuery();
    pie[0].valor = QStringLiteral("El que suscribe ") + nombre + QLatin1Char(' ') + apellido +
                   QStringLiteral(", CUIT Nro.: ") + cuit + QStringLiteral(" en carácter de ") +
                   DescripcionCaracter(sistema, caracter) +
                   QStringLiteral(" declara que los datos consignados en");
    pie[1].valor = QStringLiteral(
        "este formulario son correctos y completos, y que esta declaración se ha realizado "
        "utilizando el software/aplicativo aprobado y ");
    pie[2].valor = QStringLiteral(
        "entregado por la Mun.Velmora / ZERT, sin omitir ni falsear dato alguno que deba "
        "contener siendo fiel expresión de la verdad");
    // A line of 110 dots for the place and date and one of 120 dots for the signature.
    pie[3].valor = QStringLiteral("Lugar y Fecha: ") + QString(110, QLatin1Char('.')) +
                   QStringLiteral(" Firma: ") + QString(120, QLatin1Char('.'));
    return pie;
}

FormulasVolante FormulasPago(const ClsSistema& sistema, const QString& NroMagico,
                             const LineaBarras& linea) {
    return {{QStringLiteral("NroMagico"), NroMagico},
            {QStringLiteral("Barras"), NumeroBarras(linea.digitos), true},
            {QStringLiteral("nBarras"), linea.legible},
            {QStringLiteral("Domicilio"), ResumenDomicilio(sistema, kDueñoContribuyente, 0), true},
            {QStringLiteral("CuitKalp"), sistema.Cuit()},
            {QStringLiteral("NombreRazonSocial "), datosImpresion().NombreRazonSocial},
            {QStringLiteral("Version"), TextoVersion()}};
}

void PrepararVolante(ClsPrint& print, const ClsSistema& sistema, const Volante& volante,
                     int destino) {
    const DatosImpresion& datos = datosImpresion();
    // The template path is the program folder joined to the volante's plantilla, which begins with
    // a backslash.
    print.Inicializar(datos.carpetaPrograma + volante.plantilla, QString(), sistema.Base().ruta(),
                      sistema.Base().rutaSistema(), volante.titulo, datos.icono, 0, destino, 0);
    for (const FormulaVolante& f : volante.formulas) {
        print.ARFormula(f.nombre, f.valor, f.proteger);
    }
}

bool ImprimirVolante(ClsSistema& sistema, const Volante& volante) {
    ClsPrint print(sistema.Base(), sistema.Mensaje());
    PrepararVolante(print, sistema, volante);
    const bool impreso = print.Imprimir();
    // TablaReporte is emptied whatever Imprimir returned, so the detail rows loaded for this slip
    // do not remain in the table afterwards.
    TablaReporte::Vaciar(sistema.Base());
    return impreso;
}
