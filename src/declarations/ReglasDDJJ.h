#pragma once

#include "base/registros/ReglasRegistro.h"
#include "declarations/ClsOperDJ.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <optional>

class BaseDatos;
class ClsSistema;

// What the user entered for a new declaration on the declarations screen.
struct EntradaDJ {
    QString periodo;  // the year and the two-digit month, or the year alone
    bool anual = false;
    std::optional<long> secuencia;  // none when not chosen
};

// The rules of the declarations screen and of its copy dialog, without any window: the
// sequence items, the texts of a declaration, and the checks before creating or copying.
namespace ReglasDDJJ {

// The item code of a rectification numbered above 9, whose number is typed.
constexpr const char* kRectificativa = "O";
constexpr const char* kCampoPeriodo = "Periodo";
constexpr const char* kCampoSecuencia = "Secuencia";

// The sequence items, code and text: "Original", "Rectificativa 1" to "Rectificativa 9",
// "Rectificativa".
QVector<QPair<QString, QString>> itemsSecuencia();
// The sequence an item stands for: its code, or for "Rectificativa" the number typed (none
// when empty or 0, which would be the original's); none when no item is chosen.
std::optional<long> secuenciaElegida(const QString& item, std::optional<long> numero);
// "Original", "Rectificativa " + n up to 9; "Rectificativa " above, the number shown apart.
QString textoSecuencia(long secuencia);
QString textoTipo(long tipoDJ);
// "2010-03" for a month, "2010" for a year.
QString textoPeriodo(long anio, long mes);

// Whether the taxpayer already has a declaration of that period and sequence.
bool existeDJ(const BaseDatos& base, const QString& cuit, long anio, long mes, long secuencia);

// Checks a new declaration in the screen's order, asking whether to go on with a period not
// yet accrued and telling when its due dates are missing. When valid, nueva holds it.
Validacion validarNueva(ClsSistema& sistema, const EntradaDJ& entrada, NuevaDJ* nueva);
// Checks the sequence chosen for a copy of a declaration of that period; none: not chosen.
Validacion validarCopia(const ClsSistema& sistema, long anio, long mes,
                        std::optional<long> secuencia);

}  // namespace ReglasDDJJ
