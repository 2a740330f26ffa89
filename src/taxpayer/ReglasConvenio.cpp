/*
 * Reads, checks and writes the single EmpGeneralCM row kept under the editing-copy key -1 through
 * FilaUnica. cargar and guardar both use that key. validar follows the dialog's order and returns
 * the first failure; the dates come last.
 */
#include "taxpayer/ReglasConvenio.h"

#include "base/registros/ValoresFila.h"

#include <algorithm>

namespace {

constexpr long kCopiaEdicion = -1;

bool marcada(const Fila& fila, const QString& columna) {
    return fila.value(columna).toBool();
}

}  // namespace

ReglasConvenio::ReglasConvenio(ClsSistema& sistema)
    : fila_(sistema, QStringLiteral("EmpGeneralCM")) {}

const QStringList& ReglasConvenio::articulos() {
    // The list is built once, on first use, as MarcaArt6 through MarcaArt13. Because it is a
    // static, the returned reference stays valid.
    static const QStringList kArticulos = [] {
        QStringList l;
        for (int n = 6; n <= 13; ++n) {
            l << QStringLiteral("MarcaArt%1").arg(n);
        }
        return l;
    }();
    return kArticulos;
}

std::optional<Fila> ReglasConvenio::cargar() const {
    return fila_.leer(kCopiaEdicion);
}

Validacion ReglasConvenio::validar(const Fila& f) const {
    const bool especial = marcada(f, QStringLiteral("MarcaRegimenEsp"));
    // A coefficient of 0 counts as missing, the same as an empty one.
    if (marcada(f, QStringLiteral("MarcaRegimenGral")) &&
        ValoresFila::ceroOVacio(f.value(QStringLiteral("CoefOlvenia")))) {
        return {QStringLiteral("Si pertenece al régimen general debe ingresar el Coeficiente "
                               "para la provincia de Olvenia"),
                QStringLiteral("CoefOlvenia")};
    }
    // The special regime needs at least one article marked. The focus then goes to the first
    // article, MarcaArt6.
    if (especial && std::none_of(articulos().cbegin(), articulos().cend(),
                                 [&f](const QString& art) { return marcada(f, art); })) {
        return {QStringLiteral("Si pertenece al régimen especial debe seleccionar los Artículos"),
                articulos().first()};
    }
    // Under the special regime the intercommunal coefficient is not asked for.
    if (marcada(f, QStringLiteral("MarcaOtrosLocalesOlvenia")) && !especial &&
        ValoresFila::ceroOVacio(f.value(QStringLiteral("CoefVelmora")))) {
        return {QStringLiteral("Si posee otros locales en Olvenia fuera de Velmora debe ingresar "
                               "el Coeficiente intercomunal de Velmora"),
                QStringLiteral("CoefVelmora")};
    }
    // The registration date is required and may not be after today. The end date is optional but,
    // when given, must be valid and not after today. The two dates are not compared with each
    // other.
    const Validacion alta = ValoresFila::fechaHastaHoy(
        f.value(QStringLiteral("FechaAltaCM")), QStringLiteral("FechaAltaCM"),
        QStringLiteral("Debe ingresar la fecha de inscripción en Convenio Multilateral"),
        QStringLiteral("La fecha de inscripción en Convenio Multilateral no puede ser superior a "
                       "la fecha de hoy"));
    if (!alta.valida()) {
        return alta;
    }
    return ValoresFila::fechaOpcionalHastaHoy(
        f.value(QStringLiteral("FechaBajaCM")), QStringLiteral("FechaBajaCM"),
        QStringLiteral("La fecha de Baja en Convenio Multilateral no es válida"),
        QStringLiteral("La fecha de Baja en Convenio Multilateral no puede ser superior a la "
                       "fecha de hoy"));
}

void ReglasConvenio::guardar(const Fila& fila) {
    fila_.escribir(kCopiaEdicion, fila);
}
